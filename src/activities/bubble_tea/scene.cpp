/*
 * Builds the tea scene and wires its components together. Glasses and toppings come from two
 * tables, and each entry becomes a button in the ordinary or the special bar, the special ones
 * with a lock. The picture is made in three steps: the main camera's view, the drops that
 * LiquidManager lays over it, and the glass fronts from a camera of their own. The spout, the tilt
 * and the fruit share one liquid node, so they agree on whether there is anything in the glass.
 */
#include "activities/bubble_tea/bubble_tea.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/rewards/reward_panels.h"
#include "shell/rewards/unlock.h"
#include "shell/toy_frame.h"

namespace kk::bubble_tea {
namespace {

// Drops and glass fronts lie on layers the main camera skips, so their place over the fruit comes
// from AddLiquidPass and not from these numbers alone.
enum Order { kTable = 1, kGlassBack, kFruit, kDrop, kGlassFront };

constexpr Vec2 kGlassAt{0, -0.5f};
constexpr float kGlassSize = 1.1f;
constexpr Vec3 kTapAt{0.3f, 5.5f, 0};
/// Where the glass bars and the fruit bars stand when in: both pairs may be out at once.
constexpr float kGlassBarShown = 180;
// The fruit bars stand 200 above the glass bars and a bar is 180 high, which leaves a gap of 20.
constexpr float kFruitBarShown = 380;
constexpr float kBarHidden = -420;

struct Glass {
  const char* name;
  /// Its inside, from the rim on the left down and round to the rim on the right, in its own units.
  std::vector<Vec2> inside;
  bool special = false;
};

// The first entry is the glass in use at the start, since UiManager takes allGlassGame.at(0). An
// outline runs from rim to rim and is not closed, so the mouth stays open: the tumbler's spans x
// -2.05 to 2.05, before the scaling by 1.1.
std::vector<Glass> Glasses() {
  return {
      {"tumbler", {{-2.05f, 3.1f}, {-1.75f, -2.85f}, {1.75f, -2.85f}, {2.05f, 3.1f}}},
      {"jar",
       {{-1.75f, 2.9f},
        {-1.95f, 2.2f},
        {-1.95f, -2.6f},
        {-1.6f, -2.95f},
        {1.6f, -2.95f},
        {1.95f, -2.6f},
        {1.95f, 2.2f},
        {1.75f, 2.9f}}},
      {"cup", {{-2.2f, 2.4f}, {-2.1f, -1.4f}, {-1.5f, -2.7f}, {1.5f, -2.7f}, {2.1f, -1.4f}, {2.2f, 2.4f}}},
      {"heart",
       {{-1.7f, 2.9f},
        {-2.35f, 1.1f},
        {-1.8f, -0.8f},
        {0, -2.9f},
        {1.8f, -0.8f},
        {2.35f, 1.1f},
        {1.7f, 2.9f}},
       true},
      {"bulb",
       {{-0.9f, 3.2f},
        {-0.9f, 1.6f},
        {-2.2f, 0.2f},
        {-2.1f, -1.9f},
        {-1.1f, -2.9f},
        {1.1f, -2.9f},
        {2.1f, -1.9f},
        {2.2f, 0.2f},
        {0.9f, 1.6f},
        {0.9f, 3.2f}},
       true},
  };
}

struct Topping {
  const char* name;
  bool special = false;
};

const std::vector<Topping>& Toppings() {
  static const std::vector<Topping> toppings{
      {"pearls"},           {"strawberry"},        {"kiwi"},        {"orange"},        {"blueberry"},
      {"star_jelly", true}, {"heart_jelly", true}, {"peach", true}, {"rainbow", true},
  };
  return toppings;
}

// In upright gravity of 9.8 a drop leaves the spout at y 4.45 and needs about 0.4 seconds to reach
// the bulb's rim at 3.02. Its sideways speed of up to 0.4 carries it some 0.16 by then, well
// inside a mouth that reaches 0.99 to each side.
Template Drop() {
  return {"Drop", [](Node& drop) {
            drop.OnLayer(kLiquidLayer);
            drop.With<SpriteRenderer>("bubble_tea/drop", kDrop);
            // Drops of one size pack like sand and keep a slope after a tilt; mixed sizes flow level.
            auto& shape = drop.With<CircleCollider2D>(rng::Range(0.09f, 0.13f));
            shape.friction = 0.02f;
            shape.bounce = 0;
            // Each drop leaves the spout a little askew: drops that fall true stack into a column.
            drop.With<Body2D>(BodySettings{.mass = 0.05f}).SetVelocity({rng::Range(-0.4f, 0.4f), -1.5f});
            // The drinking depends on this removal: GyroController takes the glass for empty only
            // when the last drop is gone.
            drop.With<DestroyOutOfView>();
          }};
}

Template FruitPiece() {
  return {"Fruit", [](Node& piece) {
            // Starts without a picture: OnFruitClicked looks up the SpriteRenderer below the piece
            // and gives it the topping's.
            piece.Add("Look").With<SpriteRenderer>(Sprite{}, kFruit);
            piece.With<CircleCollider2D>(0.13f).bounce = 0.1f;
            piece.With<Body2D>(BodySettings{.mass = 0.3f, .drag = 0.3f});
            piece.With<DestroyOutOfView2>();
          }};
}

Node& AddGlass(Node& glasses, const Glass& glass) {
  Node& node = glasses.Add(std::string("Glass ") + glass.name).At(kGlassAt).Scaled(kGlassSize);
  node.With<SpriteRenderer>(std::string("bubble_tea/glass_back_") + glass.name, kGlassBack);
  // A child of the glass, so it is shown and hidden with it, though another camera draws it.
  node.Add("Front")
      .OnLayer(kFrontLayer)
      .With<SpriteRenderer>(std::string("bubble_tea/glass_front_") + glass.name, kGlassFront);
  node.With<EdgeCollider2D>(glass.inside, 0.17f);
  return node;
}

void AddBarPresets(Node& bar, const std::string& in, const std::string& out, float shown) {
  // shown is captured by value because the preset runs after this function has returned.
  bar.With<TweenPreset>(in, [shown](Node& n) {
    return tween::MoveAnchoredY(n.Get<ui::Box>(), shown, 0.3s).Ease(Ease::OutBack);
  });
  bar.With<TweenPreset>(out,
                        [](Node& n) { return tween::MoveAnchoredY(n.Get<ui::Box>(), kBarHidden, 0.25s); });
}

ui::Row& AddBar(const shell::Frame& frame, const std::string& name, const char* in, const char* out,
                float shown) {
  // The card starts at kBarHidden to agree with UiManager's bar flags, which start false. The
  // presets sit on the card and not on the row returned, so the caller takes the row's parent as
  // the bar.
  auto& card = kit::AddCard(frame.hud, name).Size(1000, 180).Anchor(ui::Bottom, {0, kBarHidden});
  AddBarPresets(card.node(), in, out, shown);
  return ui::AddRow(card, "Items", 18).Anchor(ui::Center, {0, 0});
}

void AddLiquidPass(Scene& scene, const shell::Frame& frame, LiquidManager& liquid) {
  Camera& main = *frame.camera;
  // The main camera gives up both layers, or it would draw the raw drops and the fronts into its
  // own picture too.
  main.layerMask &= ~(LayerBit(kLiquidLayer) | LayerBit(kFrontLayer));
  Camera& drops = main.node().Add("Liquid Camera").With<Camera>();
  drops.layerMask = LayerBit(kLiquidLayer);
  drops.drawnOnDemand = true;
  Camera& fronts = scene.Add("Front Camera").At(main.node().position()).With<Camera>();
  fronts.layerMask = LayerBit(kFrontLayer);
  // Clearing would wipe out the picture the main camera has just drawn; the higher order makes
  // this camera draw after it.
  fronts.clear = Camera::Clear::Nothing;
  fronts.order = main.order + 1;

  liquid._liquidCamera = drops;
  liquid.mainCamera = main;
  liquid._material = Material("bubble_tea/liquid.glsl")
                         .SetColor("_Tea", Color::Hex(0xf0c69c))
                         .SetColor("_Deep", Color::Hex(0xb8764a));
}

struct Sounds {
  AudioSource& pour;
  AudioSource& drink;
  AudioSource& sigh;
  AudioSource& clink;
  AudioSource& plop;
};

Sounds AddSounds(Scene& scene) {
  Node& sounds = scene.Add("Sounds");
  // The return type is spelled out because a deduced one would drop the reference and yield a
  // copy.
  const auto add = [&sounds](const char* name, const char* clip, bool loop) -> AudioSource& {
    auto& source = sounds.Add(name).With<AudioSource>(clip);
    source.loop = loop;
    return source;
  };
  // The order must follow the members of Sounds: all five have one type, so the compiler would
  // accept a swap.
  return {add("Pouring", "bubble_tea/pour", true), add("Drinking", "bubble_tea/slurp", true),
          add("Aaah", "bubble_tea/aaah", false), add("Empty Glass", "bubble_tea/clink", false),
          add("Filled Glass", "bubble_tea/plop", false)};
}

/// Holding the tap pours.
class Tap final : public Component, public PointerListener {
 public:
  Ref<LiquidGenarate> spout;

 private:
  // spout is used unchecked, so it has to be set before the first press. Both methods ignore the
  // 0.
  void OnPress() override { spout->MakeWater(0); }
  void OnRelease() override { spout->StopWater(0); }
};

}  // namespace

// Pick a glass, pour the tea, drop in fruit and pearls, and tilt the phone to drink it.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  const std::vector<Sprite> backgrounds{"bubble_tea/bg_cafe", "bubble_tea/bg_mint", "bubble_tea/bg_sunset",
                                        "bubble_tea/bg_stars"};
  SpriteRenderer& background = kit::AddBackdrop(scene, backgrounds[0]);
  auto& bg = scene.Add("Background").With<BgController>();
  bg.bgs = backgrounds;
  bg.bgImage = background;

  const Sounds sounds = AddSounds(scene);
  auto& liquid = frame.camera->node().With<LiquidManager>();
  AddLiquidPass(scene, frame, liquid);

  // UiManager's OnStart reads the lists filled below, so the glasses have to be in place by the
  // time it runs.
  auto& ui = scene.Add("Booba").With<UiManager>();
  ui.bgPanel = background;
  ui.bgImages = backgrounds;
  ui.playPanel = frame.hud.node();
  // The glass stands on the counter top, a little behind its front edge.
  ui.glassFronts = scene.Add("Counter").At(0, kGlassAt.y - 3.55f * kGlassSize - 0.95f);
  ui.glassFronts->With<SpriteRenderer>("bubble_tea/counter", kTable);
  ui.glassBacks = scene.Add("Glass Backs");
  ui.fruitParent = scene.Add("Fruit Drop").At(0, 4.8f);
  ui.liquidParent = {scene.Add("Liquid")};
  // CheckForNovel switches on entry 1, so the working tap has to come second.
  ui.novelParent = {scene.Add("Spare Tap").Hidden(), scene.Add("Tap").At(kTapAt)};

  Node& tap = *ui.novelParent[1];
  ui.nozelLayer = {tap.With<SpriteRenderer>("bubble_tea/tap", kGlassFront)};
  tap.With<BoxCollider2D>(Vec2(2.6f, 2.2f));
  // The spout ends up at x 0.3 - 0.3 = 0 and y 5.5 - 1.05 = 4.45, above the middle of the glass.
  auto& spout = tap.Add("Spout").At(-0.3f, -1.05f).With<LiquidGenarate>();
  spout._prefab = Drop();
  spout.parent = ui.liquidParent[0];
  spout.PouringSound = sounds.pour;
  tap.With<Tap>().spout = spout;
  tap.With<SpriteFlip>();

  auto& gyro = scene.Add("Tilt").With<GyroController>();
  gyro.liquid1Parent = ui.liquidParent[0];
  gyro.WaterDrinking = sounds.drink;
  gyro.Aaah = sounds.sigh;

  // The generator sits on the node that also holds its pieces; a change of glass destroys the
  // children and leaves the generator in place.
  auto& fruits = ui.fruitParent->With<FruitsGenerator>();
  fruits.fruitPrefab = FruitPiece();
  fruits.parent = ui.fruitParent;
  fruits.liquid1Parent = ui.liquidParent[0];
  fruits.EmptyGlass = sounds.clink;
  fruits.FilledGlass = sounds.plop;

  ui.glassesSelectionBar =
      AddBar(frame, "Glass Bar", "GlassPanelIn", "GlassPanelOut", kGlassBarShown).node().parent();
  ui.specialGlassesSelectionBar =
      AddBar(frame, "Special Glass Bar", "SpecialGlassPanelIn", "SpecialGlassPanelOut", kGlassBarShown)
          .node()
          .parent();
  ui.fruitsSelectionBar =
      AddBar(frame, "Fruit Bar", "FruitsPanelIn", "FruitsPanelOut", kFruitBarShown).node().parent();
  ui.specialFruitsSelectionBar =
      AddBar(frame, "Special Fruit Bar", "SpecialFruitsPanelIn", "SpecialFruitsPanelOut", kFruitBarShown)
          .node()
          .parent();

  for (const Glass& glass : Glasses()) {
    Node& node = AddGlass(*ui.glassBacks, glass);
    Node& bar = *(glass.special ? ui.specialGlassesSelectionBar : ui.glassesSelectionBar)->Find("Items");
    auto& button = kit::AddTileButton(bar, std::string("Glass ") + glass.name + " Button",
                                      std::string("bubble_tea/pick_") + glass.name, {150, 150});
    button.OnClick(ui, [&ui, glass = Ref<Node>(node)] { ui.OnGlassSelectionClicked(glass); });
    ui.glassButtons.emplace_back(button.node());
    ui.allGlassGame.emplace_back(node);
    // Pushed in step with allGlassGame, since OnStart pairs the two lists by index.
    ui.allGlassUI.push_back(kit::AddSelectionRing(button).node());
    if (glass.special) shell::AddLock(button).liquidManager = liquid;
  }

  for (const Topping& topping : Toppings()) {
    // Taken before the sprite is added, so it is the index that sprite gets: pearls 0, rainbow 8.
    const int index = static_cast<int>(fruits.fruitSprites.size());
    const std::string picture = std::string("bubble_tea/topping_") + topping.name;
    fruits.fruitSprites.emplace_back(picture);
    Node& bar = *(topping.special ? ui.specialFruitsSelectionBar : ui.fruitsSelectionBar)->Find("Items");
    auto& button = kit::AddTileButton(bar, std::string("Add ") + topping.name, picture, {150, 150});
    button.OnClick(fruits, [&fruits, index] { fruits.OnFruitClicked(index); });
    ui.fruitButtons.emplace_back(button.node());
    fruits.fruitButtons.emplace_back(button.node());
    if (topping.special) shell::AddLock(button).liquidManager = liquid;
  }

  auto& buttons = ui::AddRow(frame.hud, "Bars", 24).Anchor(ui::Bottom, {0, 40});
  kit::AddRoundButton(buttons, "Glasses", "bubble_tea/button_glass").OnClick(ui, &UiManager::OnGlassClicked);
  kit::AddRoundButton(buttons, "Special Glasses", "bubble_tea/button_special_glass", kit::Tone::Violet)
      .OnClick(ui, [&ui] {
        // Reported here and not in OnSpecialGlassClicked, which ToggleBar also calls when the
        // ordinary bar opens and nobody has pressed this button.
        ui.SpecialGlassEvent();
        ui.OnSpecialGlassClicked();
      });
  kit::AddRoundButton(buttons, "Fruits", "bubble_tea/button_fruit")
      .OnClick(ui, &UiManager::OnFruitsSelectionClicked);
  kit::AddRoundButton(buttons, "Special Fruits", "bubble_tea/button_special_fruit", kit::Tone::Violet)
      .OnClick(ui, [&ui] {
        ui.SpecialFruitEvent();
        ui.OnSpecialFruitsClicked();
      });
  kit::AddRoundButton(buttons, "Frame", "bubble_tea/button_frame").OnClick(ui, &UiManager::OnFrameClicked);
  kit::AddHint(frame.hud, "Hold the tap to pour, then tilt to drink!");
}

}  // namespace kk::bubble_tea
