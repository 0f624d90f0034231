#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite_renderer.h"

namespace kk::balloon_pump {

/// The pump and its balloon: each stroke blows it up a little, it leaks between strokes, and a stroke when
/// it is full bursts it; another balloon, of any kind, comes a second later.
class BalloonScene final : public Component {
 public:
  static inline Ref<BalloonScene> Instance;

  /// Moved up and down on its local y.
  Ref<Node> Handle;
  /// The kinds of balloon; one at a time is shown.
  std::vector<Ref<Node>> Balloon;
  /// Points at the handle until the first press.
  Ref<SpriteRenderer> Arrow;
  Ref<AudioSource> AirPumping;
  /// For strokes that follow each other quickly.
  Ref<AudioSource> FrequentAirPumping;
  /// Flashes up as a balloon bursts.
  Ref<Node> BallonSplash1;
  /// Its sound is the burst.
  Ref<Node> BallonPop;
  int SelectBalloon = 0;
  /// A stroke ended less than half a second ago.
  bool soundTimerBool = false;
  float SoundTimer = 0.5f;
  /// Bursts in this run, up to every fourth, which asks for an ad.
  static inline int& ballonCount = PerRun(0);
  /// The pump is ready: from a balloon's start to its burst.
  bool isLevelComplete = false;
  /// Strokes blow the balloon up.
  bool pumping = false;
  float BalloonScale = 0.1f;

  /// One stroke of the pump.
  void PressHandle();
  /// The handle is back at the top.
  void TurnPumpOn();
  /// Shows a balloon of a kind drawn at random.
  void AutoselectBalloon();

 private:
  void OnCreate() override;
  void OnStart() override { StartBalloon(); }
  void OnFrame() override;
  void StartBalloon();
  void Burst();
  Routine CountBurst();
};

/// On the pump's handle: a press pushes it down for a stroke, a release lets it back up.
class BallonManager final : public Component, public PointerListener {
 private:
  void OnPress() override;
  void OnRelease() override;
};

}  // namespace kk::balloon_pump
