/*
 * Builds two scenes: a square pop-it that turns over by itself, and four shapes to choose from,
 * turned by a button. Both take their geometry from MakeModel, with a palette's colours going to
 * the dimples and its picture to the tray. The builders then wire the behaviours together: each
 * side's popper gets its dimple count, and the turning components get their sound. In the second
 * scene the position in Shapes() ties a shape's node, its entry in the manager's lists and its
 * tile together.
 */
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/pop_its/blend_popits.h"
#include "toys/pop_its/models.h"

namespace kk::pop_its {
namespace {

constexpr int kPopSources = 7;

std::vector<Color> Hexes(std::initializer_list<std::uint32_t> rgbs) {
  std::vector<Color> colors;
  for (const std::uint32_t rgb : rgbs) colors.push_back(Color::Hex(rgb));
  return colors;
}

// The stripes of art/bands.svg, row for row.
struct Palette {
  // The picture covers the tray, while the dimples are tinted from `bands`, so a change to one has
  // to be made in the other too.
  const char* picture;
  std::vector<Color> bands;
};
const Palette kRainbow{"pop_its/bands_rainbow",
                       Hexes({0xff4f5e, 0xff9a3c, 0xffd23f, 0x4fd36b, 0x3fa7ff, 0x9b6cf2})};
const Palette kHeart{"pop_its/bands_heart",
                     Hexes({0xff5f8f, 0xff6fa8, 0xff86c0, 0xf27ad6, 0xd27cf0, 0xb07cf5})};
const Palette kStar{"pop_its/bands_star",
                    Hexes({0xffcb2f, 0xffbb33, 0xffa938, 0xff963d, 0xff8243, 0xff6d4a})};
const Palette kRound{"pop_its/bands_round",
                     Hexes({0x35d0c0, 0x3fc0e8, 0x4fa7ff, 0x6b8fff, 0x8d7cf7, 0xa96ff0})};
const Palette kFlower{"pop_its/bands_flower",
                      Hexes({0x7ad94e, 0x5fd36b, 0x44cc8a, 0x34c4a8, 0x2fb8c4, 0x3aa6d9})};

/// Seven sources of one pop, so that quick pops ring over each other.
SoundManagerNew& AddPopSounds(Scene& scene) {
  auto& sounds = scene.Add("Pop Sounds").With<SoundManagerNew>();
  for (int i = 0; i < kPopSources; ++i) {
    Node& source = sounds.node().Add(fmt::format("Pop {}", i));
    source.With<AudioSource>("pop_its/pop");
    sounds.AllSounds.push_back(source);
  }
  return sounds;
}

AudioSource& AddWoosh(Scene& scene) { return scene.Add("Woosh").With<AudioSource>("pop_its/flip"); }

}  // namespace

// A square rainbow pop-it that turns over by itself when a side is done.
void BuildPopIt(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  kit::AddHint(frame.hud, "Press the dimples to pop them");
  kit::AddFrontStudio(scene);
  const Material silicone = Silicone();
  // If the outline is 8.8 from top to bottom, six rows fit at this pitch and each gets a band of
  // its own: the top row lies 0.85 below the edge, and 0.85 / 8.8 * 6 = 0.58 gives band 0; the
  // next gives 1.55, band 1.
  const PopItModel model = MakeModel({.outline = outline::Rectangle({8.8f, 8.8f}, 0.9f),
                                      .pitch = 1.42f,
                                      .bands = kRainbow.bands,
                                      .depth = 0.55f});

  Node& popit = scene.Add("Rainbow Pop It").At(0, -0.4f, 0);
  auto& turner = popit.With<RotatePopit>();
  // The tray comes before the sides here, so they are not children 0 and 1 as in AddShape; the
  // turner is handed each side by reference instead.
  AddTray(popit, model, Silicone(kRainbow.picture));
  Node& front = AddSide(popit, "Front", model, silicone, false);
  Node& back = AddSide(popit, "Back", model, silicone, true);
  // Each side has one dimple for every hole, so one count serves both.
  const int dimples = static_cast<int>(model.holes.size());
  front.With<Clickdimple1>().TotalPopits = dimples;
  auto& backPopper = back.With<Clickdimple1>();
  backPopper.TotalPopits = dimples;
  // In step with the back's colliders, which AddFace leaves off.
  backPopper.SetEnabled(false);

  turner.FrontSidePopit = front;
  turner.BackSidePopit = back;
  // Read after the node has been placed, so both poses keep its offset of -0.4 and differ in their
  // rotation alone.
  turner.FrontSidePositionValue = turner.BackSidePositionValue = popit.localPosition();
  turner.FrontSideRotationValue = {0, 0, 0};
  turner.BackSideRotationValue = {0, 180, 0};
  turner.Woosh = AddWoosh(scene);
  AddPopSounds(scene);
}

namespace {

struct ShapePlan {
  const char* name;
  /// Its tile's picture.
  const char* picture;
  // `bands` and `depth` are left at their defaults in Shapes(); AddShape fills them in on a copy.
  PopItPlan plan;
  Palette palette;
};

// The order here is the order of the tiles, and the first shape is the one in sight at the start.
// A margin is in pitches: the heart's 0.55 at pitch 1.3 keeps centres 0.715 from the edge, where
// the default would keep 0.65.
std::vector<ShapePlan> Shapes() {
  return {
      {"Heart",
       "pop_its/shape_heart",
       {.outline = outline::Heart(9.2f), .pitch = 1.3f, .staggered = true, .margin = 0.55f},
       kHeart},
      {"Star",
       "pop_its/shape_star",
       {.outline = outline::Rounded(outline::Star(5, 5.1f, 2.6f), 0.7f), .pitch = 1.15f, .staggered = true},
       kStar},
      {"Round",
       "pop_its/shape_round",
       {.outline = outline::Circle(4.4f, {0, 0}, 64), .pitch = 1.3f, .staggered = true},
       kRound},
      {"Flower",
       "pop_its/shape_flower",
       {.outline = outline::Spline(outline::Star(6, 4.6f, 3.6f), 8), .pitch = 1.3f, .staggered = true},
       kFlower},
  };
}

// Two half turns that go on in one direction: the first runs from 0 to 180 degrees, the second
// from 180 to 360, which looks the same as 0, so the first can follow without a jump. Halfway
// through, the pop-it stands at 90 degrees and is 8% larger; the sine brings the scale back to 1
// at both ends.
void AddTurns(Animator& animator) {
  const auto turn = [](float from) {
    // `from` is captured by value, since the pose is called long after `turn` has returned.
    return [from](Node& node, float t) {
      const float eased = Eased(Ease::InOutSine, t);
      node.SetLocalEulerAngles({0, from + 180 * eased, 0});
      node.SetLocalScale(1 + 0.08f * std::sin(kPi * t));
    };
  };
  animator.State({.name = "Rest"})
      .State({.name = "RotateFirst", .duration = 0.5s, .pose = turn(0)})
      .State({.name = "RotateSecond", .duration = 0.5s, .pose = turn(180)});
}

/// A selectable pop-it: its two sides are children 0 and 1, and the tray comes after them.
Node& AddShape(Node& parent, const ShapePlan& shape, const Material& silicone, AudioSource& woosh, int index,
               const std::function<void()>& sideDone) {
  PopItPlan plan = shape.plan;
  plan.bands = shape.palette.bands;
  plan.depth = 0.55f;
  const PopItModel model = MakeModel(plan);
  Node& popit = parent.Add(fmt::format("{} Pop It", shape.name)).At(0, 0.2f, 0);
  const int dimples = static_cast<int>(model.holes.size());
  // The front has to be added first: BuildPopItShapes counts the dimples of child 0.
  for (const bool back : {false, true}) {
    Node& side = AddSide(popit, back ? "Side B" : "Side A", model, silicone, back);
    side.With<BlendCountCheck>().Count = dimples;
    auto& popper = side.With<Clickdimple1>();
    popper.TotalPopits = dimples;
    popper.sideCompleted.Add(popper, sideDone);
    if (back) {
      side.Hidden();
      for (Node& dimple : side.children()) dimple.Get<BoxCollider3D>()->SetEnabled(false);
    }
  }
  AddTray(popit, model, Silicone(shape.palette.picture));
  popit.With<RotationManager>().Woosh = woosh;
  AddTurns(popit.With<Animator>());
  if (index > 0) popit.Hidden();
  return popit;
}

// The ring follows the manager's `selected` event rather than the click, so a choice also clears
// the other tiles: when 2 is chosen, rings 0, 1 and 3 go out. Ring 0 starts lit to match the one
// shape that AddShape leaves in sight.
ui::Button& AddShapeTile(ui::Row& row, ManagePopits& manager, const ShapePlan& shape, int index) {
  auto& tile = kit::AddTileButton(row, shape.name, shape.picture, {170, 170});
  tile.OnClick(manager, [&manager, index] { manager.SelectPopit(index); });
  Node& ring = kit::AddSelectionRing(tile).Hidden(index != 0).node();
  manager.selected.Add(ring, [&ring, index](int chosen) { ring.SetActive(chosen == index); });
  return tile;
}

}  // namespace

// Several pop-its to choose from, each turned over by hand.
void BuildPopItShapes(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  kit::AddHint(frame.hud, "Press the dimples, then pick a shape");
  kit::AddFrontStudio(scene);
  // A side that is put away shows its dimples from behind, as cups, through the holes of the side in view.
  const Material silicone = Silicone({}, /*twoSided=*/true);
  AudioSource& woosh = AddWoosh(scene);
  auto& manager = scene.Add("Pop Its").With<ManagePopits>();
  auto& done = manager.node().With<AudioSource>("pop_its/done");

  auto& turn = kit::AddRoundButton(frame.hud, "Turn Over", "kit/icon_swap", kit::Tone::Green)
                   .Anchor(ui::Bottom, {0, 250})
                   .Scale(1.25f);
  turn.OnClick(manager, [] {
    // Looked up at each press, as the pop-it in view changes with the choice; with none there, the
    // press does nothing.
    if (const Ref<RotationManager> shown = RotationManager::Instance) shown->RotationObj();
  });
  // A finished side rings, and the button asks to be pressed.
  const Ref<AudioSource> chime = done;
  // Held as a Ref and copied into the callback, which runs after this function and its locals are
  // gone.
  const Ref<Node> button = turn.node();
  const auto sideDone = [chime, button] {
    chime->Play();
    tween::PunchScale(button, Vec3(0.25f), 0.6s);
  };

  auto& row = ui::AddRow(frame.hud, "Shapes", 30).Anchor(ui::Bottom, {0, 40});
  int index = 0;
  // The list lives only as long as this loop, so the callbacks of a tile keep the index and not
  // the shape.
  for (const ShapePlan& shape : Shapes()) {
    Node& popit = AddShape(manager.node(), shape, silicone, woosh, index, sideDone);
    manager.Popits.push_back(popit);
    // Child 0 is a side, not the tray, so this is the number of dimples on one side.
    manager.popints.push_back(popit.child(0).childCount());
    AddShapeTile(row, manager, shape, index++);
  }
  AddPopSounds(scene);
}

}  // namespace kk::pop_its
