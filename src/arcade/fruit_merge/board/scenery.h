#pragma once

#include <functional>

#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"

namespace kk::fruit_merge {

/// Sits on a limit zone: it pulses the line while the player's pile comes near, and flashes it while a fruit
/// that has landed reaches into the zone.
class DangerLine final : public Component, public ContactListener {
 public:
  Ref<SpriteRenderer> line;

 private:
  void OnTriggerStay(const Contact& other) override;
  void OnFrame() override;
  bool PileIsNear() const;

  float alarm_ = 0;  // Seconds left.
};

/// The cloud or the raccoon: it follows the held object, and sits on top of it.
class Carrier final : public Component {
 public:
  explicit Carrier(std::function<Ref<Node>()> load) : load_(std::move(load)) {}

 private:
  void OnLateFrame() override;

  std::function<Ref<Node>()> load_;
};

/// Raises an event when its node is shown, and another when it is hidden again during play.
class ShownWatch final : public Component {
 public:
  Event<> shown;
  Event<> hidden;

 private:
  void OnEnable() override { shown(); }
  void OnDisable() override {
    if (!node().activeSelf()) hidden();
  }
};

}  // namespace kk::fruit_merge
