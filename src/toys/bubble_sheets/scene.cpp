/*
 * Builds the bubble wrap scene: the controller with its pop effect and sounds, a row of shape
 * buttons, and a chip for the sheet number. One table of shapes feeds both the buttons and the
 * controller, and a shape's place in it is the id that ties the two together. From then on the
 * controller's events drive the rest: a chosen shape moves the selection ring, and an arriving
 * sheet sounds and pulses the chip. The reward panel stops the popping while it is open.
 */
#include "engine/audio/audio_source.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "shell/rewards/reward_panels.h"
#include "shell/toy_frame.h"
#include "toys/bubble_sheets/bubble_wrap_controller.h"

namespace kk::bubble_sheets {
namespace {

struct Shape {
  /// Of its button, and so the key under which it is unlocked.
  const char* name;
  const char* outline;
  bool locked;
  // Must not be empty, since the button takes its tint from the first. Each plan needs at least
  // two rows, because the sheet builder divides by the row count less one.
  std::vector<SheetPlan> sheets;
};

std::vector<Shape> Shapes() {
  const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };
  // Fewer bubbles in the widest row make each one bigger: 4 across a field 8.7 wide gives a pitch
  // of 2.175, 6 gives 1.45.
  const std::vector<int> large{4, 3, 4, 3, 4};
  const std::vector<int> medium{5, 4, 5, 4, 5, 4, 5};
  const std::vector<int> small{6, 5, 6, 5, 6, 5, 6, 5, 6};
  // Count first, then value: grid(5, 6) is six rows of five, 30 bubbles.
  const auto grid = [](int columns, int rows) { return std::vector<int>(rows, columns); };
  return {
      {"Round Bubbles",
       "circle",
       false,
       {{hex(0x62bdf5), medium}, {hex(0x4fd0bd), small}, {hex(0x9d9bfa), {4, 3, 4, 3, 4, 3}}}},
      {"Square Bubbles",
       "square",
       false,
       {{hex(0x5fd394), grid(5, 6)}, {hex(0x58c4e0), grid(6, 8)}, {hex(0x9bd35a), grid(4, 5)}}},
      {"Heart Bubbles",
       "heart",
       true,
       {{hex(0xff8aae), medium}, {hex(0xff8c85), large}, {hex(0xdf8ff0), small}}},
      {"Star Bubbles",
       "star",
       true,
       {{hex(0xffb23d), medium}, {hex(0x7f86f2), small}, {hex(0xff9560), large}}},
  };
}

void BuildPop(Node& pop) {
  pop.With<AudioSource>("bubble_sheets/pop");
  pop.With<ParticleSystem>(ParticleSettings{.sprites = {"bubble_sheets/puff"},
                                            .burst = 9,
                                            .shape = EmitterShape::Ring(0.45f),
                                            .lifetime = {0.3f, 0.5f},
                                            .speed = {2.5f, 6},
                                            .size = {0.12f, 0.3f},
                                            .drag = 6,
                                            .destroyWhenDone = true});
  pop.Add("Ring").With<ParticleSystem>(kit::Ripple(kWhite, 2.2f));
}

BubbleWrapController& AddToy(Scene& scene) {
  auto& toy = scene.Add("Bubble Wrap").With<BubbleWrapController>();
  toy.BubbleSheetSpawnParent = toy.node().Add("Sheets").At(0, -0.2f);
  toy.PopParticles = {"Pop", BuildPop};
  toy.EndParticles = scene.Add("Confetti").At(0, -4).With<ParticleSystem>(kit::OnDemand(kit::Confetti()));

  auto& sounds = toy.node().With<AudioSource>();
  toy.sheetArrived.Add(sounds, [&sounds] { sounds.PlayOneShot("bubble_sheets/slide"); });
  toy.sheetCompleted.Add(sounds, [&sounds] { sounds.PlayOneShot("kit/win"); });
  return toy;
}

ui::Button& AddShapeButton(ui::Row& row, const Shape& shape) {
  auto& button = kit::AddTileButton(row, shape.name, "kit/rounded");
  auto& swatch = button.node().Find("Picture")->Get<ui::Image>()->Tint(shape.sheets.front().film);
  ui::AddImage(swatch, "Sample", BubblePicture(shape.outline)).Size(140, 140).Touchable(false);
  return button;
}

void AddShapes(ui::Box& hud, BubbleWrapController& toy) {
  auto& row = ui::AddRow(hud, "Shapes", 36).Anchor(ui::Bottom, {0, 56});
  for (const Shape& shape : Shapes()) {
    // Read before the button joins the row, so the first shape gets 0 and the id matches its index
    // in bubbleShapesList. Anything else put in the row ahead of a button would shift the ids.
    const int id = row.node().childCount();
    toy.bubbleShapesList.push_back(MakeShape(shape.outline, shape.sheets));

    auto& button = AddShapeButton(row, shape).OnClick(toy, [&toy, id] { toy.BubbleSelection(id); });
    Node& ring = kit::AddSelectionRing(button).Hidden(id != 0).node();
    toy.shapeChosen.Add(ring, [&ring, id](int chosen) { ring.SetActive(chosen == id); });
    if (shape.locked) shell::AddLock(button);
  }
  // Play begins with the first shape's sheets.
  const BubbleShapes& first = toy.bubbleShapesList.front();
  // Both lists must come from the same shape, because randomSheet indexes the two alike.
  toy.BubbleSheets = first.bubblePrefab;
  toy.BubbleCount = first.bubblePrefabCount;
}

void AddSheetCounter(ui::Box& hud, BubbleWrapController& toy) {
  auto& chip = kit::AddChip(hud, "Sheet Number", "", "bubble_sheets/counter", 220)
                   .Anchor(ui::Top, {0, -kit::kBelowHint});
  toy.counterText = chip.text;
  toy.sheetArrived.Add(chip, &kit::Chip::Pulse);
}

void RestWhileUnlocking(BubbleWrapController& toy) {
  shell::RewardPanelController& panel = shell::RewardPanel();
  // Both handlers set CanPop, the same flag that the end of a slide-in raises.
  panel.opened.Add(toy, &BubbleWrapController::DisableBubbleCollider);
  panel.closed.Add(toy, &BubbleWrapController::EnableBubbleCollider);
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Birch});
  // Comes before the helpers below, which fill this controller's lists and subscribe to its
  // events.
  BubbleWrapController& toy = AddToy(scene);
  AddShapes(frame.hud, toy);
  AddSheetCounter(frame.hud, toy);
  kit::AddHint(frame.hud, "Tap the bubbles to pop them");
  RestWhileUnlocking(toy);
}

}  // namespace kk::bubble_sheets
