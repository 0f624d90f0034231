/*
 * Plays the customers' level, from drawing the orders to the last animal served. LoadLevel makes
 * an order and a hidden card for each customer, kept at the same index in CustomersList and
 * activeAnimals, and the first three come in one by one. CheckFruit passes a made fruit to Serve,
 * and a finished order sends its animal away through the card's Leave, which asks the controller
 * for the next customer. EndLevel follows once customerCount reaches the total.
 */
#include "arcade/fruit_merge/modes/customers.h"

#include "arcade/fruit_merge/interface/ui_manager.h"
#include "arcade/fruit_merge/modes/order_hint.h"
#include "engine/render/camera.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"

namespace kk::fruit_merge {
namespace {

// The controller's activeCustomerCount starts at 2, the index of the last of these places, and has
// to change along with this.
constexpr int kPlaces = 3;
// Three customers stand at -350, 0 and 350, and two at -175 and 175.
constexpr float kPlaceWidth = 350;
constexpr Seconds kWalkTime = 0.5s;
constexpr Seconds kCelebration = 2s;
constexpr float kStarsHeight = 4.75f;

/// Where the first customers stand along the counter, the middle one in the middle.
float PlaceOf(int customer, int arriving) { return (customer - (arriving - 1) / 2.f) * kPlaceWidth; }

}  // namespace

// Erasing at the same place in both lists keeps them aligned and moves larger fruits down into
// reach. The upper bounds are exclusive: with a maxFruitIndex of 2, place 1 is drawn each time, so
// the first order is for step 1 and the second for step 2, which has moved to place 1. Place 0 is
// never drawn.
std::vector<Customers> DrawOrders(int customers, int maxFruitCount, int maxFruitIndex,
                                  std::vector<int>& fruitValues, std::vector<Sprite>& fruits) {
  std::vector<Customers> orders;
  for (int i = 0; i < customers; ++i) {
    Customers& order = orders.emplace_back();
    const size_t place = rng::Range(1, maxFruitIndex);
    order.fruitValue = fruitValues.at(place);
    order.fruit = fruits.at(place);
    fruitValues.erase(fruitValues.begin() + place);
    fruits.erase(fruits.begin() + place);
    order.fruitCount = rng::Range(1, maxFruitCount);
  }
  return orders;
}

void AnimalHintInfirmation::CustomerDone() {
  TweenPreset::Play(animalImage->node(), "out");
  Start(Leave());
}

// Waits as long as the "out" tween takes, so that the place is free when the next animal appears.
// The controller's count changes only if somebody was left to come in, and then it is the index of
// the newcomer's card.
Routine AnimalHintInfirmation::Leave() {
  co_await Wait(kWalkTime);
  auto& controller = *CustomerLevelController::instance;
  const int before = controller.activeCustomerCount;
  controller.CustomerDone();
  // The next customer takes the place at the counter that this one leaves.
  if (controller.activeCustomerCount != before)
    controller.activeAnimals.at(controller.activeCustomerCount)
        ->node()
        .SetLocalPosition(node().localPosition());
  node().SetActive(false);
}

void CustomerLevelController::OnStart() { TakeBundlePictures(fruits); }

void CustomerLevelController::LoadLevel(int customers, int maxFruitCount, int maxFruitIndex) {
  totalCustomers = customers;
  CustomersList = DrawOrders(customers, maxFruitCount, maxFruitIndex, fruitValues, fruits);
  const int arriving = std::min(kPlaces, totalCustomers);
  for (const Customers& order : CustomersList) {
    const int i = std::ssize(activeAnimals);
    auto& card = *Spawn(animalCard, animals).Get<AnimalHintInfirmation>();
    // Cards past the third wait hidden in the middle, until Leave gives them the place of a
    // departing customer.
    card.node().SetLocalPosition({i < kPlaces ? PlaceOf(i, arriving) : 0, 0, 0});
    card.animalImage->SetSprite(rng::Pick(animalSprites));
    card.hintFruit->SetSprite(order.fruit);
    card.hintText->SetText(order.fruitCount);
    activeAnimals.push_back(card);
  }
  Start(BringInFirstCustomers());
}

Routine CustomerLevelController::BringInFirstCustomers() {
  for (int i = 0; i < std::min(kPlaces, totalCustomers); ++i) {
    co_await Wait(kWalkTime);
    ComeIn(i);
  }
}

void CustomerLevelController::ComeIn(int customer) {
  Node& card = activeAnimals.at(customer)->node();
  card.SetActive(true);
  TweenPreset::Play(activeAnimals[customer]->animalImage->node(), "in");
  // From here on CheckFruit counts fruit for this customer; what was made earlier is not credited.
  CustomersList[customer].isActive = true;
}

void CustomerLevelController::CheckFruit(int value) {
  for (int i = 0; i < std::ssize(CustomersList); ++i) {
    if (CustomersList[i].isActive && CustomersList[i].fruitValue == value) Serve(i);
  }
}

void CustomerLevelController::Serve(int customer) {
  Customers& order = CustomersList[customer];
  AnimalHintInfirmation& card = *activeAnimals[customer];
  ++order.count;
  card.hintText->SetText(order.fruitCount - order.count);
  PulseHint(*card.hint);
  card.SimplePop();
  if (order.count != order.fruitCount) return;

  Log("CustomerDone");
  ++customerCount;
  // The bubble is placed on the screen but the stars fly in the world, so its position is
  // converted first.
  const Vec3 from = Camera::Main()->ScreenToWorld(Vec2(card.hint->position()));
  Node& stars = Spawn(card.starsParticles, from);
  tween::MoveLocal(stars, Vec3(rng::Range(-2, 3), kStarsHeight, 0), kWalkTime).Ease(Ease::Linear);
  card.EndPop();
  card.completeTick->SetActive(true);
  card.CustomerDone();
  // Stops further hits, which would take the number on the card below zero.
  order.isActive = false;
  if (customerCount != totalCustomers) return;
  completeParticles->Play();
  levelCompleted->Play();
  Start(EndLevel());
}

void CustomerLevelController::CustomerDone() {
  // The last valid index is totalCustomers - 1. With four customers, the first to leave raises the
  // count from 2 to 3, and later ones bring in nobody.
  if (activeCustomerCount >= totalCustomers - 1) return;
  ComeIn(++activeCustomerCount);
}

Routine CustomerLevelController::EndLevel() {
  co_await Wait(kCelebration);
  Log("GameEnd");
  // The unlock is stored only after the celebration, unlike in the parrot's level, where it comes
  // before the wait.
  LevelManager_CustomerMode::instance->LevelComplete();
  UIManagerFruitMerge::Instance->LevelComplete();
}

}  // namespace kk::fruit_merge
