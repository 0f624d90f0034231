/*
 * Runs the screen after a win: it shows the level's number, a praise line and the coin multiplier,
 * and takes the player on to the next level, Home or the menu. The win is counted here as the
 * player leaves, and leaving_ keeps a second way out from counting it again. Continue and the
 * rewarded ad leave the payment to coins; Continue then goes through LoadNextLevel, where an
 * interstitial may come before the reload.
 */
#include "puzzles/water_sort/level_complete_panel.h"

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <string>

#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/entry.h"
#include "puzzles/water_sort/extensions.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/skins.h"
#include "puzzles/water_sort/sound.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/remote_config.h"
#include "shell/home.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/shell.h"

namespace kk::water_sort {

void LevelCompletePanel::OnCreate() {
  // A second panel removes itself before it subscribes to the prompt, so instance stays the first
  // one made.
  if (instance) {
    Destroy();
    return;
  }
  instance = *this;
  // The win is not counted yet: with 11 levels stored this shows 12, the level just won.
  if (_levelTxt) _levelTxt->SetText(fmt::format("{}", StoredProgress() + 1));
  // The needle is stopped for a rewarded ad, so it rests while none is ready.
  if (claimDouble) {
    if (AdsManager::Instance && AdsManager::Instance->CheckRewardIsAvailable()) {
      if (claimGreen) claimDouble->node().Get<ui::Image>()->SetSprite(claimGreen);
    } else {
      claimDouble->Interactable(false);
      tween::Kill(claimDouble->node());
    }
  }
  // A prompt closed unwatched lets the needle swing on.
  shell::WatchAdPanel::Toggled.Add(*this, [this](bool open) {
    // Once the player is leaving, the needle has to stay on the amount being paid.
    if (!open && !leaving_ && coins) coins->ResumeSlider();
  });
}

void LevelCompletePanel::PlayCoinSliderAnimation() {
  if (coins) coins->PlayCoinSliderAnimation();
}

void LevelCompletePanel::OnLevelOver() {
  // Starts the swing again from 0, wherever it has got to since the coins were created.
  PlayCoinSliderAnimation();
  // The bar is hidden at the win once every skin is owned, and then nothing fills it.
  if (const Ref<LevelManager> board = LevelManager::Instance;
      board && board->fillImage && board->fillImage->node().parent()->activeSelf())
    board->FreeTubePanel();
}

void LevelCompletePanel::OpenFreeTubeClaim() {
  const Ref<LevelManager> board = LevelManager::Instance;
  // front() below needs an entry, so an empty dummyArray opens nothing.
  if (!claimDialog || !board || board->dummyArray.empty()) return;
  if (claimPicture) claimPicture->SetSprite(TubeSkinPicture(board->dummyArray.front()));
  claimDialog->Open();
}

void LevelCompletePanel::OnShowCompleted() {
  if (gamplayPanel) gamplayPanel->SetActive(false);
  ShowHidable::OnShowCompleted();
  if (_toastTxt && !_toasts.empty()) _toastTxt->SetText(LinqExtensions::GetRandom(_toasts));
  if (CoinsManager::instance) CoinsManager::instance->ShowLevelCompleteCoins();
}

void LevelCompletePanel::OnClickContinue() {
  if (leaving_) return;
  leaving_ = true;
  // Sent before AdvanceProgress, while progress + 1 still names the level won; in LoadNextLevel
  // the same sum names the next one.
  shell::GameFirebaseEvent::WsLevelComplete(StoredProgress() + 1);
  AdvanceProgress();
  if (levelCompleteButton) levelCompleteButton->SetActive(false);
  if (coins) coins->OnClickContinue();
  // Due before the two-second reload that coins sets, and the path on which an interstitial may
  // show.
  After(0.5s, &LevelCompletePanel::LoadNextLevel);
}

void LevelCompletePanel::ONpressingCoinSlider() {
  if (leaving_) return;
  if (!coins) return;
  // Holding the needle keeps value_, and with it the multiplier, from moving on while the prompt
  // is open.
  coins->PauseSlider();
  shell::OfferReward(fmt::format("Watch an Ad to Get {} Coins", coins->shownCoins()), *this,
                     [this](const std::string&) {
                       // The screen may be left another way while the prompt is up; a late reward
                       // then adds neither a level nor coins.
                       if (leaving_) return;
                       leaving_ = true;
                       AdvanceProgress();
                       if (coins) coins->OnPressingCoinSlider();
                       After(0.5s, &LevelCompletePanel::LevelNextOnReward);
                     });
  // Without a prompt, or when it closes unwatched, the needle swings on.
  if (!shell::WatchAdPanel::instance) coins->ResumeSlider();
}

void LevelCompletePanel::LevelNextOnReward() { scenes::Reload(); }

void LevelCompletePanel::OnClaimFreeTube() {
  if (leaving_ || !LevelManager::Instance) return;
  // From here Continue and the stop button do nothing, while the board handles the claim.
  leaving_ = true;
  Sounds::Play(Sound::AddPowerUp);
  LevelManager::Instance->OnPressingClaimButton();
}

void LevelCompletePanel::LoadNextLevel() {
  if (Showing()) Hide(false, {});
  if (game::UIManager::Instance) game::UIManager::Instance->LoadNextLevel();
  if (levelCompleteButton) levelCompleteButton->SetActive(true);
  shell::GameFirebaseEvent::WsLevelStart(StoredProgress() + 1);
  // Interstitials between levels follow the remote state and the counter that all levels share.
  int& count = shell::GlobalData::WaterSortAdCount;
  // Without a remote config the state is NoAdd, which shows no interstitial.
  const auto state =
      shell::RemoteConfig::Instance ? shell::RemoteConfig::Instance->waterSortAdState : shell::AdState::NoAdd;
  const bool configured = AdsManager::Instance && AdsManager::Instance->FirebaseRemoteConfigObject;
  // Sets the shared count back to 0 only when an ad was available; otherwise the count stays, so
  // the next level tries again under the same state. It runs only when configured holds, which has
  // checked AdsManager::Instance.
  const auto showStep = [&count](bool direct) {
    if (direct) Log("Interstitial Ad");
    const bool available = shell::InterstitialAvailable();
    if (available && direct) Log("Interstitial Ad");
    if (available) AdsManager::Instance->ShowInterstitial();
    shell::ReportInterstitial(available);
    if (available) count = 0;
  };
  if (configured) {
    switch (state) {
      case shell::AdState::NoAdd:
        if (count == 0) Log("No Ad");
        break;
      case shell::AdState::Direct:
        Log("Interstitial Ad");
        // A shown ad leaves the count at 0, so the next level asks for one too.
        if (count == 0) {
          showStep(true);
        } else {
          ++count;
        }
        break;
      case shell::AdState::TwoTap:
        // From 0, the first level only counts to 1 and the second asks for the ad.
        if (count == 1) {
          showStep(false);
        } else {
          ++count;
        }
        break;
      case shell::AdState::ThreeTap:
        // From 0, two levels count up to 2 and the third asks for the ad.
        if (count == 2) {
          showStep(false);
        } else {
          ++count;
        }
        break;
    }
  }
  scenes::Reload();
}

void LevelCompletePanel::KeepTheWin() {
  // Home pressed in the half second after Continue finds leaving_ set, so the win adds one level
  // and not two.
  if (leaving_) return;
  leaving_ = true;
  AdvanceProgress();
}

void LevelCompletePanel::HomePressed() {
  KeepTheWin();
  if (shell::Home::Instance) shell::Home::Instance->HomeScene();
  Sounds::Stop(Sound::Music);
}

void LevelCompletePanel::OnClickMainMenu() {
  KeepTheWin();
  scenes::Load("Water Sort Menu");
}

}  // namespace kk::water_sort
