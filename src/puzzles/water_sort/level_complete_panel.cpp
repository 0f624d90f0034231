#include "puzzles/water_sort/level_complete_panel.h"

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <string>

#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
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

std::optional<int> LevelCompletePanel::MultiplierAt(float v) {
  if ((v >= 0 && v < 0.102f) || (v > 0.935f && v <= 1)) return 2;
  if ((v >= 0.102f && v < 0.276f) || (v > 0.77f && v <= 0.935f)) return 3;
  if ((v >= 0.276f && v < 0.432f) || (v > 0.622f && v <= 0.77f)) return 4;
  if (v > 0.432f && v <= 0.622f) return 5;
  return std::nullopt;
}

void LevelCompletePanel::OnCreate() {
  // A prompt closed unwatched lets the needle swing on.
  shell::WatchAdPanel::Toggled.Add(*this, [this](bool open) {
    if (!open && !leaving_) slide_.Play();
  });
  randomCoins = rng::Range(30, 60);
  if (countinueCoinText) countinueCoinText->SetText(fmt::format("No thanks, +{}", randomCoins));
  if (coinText) coinText->SetText(randomCoins);
}

void LevelCompletePanel::PlayCoinSliderAnimation() {
  slide_.Kill();
  sliderValue = 0;
  slide_ = tween::Value(*this, 0, 1, 1s, [this](float v) { sliderValue = v; })
               .Ease(Ease::Linear)
               .Forever(Loop::Yoyo);
}

void LevelCompletePanel::OnFrame() {
  if (const auto multiplier = MultiplierAt(sliderValue)) shownMultiplier_ = *multiplier;
  if (coinText)
    coinText->SetText(fmt::format("Claim x{}  (+{})", shownMultiplier_, randomCoins * shownMultiplier_));
  if (needle) needle->SetAnchoredPosition({(sliderValue - 0.5f) * zonesWidth, needle->anchoredPosition().y});
}

void LevelCompletePanel::Show() {
  const int owned = LevelManager::CheckBottlesLockedOrNot();
  const bool allOwned = owned >= kSkinCount;
  if (freeTubeRow) freeTubeRow->SetActive(!allOwned);
  if (!allOwned) {
    const float before = store::GetFloat("freeBottle");
    const bool full = LevelManager::FreeTubePanel();
    const float after = full ? 1.f : store::GetFloat("freeBottle");
    if (freeTubeBar) {
      freeTubeBar->Value(before);
      Ref<ui::Slider> bar = freeTubeBar;
      tween::Value(*this, before, after, 0.5s, [bar](float v) { bar->Value(v); });
    }
    if (freeTubeText)
      freeTubeText->SetText(fmt::format("Free tube {}%", static_cast<int>(std::lround(after * 100))));
    if (full && claimDialog && LevelManager::Instance && !LevelManager::Instance->dummyArray.empty()) {
      if (claimPicture) claimPicture->SetSprite(TubeSkinPicture(LevelManager::Instance->dummyArray.front()));
      claimDialog->Open();
      return;
    }
  }
  if (praiseText) {
    static constexpr std::array kPraise{"Splendid!", "Well poured!", "Crystal clear!", "Beautiful!",
                                        "Perfect!"};
    praiseText->SetText(rng::Pick(kPraise));
  }
  if (claimDouble)
    claimDouble->Interactable(AdsManager::Instance && AdsManager::Instance->CheckRewardIsAvailable());
  if (dialog) dialog->Open();
  PlayCoinSliderAnimation();
}

void LevelCompletePanel::Reward(int coins) {
  AddCoins(coins);
  if (canvas) FlyCoins(*canvas, screen::Size() / 2.f, coinsChip, 10);
  if (levelCompleteButtons) levelCompleteButtons->SetActive(false);
}

void LevelCompletePanel::OnClickContinue() {
  if (leaving_) return;
  leaving_ = true;
  slide_.Kill();
  shell::GameFirebaseEvent::WsLevelComplete(StoredProgress() + 1);
  AdvanceProgress();
  Reward(randomCoins);
  After(1.3s, &LevelCompletePanel::LoadNextLevel);
}

void LevelCompletePanel::OnPressingCoinSlider() {
  if (leaving_) return;
  slide_.Pause();
  const int coins = randomCoins * shownMultiplier_;
  shell::OfferReward(fmt::format("Watch an Ad to Get {} Coins", coins), *this,
                     [this, coins](const std::string&) {
                       if (leaving_) return;
                       leaving_ = true;
                       slide_.Kill();
                       AdvanceProgress();
                       Reward(coins);
                       After(1.3s, [] { scenes::Load("Water Sort Game"); });
                     });
  // Without a prompt, or when it closes unwatched, the needle swings on.
  if (!shell::WatchAdPanel::instance) slide_.Play();
}

void LevelCompletePanel::OnClaimFreeTube() {
  if (leaving_ || !LevelManager::Instance) return;
  leaving_ = true;
  Sounds::Play(Sound::AddPowerUp);
  LevelManager::Instance->OnPressingClaimButton();
}

void LevelCompletePanel::LoadNextLevel() {
  shell::GameFirebaseEvent::WsLevelStart(StoredProgress() + 1);
  // Interstitials between levels follow the remote state and the counter that all levels share.
  int& count = shell::GlobalData::WaterSortAdCount;
  const auto state =
      shell::RemoteConfig::Instance ? shell::RemoteConfig::Instance->waterSortAdState : shell::AdState::NoAdd;
  const bool configured = AdsManager::Instance && AdsManager::Instance->FirebaseRemoteConfigObject;
  const auto showStep = [&count] {
    if (shell::ShowInterstitialNow()) count = 0;
  };
  if (configured) {
    switch (state) {
      case shell::AdState::NoAdd:
        if (count == 0) Log("No Ad");
        break;
      case shell::AdState::Direct:
        Log("Interstitial Ad");
        if (count == 0) {
          showStep();
        } else {
          ++count;
        }
        break;
      case shell::AdState::TwoTap:
        if (count == 1) {
          showStep();
        } else {
          ++count;
        }
        break;
      case shell::AdState::ThreeTap:
        if (count == 2) {
          showStep();
        } else {
          ++count;
        }
        break;
    }
  }
  scenes::Load("Water Sort Game");
}

void LevelCompletePanel::HomePressed() {
  if (shell::Home::Instance) shell::Home::Instance->HomeScene();
}

void LevelCompletePanel::OnClickMainMenu() { scenes::Load("Water Sort Menu"); }

}  // namespace kk::water_sort
