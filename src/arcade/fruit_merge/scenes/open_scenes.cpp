// The two games without levels.
#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/board/pieces.h"
#include "arcade/fruit_merge/board/scenery.h"
#include "arcade/fruit_merge/modes/ai_controller.h"
#include "arcade/fruit_merge/scenes/stall.h"

namespace kk::fruit_merge {
namespace {

// Works for the manager and for the rival, since all it asks of a holder is a held(). The lambda
// keeps its own Ref and asks again whenever it is called, so the carrier follows the fruit held at
// that moment and not the one held while the scene was built.
template <class Holder>
void AddCarrier(Scene& scene, std::string name, Sprite picture, Holder& holder, Vec3 start) {
  Node& carrier = scene.Add(std::move(name)).At(start).Scaled(kDrawnScale * 0.8f);
  carrier.With<SpriteRenderer>(std::move(picture), kHaloOrder);
  carrier.With<Carrier>([holder = Ref(holder)] { return holder->held(); });
}

Stall BuildOpenStall(Scene& scene, const StallOptions& options) {
  const Stall stall = BuildStall(scene, options);
  // BuildStall leaves the heading blank. With no level name to show there, it joins the score
  // texts, so the middle of the top bar shows the score.
  stall.interface.scoreText.push_back(stall.heading);
  AddCarrier(scene, "Cloud", "fruit_merge/cloud", stall.manager, stall.manager.genPosition);
  return stall;
}

}  // namespace

void BuildEndless(Scene& scene) {
  const Stall stall = BuildOpenStall(scene, {.saveName = "FruitMerge",
                                             .scoreKey = "Score",
                                             .title = "Fruit Merge",
                                             .rule = "Two of a kind make a bigger one"});
  AddLeaderBoard(stall);
  // Must come after the stall is built, because it hangs its button on the start menu through
  // interface.menuPanel.
  AddNameEntry(stall);
}

void BuildVersus(Scene& scene) {
  // The crate is lower, to make room for the rival between it and the player.
  BuildOpenStall(scene, {.saveName = "FruitVersus",
                         .scoreKey = "VersusScore",
                         .setting = Setting::Night,
                         .rim = 1.3f,
                         .hold = 3.65f,
                         .title = "Fruit Bandit",
                         .rule = "Let the bandit overfill the crate",
                         .victory = "Bandit beaten!",
                         .trophy = "fruit_merge/raccoon"});
  // One node serves twice: the rival gets it as its generating place, and the raccoon starts at
  // its position.
  Node& place = scene.Add("Rival Place").At(1.05f, 2.05f);
  auto& rival = scene.Add("Rival").With<AIControllerFruitMerge>();
  rival.fruitPrefab = Fruit();
  rival.aiGeneratePosition = place;
  rival.dropSound = rival.node().With<AudioSource>("fruit_merge/drop", 0.6f);
  rival.dropSound->pitch = 0.8f;
  const Sprite raccoon = Sprite("fruit_merge/raccoon").WithPivot({0.5f, 0.32f});
  AddCarrier(scene, "Raccoon", raccoon, rival, place.position());
}

}  // namespace kk::fruit_merge
