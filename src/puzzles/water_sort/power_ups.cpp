#include "puzzles/water_sort/power_ups.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/tween/tween.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/sound.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::water_sort {
namespace {

constexpr int kRewardedCount = 5;

const char* OfferText(PowerType type) {
  switch (type) {
    case PowerType::Hint: return "Watch an Ad to Get 5 Hints";
    case PowerType::Undo: return "Watch an Ad to Get 5 Undo";
    case PowerType::Skip: return "Watch an Ad to Get 5 Skip";
    case PowerType::ExtraBottle: return "Watch an Ad to Get 5 Extra Tube";
    case PowerType::ExtraBranch: return "";
  }
  return "";
}

}  // namespace

void GamePowerUp::OnEnable() { After(0.2s, &GamePowerUp::LoadData); }

void GamePowerUp::OnFrame() {
  if (shown_ >= 0 && shown_ != CountOf(powerType)) LoadData();
}

void GamePowerUp::LoadData() {
  const int count = CountOf(powerType);
  shown_ = count;
  // The count sits on a badge, which goes with it.
  amountText->node().parent()->SetActive(count > 0);
  if (count > 0) amountText->SetText(count);
  if (rewardIcon) rewardIcon->SetActive(count <= 0);
}

void GamePowerUp::Press() {
  // The board's own use runs even without charges: it reports the press, and spends nothing then.
  const bool none = CountOf(powerType) <= 0;
  if (use) use();
  if (none) OnRewardVideo();
  LoadData();
}

void GamePowerUp::OnRewardVideo() {
  if (!shell::WatchAdPanel::instance) return;
  shell::OfferReward(OfferText(powerType), *this, [this](const std::string&) { OnRewardUser(); });
}

void GamePowerUp::OnRewardUser() {
  CountOf(powerType) = kRewardedCount;
  if (powerType != PowerType::ExtraBottle && powerType != PowerType::ExtraBranch)
    Sounds::Play(Sound::AddPowerUp);
  SortingManager::SaveGameData();
  LoadData();
  if (powerType == PowerType::ExtraBranch || !grantLabel) return;
  grantLabel->SetActive(true);
  grantLabel->SetLocalScale(1);
  Ref<Node> label = grantLabel;
  tween::Scale(label, 1.5f, 0.4s).Ease(Ease::OutBack).Loops(2, Loop::Yoyo).OnComplete(*this, [this, label] {
    tween::Scale(label, 0, 0.3s).Ease(Ease::OutBack).OnComplete(*this, [this, label] {
      label->SetActive(false);
      tween::PunchScale(amountText->node().parent(), Vec3(0.4f), 0.5s);
    });
  });
}

// --- Power-up shop

void PowerUpShop::Open() {
  Refresh();
  if (dialog) dialog->Open();
}

void PowerUpShop::Refresh() {
  for (const auto& [type, text] : counts) text->SetText(fmt::format("You have {}", CountOf(type)));
  if (notEnoughCoins) notEnoughCoins->SetActive(false);
}

void PowerUpShop::OnItemBought(PowerType type) {
  GameInventory& inventory = SortingManager::Inventory();
  if (inventory.Coins < kPrice) {
    if (notEnoughCoins) notEnoughCoins->SetActive(true);
    return;
  }
  inventory.Coins -= kPrice;
  CountOf(type) = std::min(CountOf(type) + kPack, kMostPowerUps);
  SortingManager::SaveGameData();
  Sounds::Play(Sound::AddPowerUp);
  Refresh();
}

void PowerUpShop::OnRewardUser() {
  AddCoins(kFreeCoins);
  if (canvas) FlyCoins(*canvas, screen::Size() / 2.f, coinsChip, 10);
}

}  // namespace kk::water_sort
