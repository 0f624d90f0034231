/*
 * Keeps the coin texts in step with the inventory and flies coins across the screen at a reward.
 * CoinsManager passes sums to a helper on its own node and sets its texts on request, while
 * CoinsDisplay rereads the balance each frame. A CoinReward runs by activation: OnEnable makes the
 * coins and starts a timer, Fly sends them off, and Arrived counts them until the last one fires
 * onComplete and turns the object off.
 */
#include "puzzles/water_sort/coins.h"

#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/sound.h"

namespace kk::water_sort {
namespace {

constexpr Vec2 kCoinSize{86, 86};

// Corners 0 and 2 must be opposite ones, so that their mean is the middle: (0, 0) and (100, 40)
// give (50, 20).
Vec2 CentreOf(const ui::Box& box) {
  const auto corners = box.worldCorners();
  return (Vec2(corners[0]) + Vec2(corners[2])) / 2.f;
}

}  // namespace

void CoinsDisplay::OnFrame() {
  if (text) text->SetText(SortingManager::Inventory().Coins);
}

// --- Arithmetic

void CoinsInterfaceImplementation::AddCoins(int coins) { water_sort::AddCoins(coins); }

void CoinsInterfaceImplementation::SubstractCoins(int coins) { water_sort::AddCoins(-coins); }

void CoinModeImplementation::EasyModeCheck() {
  Log("hello11");
  UndoCountCheckForCoins(10, 15);
}

void CoinModeImplementation::NormalModeCheck() {
  Log("hello8");
  UndoCountCheckForCoins(10, 15);
}

void CoinModeImplementation::HardModeCheck() {
  Log("hello9");
  UndoCountCheckForCoins(10, 15);
}

void CoinModeImplementation::ExpertModeCheck() {
  Log("hello10");
  UndoCountCheckForCoins(10, 15);
}

// Changes nothing but the log. With marks 10 and 15, 10 snapshots take the first branch, 14 the
// second and 15 the third; the starting board is one of them, and without a board the count is 0.
void CoinModeImplementation::UndoCountCheckForCoins(int low, int high) {
  Log("enter");
  const int snapshots =
      LevelManager::Instance ? static_cast<int>(LevelManager::Instance->undoData.levels.size()) : 0;
  if (low >= snapshots) {
    Log("hello12");
  } else if (snapshots < high) {
    Log("hello13");
  } else {
    Log("hello14");
  }
}

void CoinsManager::OnCreate() {
  if (instance && instance.get() != this) {
    // A second manager removes itself and returns before it can take over `instance` or become the
    // shop's host.
    Destroy();
    return;
  }
  instance = *this;
  shopCoinsSystem.host = *this;
}

void CoinsManager::OnStart() {
  coinManager = node().Get<CoinsInterfaceImplementation>();
  c = node().Get<CoinModeImplementation>();
  ShowGameplayCoins();
}

void CoinsManager::Add(int coins) {
  if (coinManager) coinManager->AddCoins(coins);
}

void CoinsManager::Subtract(int coins) {
  if (coinManager) coinManager->SubstractCoins(coins);
}

void CoinsManager::ShowShopCoins() const {
  if (shopCoinText) shopCoinText->SetText(SortingManager::Inventory().Coins);
}

void CoinsManager::ShowGameplayCoins() const {
  if (gameplayCoinText) gameplayCoinText->SetText(SortingManager::Inventory().Coins);
}

void CoinsManager::ShowLevelCompleteCoins() const {
  if (levelCompleteText) levelCompleteText->SetText(SortingManager::Inventory().Coins);
}

void CoinsManager::OnLevelComplete() const {
  if (!c) return;
  // The round hundreds belong to no band.
  const int completed = store::GetInt(kProgressKey);
  if (completed < 100) {
    c->EasyModeCheck();
  } else if (completed > 100 && completed < 200) {
    c->NormalModeCheck();
  } else if (completed > 200 && completed < 300) {
    c->HardModeCheck();
  } else if (completed > 300 && completed < 400) {
    c->ExpertModeCheck();
  }
}

// --- The fly-in

void CoinReward::OnEnable() {
  _coinCollectedCounter = 0;
  Prepare();
  After(0.2s, [] { Sounds::Play(Sound::Coins); });
  // Ten coins fly off after 1 s. Coin 9 starts its burst at 0.9 s and needs 0.3 s, so it is still
  // moving then, which is why Fly kills the running tween first.
  After(Seconds(0.1f * maxCoins), &CoinReward::Fly);
}

void CoinReward::OnDisable() {
  CancelTimers();
  for (const Ref<ui::Box>& coin : _coinsQueue) {
    if (coin) coin->node().Destroy();
  }
  _coinsQueue.clear();
  // Coins in flight have left the queue, so they are found by name, which must match the one given
  // in Prepare.
  for (const Ref<Node>& child : node().children()) {
    if (child->name() == "Coin") child->Destroy();
  }
}

void CoinReward::Prepare() {
  for (int i = 0; i < maxCoins; ++i) {
    const Seconds delay(0.1f * i);
    auto& coin = ui::AddImage(node(), "Coin", "kit/coin").Size(kCoinSize).Touchable(false);
    coin.SetAnchoredPosition(startPosition);
    const Vec2 spot =
        startPosition + Vec2(rng::Range(-coinSpread, coinSpread), rng::Range(-coinSpread, coinSpread));
    const Ref<ui::Box> place = coin.box();
    coin.node().SetLocalScale(0.2f);
    tween::MoveAnchored(place, spot, 0.3s).Ease(easeType).Delay(delay);
    tween::Scale(coin.node(), 1, 0.3s).Ease(easeType).Delay(delay);
    _coinsQueue.push_back(place);
  }
}

void CoinReward::Fly() {
  // Without a target the coins return to where they burst from.
  Vec2 to = startPosition;
  if (target) {
    if (const Ref<ui::Box> own = node().Get<ui::Box>()) to = CentreOf(*target) - CentreOf(*own);
  }
  addDelayPerCoin = 0s;
  for (int i = 0; i < maxCoins && !_coinsQueue.empty(); ++i) {
    const Ref<ui::Box> coin = _coinsQueue.front();
    _coinsQueue.pop_front();
    if (!coin) continue;
    coin->node().SetActive(true);
    tween::Kill(coin);
    tween::MoveAnchored(coin, to, coinMoveDuration)
        .Ease(easeType)
        .Delay(addDelayPerCoin)
        .OnComplete(*this, [this, coin] {
          if (coin) Arrived(*coin);
        });
    addDelayPerCoin += 0.1s;
  }
}

void CoinReward::Arrived(ui::Box& coin) {
  coin.node().SetActive(false);
  coin.node().Destroy();
  // With maxCoins at 10, the tenth landing gets past this line. Listeners must leave the node
  // alive, as it is switched off right after them, which runs OnDisable.
  if (++_coinCollectedCounter < maxCoins) return;
  Log("End Animation");
  onComplete();
  node().SetActive(false);
}

void PlayCoinReward(const Ref<CoinReward>& reward, int count) {
  if (!reward) return;
  // A flight still under way gives way to the new one.
  reward->node().SetActive(false);
  reward->maxCoins = count;
  reward->node().MoveToLast();
  reward->node().SetActive(true);
}

void FlyCoins(ui::Box& canvas, Vec2 from, const Ref<Node>& to, int count) {
  auto& effect = ui::AddBox(canvas, "Coin Reward").Stretch().Touchable(false);
  // Kept off until its fields are set, since OnEnable uses them at once.
  effect.node().SetActive(false);
  auto& reward = effect.node().With<CoinReward>();
  reward.maxCoins = count;
  reward.target = to ? to->Get<ui::Box>() : Ref<ui::Box>();
  // The effect fills the canvas and so shares its centre: with that at (500, 1000), a start at
  // (300, 1500) becomes (-200, 500).
  reward.startPosition = from - CentreOf(canvas);
  reward.onComplete.Add(reward, [&reward] { reward.node().Destroy(); });
  effect.node().SetActive(true);
}

}  // namespace kk::water_sort
