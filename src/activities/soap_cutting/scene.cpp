#include "activities/soap_cutting/cutter.h"
#include "activities/soap_cutting/game_flow.h"
#include "activities/soap_cutting/knife.h"
#include "activities/soap_cutting/rewards.h"
#include "activities/soap_cutting/shop.h"
#include "engine/core/timing.h"
#include "engine/tween/animator.h"
#include "engine/ui/layout.h"
#include "kit/effects.h"
#include "kit/kit.h"
#include "kit/studio.h"
#include "shell/toy_frame.h"

namespace kk::soap_cutting {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

/// Turns the shop's display knife.
class Spinner final : public Component {
  void OnFrame() override { node().Rotate(Vec3(0, 60 * timing::Delta(), 0), Space::World); }
};

/// Shows `follower` exactly while `leader` is shown, or exactly while it is not: the shop's 3D display goes
/// with its panel, and the knife in hand steps aside for it.
class ShowWhile final : public Component {
 public:
  ShowWhile(Ref<Node> leader, Ref<Node> follower, bool inverse = false)
      : leader_(leader), follower_(follower), inverse_(inverse) {}

 private:
  void OnLateFrame() override {
    if (!leader_ || !follower_) return;
    const bool shown = leader_->active() != inverse_;
    if (follower_->activeSelf() != shown) follower_->SetActive(shown);
  }

  Ref<Node> leader_, follower_;
  bool inverse_;
};

// The things hidden in the bars, each built round its own middle.

MeshData Duck() {
  MeshData duck = mesh::Sphere(0.55f).Scale({1.15f, 0.8f, 1}).Paint(hex(0xffd33d));
  duck.Append(mesh::Sphere(0.34f).Move({0.42f, 0.5f, 0}).Paint(hex(0xffd33d)));
  duck.Append(mesh::Sphere(0.16f).Scale({1.6f, 0.55f, 1}).Move({0.8f, 0.45f, 0}).Paint(hex(0xff8a2a)));
  duck.Append(mesh::Sphere(0.06f).Move({0.58f, 0.6f, -0.22f}).Paint(hex(0x2b2440)));
  duck.Append(mesh::Sphere(0.06f).Move({0.58f, 0.6f, 0.22f}).Paint(hex(0x2b2440)));
  return duck.Move({-0.15f, -0.15f, 0});
}

MeshData Star() {
  return mesh::Extrude(outline::Star(5, 0.8f, 0.38f), {.depth = 0.32f, .bevel = 0.1f}).Move({0, 0, -0.16f});
}

MeshData Heart() {
  return mesh::Extrude(outline::Heart(1.5f), {.depth = 0.4f, .bevel = 0.14f}).Move({0, 0, -0.2f});
}

MeshData Ring() {
  MeshData ring = mesh::Torus(0.5f, 0.12f).Rotate({90, 0, 0}).Paint(hex(0xffd76a));
  ring.Append(mesh::Sphere(0.2f, 12).Facet().Move({0, 0.66f, 0}).Paint(hex(0x7fd3ff)));
  return ring;
}

MeshData Gem() { return mesh::Sphere(0.6f, 8).Scale({1, 1.2f, 1}).Facet(); }

MeshData Shell() {
  return mesh::Lathe({{0, -0.45f}, {0.55f, -0.35f}, {0.75f, 0}, {0.55f, 0.35f}, {0, 0.45f}}, 12)
      .Scale({1, 0.8f, 1})
      .Facet();
}

struct Bar {
  const char* name;
  Color soap;
  Color inside;
  Vec3 size;
  int xSlices, ySlices, zSlices;
  MeshData (*item)();
  Material (*finish)(Color);
  Color itemColor;
  Vec3 itemTurn;
};

Material Gold(Color color) { return kit::Metal(color); }

std::vector<Bar> Bars() {
  return {
      {"Rose Bar",
       hex(0xf7a6c4),
       hex(0xffc9dc),
       {4.6f, 2.4f, 3.4f},
       6,
       3,
       4,
       Duck,
       kit::Plastic,
       kWhite,
       {0, -30, 0}},
      {"Sky Bar",
       hex(0x8fd0f5),
       hex(0xbde4fa),
       {4.8f, 2.2f, 3.2f},
       6,
       3,
       4,
       Star,
       Gold,
       hex(0xffd45e),
       {0, 0, 8}},
      {"Mint Bar",
       hex(0x9fe3c6),
       hex(0xc6f0dd),
       {4.4f, 2.6f, 3.4f},
       5,
       4,
       4,
       Heart,
       kit::Jelly,
       hex(0xff5a7a),
       {0, 15, 0}},
      {"Lilac Bar",
       hex(0xc5b0f5),
       hex(0xddd0fa),
       {4.8f, 2.4f, 3.6f},
       6,
       3,
       5,
       Gem,
       kit::Glass,
       hex(0x6fe0ff),
       {0, 20, 0}},
      {"Honey Bar",
       hex(0xffcf7a),
       hex(0xffe2ad),
       {4.6f, 2.4f, 3.4f},
       6,
       3,
       4,
       Ring,
       kit::Plastic,
       kWhite,
       {20, 0, 0}},
      {"Peach Bar",
       hex(0xffb59a),
       hex(0xffd2c1),
       {4.4f, 2.2f, 3.4f},
       5,
       3,
       4,
       Shell,
       kit::Plastic,
       hex(0xfff1e0),
       {0, 30, 0}},
  };
}

Template SoapTemplate(const Bar& bar) {
  return {bar.name, [bar](Node& root) {
            Node& soap = root.Add("Soap").At(0, bar.size.y / 2, 0);
            soap.With<MeshRenderer>(mesh::RoundedBox(bar.size, 0.32f), kit::Soap(bar.soap));
            soap.With<MeshCollider3D>();
            auto& cutter = soap.With<Cutter>();
            cutter.xSlices = bar.xSlices;
            cutter.ySlices = bar.ySlices;
            cutter.zSlices = bar.zSlices;
            cutter.crossSectionMat = kit::Soap(bar.inside);
            cutter.toDestroyParent = root.Add("Strips");
            cutter.finalPartsParent = root.Add("Cells");
            Node& item = root.Add("Hidden").At(0, bar.size.y * 0.45f, 0).Turned(bar.itemTurn);
            item.With<MeshRenderer>(bar.item(), bar.finish(bar.itemColor));
            cutter.toReveal = item;
          }};
}

/// "Tap the present", while a present waits to be opened.
class PresentHint final : public Component {
  void OnLateFrame() override {
    const Ref<PresentAnimator> present = scenes::Active().FindFirst<PresentAnimator>();
    const bool waiting = present && present->presentState() != PresentAnimator::presentStates::Opening;
    if (const Ref<Node> label = node().Find("Label"); label && label->activeSelf() != waiting)
      label->SetActive(waiting);
  }
};

// The knives: one shape, in six finishes.

struct KnifeLook {
  const char* name;
  Color blade;
  Color handle;
};

std::vector<KnifeLook> Knives() {
  return {{"steel", hex(0xdfe4ec), hex(0x7b5cd6)}, {"gold", hex(0xffd86b), hex(0x5a3a22)},
          {"rose", hex(0xffc4d6), hex(0xffffff)},  {"mint", hex(0xbdf0de), hex(0x2f6e8f)},
          {"sky", hex(0xbfe3ff), hex(0xf2a541)},   {"night", hex(0x6f7890), hex(0xe5484d)}};
}

/// A bench scraper: a steel blade ground to an edge at the front, and a round grip along its back.
void BuildKnifeModel(Node& model, const KnifeLook& look) {
  // The blade's side view, front edge first: flat below, its top falling to a fine edge.
  const Outline side = {{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.1f}, {-0.26f, 0.1f}, {-0.5f, 0.014f}};
  model.Add("Blade").With<MeshRenderer>(
      mesh::Extrude(side, {.depth = 2.2f, .bevel = 0.006f, .bevelSegments = 1}).Rotate({0, -90, 0}),
      kit::Metal(look.blade.Darker(0.3f)));
  // The bright line of the ground edge.
  model.Add("Edge")
      .At(0, 0.02f, -0.47f)
      .With<MeshRenderer>(mesh::RoundedBox({2.2f, 0.02f, 0.06f}, 0.008f),
                          kit::Metal(look.blade.Lighter(0.5f)));
  model.Add("Collar")
      .At(0, 0.12f, 0.38f)
      .With<MeshRenderer>(mesh::RoundedBox({2.24f, 0.14f, 0.26f}, 0.06f), kit::Metal(hex(0x8d97a8)));
  model.Add("Grip")
      .At(0, 0.3f, 0.42f)
      .With<MeshRenderer>(mesh::Capsule(0.2f, 2.3f).Rotate({0, 0, 90}), kit::Plastic(look.handle));
}

KnifeControl& AddKnife(Scene& scene, SoundsManager& sounds) {
  Node& knife = scene.Add("Knife").At(0, 3.4f, 2.9f);
  knife.With<BoxCollider3D>(Vec3(2.2f, 0.5f, 1.0f)).trigger = true;
  auto& control = knife.With<KnifeControl>();
  control.soundsManager = sounds;
  control.maxX = 2.7f;
  control.maxZ = 2.9f;
  Node& models = knife.Add("Models");
  int index = 0;
  for (const KnifeLook& look : Knives()) {
    Node& model = models.Add(look.name);
    BuildKnifeModel(model, look);
    model.SetActive(index++ == 0);
    control.knifeRenderers.emplace_back(model);
  }
  Node& extra = knife.Add("Edge Guard");
  extra.With<BoxCollider3D>(Vec3(2.2f, 1.0f, 0.2f)).trigger = true;
  control.additionnalCollider = extra;
  return control;
}

SoundsManager& AddSounds(Scene& scene, Node& soundsParent) {
  auto& sounds = scene.Add("Soap Sounds").With<SoundsManager>();
  auto& shaves =
      soundsParent.Add("Shave").With<kit::ImpactSounds>(std::vector<AudioClip>{"soap_cutting/shave"});
  // Every cell is struck alike.
  shaves.softest = 0;
  shaves.quietest = 1;
  shaves.softPitch = shaves.hardPitch = 1;
  shaves.gap = 0.06s;
  shaves.most = 3;
  sounds.soapSounds = shaves;
  return sounds;
}

/// The bar stands on the table itself. Knocked-off cells are blown across it and off the screen, where a
/// ring of walls takes them.
void AddTable(Scene& scene) {
  scene.Add("Table Top").At(0, -0.5f, 0).With<BoxCollider3D>(Vec3(40, 1, 40));
  Template crumbs{"Crumbs", [](Node& puff) {
                    auto settings = kit::Puff(hex(0xfff3f7));
                    settings.destroyWhenDone = true;
                    puff.With<ParticleSystem>(settings);
                  }};
  const auto wall = [&](const char* name, Vec3 at, Vec3 size) {
    auto& destroyer = scene.Add(name).At(at).With<Destroyer>();
    destroyer.node().With<BoxCollider3D>(size);
    destroyer.crumbs = crumbs;
  };
  wall("Left Drain", {-8, 1, 0}, {1, 4, 40});
  wall("Right Drain", {8, 1, 0}, {1, 4, 40});
  wall("Front Drain", {0, 1, -11}, {40, 4, 1});
  wall("Back Drain", {0, 1, 9}, {40, 4, 1});
  auto& drift = scene.Add("Drift").At(0, 1.6f, -1).With<Drift>();
  drift.node().With<BoxCollider3D>(Vec3(15.8f, 4.2f, 19.8f)).trigger = true;
}

// The present.

void PresentPose(Node& present, float lift, float squash, float turn) {
  present.SetLocalScale(Vec3(1 + squash, 1 - squash, 1 + squash));
  present.SetLocalEulerAngles({0, turn, 0});
  if (const Ref<Node> lid = present.Find("Lid")) lid->SetLocalPosition({0, 0.62f + lift, 0});
}

Template PresentTemplate(Vec3 at) {
  return {
      "Present", [at](Node& root) {
        root.At(at);
        Node& box = root.Add("Box");
        box.With<MeshRenderer>(mesh::RoundedBox({1.6f, 1.2f, 1.6f}, 0.12f), kit::Plastic(hex(0xff6f91)));
        box.Add("Ribbon X")
            .With<MeshRenderer>(mesh::RoundedBox({1.64f, 1.22f, 0.32f}, 0.05f), kit::Plastic(hex(0xffd45e)));
        box.Add("Ribbon Z")
            .With<MeshRenderer>(mesh::RoundedBox({0.32f, 1.22f, 1.64f}, 0.05f), kit::Plastic(hex(0xffd45e)));
        // The open top, in the shade of the box's walls, hidden under the lid until it is thrown off.
        box.Add("Opening")
            .At(0, 0.6f, 0)
            .With<MeshRenderer>(mesh::RoundedBox({1.36f, 0.04f, 1.36f}, 0.02f), kit::Plastic(hex(0x7a2440)));
        Node& lid = box.Add("Lid").At(0, 0.62f, 0);
        lid.With<MeshRenderer>(mesh::RoundedBox({1.78f, 0.34f, 1.78f}, 0.1f), kit::Plastic(hex(0xff86a3)));
        lid.Add("Bow L")
            .At(-0.25f, 0.3f, 0)
            .Turned({0, 0, 35})
            .With<MeshRenderer>(mesh::Torus(0.22f, 0.08f, 20).Rotate({90, 0, 0}),
                                kit::Plastic(hex(0xffd45e)));
        lid.Add("Bow R")
            .At(0.25f, 0.3f, 0)
            .Turned({0, 0, -35})
            .With<MeshRenderer>(mesh::Torus(0.22f, 0.08f, 20).Rotate({90, 0, 0}),
                                kit::Plastic(hex(0xffd45e)));
        root.With<BoxCollider3D>(Vec3(2.2f, 2.2f, 2.2f));
        Ref<Node> boxRef = box;
        auto& animator = root.With<Animator>();
        const auto clip = [boxRef](std::string name, Seconds duration, bool loops, auto pose) {
          return Animator::Clip{.name = std::move(name),
                                .duration = duration,
                                .loops = loops,
                                .pose = [boxRef, pose](Node&, float t) {
                                  if (boxRef) pose(*boxRef, t);
                                }};
        };
        animator
            .State(clip("Idle", 1.6s, true,
                        [](Node& b, float t) { PresentPose(b, 0, 0.03f * std::sin(t * 6.283f), 0); }))
            .State(clip("Breath", 0.6s, true,
                        [](Node& b, float t) {
                          PresentPose(b, 0.05f, 0.07f * std::sin(t * 6.283f), 8 * std::sin(t * 6.283f));
                        }))
            .State(clip("Jump", 0.5s, false,
                        [](Node& b, float t) { PresentPose(b, 0.3f * std::sin(t * 3.14f), 0, 0); }))
            // The lid is thrown off, tumbling, and out of sight, rather than hanging over the box.
            .State(clip("Open", 0.7s, false,
                        [](Node& b, float t) {
                          PresentPose(b, 10 * t * t, 0.12f * std::sin(t * 3.14f), 180 * t);
                          if (const Ref<Node> lid = b.Find("Lid"))
                            lid->SetLocalEulerAngles({-150 * t, 0, 50 * t});
                        }))
            .State(
                clip("Explode", 0.3s, false, [](Node& b, float t) { PresentPose(b, 0, 0.2f * (1 - t), 0); }))
            .State(clip("Close", 0.4s, false, [](Node& b, float t) { PresentPose(b, 1 - t, 0, 0); }));
        auto& present = root.With<PresentAnimator>();
        present.clicked.fx.push_back({"Burst", [](Node& fx) {
                                        auto confetti = kit::Confetti();
                                        confetti.threeD = true;
                                        confetti.layer = SortingLayer::Default;
                                        fx.With<ParticleSystem>(confetti);
                                      }});
        present.idle.fx.push_back({"Glitter", [](Node& fx) {
                                     auto sparkles = kit::Sparkles(hex(0xfff1a8));
                                     sparkles.threeD = true;
                                     fx.With<ParticleSystem>(sparkles);
                                   }});
        present.idle.loop = true;
        animator.At("Open", 1, present, &PresentAnimator::IsOpened);
      }};
}

// The interface.

struct Panels {
  ui::Group& game;
  ui::Group& complete;
  ui::Group& over;
};

ui::Group& AddPanelGroup(ui::NodeArg parent, std::string name) {
  auto& group = ui::AddGroup(parent, std::move(name));
  group.Stretch();
  return group;
}

void AddGamePanel(const shell::Frame& frame, GameControllerSoap& game, ui::Group& panel) {
  kit::AddHint(panel, "Drag down to shave the soap");
  auto& level = kit::AddChip(panel, "Level", "Level 1", {}, 260).Anchor(ui::Top, {0, -kit::kBelowHint});
  game.levelText = level.text;
  // The coins stay in view over the present and the shop, where they are won and spent.
  auto& coins = kit::AddChip(frame.hud, "Coins", "0", "kit/coin", 260)
                    .Anchor(ui::TopRight, {-kit::kMargin, -kit::kBelowHint});
  game.coinsText = coins.text;
  game.starImage = coins.icon;
  auto& shop = kit::AddRoundButton(panel, "Shop", "soap_cutting/knife_steel", kit::Tone::Gold)
                   .Anchor(ui::BottomRight, {-kit::kMargin, 60})
                   .OnClick(game, &GameControllerSoap::SetShop);
  // The knife in its own colours: as a silhouette a scraper reads as a box.
  if (const Ref<Node> icon = shop.node().Find("Icon")) icon->Get<ui::Image>()->SetColor(kWhite);
}

LevelComplete& AddCompletePanel(ui::Group& panel, GameControllerSoap& game) {
  panel.node().With<Animator>().State({.name = "Idle"});
  // Low on the screen, so that the toy that came out of the soap stays in view above it.
  auto& card = kit::AddCard(panel, "Card").Size(980, 600).Anchor(ui::Bottom, {0, 40});
  auto& ball = ui::AddImage(card, "Ball", "soap_cutting/ball").Size(360, 360).Anchor(ui::Left, {70, 20});
  // Inset to the glass, so that a fill of a sixth shows a sixth of the ball's height.
  auto& fill =
      ui::AddImage(ball, "Fill", "soap_cutting/ball_fill").Stretch(17).Filled(ui::Fill::FromBottom, 0);
  ui::AddImage(ball, "Glass", "soap_cutting/ball_gloss").Stretch().Touchable(false);
  auto& percent = kit::AddHeadline(ball, "Percent", "0%", kit::kTitleText);
  kit::AddLabel(card, "Title", "Bar finished!", 64).Anchor(ui::TopRight, {-70, -90});
  // The same column as the button below it.
  kit::AddLabel(card, "Caption", "Fill the ball\nfor a present", kit::kSmallText)
      .Tint(kit::kSoftInk)
      .Size(420, 100)
      .Anchor(ui::Right, {-50, 40});
  auto& next = kit::AddTextButton(card, "Next", "Next bar").Size(420, 150).Anchor(ui::BottomRight, {-50, 60});
  next.OnClick(game, &GameControllerSoap::ShowGamePanel);

  auto& ballLogic = panel.node().With<LevelComplete>();
  ballLogic.gameController = game;
  ballLogic.ballFill = fill;
  ballLogic.fillPercentText = percent;
  ballLogic.nextButton = next.node();
  return ballLogic;
}

void AddGameOverPanel(ui::Group& panel) {
  auto& card = kit::AddCard(panel, "Card").Size(760, 400).Anchor(ui::Center, {0, 0});
  kit::AddLabel(card, "Title", "Out of soap", kit::kTitleText);
}

ShopManager& AddShop(ui::Box& hud, GameControllerSoap& game, KnifeControl& knife, Node& showcase) {
  Node& shopNode = hud.node().Add("Shop");
  ui::Box::Of(shopNode).Stretch();
  ui::AddImage(shopNode, "Dim").Stretch().Tint(Color::Hex(0x1d1233, 0.35f));
  auto& card = kit::AddCard(shopNode, "Card").Size(940, 1240).Anchor(ui::Bottom, {0, 120});
  kit::AddLabel(card, "Title", "Knives", kit::kTitleText).Anchor(ui::Top, {0, -80});
  kit::AddWell(card, "Tray").Size(860, 600).Anchor(ui::Center, {0, 120}).Tint(hex(0x8f86b0));
  auto& grid = ui::AddGrid(card, "Knife Buttons", {250, 250}, 3).Spacing(30).Anchor(ui::Center, {0, 120});
  auto& shop = shopNode.With<ShopManager>();
  shop.gameController = game;
  shop.buttonsParent = grid.node();
  shop.knifeParent = knife.node().Find("Models");
  shop.rotatingKnifeParent = showcase;
  shop.lockedKnifeTopColor = hex(0xd9dde6);
  shop.lockedKnifeBotColor = hex(0xa9b0bf);
  shop.unlockedKnifeTopColor = hex(0xfff1c9);
  shop.unlockedKnifeBottomColor = hex(0xffc46b);
  for (const KnifeLook& look : Knives()) {
    const std::string picture = fmt::format("soap_cutting/knife_{}", look.name);
    shop.knifeSprites.emplace_back(picture);
    auto& tile = kit::AddTileButton(grid, look.name, picture, {230, 230});
    auto& button = tile.node().With<KnifeButton>();
    button.gradient = tile.image();
    if (const Ref<Node> shown = tile.node().FindDeep("Picture")) button.knifeImage = shown->Get<ui::Image>();
    button.contour =
        ui::AddImage(tile, "Outline", "kit/frame").Stretch({-10, -10, -10, -10}).Touchable(false);
    button.contour->SetColor(Color(1, 1, 1, 0.15f));
  }
  kit::AddLabel(card, "Offer", "A random new knife", kit::kSmallText)
      .Tint(kit::kSoftInk)
      .Anchor(ui::Bottom, {0, 380});
  auto& random = kit::AddPriceButton(card, "Random Knife", "500").Anchor(ui::Bottom, {0, 210});
  shop.unlockRandomButton = random;
  random.OnClick(shop, [&shop] { shop.UnlockKnife(); });
  auto& close =
      kit::AddTextButton(card, "Close", "Back", kit::Tone::Paper).Size(360, 140).Anchor(ui::Bottom, {0, 60});
  Ref<Node> shopRef = shopNode;
  close.OnClick(game, [&game, shopRef] {
    if (shopRef) shopRef->SetActive(false);
    game.ShowGamePanel();
  });
  shop.randomSound = shopNode.With<AudioSource>("kit/tick");
  shop.unlockedKnifeSound = shopNode.Add("Unlocked").With<AudioSource>("kit/unlock");
  shopNode.SetActive(false);
  return shop;
}

Node& AddShowcase(Scene& scene, const kit::Studio& studio) {
  // Between the top bar and the shop's card.
  const Vec3 at = studio.camera.ScreenToWorld(Vec2(540, screen::Height() * 0.8f), 10);
  Node& showcase = scene.Add("Showcase").At(at).Scaled(0.42f).Turned({-25, 0, 0});
  int index = 0;
  for (const KnifeLook& look : Knives()) {
    Node& model = showcase.Add(look.name);
    BuildKnifeModel(model, look);
    model.SetActive(index++ == 0);
  }
  showcase.With<Spinner>();
  return showcase;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::ToyFrame(scene, {.backdrop = Sprite("soap_cutting/wash")});
  const Ref<Node> wallNode = scene.Find("Backdrop");
  Ref<SpriteRenderer> wall = wallNode->Get<SpriteRenderer>();
  // The upper wash covers only the top of the wall, where the table does not.
  auto& wallTop = wallNode->Add("Top").At(0, 12).With<SpriteRenderer>("soap_cutting/wash_top", -999);
  wallTop.sortingLayer = SortingLayer::Background;
  const kit::Studio studio = kit::AddTableStudio(
      scene, {.focus = {0, 0.9f, 0.2f}, .width = 7.6f, .pitch = 52, .table = kClear, .tableHeight = -0.5f});

  auto& background = scene.Add("Background").With<BackgroundManager>();
  background.top = wallTop;
  background.bottom = wall;
  background.gradients = {{hex(0xbfe9f2), hex(0x7cc7dc)},
                          {hex(0xffe0ea), hex(0xf3a9c2)},
                          {hex(0xe6dcff), hex(0xb7a3f0)},
                          {hex(0xfff0cc), hex(0xf5c77e)},
                          {hex(0xd6f5e6), hex(0x8fd6b5)}};

  AddTable(scene);
  Node& soundsParent = scene.Add("Sounds");
  SoundsManager& sounds = AddSounds(scene, soundsParent);
  KnifeControl& knife = AddKnife(scene, sounds);

  auto& game = scene.Add("Game Controller").With<GameControllerSoap>();
  auto& bars = scene.Add("Soap Manager").With<SoapManager>();
  bars.gameController = game;
  for (const Bar& bar : Bars()) bars.soaps.push_back(SoapTemplate(bar));
  bars.itemFoundSound = soundsParent.Add("Found").With<AudioSource>("soap_cutting/found");
  scene.Add("Gravity").With<SceneGravity3D>(Vec3(0, -40, 0));
  game.soapManager = bars;
  game.backgroundManager = background;

  auto& gamePanel = AddPanelGroup(frame.hud, "Play Panel");
  auto& completePanel = AddPanelGroup(frame.hud, "Level Complete");
  auto& overPanel = AddPanelGroup(frame.hud, "Game Over");
  game.GAME = gamePanel;
  game.LEVELCOMPLETE = completePanel;
  game.GAMEOVER = overPanel;
  game.canvases = {gamePanel, completePanel, overPanel};
  AddGamePanel(frame, game, gamePanel);
  LevelComplete& ball = AddCompletePanel(completePanel, game);
  ball.starSound = soundsParent.Add("Star").With<AudioSource>("kit/sparkle");
  AddGameOverPanel(overPanel);
  MyUtils::HideAllCGs(game.canvases, {game.GAME});

  auto& confetti = ui::AddBox(frame.canvas, "Confetti")
                       .Anchor(ui::Top, {0, -200})
                       .With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
  game.levelCompleteParticles = confetti;
  game.confettiBurstParticles = confetti;
  game.levelCompleteSound = soundsParent.Add("Win").With<AudioSource>("kit/win");

  Node& coinNode = frame.canvas.node().Add("Coin Burst");
  auto& coins = coinNode.With<ParticleControlScript>();
  coinNode.With<ParticleSystem>(ParticleSettings{.sprites = {"kit/coin"},
                                                 .burst = 20,
                                                 .spread = 70,
                                                 .lifetime = 2.4f,
                                                 .speed = {5, 11},
                                                 .size = {0.7f, 0.9f},
                                                 .gravity = 14,
                                                 .drag = 2,
                                                 .alphaOverLife = {{0.95f, 1}, {1, 0}},
                                                 .playOnEnable = false});
  coins.gameController = game;
  coins.coinsCount = 20;
  coins.releaseCoinsSound = soundsParent.Add("Coins Out").With<AudioSource>("kit/whoosh");
  coins.coinSound = soundsParent.Add("Coin").With<AudioSource>("kit/coin");
  game.controlledCoins = coins;
  game.starParticles = coins;

  const Vec3 eye = studio.camera.node().position();
  game.present = PresentTemplate(glm::mix(Vec3(0, 1.2f, 0), eye, 0.4f));
  soundsParent.Add("Present Explode").With<AudioSource>("soap_cutting/present_pop");

  Node& showcase = AddShowcase(scene, studio);
  showcase.SetActive(false);
  game.shopManager = AddShop(frame.hud, game, knife, showcase);
  frame.hud.node().Find("Coins")->MoveToLast();
  Ref<Node> showcaseRef = showcase;
  Ref<Node> shopRef = game.shopManager->node();
  scene.Add("Showcase Follower").With<ShowWhile>(shopRef, showcaseRef);
  scene.Add("Knife Follower").With<ShowWhile>(shopRef, knife.node().Find("Models"), true);

  Node& presentHint = ui::AddBox(frame.hud, "Present Hint").Stretch().Touchable(false).node();
  kit::AddHeadline(presentHint, "Label", "Tap the present!", kit::kTitleText)
      .Anchor(ui::Bottom, {0, 300})
      .node()
      .With<SinMove>();
  presentHint.With<PresentHint>();

  // One event ends a level on screen: its panel, and one fill of the ball.
  game.levelEnded.Add(ball, [&game, &ball] {
    MyUtils::HideAllCGs(game.canvases, {game.LEVELCOMPLETE});
    ball.PlayStarSound();
    ball.FillBall();
  });

  auto& soundSwitch = scene.Add("Sound Setting").With<SoundsButton>();
  soundSwitch.soundsParent = soundsParent;
}

}  // namespace kk::soap_cutting
