#pragma once

#include <vector>

#include "arcade/fruit_merge/modes/levels.h"
#include "arcade/fruit_merge/modes/order_hint.h"
#include "engine/particles/particle_system.h"

namespace kk::fruit_merge {

/// One order.
struct Customers {
  int step = 0;
  int fruitCount = 0;
};

/// The orders of a level, in the order of arrival. No two are for the same fruit, and none for the smallest.
std::vector<Customers> DrawOrders(const LevelInfo_CustomerMode& level);

/// A customer's card: the animal and what it wants.
class AnimalHintInfirmation final : public Component {
 public:
  /// Carries the tweens "in" and "out".
  Ref<ui::Image> animalImage;
  Ref<OrderHint> hint;
  /// Whether the customer is at the counter and takes fruit.
  bool isActive = false;

  /// Shows the card at a place along the counter.
  void ComeIn(float x);
};

/// Lets the customers in, three at a time, and ends the level when all have been served.
class CustomerLevelController final : public Component {
 public:
  static inline Ref<CustomerLevelController> instance;

  /// The parent of the cards.
  Ref<Node> animals;
  Ref<ParticleSystem> completeParticles;

  void LoadLevel(const LevelInfo_CustomerMode& level);
  void CheckFruit(int value);

 private:
  void OnCreate() override { instance = this; }

  Routine BringInFirstCustomers();
  Routine SeeOff(Ref<AnimalHintInfirmation> card);
  /// Lets the next customer, if there is one, take the free place.
  void CustomerDone(float x);
  Routine EndLevel();

  std::vector<Ref<AnimalHintInfirmation>> activeAnimals_;
  size_t arrived_ = 0;
  size_t customerCount_ = 0;
};

}  // namespace kk::fruit_merge
