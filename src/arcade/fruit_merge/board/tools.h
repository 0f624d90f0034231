#pragma once

#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/visibility.h"

/// The two power-ups that are dropped in place of a fruit.
namespace kk::fruit_merge {

/// Raises the first fruit that it touches by one step. It waits in the crate until it finds one.
class SuperBall final : public Component, public ContactListener {
 private:
  void OnCollisionEnter(const Contact& other) override;
  void OnCollisionStay(const Contact& other) override;

  bool landed_ = false;
};

/// Falls through the crate and cuts every fruit on its way.
class KnifePowerUp final : public Component, public ContactListener, public VisibilityListener {
 private:
  void OnTriggerEnter(const Contact& other) override;
  void OnTriggerStay(const Contact& other) override { OnTriggerEnter(other); }
  void OnBecameInvisible() override;
};

}  // namespace kk::fruit_merge
