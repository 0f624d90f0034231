#include "arcade/fruit_merge/modes/customers.h"

#include <numeric>

#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/fruits.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/render/camera.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/sounds.h"

namespace kk::fruit_merge {
namespace {

constexpr int kPlaces = 3;
constexpr float kPlaceWidth = 350;
constexpr Seconds kWalkTime = 0.5s;
constexpr Seconds kCelebration = 2s;
constexpr float kStarsHeight = 4.75f;

constexpr std::array kAnimals{"bear", "cat", "rabbit", "fox", "panda", "pig"};

void BuildCard(Node& node, std::string_view kind) {
  node.Hidden().With<ui::Box>();
  auto& card = node.With<AnimalHintInfirmation>();
  const Sprite animal = fmt::format("fruit_merge/animal_{}", kind);
  card.animalImage = ui::AddImage(node, "Animal", animal).Size(195, 225).Pivot(ui::Bottom).At(-82, 0);
  card.animalImage->Touchable(false).Scale(0);
  card.animalImage->With<TweenPreset>(
      "in", [](Node& figure) { return tween::Scale(figure, 1, 0.35s).Ease(Ease::OutBack); });
  card.animalImage->With<TweenPreset>(
      "out", [](Node& figure) { return tween::Scale(figure, 0, kWalkTime).Ease(Ease::InBack); });
  card.hint = AddOrderHint(node, {88, 110});
}

void SendUpStars(Vec2 screenPoint) {
  const Vec3 from = Camera::Main()->ScreenToWorld(screenPoint);
  ParticleSettings stars = kit::Sparkles();
  stars.rate = 50;
  stars.duration = kWalkTime;
  Node& effect = Spawn(Effect("Stars", stars), from).Scaled(kDrawnScale);
  tween::MoveLocal(effect, Vec3(rng::Range(-2, 3), kStarsHeight, 0), kWalkTime).Ease(Ease::Linear);
}

}  // namespace

std::vector<Customers> DrawOrders(const LevelInfo_CustomerMode& level) {
  std::vector<int> steps(kFruits.size());
  std::iota(steps.begin(), steps.end(), 0);
  std::vector<Customers> orders;
  for (int i = 0; i < level.totalCustomers; ++i) {
    const int place = rng::Range(1, level.maxFruitIndex);
    orders.push_back({steps.at(place), rng::Range(1, level.maxFruitCount)});
    steps.erase(steps.begin() + place);
  }
  return orders;
}

void AnimalHintInfirmation::ComeIn(float x) {
  node().At(x, 0).SetActive(true);
  TweenPreset::Play(animalImage->node(), "in");
  isActive = true;
}

void CustomerLevelController::LoadLevel(const LevelInfo_CustomerMode& level) {
  // Customers who stand side by side are never the same animal.
  std::array kinds = kAnimals;
  rng::Shuffle(kinds);
  for (const Customers& order : DrawOrders(level)) {
    const std::string_view kind = kinds[activeAnimals_.size() % kinds.size()];
    const auto card = Spawn({"Customer", [kind](Node& node) { BuildCard(node, kind); }}, animals)
                          .Get<AnimalHintInfirmation>();
    card->hint->Ask(order.step, order.fruitCount);
    activeAnimals_.push_back(card);
  }
  Start(BringInFirstCustomers());
}

Routine CustomerLevelController::BringInFirstCustomers() {
  const int count = std::min<int>(kPlaces, activeAnimals_.size());
  arrived_ = count;
  for (int i = 0; i < count; ++i) {
    co_await Wait(kWalkTime);
    activeAnimals_[i]->ComeIn((i - (count - 1) / 2.f) * kPlaceWidth);
  }
}

void CustomerLevelController::CheckFruit(int value) {
  for (const auto& card : activeAnimals_) {
    if (!card->isActive || !card->hint->Deliver(value)) continue;
    Start(SeeOff(card));
    if (++customerCount_ == activeAnimals_.size()) Start(EndLevel());
  }
}

Routine CustomerLevelController::SeeOff(Ref<AnimalHintInfirmation> card) {
  card->isActive = false;
  SendUpStars(Vec2(card->hint->node().position()));
  TweenPreset::Play(card->animalImage->node(), "out");
  co_await Wait(kWalkTime);
  CustomerDone(card->node().localPosition().x);
  card->node().SetActive(false);
}

void CustomerLevelController::CustomerDone(float x) {
  if (arrived_ < activeAnimals_.size()) activeAnimals_[arrived_++]->ComeIn(x);
}

Routine CustomerLevelController::EndLevel() {
  completeParticles->Play();
  kit::PlaySound("kit/sparkle");
  co_await Wait(kCelebration);
  Log("GameEnd");
  LevelManager_CustomerMode::instance->LevelComplete();
  UIManagerFruitMerge::Instance->LevelComplete();
}

}  // namespace kk::fruit_merge
