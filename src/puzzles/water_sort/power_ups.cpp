#include "puzzles/water_sort/power_ups.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/math/scalar.h"
#include "engine/tween/tween.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/coins.h"
#include "puzzles/water_sort/sound.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::water_sort {
namespace {

constexpr Color kGranted{0, 1, 0, 1};

// What each power-up button says and does when five are given for an ad.
struct RewardedKind {
  PowerType type;
  /// The prompt's text; none keeps what it said last.
  const char* offer;
  /// The board's label that celebrates the grant; none for a count the board does not show.
  Ref<ui::Box> LevelManager::*label;
  bool chimes;
  /// The label flies to the count; the undo's shrinks where it stands.
  bool flies;
};

constexpr std::array kRewardedKinds{
    RewardedKind{PowerType::Hint, "Watch an Ad to Get 5 Hints", &LevelManager::addHintBoosterTextAnim, true,
                 true},
    RewardedKind{PowerType::Undo, "Watch an Ad to Get 5 Undo", &LevelManager::addReplayBoosterTextAnim, true,
                 false},
    RewardedKind{PowerType::Skip, "Watch an Ad to Get 5 Skip", &LevelManager::addSkipBoosterTextAnim, true,
                 true},
    RewardedKind{PowerType::ExtraBottle, "Watch an Ad to Get 5 Extra Tube",
                 &LevelManager::addTubeBoosterTextAnim, false, true},
    RewardedKind{PowerType::ExtraBranch, nullptr, nullptr, false, false},
};

const RewardedKind& KindOf(PowerType type) {
  for (const RewardedKind& kind : kRewardedKinds) {
    if (kind.type == type) return kind;
  }
  throw std::out_of_range("no such power-up");
}

// What the shop sells for coins. A tube is sold for the same price, to a player who has twice as much.
struct ShopPack {
  PowerUps item;
  const char* line;
  PowerType type;
  int needed;
};

constexpr std::array kShopPacks{
    ShopPack{PowerUps::Hint, "Add Hint Power-up in pref with amount : {}", PowerType::Hint,
             ShopItemWater::kPrice},
    ShopPack{PowerUps::Skip, "Add Skip in pref with amount : {}", PowerType::Skip, ShopItemWater::kPrice},
    ShopPack{PowerUps::Undo, "Add Undo in pref with amount : {}", PowerType::Undo, ShopItemWater::kPrice},
    ShopPack{PowerUps::Bottle, "Add Bottle in pref with amount : {}", PowerType::ExtraBottle,
             ShopItemWater::kTubeBalance},
};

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
  if (const char* offer = KindOf(powerType).offer) shell::WatchAdPanel::instance->watchAdDesc = offer;
  shell::OfferReward(shell::WatchAdPanel::instance->watchAdDesc, *this,
                     [this](const std::string&) { OnRewardUser(); });
}

void GamePowerUp::OnRewardUser() {
  const RewardedKind& kind = KindOf(powerType);
  CountOf(powerType) = kRewardedCount;
  if (kind.chimes) Sounds::Play(Sound::AddPowerUp);
  SortingManager::SaveGameData();
  LoadData();
  if (!kind.label || !LevelManager::Instance || !(*LevelManager::Instance.*kind.label)) return;
  Start(Celebrate());
}

Routine GamePowerUp::Celebrate() {
  const RewardedKind kind = KindOf(powerType);
  const Ref<ui::Box> label = *LevelManager::Instance.*kind.label;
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
  if (kind.flies) {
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
  if (powerUps == PowerUps::None) return;
  const auto pack = std::ranges::find(kShopPacks, powerUps, &ShopPack::item);
  if (pack == kShopPacks.end()) throw std::out_of_range("no such power-up");
  const PowerType type = pack->type;
  const int needed = pack->needed;
  const char* line = pack->line;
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
