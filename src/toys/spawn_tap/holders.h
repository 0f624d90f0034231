#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/ui/text.h"
#include "shell/persistence.h"

namespace kk::spawn_tap {

/// The first holder of a scene registers in `Instance`; one whose scene has gone counts as none.
template <class Self>
class Registered : public Component {
 public:
  static inline Ref<Self> Instance;

 protected:
  void OnCreate() override { shell::RegisterFirst(Instance, static_cast<Self&>(*this)); }
};

/// The balloon scenes' score, pop sound and pop effect, and the stream of balloons that rise through
/// the sky by themselves.
class GameManagerBallon final : public Registered<GameManagerBallon> {
 public:
  Ref<ui::Text> TextCount;
  /// Its sound is the pop.
  Ref<Node> Bal;
  /// Moves to each popped thing and bursts there.
  Ref<Node> BallonPopParticle;
  /// What the stream sends up; with none, it sends nothing.
  std::vector<Template> balloons;
  Ref<Node> CurrentBalloon;
  Ref<Node> BalloonParent;
  /// The balloons on their way up, oldest first.
  std::vector<Ref<Node>> AllBulloons;
  float posx = 0;
  float randomNumber = 0;
  /// The stream keeps one pace, so this never counts.
  int BulbTimeReductionCount = 0;
  /// Seconds a balloon takes to rise.
  float BalloonsMoveTimer = 7;
  Ref<AudioSource> Audio;
  AudioClip Shatter;
  float previousPos = 0;

  void Spawning();
  void DestroyGb(Node& arrived);

 private:
  void OnStart() override;
  Routine Stream();
};

/// The bath's score, pop sound and pop effect.
class GameManagerBathtub final : public Registered<GameManagerBathtub> {
 public:
  Ref<ui::Text> TextCount;
  Ref<Node> Bal;
  Ref<Node> BallonPopParticle;
};

}  // namespace kk::spawn_tap
