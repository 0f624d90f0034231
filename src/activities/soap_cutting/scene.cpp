/*
 * Puts the whole game together: table, knife, bars, panels, coin burst, present and shop, with
 * references handed from one to the next. The order of building follows those references, so
 * sounds come before the knife that takes them, and the showcase before the shop that uses it.
 * Some links go by node name instead, so such names must stay as they are. Once built, play is
 * driven by the components; the only reaction written here is to the end of a level, which changes
 * the panel and fills the ball.
 */
#include "activities/soap_cutting/bars.h"
#include "activities/soap_cutting/cutter.h"
#include "activities/soap_cutting/game_flow.h"
#include "activities/soap_cutting/knife.h"
#include "activities/soap_cutting/knife_models.h"
#include "activities/soap_cutting/panels.h"
#include "activities/soap_cutting/present.h"
#include "activities/soap_cutting/rewards.h"
#include "activities/soap_cutting/shop.h"
#include "kit/effects.h"
#include "kit/kit.h"
#include "kit/studio.h"
#include "shell/toy_frame.h"

namespace kk::soap_cutting {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

SoundsManager& AddSounds(Scene& scene, Node& soundsParent) {
  auto& sounds = scene.Add("Soap Sounds").With<SoundsManager>();
  // Three voices a little apart in pitch, so that shaves that overlap do not sound like one loud one.
  for (const float pitch : {0.96f, 1.f, 1.05f}) {
    // The sources go under the shared sounds node, while the manager, on a node of its own, only
    // refers to them.
    auto& shave = soundsParent.Add("Shave").With<AudioSource>("soap_cutting/shave");
    shave.pitch = pitch;
    sounds.soapSounds.emplace_back(shave);
  }
  return sounds;
}

/// The bar stands on the table itself. Knocked-off cells are blown across it and off the screen, where a
/// ring of walls takes them.
void AddTable(Scene& scene) {
  // One unit thick and centred at -0.5, so its upper face lies at height 0.
  scene.Add("Table Top").At(0, -0.5f, 0).With<BoxCollider3D>(Vec3(40, 1, 40));
  Template crumbs{"Crumbs", [](Node& puff) {
                    auto settings = kit::Puff(hex(0xfff3f7));
                    // A puff removes itself when it is finished, so a long game does not pile up
                    // spent ones.
                    settings.destroyWhenDone = true;
                    puff.With<ParticleSystem>(settings);
                  }};
  // Each wall gets its own copy of the crumbs template, and a collider that catches what reaches
  // it.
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
  // As a trigger it lets bodies pass. It reaches 7.9 to each side while the side walls begin at
  // 7.5, and it overlaps the front and back walls by 0.4 too, so there is no gap between the drift
  // and the walls.
  drift.node().With<BoxCollider3D>(Vec3(15.8f, 4.2f, 19.8f)).trigger = true;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("soap_cutting/wash")});
  // Relies on the frame naming its backdrop node "Backdrop"; the upper wash is hung on that node
  // and moves with it.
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
  // One template for each bar, in the order of Bars(), so a place in this list is also the bar's
  // place there.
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
  // HideAllCGs is given this list, so a new panel has to be added here or it will not be hidden
  // when the others are.
  game.canvases = {gamePanel, completePanel, overPanel};
  AddGamePanel(frame, game, gamePanel);
  LevelComplete& ball = AddCompletePanel(completePanel, game);
  ball.starSound = soundsParent.Add("Star").With<AudioSource>("kit/sparkle");
  AddGameOverPanel(overPanel);
  // The game opens on the play panel, once all three panels have been filled.
  MyUtils::HideAllCGs(game.canvases, {game.GAME});

  // Made on demand, so it waits to be played; the one system serves as both the level's confetti
  // and the burst.
  auto& confetti = ui::AddBox(frame.canvas, "Confetti")
                       .Anchor(ui::Top, {0, -200})
                       .With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
  game.levelCompleteParticles = confetti;
  game.confettiBurstParticles = confetti;
  game.levelCompleteSound = soundsParent.Add("Win").With<AudioSource>("kit/win");

  Node& coinNode = frame.canvas.node().Add("Coin Burst");
  auto& coins = coinNode.With<ParticleControlScript>();
  // The lifetime has to outlast the flight: one second of free burst and 0.6 of steering make 1.6,
  // well before the coins begin to fade at 95 percent of 2.4 seconds, about 2.28.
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
  // Equal to the burst above, so every coin thrown has a place in the flight and can be paid.
  coins.coinsCount = 20;
  coins.releaseCoinsSound = soundsParent.Add("Coins Out").With<AudioSource>("kit/whoosh");
  coins.coinSound = soundsParent.Add("Coin").With<AudioSource>("kit/coin");
  game.controlledCoins = coins;
  game.starParticles = coins;

  const Vec3 eye = studio.camera.node().position();
  // Four tenths of the way from just above the table to the camera, which brings the present in
  // front of the bar. With the eye at height 11.2 it would stand at 1.2 + 0.4 * 10 = 5.2.
  game.present = PresentTemplate(glm::mix(Vec3(0, 1.2f, 0), eye, 0.4f));
  // PlayFx finds this source by its node name when the present opens, so the name must not change
  // alone.
  soundsParent.Add("Present Explode").With<AudioSource>("soap_cutting/present_pop");

  Node& showcase = AddShowcase(scene, studio);
  showcase.SetActive(false);
  game.shopManager = AddShop(frame.hud, game, knife, showcase);
  // The shop's panel was added to the HUD after the coins, so they are moved behind it in the
  // order of children to be drawn over it.
  frame.hud.node().Find("Coins")->MoveToLast();
  Ref<Node> showcaseRef = showcase;
  Ref<Node> shopRef = game.shopManager->node();
  // The followers sit on nodes of their own, not on what they hide, so they keep running while the
  // showcase or the knife is inactive.
  scene.Add("Showcase Follower").With<ShowWhile>(shopRef, showcaseRef);
  scene.Add("Knife Follower").With<ShowWhile>(shopRef, knife.node().Find("Models"), true);

  // The box covers the whole HUD and therefore must not take touches, or it would catch the tap
  // meant for the present.
  Node& presentHint = ui::AddBox(frame.hud, "Present Hint").Stretch().Touchable(false).node();
  kit::AddHeadline(presentHint, "Label", "Tap the present!", kit::kTitleText)
      .Anchor(ui::Bottom, {0, 300})
      .node()
      .With<SinMove>();
  presentHint.With<PresentHint>();

  // One event ends a level on screen: its panel, and one fill of the ball.
  game.levelEnded.Add(ball, [game = Ref(game), &ball] {
    // The panel is shown first, so the ball's routine starts on a panel that is already up.
    MyUtils::HideAllCGs(game->canvases, {game->LEVELCOMPLETE});
    ball.PlayStarSound();
    ball.FillBall();
  });

  auto& soundSwitch = scene.Add("Sound Setting").With<SoundsButton>();
  // The sources made in this function hang under this one node, so a single reference gives the
  // switch all of them.
  soundSwitch.soundsParent = soundsParent;
}

}  // namespace kk::soap_cutting
