// The two games with levels: the customers and the parrot.
#include "arcade/fruit_merge/board/crate.h"
#include "arcade/fruit_merge/modes/cage.h"
#include "arcade/fruit_merge/modes/customers.h"
#include "arcade/fruit_merge/modes/order_hint.h"
#include "arcade/fruit_merge/scenes/stall.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"

namespace kk::fruit_merge {
namespace {

constexpr float kCounterHeight = 540;
constexpr Vec2 kCagePlace{-190, 655};
constexpr float kCageScale = 0.84f;
// Each wing picture shows for this long, so a full beat takes 0.24 s.
constexpr Seconds kWingBeat = 0.12s;
// The same length as the wait in AnimalHintInfirmation::Leave, which hides the card afterwards. If
// this were longer, the animal would vanish before it had shrunk away.
constexpr Seconds kWalkTime = 0.5s;

// Each name completes a sprite name, such as fruit_merge/animal_bear.
constexpr std::array kAnimals{"bear", "cat", "rabbit", "fox", "panda", "pig"};

ui::Image& AddPicture(ui::NodeArg parent, std::string name, Sprite sprite) {
  return ui::AddImage(parent, std::move(name), std::move(sprite)).Touchable(false);
}

// The settings are captured by value, because the template builds its node after this function has
// returned. The burst lasts as long as the flight that Serve gives the stars.
Template Stars() {
  ParticleSettings stars = kit::Sparkles();
  stars.rate = 50;
  stars.duration = kWalkTime;
  return {"Stars", [stars](Node& node) { node.Scaled(kDrawnScale).With<ParticleSystem>(stars); }};
}

// Builds one customer from the template. The node starts hidden, because LoadLevel spawns the
// cards of the whole level at once and ComeIn shows them in turn.
void BuildCard(Node& node) {
  node.Hidden().With<ui::Box>();
  auto& card = node.With<AnimalHintInfirmation>();
  // The pivot at the bottom lets the animal grow from the counter upwards.
  card.animalImage = ui::AddImage(node, "Animal").Size(195, 225).Pivot(ui::Bottom).At(-82, 0);
  // Starts at nothing, so that the "in" tween has something to grow from zero.
  card.animalImage->Touchable(false).Scale(0);
  // customers.cpp plays the two presets by these names, so a renamed one has to change there too.
  card.animalImage->With<TweenPreset>(
      "in", [](Node& figure) { return tween::Scale(figure, 1, 0.35s).Ease(Ease::OutBack); });
  card.animalImage->With<TweenPreset>(
      "out", [](Node& figure) { return tween::Scale(figure, 0, kWalkTime).Ease(Ease::InBack); });
  // The bubble stands to the right of the animal, which is moved 82 to the left to make room for
  // it.
  const OrderBubble bubble = AddOrderBubble(node, {88, 110});
  card.hint = bubble.hint;
  card.hintFruit = bubble.hintFruit;
  card.hintText = bubble.hintText;
  card.completeTick = bubble.completeTick;
  card.starsParticles = Stars();
  card.audioSource = node.With<AudioSource>();
  card.simplePop = "fruit_merge/deliver";
  card.endPop = "fruit_merge/served";
}

ParticleSystem& AddConfetti(const Stall& stall) {
  return ui::AddBox(stall.stage, "Confetti").With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
}

/// A parrot that flies along `path` once it is shown.
Node& AddFlyingParrot(ui::Box& cage, std::string name, Vec2 from, std::vector<Vec3> path, Seconds time,
                      Ease ease) {
  // Hidden at first, and both presets run while the node is enabled, so a controller starts the
  // flight and the wing beats with a plain SetActive(true).
  auto& parrot = AddPicture(cage, std::move(name), "fruit_merge/parrot_up").At(from).Hidden();
  // Copies the path, the time and the easing, since the tween is made long after the arguments are
  // gone.
  const auto fly = [=](Node& node) { return tween::PathLocal(node, path, time).Ease(ease); };
  // Holds the image by reference, which works because the image belongs to the scene and not to
  // this function.
  const auto flap = [&parrot](Node&) -> Tween {
    return Sequence(parrot)
        .Wait(kWingBeat)
        .Call(parrot, [&parrot] { parrot.SetSprite("fruit_merge/parrot_down"); })
        .Wait(kWingBeat)
        .Call(parrot, [&parrot] { parrot.SetSprite("fruit_merge/parrot_up"); })
        .Forever();
  };
  parrot.With<TweenPreset>("Fly", fly, TweenPreset::Trigger::WhileEnabled);
  parrot.With<TweenPreset>("Flap", flap, TweenPreset::Trigger::WhileEnabled);
  return parrot.node();
}

// Builds the cage and its three parrots: one perched, one arriving and one leaving. What hangs
// under the cage node disappears with cageParent and takes its scale of 0.84, so 700 units in a
// flight path cover 588 on the stage.
void AddCage(const Stall& stall, CageLevelController& controller) {
  // Added to the stage and not to the cage, so the rays outlast cageParent and SetFree switches
  // them off by themselves.
  controller.sunShineRays = kit::AddRays(stall.stage, 560, kWhite.WithAlpha(0.7f)).At(kCagePlace).node();
  auto& cage = ui::AddBox(stall.stage, "Cage").At(kCagePlace).Scale(kCageScale);
  controller.cageParent = cage.node();
  ui::AddColor(cage, "Rope", Color::Hex(0x96613a))
      .Anchor(ui::Center)
      .Size(9, 700)
      .At(0, 506)
      .Touchable(false);
  AddPicture(cage, "Back", "fruit_merge/cage_back");

  // Added after the back and before the bars, so that the parrot sits between them.
  auto& perched = AddPicture(cage, "Parrot", "fruit_merge/parrot_perched").Pivot({0.5f, 0.18f}).At(0, -88);
  controller.idleParrot = perched.Rotate(-3).node();
  // Swings back and forth from the tilt of -3 degrees set above, up to 4 degrees.
  tween::RotateBy(perched.node(), {0, 0, 7}, 1.1s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);

  AddPicture(cage, "Bars", "fruit_merge/cage_front");
  // The pivot on the left edge acts as the hinge.
  auto& door = AddPicture(cage, "Door", "fruit_merge/door").Pivot(ui::Left).At(-80, -26);
  // Scaling through zero to -0.7 folds the door over to the other side of its hinge. It takes 0.7
  // s, within the 1 s that SetFree waits before the parrot leaves.
  door.With<TweenPreset>("Open",
                         [](Node& node) { return tween::ScaleX(node, -0.7f, 0.7s).Ease(Ease::OutBack); });
  controller.cageDoor = door.node();

  // Lands at (0, -5), the point from which the free parrot later starts. Its 1.45 s must stay
  // below kArrivalTime, at which Introduce swaps it for the perched one.
  controller.startParrot = AddFlyingParrot(cage, "Arriving Parrot", {-700, -260},
                                           {{-320, -180, 0}, {0, -5, 0}}, 1.45s, Ease::OutSine);
  // The path ends far off to the right. Its 2.6 s must stay below kFlightTime, or the cage is
  // hidden with the bird still in view.
  controller.flyParrot = AddFlyingParrot(
      cage, "Free Parrot", {0, -5}, {{160, -260, 0}, {520, -220, 0}, {1150, 200, 0}}, 2.6s, Ease::InSine);
}

// Stays hidden until Introduce shows it, and is hidden again by AddCallBack when the text is
// complete.
void AddChat(const Stall& stall, CageLevelController& controller) {
  auto& chat = kit::AddCard(stall.stage, "Chat").Size(570, 230).At(230, kCagePlace.y - 20).Hidden();
  controller.chatPanel = chat.node();
  controller.typeWriter = chat.With<shell::TypeWriter>();
  controller.typeWriter->txt = kit::AddLabel(chat, "Line", "", 44).Stretch(44);
  controller.typeWriter->typeWriterSpeed = 0.06s;
  // Kept in the controller, and appended to the typewriter's own list when the introduction plays.
  controller.dialogue = {"Squawk! The door snapped shut!", "Merge the fruit I ask for to set me free."};
}

}  // namespace

void BuildCustomers(Scene& scene) {
  // The save name and score key differ from those of the parrot's game, so the two do not share a
  // board or a score.
  const Stall stall = BuildStall(scene, {.saveName = "FruitCustomers",
                                         .scoreKey = "CustomerScore",
                                         .setting = Setting::Market,
                                         .title = "Fruit Stall",
                                         .rule = "Merge what the customers order",
                                         .victory = "Everyone served!",
                                         .trophy = "fruit_merge/animal_bear"});
  Node& mode = scene.Add("Customers");
  auto& controller = mode.With<CustomerLevelController>();
  for (const char* kind : kAnimals)
    controller.animalSprites.push_back(fmt::format("fruit_merge/animal_{}", kind));
  // Values and pictures must both run in step order, as an order takes its two halves from the
  // same place. The pictures are replaced in OnStart.
  controller.fruitValues = FruitValues();
  controller.fruits = OrderPictures();
  controller.animals = ui::AddBox(stall.stage, "Animals").At(0, kCounterHeight).node();
  controller.animalCard = {"Customer", BuildCard};
  AddPicture(stall.stage, "Counter", "fruit_merge/shelf").At(0, kCounterHeight - 18);
  controller.completeParticles = AddConfetti(stall);
  controller.levelCompleted = mode.With<AudioSource>("kit/sparkle");
  // Connects the board to the orders: fruits it makes arrive in CheckFruit as values.
  stall.manager.fruitMade.Add(controller, &CustomerLevelController::CheckFruit);
  auto& levels = mode.With<LevelManager_CustomerMode>();
  // Copies the shared table, so the manager has its own rows before the level selection is built
  // on it.
  levels.levelInfo.assign(kCustomerLevels.begin(), kCustomerLevels.end());
  AddLevelSelection(stall, levels, "Fruit Stall");
}

void BuildCage(Scene& scene) {
  const Stall stall = BuildStall(scene, {.saveName = "FruitCage",
                                         .scoreKey = "SurvivalScore",
                                         .setting = Setting::Jungle,
                                         .title = "Parrot Rescue",
                                         .rule = "Merge what the parrot asks for",
                                         .victory = "Free at last!",
                                         .trophy = "fruit_merge/parrot_up"});
  Node& mode = scene.Add("Rescue");
  auto& controller = mode.With<CageLevelController>();
  AddCage(stall, controller);
  AddChat(stall, controller);
  // On the stage beside the cage, so the finished order stays in view when the cage is hidden.
  const OrderBubble bubble = AddOrderBubble(stall.stage, {40, kCagePlace.y - 10});
  controller.hintPanel = bubble.hint;
  // LoadLevel shows it at once on later visits, and AddCallBack does so after the introduction.
  controller.hintPanel->Hidden();
  controller.hintFruit = bubble.hintFruit;
  controller.hintText = bubble.hintText;
  controller.completeTick = bubble.completeTick;
  controller.fruitValues = FruitValues();
  controller.fruits = OrderPictures();
  controller.completeParticles = AddConfetti(stall);
  // ShowBoard switches this node off during the introduction and looks up the manager on it to
  // reach the held fruit.
  controller.gameManager = stall.manager.node();
  controller.audioSource = mode.With<AudioSource>();
  controller.simplePop = "fruit_merge/deliver";
  controller.endPop = "fruit_merge/served";
  stall.manager.fruitMade.Add(controller, &CageLevelController::CheckFruit);
  auto& levels = mode.With<LevelManager_SurvivalMode>();
  levels.levelInfo.assign(kCageLevels.begin(), kCageLevels.end());
  AddLevelSelection(stall, levels, "Parrot Rescue");
}

}  // namespace kk::fruit_merge
