/*
 * Carries a game from its first drag to its end and keeps the counters on screen in step with the
 * store. Game over leads to a revive or a restart, and both reload the scene: a revive saves the
 * board first, a restart discards it. What has to outlast the reload therefore lives in the store
 * or in values kept for the whole run.
 */
#include "arcade/fruit_merge/interface/ui_manager.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "engine/storage/store.h"
#include "kit/sounds.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/remote_config.h"
#include "shell/ads/show_ad.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/scene_names.h"

namespace kk::fruit_merge {
namespace {

constexpr int kReviveSeconds = 10;
constexpr Seconds kRewardDelay = 0.3s;
/// A revive takes the newer half of a board that has at least this many fruits.
constexpr size_t kLeastFruitsToThin = 9;

GameManagerFruitMerge& Manager() { return *GameManagerFruitMerge::Instance; }

void ReportInterstitialShown() {
  AnalyticsManager::TriggerFirebaseEvent(
      fmt::format("Interstitial_Ad_Shown_{}", FirebaseAd::InterstitialAdCounter));
}

}  // namespace

void UIManagerFruitMerge::OnStart() {
  // Read back from the store, so a board kept by a revive goes on with its score.
  GameManagerFruitMerge::Score = StoredCount(Manager().scoreKey);
  UpdateScore(GameManagerFruitMerge::Score);
  if (startGender) startGender->onChanged.Add(*this, &UIManagerFruitMerge::OnValueChanged);
}

void UIManagerFruitMerge::OnDisable() {
  // A restart leaves the ad panel up for the reloaded scene; any other way out takes it down.
  if (!restarting_ && shell::PausedForAd() && shell::ShowAd::Instance)
    shell::ShowAd::Instance->adPanel->SetActive(false);
}

void UIManagerFruitMerge::UpdateScore(int score) {
  for (const auto& label : scoreText) label->SetText(score);
  store::SetInt(Manager().scoreKey, score);
}

void UIManagerFruitMerge::UpdateCoinText(int value) {
  store::SetInt(kCoinKey, value);
  for (const auto& label : cashText) label->SetText(value);
  coinText->SetText(value);
}

void UIManagerFruitMerge::UpdateHighScore(int highScore) {
  for (const auto& label : highScoreText) label->SetText(highScore);
}

void UIManagerFruitMerge::StartGame() {
  // The exchange returns the old value, so only the first call hides the menu.
  if (!std::exchange(Manager().isGameStart, true)) menuPanel->SetActive(false);
}

void UIManagerFruitMerge::LevelComplete() {
  // Set here too, so that a GameOver arriving after the win returns at once.
  Manager().isGameOver = true;
  // The crate may have overflowed while the win was being celebrated.
  gamOverPanel->Close();
  levelCompletePanel->Open();
  kit::PlaySound("kit/win");
}

void UIManagerFruitMerge::GameOver() {
  if (std::exchange(Manager().isGameOver, true)) return;
  gamOverPanel->Open();
  kit::PlaySound("kit/lose");
  // `first` outlives the scene: the first game over of a run starts the revive countdown, and
  // later ones go straight to the restart.
  if (std::exchange(first, true)) return OfferRestart();
  OnGameOver = true;
  Start(CountDownRevive());
}

Routine UIManagerFruitMerge::CountDownRevive() {
  for (int left = kReviveSeconds; left > 0; --left) {
    reviveTimerText->SetText(left);
    co_await Wait(1s);
  }
  reviveTimerText->SetText("");
  OfferRestart();
}

void UIManagerFruitMerge::OfferRestart() {
  revive->SetActive(false);
  restart->SetActive(true);
}

void UIManagerFruitMerge::ReviveButton() {
  shell::GameFirebaseEvent::FmReviveRestart("Revive");
  if (AdsManager::Instance)
    AdsManager::Instance->ShowRewardAd(
        {*this, [this] { After(kRewardDelay, &UIManagerFruitMerge::RewardDelay); }});
}

// Order matters: the board is thinned, then saved, then the scene is reloaded from what was saved.
void UIManagerFruitMerge::RewardDelay() {
  shell::Vibrate();
  auto& board = Manager().spawnNumberBoxes;
  if (board.size() >= kLeastFruitsToThin) {
    // Half is rounded down for removal: of 9 fruits 4 go and 5 stay, while a board of 8 is left
    // whole. The loop relies on Remove() taking the fruit off this very list.
    const size_t kept = board.size() - board.size() / 2;
    while (board.size() > kept) board.back()->Remove();
  }
  Manager().isGameOver = false;
  // The end of the game froze every fruit where it was, so the newest one is kept too.
  Manager().KeepBoard();
  scenes::Reload();
}

void UIManagerFruitMerge::HomeButton() {
  AnalyticsManager::TriggerFirebaseEvent("HomeButtonPressed");
  // Reported before HomePressed, because EndGame raises the counter that the event's name ends
  // with: the first exit of a run reports 0.
  if (shell::InterstitialAvailable()) ReportInterstitialShown();
  HomePressed();
}

void UIManagerFruitMerge::HomePressed() {
  EndGame();
  scenes::Load(shell::kMenuScene);
}

void UIManagerFruitMerge::RestartButton() {
  shell::GameFirebaseEvent::FmReviveRestart("Restart");
  if (shell::InterstitialAvailable() && shell::RemoteSwitches().waterMelonAd) {
    shell::OpenAdCountdown();
    ReportInterstitialShown();
  }
  RestartPressed();
}

void UIManagerFruitMerge::RestartPressed() {
  // Has to be set before the reload, as OnDisable reads it while the old scene goes down.
  restarting_ = true;
  EndGame();
  scenes::Reload();
}

// Shared by Home and restart, but not by the revive, which needs its board. The highest fruit
// level is static and would carry over to the next board if it weren't reset here.
void UIManagerFruitMerge::EndGame() {
  Manager().isGameOver = true;
  Manager().DiscardBoard();
  FruitBox::MaxLevel = kFirstMaxLevel;
  ++FirebaseAd::InterstitialAdCounter;
}

void UIManagerFruitMerge::OnEnterPressed() {
  if (startName->text().empty() && startAge->text().empty()) return Log("Plz Enter your Name....");
  store::SetInt(kStartNameKey, 1);
  startNamePanel->SetActive(false);
  Log("{} Entered", startName->text());
  store::SetString("PlayerName", startName->text());
}

// Only these four spellings match; anything else, such as a half-typed "Mal", hides the picture.
void UIManagerFruitMerge::OnValueChanged(const std::string& data) {
  if (data.empty()) Log("Gender is empty");
  const bool male = data == "Male" || data == "male";
  const bool female = data == "Female" || data == "female";
  profileIcon->node().SetActive(male || female);
  if (male || female) profileIcon->SetSprite(male ? maleIcon : femaleIcon);
}

void UIManagerFruitMerge::OpenSettingPanel() { Manager().isPowerUp = true; }

// The overlay is taken down before the interstitial is requested, and `callBack` is handed on to
// the ads manager.
Routine UIManagerFruitMerge::AdLoading(AdCallback callBack) {
  shortTimerObject->SetActive(true);
  for (int left = 3; left > 0; --left) {
    shortTimerText->SetText(left);
    co_await WaitReal(1s);
  }
  shortTimerObject->SetActive(false);
  AnalyticsManager::TriggerFirebaseEvent(
      fmt::format("Interstitial_Ad_Showing_{}", FirebaseAd::InterstitialAdCounter));
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(std::move(callBack));
}

}  // namespace kk::fruit_merge
