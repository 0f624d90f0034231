/*
 * Holds the run's score and stage in memory and the player's lasting values in the store. Setting
 * the score, stage or apples also refreshes the labels, if the scene has the object that shows
 * them. Gift times are stored as UTC ticks but handed out as local time, with both conversions
 * going through LocalOffset. KnifeSoundManager reads the stored settings at each request to play
 * or vibrate, so a change applies from the next one.
 */
#include "arcade/knife/game_state.h"

#include <charconv>
#include <limits>

#include "arcade/knife/main_menu.h"
#include "arcade/knife/round.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/ui/text.h"
#include "kit/sounds.h"

namespace kk::knife {
namespace {

using std::chrono::milliseconds;

constexpr char kApple[] = "Player's Apple";
constexpr char kHighScore[] = "Player's HighScore";
constexpr char kSelectedKnife[] = "SelectedKnifeIndex";
constexpr char kSound[] = "GameSound";
constexpr char kVibration[] = "GameVibration";
// Despite its text, the key holds the time of the next gift.
constexpr char kNextGift[] = "LastBonusTime";

/// Gift times are kept as counts of 100 ns since the first of January 1601, in UTC.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksBefore1970 = 116'444'736'000'000'000;
/// The end of the year 9999, past which no clock's date is written.
constexpr std::int64_t kLastTick = 2'650'467'743'999'999'999;

milliseconds LocalOffset() {
  return calendar::LocalNow().time_since_epoch() - calendar::Now().time_since_epoch();
}

void RefreshLabels() {
  if (GamePlayManager::instance) GamePlayManager::instance->UpdateLable();
}

}  // namespace

void GameManagerKnife::SetScore(int score) {
  _score = score;
  RefreshLabels();
}

void GameManagerKnife::SetStage(int stage) {
  _stage = stage;
  RefreshLabels();
}

int GameManagerKnife::Apple() { return store::GetIntWithin(kApple, 0, std::numeric_limits<int>::max(), 0); }

void GameManagerKnife::SetApple(int apples) {
  store::SetInt(kApple, apples);
  if (GeneralFunction::intance) GeneralFunction::intance->ShowApples();
}

int GameManagerKnife::HighScore() { return store::GetInt(kHighScore, 0); }
// Overwrites the record without comparing, so the caller must check that the score beats it.
void GameManagerKnife::SetHighScore(int score) { store::SetInt(kHighScore, score); }

int GameManagerKnife::SelectedKnifeIndex() {
  const int index = store::GetInt(kSelectedKnife, 0);
  // While knifeCount is still at its default of 1, any index but 0 falls back. The stored choice
  // is left alone.
  if (index >= 0 && index < knifeCount) return index;
  LogWarning("No knife {} to choose; the plain knife it is", index);
  return 0;
}

void GameManagerKnife::SetSelectedKnifeIndex(int index) { store::SetInt(kSelectedKnife, index); }

bool GameManagerKnife::Sound() { return store::GetInt(kSound, 1) == 1; }
void GameManagerKnife::SetSound(bool on) { store::SetInt(kSound, on ? 1 : 0); }
bool GameManagerKnife::Vibration() { return store::GetInt(kVibration, 1) == 1; }
void GameManagerKnife::SetVibration(bool on) { store::SetInt(kVibration, on ? 1 : 0); }

calendar::LocalTime GameManagerKnife::NextGiftTime() {
  const calendar::LocalTime now = calendar::LocalNow();
  if (!store::Has(kNextGift)) return now;
  const std::string text = store::GetString(kNextGift);
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be one number: "123x" stops before the end and is refused, as is an empty
  // text.
  if (error != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > kLastTick) {
    LogWarning("The next gift's time \"{}\" cannot be read; the gift is ready", text);
    return now;
  }
  // A value of kTicksBefore1970 + 10,000,000 gives 1000 ms, one second into 1970 in UTC; in a zone
  // two hours ahead it reads 02:00:01.
  const milliseconds sinceEpoch((ticks - kTicksBefore1970) / kTicksPerMillisecond);
  return calendar::LocalTime(sinceEpoch + LocalOffset());
}

void GameManagerKnife::SetNextGiftTime(calendar::LocalTime time) {
  const milliseconds utc = time.time_since_epoch() - LocalOffset();
  store::SetString(kNextGift, std::to_string(utc.count() * kTicksPerMillisecond + kTicksBefore1970));
}

// Both times carry the same local offset, which cancels out, so a change of zone does not alter
// the wait. Negative once the gift's time has passed.
milliseconds GameManagerKnife::RemendingTimeSpanForGift() { return NextGiftTime() - calendar::LocalNow(); }

float GameManagerKnife::ScreenHeight() {
  const Ref<Camera> camera = Camera::Main();
  // orthographicSize is half the view's height: a size of 5 gives 10 units.
  return camera ? 2 * camera->orthographicSize() : 0;
}

float GameManagerKnife::ScreenWidth() {
  const Ref<Camera> camera = Camera::Main();
  return camera ? ScreenHeight() * camera->aspect() : 0;
}

void KnifeSoundManager::OnCreate() {
  // A second manager removes itself before it sets up any source, so the first stays the instance.
  if (instance) {
    node().Destroy();
    return;
  }
  instance = this;
  source_ = node().Ensure<AudioSource>();
  // The timer has a source of its own, so that looping and stopping it leave the one-shot sounds
  // alone.
  if (!efxSource) efxSource = node().Add("Timer").With<AudioSource>();
  efxSource->loop = true;
  // The kit's buttons click by themselves; with the game's sounds off they keep quiet too.
  kit::GateSounds(*this, [] { return GameManagerKnife::Sound(); });
}

void KnifeSoundManager::PlaySingle(const std::string& clip, float vol) {
  if (GameManagerKnife::Sound() && !clip.empty()) source_->PlayOneShot(clip, vol);
}

void KnifeSoundManager::PlayTimerSound() {
  if (!GameManagerKnife::Sound()) return;
  efxSource->clip = timeSfx;
  efxSource->Play();
}

void KnifeSoundManager::StopTimerSound() {
  // Does not ask for the sound setting, so a timer started before sounds were switched off can
  // still be stopped.
  efxSource->Stop();
  efxSource->clip = {};
}

void KnifeSoundManager::playVibrate() const {
  if (GameManagerKnife::Vibration()) device::Vibrate(device::Haptic::Buzz);
}

void PlayKnifeSound(const std::string& clip, float volume) {
  if (KnifeSoundManager::instance) KnifeSoundManager::instance->PlaySingle(clip, volume);
}

void PlayClick() {
  if (KnifeSoundManager::instance) KnifeSoundManager::instance->PlaybtnSfx();
}

}  // namespace kk::knife
