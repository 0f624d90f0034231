#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace kk::spawn_tap {

/// How one spawner sends its things across the screen. Whole-number ranges include both ends.
struct SpawnPlan {
  Seconds first;
  Seconds period;
  int kinds;  ///< Indices 0 to kinds - 1 of `Player`, however many it holds.
  int startLow, startHigh;
  float targetY;
  int glideLow, glideHigh;
};

/// Every copy is gone this long after it came, before it gets where it was going.
inline constexpr Seconds kLifetime = 6s;
inline constexpr float kSpawnSpan = 2.5f;

/// Places a random one of its things at a random spot every period and lets it glide; the taps score.
class Spawner : public Component {
 public:
  std::vector<Template> Player;

  void New();

 protected:
  virtual SpawnPlan Plan() const = 0;
  /// Where the score shows, or none.
  virtual Ref<ui::Text> ScoreText() const { return {}; }

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Ants march down from the top.
class AntGame final : public Spawner {
  SpawnPlan Plan() const override { return {1s, 1s, 3, 5, 6, -6, 8, 9}; }
};

/// Balloons float up from the bottom.
class BalloonGame final : public Spawner {
  SpawnPlan Plan() const override { return {1s, 1s, 5, -6, -5, 8, 4, 5}; }
  Ref<ui::Text> ScoreText() const override;
};

/// Bubbles drift up out of the bath.
class BathGame final : public Spawner {
  SpawnPlan Plan() const override { return {0.1s, 0.4s, 6, -2, -2, 6, 10, 14}; }
  Ref<ui::Text> ScoreText() const override;
};

/// Bricks tumble down.
class BrickGame final : public Spawner {
  SpawnPlan Plan() const override { return {1s, 1s, 5, 5, 6, -10, 4, 5}; }
  Ref<ui::Text> ScoreText() const override;
};

/// What a tap on a thing does, by kind of thing.
struct TapRules {
  bool vibrates = false;
  bool collider = false;     ///< Switches its collider off and plays its pop animation.
  bool blink = false;        ///< Stops its blinking.
  bool alwaysStill = false;  ///< Stops gliding even with nothing to sound.
  Seconds removal = 0s;
  bool scores = false;
};

/// Pops its own thing when the finger presses its collider. Takes the pop sound and effect from the
/// scene's holder when it is created.
class TapTarget : public Component, public PointerListener {
 public:
  bool PlaySound = false;
  Ref<AudioSource> BUBBLESOUND;
  Ref<Node> ParticleObject;

 protected:
  virtual TapRules Rules() const = 0;
  virtual void FindSources() = 0;
  void Take(const Ref<Node>& sound, const Ref<Node>& particles);
  /// Puts up the picture of what is left, where the thing has one.
  static void Show(Node& thing, const Sprite& picture);
  /// What else the tap changes on the thing as it is switched off.
  virtual void Switch(Node&) {}

 private:
  void OnCreate() override { FindSources(); }
  void OnPress() override;
};

/// A balloon that bursts with its animation and gives no point.
class Click final : public TapTarget {
 private:
  TapRules Rules() const override { return {.vibrates = true, .collider = true, .removal = 0.5s}; }
  void FindSources() override;
};

/// A balloon or brick that goes at once, for a point.
class Click1 final : public TapTarget {
 public:
  /// Put up as it goes, so never seen.
  Sprite New;

 private:
  TapRules Rules() const override { return {.scores = true}; }
  void FindSources() override;
  void Switch(Node& thing) override { Show(thing, New); }
};

/// An ant, for a point; it finds the scene's pop sound and effect by their names.
class Click2 final : public TapTarget {
 public:
  /// Not shown: the ant goes at once.
  Sprite New;

 private:
  TapRules Rules() const override { return {.blink = true, .alwaysStill = true, .scores = true}; }
  void FindSources() override;
};

/// A bath bubble, which shows its burst for a moment, for a point.
class BathTubClick final : public TapTarget {
 public:
  /// The burst, shown until it goes.
  Sprite New;

 private:
  TapRules Rules() const override { return {.vibrates = true, .removal = 0.1s, .scores = true}; }
  void FindSources() override;
  void Switch(Node& thing) override { Show(thing, New); }
};

}  // namespace kk::spawn_tap
