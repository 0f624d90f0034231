#pragma once

#include <chrono>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/core/calendar.h"

/// What the knife game keeps: the run's score and stage, and the player's apples, record, knife and settings.
namespace kk::knife {

class GameManagerKnife {
 public:
  /// Set when a knife strikes a knife; cleared when a game starts.
  static inline bool& isGameOver = PerRun(false);
  /// What the round throws. Empty means the plain knife.
  static inline Template& selectedKnifePrefab = PerRun<Template>();

  /// Setting either refreshes the round's labels.
  static int score() { return _score; }
  static void SetScore(int score);
  static int Stage() { return _stage; }
  static void SetStage(int stage);

  /// Written at once, and shown on the apple label of the scene.
  static int Apple();
  static void SetApple(int apples);
  static int HighScore();
  static void SetHighScore(int score);
  /// Falls back on the plain knife for an index that no knife has.
  static int SelectedKnifeIndex();
  static void SetSelectedKnifeIndex(int index);
  static bool Sound();
  static void SetSound(bool on);
  static bool Vibration();
  static void SetVibration(bool on);

  /// When the next free gift is ready, by the device's clock. Now, when nothing (or nothing readable) is
  /// stored.
  static calendar::LocalTime NextGiftTime();
  static void SetNextGiftTime(calendar::LocalTime time);
  static std::chrono::milliseconds RemendingTimeSpanForGift();
  static bool GiftAvalible() { return RemendingTimeSpanForGift() <= std::chrono::milliseconds::zero(); }

  /// The main camera's view in world units; 0 without one.
  static float ScreenHeight();
  static float ScreenWidth();

  /// How many knives the shop holds, for checking a stored choice. Set by the shop's builder.
  static inline int& knifeCount = PerRun(1);

 private:
  static inline int& _score = PerRun(0);
  static inline int& _stage = PerRun(0);
};

/// The game's one-shot player, which answers to the game's own sound setting, and its timer's ticking.
class KnifeSoundManager final : public Component {
 public:
  static inline Ref<KnifeSoundManager> instance;

  /// Plays the looping timer.
  Ref<AudioSource> efxSource;
  std::string btnSfx = "kit/click";
  std::string timeSfx = "knife/timer";

  void PlaySingle(const std::string& clip, float vol = 1);
  void PlaybtnSfx() { PlaySingle(btnSfx); }
  /// A plain pulse, while the game's vibration is on.
  void playVibrate() const;
  /// Ticks on until stopped, if the game's sounds are on.
  void PlayTimerSound();
  void StopTimerSound();

 private:
  void OnCreate() override;

  Ref<AudioSource> source_;
};

/// Plays through the scene's KnifeSoundManager, if it has one.
void PlayKnifeSound(const std::string& clip, float volume = 1);
void PlayClick();

}  // namespace kk::knife
