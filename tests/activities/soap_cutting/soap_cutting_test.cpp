/*
 * Plays the soap-cutting game with strokes, taps and keys, and checks its cells, coins, stored
 * values, sounds and nodes. One fixture opens the full scene and waits for the cutter's canCut
 * before it strokes, since a layer takes some frames to be diced. The other builds a bare bar with
 * a cutter and a knife, where cells are taken off by exact count to pin down when a layer ends.
 * Progress lives both in GameControllerSoap's static members and in the store, so tests seed the
 * store before the scene opens and reopen the scene to see what was kept.
 */
#include <set>

#include "activities/soap_cutting/cutter.h"
#include "activities/soap_cutting/game_flow.h"
#include "activities/soap_cutting/knife.h"
#include "activities/soap_cutting/rewards.h"
#include "activities/soap_cutting/shop.h"
#include "engine/audio/audio.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/bitmap.h"
#include "engine/storage/data_files.h"
#include "kit/materials.h"
#include "kit/widgets.h"
#include "shell/shell.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::soap_cutting {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr const char* kScene = "SoapCutting";

class SoapCuttingTest : public PlayTest {
 protected:
  // Starting values must be in the store before this call, because the scene takes them up as it
  // opens. Ads are switched off first so that none comes between the strokes.
  void Begin() {
    SetAdsAvailable(false);
    Open(kScene);
    WaitForLayer();
  }

  /// The layer in play is diced over a few frames.
  void WaitForLayer() {
    // Gives up quietly after 120 frames, so a test that depends on the layer has to check canCut
    // itself.
    for (int frame = 0; frame < 120 && !cutter().canCut; ++frame) Step();
  }

  // Looked up anew on every call, since bars are replaced during play and a reference kept from an
  // earlier bar may outlive it.
  Cutter& cutter() { return *scene().FindFirst<Cutter>(); }
  int Cells() { return Find("Cells").childCount(); }

  // The wait after the stroke gives knocked-off cells time to fall and be removed, so that Cells()
  // counts what is left on the bar.
  void Stroke() {
    Drag(Vec2(540, 1700), Vec2(540, 500), 0.7s);
    Wait(1.5s);
  }

  /// Strokes down the screen at several places, as a player shaves the top of the bar.
  void Shave() {
    for (const float dx : {0.f, -420.f, 420.f, -250.f, 250.f}) {
      Drag(Vec2(540, 1700), Vec2(540 + dx, 500), 0.7s);
      Wait(0.4s);
    }
  }

  /// Shaves until the last layer has gone, and stops at once.
  void FinishBar() {
    // Taken before the first stroke, because the stored level must be exactly one higher when the
    // bar is done.
    const int level = GameControllerSoap::LEVEL;
    const auto playing = [] { return GameControllerSoap::gameState == GameState::GAME; };
    const float places[] = {0, -420, 420, -250, 250};
    // Going round five places reaches cells that one path would miss. After a stroke the state is
    // checked frame by frame, and the next layer is awaited only while the bar is still in play,
    // so the caller gets control close to the moment of the finish. Tests that leave early depend
    // on that.
    for (int stroke = 0; stroke < 60 && playing(); ++stroke) {
      Drag(Vec2(540, 1700), Vec2(540 + places[stroke % 5], 500), 0.7s);
      for (int frame = 0; frame < 24 && playing(); ++frame) Step();
      if (playing()) WaitForLayer();
    }
    ASSERT_FALSE(playing()) << "the bar was not finished";
    ASSERT_EQ(store::GetInt("LEVEL"), level + 1) << "a finished bar is kept at once";
  }

  // Steps up to 600 frames and fails if the condition still does not hold. A failed ASSERT ends
  // this helper, not the test that called it.
  void WaitUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) Step();
    ASSERT_TRUE(done());
  }

  LevelComplete& ball() { return *scene().FindFirst<LevelComplete>(Search::All); }
  float Fill() { return Find("Level Complete/Card/Ball/Fill").Get<ui::Image>()->fillAmount(); }
};

TEST_F(SoapCuttingTest, ShavingDicesEachLayerAndFinishesTheBar) {
  Begin();
  EXPECT_EQ(TextOf("Level"), "Level 1");
  EXPECT_EQ(TextOf("Coins"), "0");
  EXPECT_EQ(Cells(), 6 * 4) << "the top layer is cut into six strips of four cells";

  Stroke();
  EXPECT_GT(Count("sound", "soap_cutting/shave"), 3);
  // Inserting a frame that is already in the set reports false, so two shaves that start in the
  // same frame fail here.
  std::set<std::int64_t> frames;
  for (const LogRecord& record : log()) {
    if (record.channel == "sound" && record.text == "soap_cutting/shave") {
      EXPECT_TRUE(frames.insert(record.frame).second) << "two cuts begin together in frame " << record.frame;
    }
  }
  EXPECT_GT(Logged("haptic").size(), 3u);
  // Of 24 cells at least five must have gone, yet one stroke must not be enough to end the layer.
  EXPECT_EQ(cutter().currentStage, 0) << Cells() << " cells left";
  EXPECT_LT(Cells(), 20) << "knocked-off cells reach the destroyer";

  FinishBar();
  EXPECT_THAT(Logged("sound"), Contains("soap_cutting/found"));
  Wait(1s);
  EXPECT_GT(glm::distance(Find("Soap Manager").child(0).FindDeep("Hidden")->position(), Vec3(0, 1, 0)), 6)
      << "the hidden toy comes out to the player";
  Wait(2.2s);
  EXPECT_TRUE(IsShowing("Level Complete/Card/Next")) << "the ball fills once, then offers the next bar";
  EXPECT_NEAR(Fill(), 0.145f, 0.03f);
  EXPECT_FLOAT_EQ(store::GetFloat("LASTFILL"), Fill());
  const int paid = store::GetInt("COINS");
  EXPECT_GT(paid, 40) << "a coin for each frame of the fill";
  EXPECT_EQ(TextOf("Coins"), std::to_string(paid));

  Wait(1s);
  EXPECT_EQ(TextOf("Level"), "Level 2");
  Tap("Level Complete/Card/Next");
  EXPECT_TRUE(IsShowing("Shop"));
  Wait(0.5s);
  WaitForLayer();
  EXPECT_TRUE(cutter().canCut);
  const int cells = Cells();
  Stroke();
  EXPECT_LT(Cells(), cells) << "the next bar can be shaved";
}

TEST_F(SoapCuttingTest, AStrokeThroughManyCellsDoesNotClip) {
  Begin();
  audio::BeginRecording();
  Stroke();
  const audio::Recording heard = audio::EndRecording();
  // Without this lower bound a silent recording would pass the upper one too.
  EXPECT_GT(heard.Peak(), 0.1f) << "the stroke is heard";
  EXPECT_LT(heard.Peak(), 0.8f) << "the shaves of one stroke do not pile up";
}

TEST_F(SoapCuttingTest, LeavingRightAfterABarKeepsTheLevelAndTheKnife) {
  Begin();
  FinishBar();
  WaitUntil([] { return !GameControllerSoap::stop; });
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  // Gravity belongs to the physics engine and not to the scene, so a value set for the soap would
  // follow the player into the menu.
  EXPECT_EQ(physics3d::gravity(), Vec3(0, -9.81f, 0));

  Open(kScene);
  WaitForLayer();
  EXPECT_EQ(TextOf("Level"), "Level 2");
  const Vec3 before = Find("Knife").position();
  Down(0, Vec2(540, 1500));
  Step();
  Move(0, Vec2(900, 1500));
  Step();
  EXPECT_NE(Find("Knife").position().x, before.x) << "the knife is not stuck";
  Up(0);

  // Leaving within the first two seconds after a bar used to lose it.
  FinishBar();
  // Far earlier than the button for the next bar is offered, which the first test waits more than
  // three seconds for. The level shown after reopening has to come from what was stored at the
  // finish.
  Wait(0.5s);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  Open(kScene);
  EXPECT_EQ(TextOf("Level"), "Level 3");
}

TEST_F(SoapCuttingTest, AFullBallBringsAPresentWhoseCoinsReplaceTheBar) {
  // One bar adds about 0.145, so 0.95 goes past a full ball: 0.95 + 0.145 = 1.095.
  store::SetFloat("LASTFILL", 0.95f);
  Begin();
  FinishBar();
  WaitUntil([] { return IsShowing("Present(Clone)"); });
  Wait(0.5s);
  EXPECT_FLOAT_EQ(store::GetFloat("LASTFILL"), 0);
  EXPECT_FALSE(IsShowing("Play Panel/Shop")) << "the panels give way to the present";
  // Read after the fill has paid its own coins, so that the difference later is the present's 20
  // alone.
  const int before = store::GetInt("COINS");
  // A Ref turns false once its node is destroyed, which is how the replacement of the bar is seen
  // below.
  const Ref<Node> bar = Find("Soap Manager").child(0);
  Find("Present(Clone)").With<CallbackShowcase>();
  Step();

  Tap("Present(Clone)");
  EXPECT_THAT(Logged("sound"), Contains("soap_cutting/present_pop"));
  EXPECT_THAT(Logged("log"), Contains("Present(Clone) opening."));
  Wait(5s);
  EXPECT_FALSE(IsShowing("Present(Clone)"));
  EXPECT_EQ(store::GetInt("COINS"), before + 20) << "each of the 20 coins that arrives counts once";
  EXPECT_THAT(Logged("log"), Contains("Finished"));
  EXPECT_FALSE(bar) << "a fresh bar replaces the one in play";
  EXPECT_TRUE(IsShowing("Play Panel/Shop")) << "play comes back with its panel";
  Tap("Play Panel/Shop");
  EXPECT_TRUE(IsShowing("Shop/Card"));
}

TEST_F(SoapCuttingTest, AFillPaysACoinForEachOfItsFramesTheLastIncluded) {
  Begin();
  ball().FillBall();
  // Starts at one because the changes seen between steps are one fewer than the coins due: 60
  // visible changes must have paid 61 coins.
  int frames = 1;
  for (float shown = Fill(); frames < 200; ++frames) {
    Step();
    // The first step that leaves the picture unchanged marks the end of the fill and is not
    // counted.
    if (Fill() == shown) break;
    shown = Fill();
  }
  EXPECT_GT(frames, 55);
  EXPECT_EQ(GameControllerSoap::COINS, frames);
  EXPECT_EQ(TextOf("Coins"), std::to_string(frames));
}

TEST_F(SoapCuttingTest, TwoFillsAtOnceBothEnd) {
  Begin();
  ball().FillBall();
  ball().FillBall();
  Wait(1.5s);
  // If either fill were still running after 1.5 seconds, the total would grow during the second
  // that follows.
  const int coins = GameControllerSoap::COINS;
  Wait(1s);
  EXPECT_EQ(GameControllerSoap::COINS, coins);
  EXPECT_EQ(store::GetInt("COINS"), coins);
}

TEST_F(SoapCuttingTest, CoinsBeyondTheCountOfAFlightAreLeftAlone) {
  Begin();
  auto& coins = *scene().FindFirst<ParticleControlScript>();
  // Well below the 20 coins that a present pays. The flight must still come to its end, with five
  // coins paid and "Finished" logged, whatever else is in the air.
  coins.coinsCount = 5;
  ParticleControl::PlayControlParticles(540, 900, Find("Coins").Get<kit::Chip>()->icon->box());
  Wait(4s);
  EXPECT_FALSE(coins.flying());
  EXPECT_EQ(store::GetInt("COINS"), 5);
  EXPECT_THAT(Logged("log"), Contains("Finished"));
}

TEST_F(SoapCuttingTest, ACoinDroppingIntoACoinTriggerSendsABurstToTheCounter) {
  Begin();
  scene().FindFirst<ParticleControlScript>()->coinsCount = 5;
  Node& catcher = scene().Add("Coin Catcher").At(0, -2, 0);
  // Six units wide, so that both bodies land in it even though they start in the same spot and
  // push each other aside.
  catcher.With<BoxCollider2D>(Vec2(6, 1)).trigger = true;
  catcher.With<ControlledParticles>().targetForParticles = Find("Coins").Get<kit::Chip>()->icon->box();
  // Two bodies that differ only in their tag: if the trigger ignored tags, the counter would reach
  // 10 and not 5.
  for (const char* tag : {"Untagged", "Coin"}) {
    Node& coin = scene().Add(tag).At(0, 1, 0).Tagged(tag);
    coin.With<CircleCollider2D>(0.3f);
    coin.With<Body2D>();
  }
  Wait(5s);
  EXPECT_EQ(store::GetInt("COINS"), 5) << "one burst, for the coin alone";
  EXPECT_THAT(Logged("log"), Contains("Finished"));
}

TEST_F(SoapCuttingTest, TheShopSellsARandomKnifeOnlyForItsPrice) {
  // One coin short of the price of 500.
  store::SetInt("COINS", 499);
  Begin();
  Tap("Play Panel/Shop");
  EXPECT_EQ(store::GetInt("KNIFEUNLOCKED0"), 1);
  EXPECT_FALSE(Find("Random Knife").Get<ui::Button>()->interactable);
  // The key starts a roll without going through the button, so a disabled button alone does not
  // guard the price.
  Press(Key::A);
  // Longer than the three-second roll, so that a knife handed out at its end would show in the
  // checks.
  Wait(3.5s);
  EXPECT_EQ(store::GetInt("COINS"), 499) << "the key buys nothing without the coins";
  for (int knife = 1; knife < 6; ++knife) EXPECT_EQ(store::GetInt(fmt::format("KNIFEUNLOCKED{}", knife)), 0);
  EXPECT_FALSE(Find("Knife Buttons/gold").Get<ui::Button>()->interactable);

  // While the scene runs, the total in play is the static member, so the missing coin is added
  // there and not in the store. Closing and opening the shop lets its button see the new total.
  GameControllerSoap::COINS = 500;
  Tap("Shop/Card/Close");
  Tap("Play Panel/Shop");
  Tap("Random Knife");
  Wait(3.5s);
  EXPECT_EQ(TextOf("Coins"), "0");
  EXPECT_FALSE(Find("Random Knife").Get<ui::Button>()->interactable);
  int unlocked = -1;
  // The roll is random, so the test looks for whichever knife it gave. Knife 0 is left out because
  // it is unlocked without being bought.
  for (int knife = 1; knife < 6; ++knife) {
    if (store::GetInt(fmt::format("KNIFEUNLOCKED{}", knife)) == 1) unlocked = knife;
  }
  ASSERT_GT(unlocked, 0);
  Tap("Shop/Card/Close");  // The knife in hand steps aside while the shop shows its own.
  Step();
  EXPECT_TRUE(Find("Knife/Models").child(unlocked).activeSelf()) << "the new knife is the one in hand";
  Tap("Play Panel/Shop");
  Tap(Find("Knife Buttons").child(0));
  Tap("Shop/Card/Close");
  Step();
  EXPECT_TRUE(Find("Knife/Models").child(0).activeSelf());
}

TEST_F(SoapCuttingTest, ClosingTheShopInMidRollStillGivesTheKnife) {
  store::SetInt("COINS", 650);
  Begin();
  Tap("Play Panel/Shop");
  Tap("Random Knife");
  // A third of the way through the roll: the price is already paid, so closing must hand over the
  // knife at once.
  Wait(1s);
  Tap("Shop/Card/Close");
  EXPECT_EQ(store::GetInt("COINS"), 150);
  int unlocked = 0;
  // The flags are 0 or 1, so their sum is the number of knives won.
  for (int knife = 1; knife < 6; ++knife) unlocked += store::GetInt(fmt::format("KNIFEUNLOCKED{}", knife));
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(IsShowing("Play Panel/Shop"));

  store::SetInt("COINS", 900);
  Open(kScene);
  Tap("Play Panel/Shop");
  Tap("Random Knife");
  Wait(0.5s);
  Tap("Home");
  WaitForScene("NewSelectionMenu");
  // The store still holds the knife from the first roll, so two are expected here. The coins go
  // from 900 to 400, the price of one roll.
  unlocked = 0;
  for (int knife = 1; knife < 6; ++knife) unlocked += store::GetInt(fmt::format("KNIFEUNLOCKED{}", knife));
  EXPECT_EQ(unlocked, 2);
  EXPECT_EQ(store::GetInt("COINS"), 400);
}

TEST_F(SoapCuttingTest, BadStoredDataGivesDefaultsAndWarnings) {
  // Each value is wrong in its own way: text where a number belongs, a total below zero, a fill
  // above a full ball's 1, and a switch that is neither 0 nor 1.
  store::SetString("LEVEL", "seven");
  store::SetInt("COINS", -500);
  store::SetFloat("LASTFILL", 4.5f);
  store::SetInt("SOUNDS", 9);
  Begin();
  EXPECT_EQ(TextOf("Level"), "Level 1");
  EXPECT_EQ(TextOf("Percent"), "0%");
  EXPECT_TRUE(shell::SoundOn());
  EXPECT_EQ(TextOf("Coins"), "0");
  for (const char* key : {"LEVEL", "COINS", "LASTFILL", "SOUNDS"}) {
    EXPECT_THAT(Logged("warning"), Contains(HasSubstr(fmt::format("\"{}\"", key))));
  }
}

TEST_F(SoapCuttingTest, TheSoundSwitchIsKeptForTheScene) {
  Begin();
  Tap("Sound");
  // The stored value is the reverse of what its name suggests: 1 means the sound is off and 0
  // means it is on.
  EXPECT_EQ(store::GetInt("SOUNDS"), 1);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
  Open(kScene);
  EXPECT_FALSE(shell::SoundOn());
  Tap("Sound");
  EXPECT_EQ(store::GetInt("SOUNDS"), 0);
  EXPECT_TRUE(shell::SoundOn());
}

TEST_F(SoapCuttingTest, DraggingUpTheScreenStandsTheKnifeOnEdgeAndItCutsNothing) {
  Begin();
  const KnifeControl& knife = *scene().FindFirst<KnifeControl>();
  const Vec3 start = knife.node().position();
  // A cell is kinematic until the knife frees it. Counting those that still are shows a cut at
  // once, before the loose cells have fallen or been removed.
  const auto uncut = [this] {
    int cells = 0;
    for (Node& cell : Find("Cells").children()) cells += cell.Get<Body3D>()->kinematic ? 1 : 0;
    return cells;
  };
  // Down onto the bar, then across it: a flat blade cuts sideways too.
  Down(0, Vec2(540, 1700));
  // Screen y grows upwards, so going from 1700 to 1150 is a stroke down the screen.
  Slide(0, Vec2(540, 1150), 0.4s);
  const int beforeSideways = uncut();
  Slide(0, Vec2(1000, 1150), 0.4s);
  const int afterSideways = uncut();
  EXPECT_LT(afterSideways, beforeSideways);
  EXPECT_FALSE(knife.goingUp);

  // Back across and a little up the screen: on edge, over cells it has not touched.
  Slide(0, Vec2(100, 1220), 0.5s);
  // The finger rose just 70 pixels while it crossed 900, and that is enough to count as going up.
  EXPECT_TRUE(knife.goingUp);
  EXPECT_NEAR(knife.node().localEulerAngles().x, 90, 0.5f);
  EXPECT_TRUE(Find("Knife/Edge Guard").activeSelf());
  EXPECT_EQ(uncut(), afterSideways);

  Up(0);
  Step();
  // The height comes from targetY and not from the start, because the knife returns to the level
  // of the layer in play.
  EXPECT_EQ(knife.node().position(), Vec3(start.x, knife.targetY, start.z))
      << "back to its start, at the layer";
}

TEST_F(SoapCuttingTest, TheLastLockedKnifeIsTheOnlyOneTheRollCanGive) {
  // Knives 0 to 4 are already owned, which leaves the random roll a single outcome, number 5.
  for (int knife = 0; knife < 5; ++knife) store::SetInt(fmt::format("KNIFEUNLOCKED{}", knife), 1);
  store::SetInt("COINS", 1200);
  Begin();
  Tap("Play Panel/Shop");
  Tap("Random Knife");
  // After the first roll 700 coins remain, enough for another, so it is the roll under way and not
  // the price that must turn away this tap and the key after it.
  Tap("Random Knife");
  Press(Key::A);
  Wait(1s);
  const Node& buttons = Find("Knife Buttons");
  for (int knife = 0; knife < 6; ++knife) {
    // During the roll the highlight stays on the one knife that can be won, and the others are
    // dimmed.
    EXPECT_FLOAT_EQ(buttons.child(knife).Get<KnifeButton>()->contour->color().a, knife == 5 ? 1 : 0.15f);
  }
  // Brings the time since the first tap to 2.5 seconds, just short of the end; the next wait takes
  // it to 3.1.
  Wait(1.5s);
  EXPECT_EQ(store::GetInt("KNIFEUNLOCKED5"), 0) << "it rolls for three seconds";
  Wait(0.6s);
  EXPECT_EQ(store::GetInt("KNIFEUNLOCKED5"), 1);
  EXPECT_EQ(store::GetInt("COINS"), 700) << "a press in mid-roll buys nothing more";
  EXPECT_TRUE(buttons.child(5).Get<ui::Button>()->interactable);

  Press(Key::A);
  Wait(3.5s);
  EXPECT_EQ(store::GetInt("COINS"), 700) << "nothing is left to roll for";
  Tap("Shop/Card/Close");
  Tap("Play Panel/Shop");
  EXPECT_FALSE(IsShowing("Random Knife"));
}

// The helpers that the soap game keeps for scenes to come.
// Nothing in the game calls these; the shop switches the models itself.
TEST_F(SoapCuttingTest, TheKnifesSpareControlsAndTheBarsOneCut) {
  Begin();
  KnifeControl& knife = *scene().FindFirst<KnifeControl>();
  knife.SetKnife(1);
  EXPECT_TRUE(Find("Knife/Models").child(1).activeSelf());
  EXPECT_FALSE(Find("Knife/Models").child(0).activeSelf());
  knife.SetTargetElevation(4.5f);
  knife.Place(Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(knife.targetY, 4.5f);
  EXPECT_EQ(knife.node().position(), Vec3(1, 2, 3));

  // Looks among the scene's roots alone, so a half that was given a parent would not be counted.
  const auto halves = [this] {
    return std::ranges::count_if(scene().Roots(), [](const Ref<Node>& root) {
      return root->name() == "Upper" || root->name() == "Lower";
    });
  };
  const auto before = halves();
  cutter().Slice();
  EXPECT_FALSE(cutter().renderer->enabled());
  EXPECT_EQ(halves(), before + 2) << "both halves of the bar, with no parent";
}

TEST_F(SoapCuttingTest, TheSpareUtilitiesFindTheNearestAndReadPicturesSafely) {
  Begin();
  Node& a = scene().Add("A").At(1, 0);
  Node& b = scene().Add("B").At(-1, 0);
  Node& far = scene().Add("Far").At(9, 0);
  // The far node comes first, so taking the first entry would fail. A and B are both 1 away: A
  // wins by its place in the list, and a limit of 1 excludes them both.
  const std::vector<Ref<Node>> nodes{far, a, b};
  EXPECT_EQ(MyUtils::GetClosestTransformInArray(Vec3(0), nodes, 5), Ref<Node>(a)) << "the earlier on a tie";
  EXPECT_FALSE(MyUtils::GetClosestTransformInArray(Vec3(0), nodes, 1)) << "nothing strictly closer";
  // The first point is 8 away, beyond the limit of 5, and the second is 1 away, hence index 1.
  // With the first point alone the answer is -1.
  EXPECT_EQ(MyUtils::GetClosestVectorIndexInArray(Vec3(8, 0, 0), {Vec3(0), Vec3(9, 0, 0)}, 5), 1);
  EXPECT_EQ(MyUtils::GetClosestVectorIndexInArray(Vec3(8, 0, 0), {Vec3(0)}, 5), -1);
  EXPECT_FALSE(MyUtils::GetRandomGameobjectFromList({}));
  EXPECT_THAT(nodes, Contains(MyUtils::GetRandomGameobjectFromArray(nodes)));
  EXPECT_NEAR(MyUtils::GetScreenRatio(), 1080.f / 1920.f, 0.01f);

  ClearLog();
  EXPECT_FALSE(MyUtils::LoadTexture("pictures/none.png"));
  EXPECT_THAT(Logged("log"), Contains("File does not exist pictures/none.png"));
  // The file exists but cannot be decoded, a different failure from the missing file above; both
  // must give an empty result.
  ASSERT_TRUE(files::Write("pictures/broken.png", "not a picture"));
  EXPECT_FALSE(MyUtils::LoadTexture("pictures/broken.png"));
  ASSERT_TRUE(files::Write("pictures/dot.png", Bitmap(2, 3, Rgba8{255, 255, 255, 255}).EncodePng()));
  const std::optional<Texture> dot = MyUtils::LoadTexture("pictures/dot.png");
  ASSERT_TRUE(dot);
  // The texture is named after the file, without folder or extension.
  EXPECT_EQ(dot->name(), "dot");
  EXPECT_EQ(dot->width(), 2);

  MyUtils::RateIos("12345");
  MyUtils::RateIos("1; rm");
  EXPECT_THAT(Logged("link"), Contains("itms-apps://app/id12345"));
  EXPECT_THAT(Logged("link"), testing::Not(Contains(HasSubstr("rm"))));
}

/// A bare bar with its cutter and a knife, with no game around them.
class SoapBarTest : public PlayTest {
 protected:
  // Clear of the bar, which reaches from -1 to 1 in height, so a knife that was never placed or
  // was sent back is easily told from one at a layer.
  static constexpr Vec3 kKnifeRest{0, 9, 5};

  // The slices are strips, layers and cells along a strip: 4, 2, 3 gives two layers of 4 * 3 = 12
  // cells. The cutter returned belongs to the scene just opened, so a second call leaves the
  // earlier reference unusable.
  Cutter& OpenBar(int x, int y, int z) {
    Open("Bar", [x, y, z](Scene& scene) {
      scene.Add("Knife").At(kKnifeRest).With<KnifeControl>();
      Node& soap = scene.Add("Holder").Add("Soap");
      soap.With<MeshRenderer>(mesh::RoundedBox({4, 2, 3}, 0.1f), kit::Plastic(kWhite));
      auto& cutter = soap.With<Cutter>();
      cutter.xSlices = x;
      cutter.ySlices = y;
      cutter.zSlices = z;
      cutter.toDestroyParent = scene.Add("Strips");
      cutter.finalPartsParent = scene.Add("Cells");
    });
    return *scene().FindFirst<Cutter>();
  }

  void WaitForLayer(const Cutter& cutter) {
    for (int frame = 0; frame < 60 && !cutter.canCut; ++frame) Step();
  }

  /// Takes cells off as the knife would, and lets the cutter look.
  void KnockOff(int count) {
    // Destroying at once makes the next cell the first child for the next turn. The step
    // afterwards lets the cutter notice how many are left.
    for (int i = 0; i < count; ++i) Find("Cells").child(0).DestroyNow();
    Step();
  }

  const KnifeControl& knife() { return *scene().FindFirst<KnifeControl>(); }
};

TEST_F(SoapBarTest, ALayerEndsWhenFewCellsAreLeftAndTheLastEndsTheBar) {
  const Cutter& cutter = OpenBar(4, 2, 3);
  WaitForLayer(cutter);
  ASSERT_TRUE(cutter.canCut);
  ASSERT_EQ(Find("Cells").childCount(), 12);
  for (Node& cell : Find("Cells").children()) {
    ASSERT_TRUE(cell.Get<Body3D>() && cell.Get<Body3D>()->kinematic && cell.Get<BoxCollider3D>());
  }
  // The top layer is the upper half: the knife goes a little below its middle.
  EXPECT_NEAR(knife().node().position().y, 0.25f, 0.02f);

  // Seven of twelve cells keep the layer in play; the next one taken leaves six, half of them, and
  // ends it.
  KnockOff(5);
  EXPECT_EQ(cutter.currentStage, 0) << "seven left";
  KnockOff(1);
  EXPECT_EQ(cutter.currentStage, 1);
  EXPECT_EQ(Find("Cells").childCount(), 0) << "the leftovers go at once";
  // The bar's lower half runs from -1 to 0, so its middle is -0.5. The target changes with the
  // layer, while the knife itself stays at 0.25 under the player's finger.
  EXPECT_NEAR(knife().targetY, -0.5f, 0.02f) << "the middle of the next layer";
  EXPECT_NEAR(knife().node().position().y, 0.25f, 0.02f) << "until the player lets go";

  WaitForLayer(cutter);
  ASSERT_EQ(Find("Cells").childCount(), 12);
  // The last layer has a much looser rule than the one above it: a single cell gone is enough.
  KnockOff(1);
  EXPECT_EQ(cutter.currentStage, 2) << "the bottom layer ends with eleven left";
  EXPECT_FALSE(knife().canCut);
  EXPECT_EQ(knife().node().position(), kKnifeRest);
}

TEST_F(SoapBarTest, OneLayerCutsNothingAndOneRowLeavesTheStripsAsCells) {
  const Cutter& whole = OpenBar(4, 1, 3);
  // Runs a fixed number of frames because canCut is expected to stay false, and there is nothing
  // to wait for.
  for (int frame = 0; frame < 30; ++frame) Step();
  EXPECT_FALSE(whole.canCut);
  EXPECT_EQ(Find("Strips").childCount() + Find("Cells").childCount(), 0);
  EXPECT_EQ(knife().node().position(), kKnifeRest) << "the knife never gets a height";

  const Cutter& rows = OpenBar(3, 2, 1);
  for (int frame = 0; frame < 30; ++frame) Step();
  // With one cell along the strip there is no second cut and the cell parent stays empty, which
  // counts as a finished layer. Both layers pass this way, and the stage ends at 2.
  EXPECT_EQ(rows.currentStage, 2) << "with no cells, each layer advances at once";
  ASSERT_EQ(Find("Strips").childCount(), 6) << "three strips a layer, kept by the advance";
  for (Node& strip : Find("Strips").children()) EXPECT_TRUE(strip.Get<Body3D>()->kinematic);
}

}  // namespace
}  // namespace kk::soap_cutting
