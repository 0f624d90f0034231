#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/gesture/selectable.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/ui/image.h"

namespace kk::window_cleaning {

/// The misted pane: shows one of the views behind the mist, and celebrates when it is wiped clear.
class WindowsCleaning final : public Component {
 public:
  std::vector<Sprite> windowsSp;
  /// The misted look of each view, in the same order.
  std::vector<Sprite> blurSp;
  Ref<SpriteRenderer> wind;
  Ref<SpriteRenderer> blur;
  /// Shown and played at the end.
  Ref<Node> SetParticles;
  Ref<Node> TaskParticles;

  /// Raised by MaskingComplete, after its effects have started.
  Event<> celebrated;

  void MaskingComplete();
  /// Starts the scene again, with another view.
  void OPEN();

  int view() const { return view_; }

 private:
  void OnStart() override;

  int view_ = 0;
};

/// The spray version: the bottle is held over the grimy pane until foam covers it, then it leaves and the
/// wiper comes in.
class NewWindowCleaning final : public Component {
 public:
  static constexpr char kBottleTag[] = "Player";
  static constexpr float kFoamedShare = 0.99f;

  Ref<Node> bottle;
  Ref<Node> BottleSimpleSprite;
  Ref<Node> BottlePressedSprite;
  /// What the pane starts as, on every load.
  Sprite DirtyTex;
  Ref<Paintable> DirtyPlan_Material;
  /// The brush; active only while spraying.
  Ref<Node> Painter;
  Ref<Node> WaterParticles;
  bool canMove = true;
  bool CanPaint = true;
  /// Filled with the share that is sprayed.
  Ref<ui::Image> CounterImage;
  Ref<SpriteRenderer> MainWindow;
  /// The foamed pane that the wiper clears.
  Ref<SpriteRenderer> CleanObject;
  Ref<Node> DirtyObject;
  Ref<Node> Wiper;
  Ref<Node> Fillbar;
  Ref<AudioSource> ShowerSound;
  /// Plays its "Start" tween when the scene opens.
  Ref<Node> FadePanel;
  std::vector<Sprite> BgSprites;

  void MovementEnable() { canMove = true; }
  void ExitBottle();
  void SwitchToViper();
  void EnableWipper();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void Spray();
  void EndSprayPhase();
  /// Everything that spraying switched on, off again.
  void StopSpraying();
};

}  // namespace kk::window_cleaning
