#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/mesh/builders.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "shell/shell.h"
#include "support/ads.h"
#include "support/play_test.h"
#include "toys/slime/jelly.h"
#include "toys/slime/sections.h"

namespace kk::slime {
namespace {

using SlimeTest = PlayTest;

TEST(JellyVertex, APressPushesAwayAndLiftsByItsPowerLaw) {
  JellyVertex vertex{0, {0.1f, 0, 0}, {0.1f, 0, 0}, Vec3(0)};
  vertex.ApplyPressureToVertex(Vec3(0), 1, 0.5f, 0, 0, 1, 0.005f, 0.02f);
  const float strength = 1 / 0.105f;
  EXPECT_NEAR(vertex.currentVelocity.x, 0.1f * strength * 0.02f, 1e-5f);
  EXPECT_NEAR(vertex.currentVelocity.z, 0.5f * strength, 1e-4f);

  JellyVertex under{0, Vec3(0), Vec3(0), Vec3(0)};
  under.ApplyPressureToVertex(Vec3(0), 1, 0, 1, 10, 1, 0.005f, 0.02f);
  EXPECT_EQ(under.currentVelocity, Vec3(0));  // Right on the point: no push, no follow, nothing infinite.
}

TEST_F(SlimeTest, TwoFingersKneadWithTheLoopAndLiftingPlaysTheReleaseOnce) {
  Open("Slime");
  const Ref<Node> blob = Find("Slime");
  const auto rest = blob->Get<Jellyfier>()->currentMeshVertices;
  Down(0, Vec2(420, 1150));
  Down(1, Vec2(680, 1120));
  Wait(0.3s);
  EXPECT_GE(Count("haptic", "light"), 2);
  EXPECT_EQ(Count("sound", "slime/squish_soft"), 1);
  float moved = 0;
  const auto& now = blob->Get<Jellyfier>()->currentMeshVertices;
  for (std::size_t i = 0; i < now.size(); ++i) moved = std::max(moved, glm::distance(now[i], rest[i]));
  EXPECT_GT(moved, 0.1f);
  Up(0);
  Up(1);
  Step(2);
  EXPECT_EQ(Count("sound", "slime/release"), 1);
  Wait(2s);
  moved = 0;
  for (std::size_t i = 0; i < now.size(); ++i) moved = std::max(moved, glm::distance(now[i], rest[i]));
  EXPECT_LT(moved, 0.05f);  // It springs back.
}

TEST_F(SlimeTest, TheMenuSilencesTheLoopAndAnotherVisitStartsInTheGame) {
  const int appRate = device::TargetFrameRate();
  Open("Slime");
  Down(0, Vec2(540, 1150));
  Wait(0.2s);
  Find("Slime App").Get<GameController1>()->ShowMenu();
  Step(2);
  EXPECT_FALSE(Find("Squish").Get<AudioSource>()->playing());
  EXPECT_EQ(Count("sound", "slime/release"), 0);
  Up(0);
  EXPECT_EQ(device::TargetFrameRate(), 60);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  EXPECT_EQ(device::TargetFrameRate(), appRate);  // The slime's own rate goes with it.
  Open("Slime");
  EXPECT_EQ(GameController1::gameState, GameState::GAME);
  Down(0, Vec2(540, 1150));
  Wait(0.1s);
  EXPECT_TRUE(Find("Squish").Get<AudioSource>()->playing());
}

TEST_F(SlimeTest, AnotherSlimeChangesItsStuffButNotItsShape) {
  Open("Slime");
  Down(0, Vec2(540, 1150));
  Wait(0.2s);
  Up(0);
  const auto before = Find("Slime").Get<Jellyfier>()->currentMeshVertices;
  auto& manager = *Find("Slime Manager").Get<SlimeManager>();
  manager.SetSlime(3);
  EXPECT_EQ(Find("Slime").Get<Jellyfier>()->currentMeshVertices, before);
  EXPECT_FLOAT_EQ(Find("Slime").Get<Jellyfier>()->stiffness, manager.slimes[3].stiffness);
  EXPECT_EQ(Find("Slime").Get<MeshRenderer>()->material(), manager.slimes[3].material);
}

TEST_F(SlimeTest, SectionsCycleAndTheMixerFadesOut) {
  Open("Slime");
  Wait(0.4s);  // The bars slide in.
  auto& app = *Find("Slime App").Get<GameController1>();
  for (int i = 0; i < 3; ++i) app.NextGame();
  EXPECT_TRUE(app.slimeObject->activeSelf());
  EXPECT_FALSE(app.gameParent->activeSelf());
  Tap("Section soap");
  EXPECT_TRUE(app.soapParent->activeSelf());
  EXPECT_FALSE(app.slimeObject->activeSelf());
  app.BackToSlime();
  EXPECT_TRUE(app.slimeObject->activeSelf());
  EXPECT_TRUE(app.soapParent->activeSelf());  // Bringing the slime back leaves the soap out...
  app.SetBubblePop();
  Tap("Section slime");  // ...but the slime's button puts every other section away.
  EXPECT_TRUE(app.slimeObject->activeSelf());
  EXPECT_FALSE(app.wrapBubblesParent->activeSelf());
  EXPECT_FALSE(app.resetWrapButton->activeSelf());

  // The full-screen button twice brings the controls back where they were.
  const Vec2 windowed = Find("Controls").Get<ui::Box>()->anchoredPosition();
  Tap("Full Screen");
  Wait(0.4s);
  EXPECT_LT(Find("Controls").Get<ui::Box>()->anchoredPosition().y, windowed.y - 300);
  EXPECT_TRUE(app.windowed);
  Tap("Full Screen");
  Wait(0.4s);
  EXPECT_EQ(Find("Controls").Get<ui::Box>()->anchoredPosition(), windowed);
  EXPECT_FALSE(app.windowed);

  auto& mixer = *Find("Ambient").Get<AmbientManager>();
  for (const Ref<ui::Slider>& slider : mixer.volumeSliders) slider->SetValue(1);
  mixer.ClearSounds();  // Its first step comes at once: 44 lower the sliders, the 45th silences them.
  Step(43);
  EXPECT_GT(mixer.volumeSliders[0]->value(), 0);
  Step(2);
  EXPECT_FLOAT_EQ(mixer.volumeSliders[0]->value(), 0);
  EXPECT_FLOAT_EQ(mixer.sources[0]->volume(), 0);
}

// Rubbing the soap is heard while it foams, and falls quiet when the finger stops or lifts; each bubble of
// the wrap pops once until the sheet is reset.
TEST_F(SlimeTest, TheSoapLathersAudiblyAndTheWrapPopsOnce) {
  Open("Slime");
  Wait(0.4s);
  Tap("Section soap");
  const Ref<AudioSource> lather = Find("Soap/Foam").Get<AudioSource>();
  const Vec2 on = ScreenPointOf(Find("Soap/Soap Bar").position());
  Down(0, on);
  for (int step = 1; step <= 12; ++step) Move(0, on + Vec2(step % 2 ? 40 : -40, 0));
  EXPECT_EQ(Count("sound", "slime/lather"), 1);
  EXPECT_TRUE(lather->playing());
  Wait(0.5s);  // Held still.
  EXPECT_FALSE(lather->playing());
  Up(0);
  // Put down still somewhere else on the bar: no puff of foam, no lather.
  Down(0, on + Vec2(-250, -300));
  Step(3);
  EXPECT_FALSE(lather->playing());
  EXPECT_EQ(Count("sound", "slime/lather"), 1);
  // A gentle rub, a few pixels a frame, lathers too.
  for (int step = 1; step <= 30; ++step) Move(0, on + Vec2(-250 + 3 * step, -300));
  EXPECT_TRUE(lather->playing());
  Up(0);

  Tap("Section wrap");
  const Ref<Node> bubble = FindAll("Wrap Bubble").at(12);
  Tap(bubble);
  Tap(bubble);
  EXPECT_EQ(Count("sound", "slime/wrap_pop"), 1);
  Tap("Reset Wrap");
  Tap(bubble);
  EXPECT_EQ(Count("sound", "slime/wrap_pop"), 2);
}

// The squish slider of the menu sets the loop and the release together.
TEST_F(SlimeTest, TheSquishSliderSetsTheSlimesOwnVolume) {
  Open("Slime");
  Wait(0.4s);
  Tap("Mixer");
  Wait(0.5s);
  const Rect track = ScreenRectOf(Find("Squish Row/Volume"));
  Drag(track.PointAt({0.95f, 0.5f}), track.PointAt({0.25f, 0.5f}), 0.3s);
  const float volume = Find("Squish Row/Volume").Get<ui::Slider>()->value();
  EXPECT_GT(volume, 0.1f);
  EXPECT_LT(volume, 0.4f);
  EXPECT_FLOAT_EQ(Find("Squish").Get<AudioSource>()->volume(), volume);
  EXPECT_FLOAT_EQ(Find("Release").Get<AudioSource>()->volume(), volume);
  const auto rows = FindAll("Sound Row(Clone)");
  ASSERT_EQ(rows.size(), 5u);
  for (const Ref<Node>& row : rows) {
    EXPECT_FLOAT_EQ(row->FindDeep("Volume")->Get<ui::Slider>()->value(), 0);  // The calm loops stay silent.
  }
}

// While the ad countdown pauses play the blob holds its shape, and it goes on from that shape afterwards.
TEST_F(SlimeTest, TheAdCountdownFreezesTheBlobInItsShape) {
  SetAdsAvailable(true);
  Open("Slime");
  WaitForAds(*this);
  Down(0, Vec2(540, 1150));
  Wait(0.2s);
  Up(0);
  shell::OpenAdCountdown();
  Step(2);
  ASSERT_TRUE(shell::PausedForAd());
  const auto frozen = Find("Slime").Get<Jellyfier>()->currentMeshVertices;
  Wait(1s);
  EXPECT_EQ(Find("Slime").Get<Jellyfier>()->currentMeshVertices, frozen);
  CloseAd(*this);
  ASSERT_FALSE(shell::PausedForAd());
  Step(2);
  EXPECT_NE(Find("Slime").Get<Jellyfier>()->currentMeshVertices, frozen);
}

// No scene of the app has a blob to drag about, a body to bump one, or a slime without a picture: a small
// scene has all three.
TEST_F(SlimeTest, AControllableBlobIsDraggedAndDentedByBumpsAndATileWithoutAPictureStillChooses) {
  Open("Loose Blobs", [](Scene& scene) {
    scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
    const auto addBlob = [&scene](const char* name, float x, bool controllable) -> Jellyfier& {
      Node& blob = scene.Add(name).At(x, -2, 0);
      blob.With<MeshRenderer>(mesh::EvenSphere(1, 10));
      blob.With<BoxCollider3D>(Vec3(2));
      auto& jelly = blob.With<Jellyfier>();
      jelly.controllable = controllable;
      // A ball falls on each.
      Node& ball = scene.Add(std::string(name) + " Ball").At(x, 1, 0);
      ball.With<SphereCollider3D>(0.3f);
      ball.With<Body3D>();
      return jelly;
    };
    auto& loose = addBlob("Loose", -2.5f, true);
    addBlob("Fixed", 2.5f, false);
    auto& input = scene.Add("Raycaster").With<Raycaster>();
    input.loopReleaseSounds = {scene.Add("Loop").With<AudioSource>(),
                               scene.Add("Release").With<AudioSource>()};

    auto& canvas = ui::AddCanvas(scene);
    auto& manager = scene.Add("Manager").With<SlimeManager>();
    manager.slime = loose;
    manager.slimeRenderer = loose.node().Get<MeshRenderer>();
    manager.raycaster = input;
    manager.slimes = {{.name = "pictured", .icon = Sprite("slime/tile_candy"), .stiffness = 3},
                      {.name = "plain", .stiffness = 7}};
    manager.slimeContentParent = ui::AddBox(canvas, "Tiles").Size(800, 200).node();
    manager.slimeContentParent->With<ui::Row>().Spacing(40);
    manager.slimeButtonPrefab = {"Tile", [](Node& tile) {
                                   auto& button = ui::AddButton(tile, "Button", "kit/tile").Size(200, 200);
                                   tile.With<ui::Box>().SetSize({200, 200});
                                   tile.With<SlimeButton>().slimeImage = button.node().Get<ui::Image>();
                                 }};
  });
  const auto rest = Find("Fixed").Get<Jellyfier>()->currentMeshVertices;
  const auto looseRest = Find("Loose").Get<Jellyfier>()->currentMeshVertices;
  Wait(1.5s);  // The balls have landed.
  EXPECT_EQ(Find("Fixed").Get<Jellyfier>()->currentMeshVertices, rest);
  EXPECT_NE(Find("Loose").Get<Jellyfier>()->currentMeshVertices, looseRest);

  const auto tiles = FindAll("Tile(Clone)");
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->FindDeep("Button")->Get<ui::Image>()->sprite().name(), "tile_candy");
  EXPECT_EQ(tiles[1]->FindDeep("Button")->Get<ui::Image>()->sprite().name(), "tile");
  EXPECT_FLOAT_EQ(Find("Loose").Get<Jellyfier>()->stiffness, 3);
  Tap(tiles[1]);
  EXPECT_FLOAT_EQ(Find("Loose").Get<Jellyfier>()->stiffness, 7);

  Down(0, Find("Loose"));
  Move(0, WorldPoint(-1, 0, 0));
  Move(0, WorldPoint(0, 1, 0));
  Up(0);
  EXPECT_NEAR(glm::distance(Find("Loose").position(), Vec3(0, 1, 0)), 0, 0.05f);
  Down(0, Find("Fixed"));
  Move(0, WorldPoint(2.5f, 1, 0));
  Up(0);
  EXPECT_EQ(Find("Fixed").position(), Vec3(2.5f, -2, 0));  // Not controllable: it stays.
}

}  // namespace
}  // namespace kk::slime
