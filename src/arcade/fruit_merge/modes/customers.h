#pragma once

#include <vector>

#include "arcade/fruit_merge/modes/levels.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"

namespace kk::fruit_merge {

/// One order.
struct Customers {
  Sprite fruit;
  int fruitValue = 0;
  int fruitCount = 0;
  /// Fruits delivered.
  int count = 0;
  /// At the counter, and taking fruit.
  bool isActive = false;
};

/// Draws the orders of a level, and takes their fruits out of the two lists, so that no two customers want
/// the same one. None is for the smallest fruit.
std::vector<Customers> DrawOrders(int customers, int maxFruitCount, int maxFruitIndex,
                                  std::vector<int>& fruitValues, std::vector<Sprite>& fruits);

/// A customer's card: the animal and what it wants.
class AnimalHintInfirmation final : public Component {
 public:
  /// Carries the tweens "in" and "out".
  Ref<ui::Image> animalImage;
  Ref<ui::Image> hintFruit;
  Ref<ui::Text> hintText;
  Ref<Node> completeTick;
  /// Fly up from a served customer.
  Template starsParticles;
  /// The part that pulses.
  Ref<Node> hint;
  Ref<AudioSource> audioSource;
  AudioClip simplePop;
  AudioClip endPop;

  /// The animal leaves, and the next customer may come in.
  void CustomerDone();
  void SimplePop() { audioSource->PlayOneShot(simplePop); }
  void EndPop() { audioSource->PlayOneShot(endPop); }

 private:
  Routine Leave();
};

/// Lets the customers in, three at a time, and ends the level when all have been served.
class CustomerLevelController final : public Component {
 public:
  static inline Ref<CustomerLevelController> instance;

  std::vector<Sprite> animalSprites;
  /// Place by place, the values of `fruits`. Orders take their entries out.
  std::vector<int> fruitValues;
  /// Replaced by the chosen bundle's pictures on the first frame.
  std::vector<Sprite> fruits;
  /// In the order of arrival.
  std::vector<Customers> CustomersList;
  int totalCustomers = 0;
  /// Served so far.
  int customerCount = 0;
  /// The parent of the cards.
  Ref<Node> animals;
  Template animalCard;
  /// The cards, in the order of CustomersList.
  std::vector<Ref<AnimalHintInfirmation>> activeAnimals;
  /// The place in the list of the last customer who has come in.
  int activeCustomerCount = 2;
  Ref<ParticleSystem> completeParticles;
  Ref<AudioSource> levelCompleted;

  void LoadLevel(int customers, int maxFruitCount, int maxFruitIndex);
  /// Counts a fruit that the board has made for every customer at the counter who wants it.
  void CheckFruit(int value);
  /// Lets the next customer in, if any is left outside.
  void CustomerDone();

 private:
  void OnCreate() override { instance = this; }
  void OnStart() override;

  Routine BringInFirstCustomers();
  void ComeIn(int customer);
  void Serve(int customer);
  Routine EndLevel();
};

}  // namespace kk::fruit_merge
