#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"

/// Two launchers of fruit: one tosses copies of a chosen fruit up into the air every one to three seconds,
/// the other drops a random fruit somewhere in the air whenever it is asked.
namespace kk::fruit_launch {

/// The choosing panel, and the tossing that runs from the start, before a choice too.
class FruitSelectAndCutt final : public Component {
 public:
  /// The fruit shown after the choice, and the model of every tossed copy; its node has a 2D body.
  Ref<SpriteRenderer> fruit;
  /// What `fruit` was built from, for its copies.
  Template fruitTemplate;
  std::vector<Sprite> fruitSprites;
  /// The choosing panel.
  Ref<Node> pan;

  /// Bound to the choice buttons.
  void selectFruit(int fruits);
  /// Tosses one copy up.
  void LaunchProjectile();

 private:
  void OnStart() override { Start(&FruitSelectAndCutt::Launching); }

  Routine Launching();
};

/// Sets the 2D gravity of fruit, and drops a random fruit into the air on request.
class FruitSwipeManager final : public Component {
 public:
  std::vector<Template> Fruits;

  void LaunchProjectile();

 private:
  void OnStart() override;
};

/// The end of a fruit's flight. A tossed one drops back behind the hedge with a rustle and is gone; a dropped
/// one thumps onto the grass, and shrinks away a while after.
class FruitFall final : public Component, public ContactListener {
 public:
  /// Tossed from behind the hedge, rather than dropped in front of it.
  bool tossed = true;
  /// The hedge's top, where a tossed fruit is lost to sight.
  float hedge = 0.4f;
  Ref<AudioSource> landing;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnCollisionEnter(const Contact& other) override;

  bool rose_ = false;
  bool landed_ = false;
};

}  // namespace kk::fruit_launch
