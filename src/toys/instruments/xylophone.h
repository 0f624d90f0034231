#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace kk::instruments {

/// Plays the bars that fingers rest on: a bar is a collider tagged "Bee" with its note's source, and its
/// first child sparkles. A bar rings once for each strike, but pulses under the finger on every step.
class Xylo final : public Component {
 public:
  /// While it is shown the bars do not play.
  Ref<Node> rewardPanelActive;

 private:
  void OnPhysicsStep() override;
  void Strike(Node& bar) const;
};

/// The choice among the scene's xylophones, and the ad countdown that opens once a minute.
class XylophoneOnReward final : public Component {
 public:
  static inline Ref<XylophoneOnReward> Instance;

  /// The picture of the chosen xylophone.
  Ref<SpriteRenderer> mainObject;
  /// One picture and one xylophone per choice, in the same order.
  std::vector<Sprite> mainObjectSprite;
  std::vector<Ref<Node>> xylophoneObject;
  /// The scene's ad countdown panel.
  Ref<Node> panel;

  void ClickOnXylophoneBtn(int value);

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OfferAd();
  void ShowOnly(int value);
};

}  // namespace kk::instruments
