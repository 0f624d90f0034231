#include "puzzles/water_sort/power_ups.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/math/scalar.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/sound.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::water_sort {
namespace {

constexpr Color kGranted{0, 1, 0, 1};

const char* OfferText(PowerType type) {
  switch (type) {
    case PowerType::Hint: return "Watch an Ad to Get 5 Hints";
    case PowerType::Undo: return "Watch an Ad to Get 5 Undo";
    case PowerType::Skip: return "Watch an Ad to Get 5 Skip";
    case PowerType::ExtraBottle: return "Watch an Ad to Get 5 Extra Tube";
    case PowerType::ExtraBranch: return nullptr;
  }
  throw std::out_of_range("no such power-up");
}

Vec2 CentreOf(const ui::Box& box) {
  const auto corners = box.worldCorners();
  return (Vec2(corners[0]) + Vec2(corners[2])) / 2.f;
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

void GamePowerUp::OnPowerUpUsed() {
  int& count = CountOf(powerType);
  if (count <= 0) return;
  --count;
  SortingManager::SaveGameData();
  LoadData();
}

void GamePowerUp::OnRewardVideo() {
  if (!shell::WatchAdPanel::instance) return;
  // The extra branch keeps whatever the prompt said last.
  if (const char* offer = OfferText(powerType)) shell::WatchAdPanel::instance->watchAdDesc = offer;
  shell::OfferReward(shell::WatchAdPanel::instance->watchAdDesc, *this,
                     [this](const std::string&) { OnRewardUser(); });
}

void GamePowerUp::OnRewardUser() {
  CountOf(powerType) = kRewardedCount;
  if (powerType == PowerType::Hint || powerType == PowerType::Undo || powerType == PowerType::Skip)
    Sounds::Play(Sound::AddPowerUp);
  SortingManager::SaveGameData();
  LoadData();
  if (powerType == PowerType::ExtraBranch || !grantLabel) return;
  Start(Celebrate());
}

Routine GamePowerUp::Celebrate() {
  const Ref<ui::Box> label = grantLabel;
  const Ref<Node> badge = amountText->node().parent();
  const Ref<ui::Text> count = amountText;
  if (countColor_ == Color{}) countColor_ = count->color();
  tween::Kill(label->node());
  label->node().SetActive(true);
  label->node().SetLocalScale(1);
  const Vec2 home = label->anchoredPosition();
  co_await tween::Scale(label->node(), 1.5f, 0.8s).Ease(Ease::OutBack).Loops(2, Loop::Yoyo);
  count->SetColor(kGranted);
  // The label flies to the count it adds to, except the undo's, which shrinks where it stands.
  if (powerType != PowerType::Undo) {
    const Vec2 to = home + CentreOf(amountText->box()) - CentreOf(*label);
    co_await tween::MoveAnchored(label, to, 0.5s).Ease(Ease::InOutBounce);
  } else {
    tween::Kill(label->node());
  }
  co_await tween::Scale(label->node(), 0, 0.4s).Ease(Ease::OutBack);
  co_await tween::Scale(badge, 1.4f, 0.5s).Ease(Ease::OutBack).Loops(2, Loop::Yoyo);
  count->SetColor(countColor_);
  label->node().SetActive(false);
  tween::Kill(label->node());
  label->SetAnchoredPosition(home);
}

// --- The shop

void ShopItemWater::OnCreate() {
  if (itemType == ItemType::PowerUps && (static_cast<int>(powerUps) < 0 || static_cast<int>(powerUps) > 4))
    throw std::out_of_range("no such power-up");
}

void ShopItemWater::OnItemBought(int amount) {
  if (itemType == ItemType::Gems) {
    Log("Add Gems in pref with amount : {}", amount);
    return;
  }
  const char* line = nullptr;
  PowerType type = PowerType::Hint;
  int needed = kPrice;
  switch (powerUps) {
    case PowerUps::Hint:
      line = "Add Hint Power-up in pref with amount : {}";
      type = PowerType::Hint;
      break;
    case PowerUps::Skip:
      line = "Add Skip in pref with amount : {}";
      type = PowerType::Skip;
      break;
    case PowerUps::Undo:
      line = "Add Undo in pref with amount : {}";
      type = PowerType::Undo;
      break;
    case PowerUps::Bottle:
      line = "Add Bottle in pref with amount : {}";
      type = PowerType::ExtraBottle;
      needed = kTubeBalance;
      break;
    case PowerUps::None: return;
  }
  Log(fmt::runtime(line), amount);
  GameInventory& inventory = SortingManager::Inventory();
  if (inventory.Coins < needed) {
    if (notEnoughCoins) {
      notEnoughCoins->node().SetActive(true);
      notEnoughCoins->Play("warning panel");
    }
    return;
  }
  AddCoins(-kPrice);
  // A count stops at what its badge can show.
  CountOf(type) = std::min(AddSaturated(CountOf(type), amount), kMostPowerUps);
  SortingManager::SaveGameData();
  Sounds::Play(Sound::AddPowerUp);
}

Animator& AddWarningAnimator(Node& note) {
  return note.With<Animator>()
      .State({.name = "Idle"})
      .State({.name = "warning panel", .duration = 0.45s, .pose = [](Node& node, float t) {
                // A nudge to the side that dies down.
                node.SetLocalPosition(Vec3(18 * std::sin(t * 6 * 3.14159f) * (1 - t), 0, 0));
              }});
}

void ShopControllerWater::Open() {
  if (noVideoAvailable) noVideoAvailable->SetActive(false);
  for (const Ref<ShopItemWater>& item : items) {
    if (item && item->notEnoughCoins) item->notEnoughCoins->node().SetActive(false);
  }
  if (dialog) dialog->Open();
}

void ShopControllerWater::OnFrame() {
  if (!dialog || !dialog->open()) return;
  for (const auto& [type, text] : counts) text->SetText(fmt::format("You have {}", CountOf(type)));
}

void ShopControllerWater::OnRewardUser(const std::string&) {
  PlayCoinReward(rewardCoin, 10);
  AddCoins(kFreeCoins);
}

void ShopControllerWater::RemoveNoVideoAvailable() {
  if (noVideoAvailable) noVideoAvailable->SetActive(false);
}

}  // namespace kk::water_sort
