// The older screen of numbered games, its stop on the way back to the menu, and the scene of two activities.
#include <numeric>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/widgets.h"
#include "playtest/monkey.h"
#include "shell/behaviours/relays.h"
#include "shell/catalogue.h"
#include "shell/older/older_screens.h"
#include "shell/older_exits.h"
#include "shell/scene_names.h"
#include "shell/shell_test.h"

namespace kk::shell {
namespace {

using testing::Contains;
using testing::ElementsAreArray;

/// The entries of the older screen's table whose game has not come to this app yet. Take a name off as its
/// toy lands: the screen then gives it a button.
const std::set<std::string_view> kStillWithoutAScene{
    // clang-format off
    "29 Phook",
    "30 Lotus",
    "GlimmetDemoScene",
    "SampleScene",
    "48 EGGScene",
    "Demo",
    "GlimmetDemoScene 1",
    // clang-format on
};

constexpr Seconds kButtonsAnswer = 1.3s;
/// The list sweeps from its end back to its start once, from 0.5 s to 2.5 s.
constexpr Seconds kSweepDone = 2.6s;

/// An older toy, whose Home button leads to the older screen.
void BuildOlderToy(Scene& scene) {
  const Frame frame = AddToyFrame(scene, {.title = "Older Toy"});
  auto& exits = scene.Add("Exits").With<SetofParticles>();
  kit::AddTextButton(frame.hud, "Older Home", "Older Home").OnClick(exits, &SetofParticles::Home);
}

class OlderScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    if (!scenes::Exists("01 Bubble Wrap") || !scenes::Exists("05 CleanWindows")) {
      GTEST_SKIP() << "this build leaves out the games that the older road opens";
    }
  }

  /// The menu's loading bar may show an interstitial on the way.
  void WaitForMenu() {
    WaitForScene(kMenuScene);
    ASSERT_TRUE(WaitUntil([] { return AdOnScreen() || !IsShowing("Loading"); }, 3.1s));
    if (AdOnScreen()) CloseAd(*this);
    ASSERT_TRUE(WaitUntil([] { return !IsShowing("Loading"); }, 3.1s));
  }

  /// From the menu to an older toy, and by its Home button to the older screen, with its buttons awake.
  void OpenOlderScreen() {
    Open("Older Toy", BuildOlderToy);
    Tap("Older Home");
    WaitForScene(kOlderMenuScene);
    Wait(kSweepDone);
  }

  /// From the menu's tile of the two-faced pop-it, whose Home button leads to the older screen.
  void OpenOlderScreenFromMenu() {
    ScrollTo("Pop It 3D");
    Tap("Pop It 3D");
    WaitForScene("Pop It 3D", 3.1s);
    ASSERT_TRUE(WaitUntil([] { return !IsShowing("Loading"); }, 3.1s));
    Tap("Home");
    WaitForScene(kOlderMenuScene);
  }

  void Pick(int level) {
    const std::string button = fmt::format("Pick {}", level);
    ScrollTo(button);
    Tap(button);
  }

  static int Picks() { return store::GetInt("Adds2"); }

  /// The toys of the surprise box that show now.
  static int ToysShowing() {
    int showing = 0;
    for (Node& toy : Find("Toys").children()) showing += toy.active();
    return showing;
  }
};

TEST_F(OlderScreenTest, TheOlderRoadOpensAGameThenGoesBackByTheLoadingSceneAndTakesASuggestion) {
  if (!scenes::Exists("Pop It 3D")) GTEST_SKIP() << "this build leaves out the toy that leads there";
  Boot();
  WaitForMenu();
  OpenOlderScreenFromMenu();
  EXPECT_EQ(store::GetInt("GDPR"), 1);
  Tap("Pick 0");
  Step();
  EXPECT_EQ(SceneName(), kOlderMenuScene) << "the buttons wait a moment before they answer";
  EXPECT_EQ(Picks(), 0);
  Wait(kSweepDone);

  Pick(0);
  WaitForScene("01 Bubble Wrap");
  EXPECT_EQ(Picks(), 1);
  Tap("Home");
  WaitForMenu();

  OpenOlderScreenFromMenu();
  Wait(kSweepDone);
  Pick(3);
  WaitForScene(kLoadingScene);
  EXPECT_EQ(Picks(), 2);
  EXPECT_TRUE(IsShowing("Spinner"));
  Wait(1.8s);
  EXPECT_EQ(SceneName(), kLoadingScene);
  EXPECT_GT(Find("Bar").Get<ui::Slider>()->fill().fillAmount(), 0.8f);
  WaitForScene(kMenuScene, 0.25s);
  WaitForMenu();

  OpenOlderScreenFromMenu();
  Wait(kSweepDone);
  Tap("Ideas");
  ASSERT_TRUE(IsShowing("Suggestion Box"));
  Tap("Suggestion Box Field");
  Type("A kite that flies itself");
  Tap("Send");
  EXPECT_TRUE(IsShowing("Suggestion Box Field/Sent"));
  EXPECT_EQ(TextOf("Suggestion Box Field/Text"), "A kite that flies itself");
  EXPECT_EQ(Find("Suggestion Box Field/Text").Get<ui::Text>()->color().a, 0) << "the sent text makes way";
  Tap("Suggestion Box Field");
  Type("!");
  EXPECT_EQ(Find("Suggestion Box Field/Text").Get<ui::Text>()->color().a, 0) << "and stays out of the thanks";
  EXPECT_EQ(TextOf("Suggestion Box Field/Text"), "A kite that flies itself");
  Wait(1.6s);
  EXPECT_FALSE(IsShowing("Suggestion Box"));
  Wait(0.2s);

  Tap("Ideas");
  EXPECT_EQ(TextOf("Suggestion Box Field/Text"), "Your idea") << "a box opens empty";
  EXPECT_FALSE(IsShowing("Suggestion Box Field/Sent"));
  Tap("Close");
  Wait(0.3s);
  EXPECT_FALSE(IsShowing("Suggestion Box"));

  Press(Key::Back);
  WaitForMenu();
  EXPECT_EQ(Picks(), 2) << "nothing but a pick counts";
}

TEST_F(OlderScreenTest, ABoxOpenedJustAfterASendStaysOpen) {
  Open(kOlderMenuScene);
  Wait(kSweepDone);
  Tap("Ideas");
  Tap("Suggestion Box Field");
  Type("More bubbles");
  Tap("Suggestion Box/Card/Send");
  Wait(0.3s);
  Tap("Suggestion Box/Card/Close");
  Wait(0.4s);
  Tap("Problem");
  Wait(0.5s);
  Tap("Complaint Box Field");
  Type("It shut");
  Wait(1.5s);
  EXPECT_TRUE(IsShowing("Complaint Box")) << "the thanks for the suggestion does not close the next box";
  EXPECT_EQ(TextOf("Complaint Box Field/Text"), "It shut");
}

TEST_F(OlderScreenTest, BothActivitiesOfTheSharedSceneOpenFromTheOlderScreen) {
  Boot();
  WaitForMenu();
  WaitForAds(*this);
  OpenOlderScreen();
  Pick(kFirstActivity);
  WaitForScene(kMultiActivityScene);
  EXPECT_TRUE(IsShowing("Surprise Box"));
  EXPECT_FALSE(IsShowing("Star Sparks"));
  EXPECT_EQ(TextOf("Top Bar/Title"), "Surprise Box");
  EXPECT_EQ(ToysShowing(), 1);
  Wait(1.2s);
  EXPECT_EQ(Count("sound", "shell/surprise_hop"), 1) << "the first toy hops out of the box";
  EXPECT_EQ(Count("sound", "shell/surprise_land"), 1);

  for (int click = 1; click <= 4; ++click) {
    Tap("Button");
    Wait(0.8s);
    EXPECT_EQ(ToysShowing(), 1);
  }
  EXPECT_EQ(Count("sound", "shell/surprise_open"), 4);
  EXPECT_FALSE(AdOnScreen());
  WaitForAds(*this);
  Tap("Button");
  EXPECT_TRUE(IsShowing("Ad Overlay")) << "every fifth toy asks for an ad";
  CloseAd(*this);
  EXPECT_EQ(ToysShowing(), 1);

  Tap("Home");
  WaitForMenu();
  OpenOlderScreen();
  Pick(kSecondActivity);
  WaitForScene(kLoadingScene);
  WaitForMenu();
  OpenOlderScreen();
  Pick(kSecondActivity);
  WaitForScene(kMultiActivityScene);
  EXPECT_TRUE(IsShowing("Star Sparks"));
  EXPECT_FALSE(IsShowing("Surprise Box"));
  EXPECT_EQ(TextOf("Top Bar/Title"), "Star Sparks");
  EXPECT_TRUE(Find("Play").Get<AudioSource>()->playing()) << "the quiet night, until the first tap";

  ClearLog();
  Tap(WorldPoint(-2, 2));
  Wait(0.2s);
  Tap(WorldPoint(2, -1));
  EXPECT_FALSE(Find("Play").Get<AudioSource>()->playing());
  EXPECT_EQ(Count("sound", "shell/sparks_bloom"), 2);
  EXPECT_EQ(Count("sound", "shell/sparks_chime"), 2);
  EXPECT_EQ(FindAll("Burst(Clone)").size(), 2);
  EXPECT_LT(glm::distance(Vec2(Find("Click_Particale").position()), Vec2(2, -1)), 0.05f)
      << "the glint goes where the finger touched";
  Wait(2.2s);
  EXPECT_TRUE(FindAll("Flash").empty()) << "each burst's flash goes after 2 s";
  Wait(1s);
  EXPECT_TRUE(FindAll("Burst(Clone)").empty()) << "and the burst after 3 s";

  Tap("Home");
  WaitForMenu();
  OpenOlderScreen();
  Tap("Home");
  WaitForMenu();
  EXPECT_THAT(Logged("analytics"), Contains("FullScreenScrollSnap_Home_Clicked"));
}

TEST_F(OlderScreenTest, EveryEntryWithASceneHasAButtonAndTheRestAreListed) {
  if (!scenes::Exists("Bubble Sheets")) GTEST_SKIP() << "this build leaves games out";
  Open(kOlderMenuScene);
  std::set<std::string_view> without;
  std::vector<int> numbers;
  for (int level = 0; level < std::ssize(kLevelScenes); ++level) {
    const std::string_view scene = kLevelScenes[static_cast<std::size_t>(level)];
    const bool has = level == kFirstActivity || level == kSecondActivity || scenes::Exists(scene);
    if (!has) without.insert(scene);
    const Ref<Node> button = scenes::Active().Find(fmt::format("Pick {}", level));
    EXPECT_EQ(static_cast<bool>(button), has) << level << " " << scene;
    if (button) numbers.push_back(std::stoi(button->Find("Number/Value")->Get<ui::Text>()->text()));
  }
  EXPECT_THAT(without, ElementsAreArray(kStillWithoutAScene));
  std::vector<int> inOrder(numbers.size());
  std::iota(inOrder.begin(), inOrder.end(), 1);
  EXPECT_EQ(numbers, inOrder) << "the buttons are numbered in the table's order";
}

/// A screen of the older kind with buttons for numbers that it has no button for, and one that picks by name.
void BuildPicks(Scene& scene) {
  const Frame frame = AddToyFrame(scene, {.title = "Picks"});
  auto& screen = scene.Add("Screen").With<Selection_Screen>();
  auto& column = ui::AddColumn(frame.hud, "Buttons", 20);
  for (const int level : {9, 21, kFirstActivity, kSecondActivity, 87, -1}) {
    kit::AddTextButton(column, fmt::format("Level {}", level), std::to_string(level))
        .OnClick(screen, [&screen, level] { screen.SelectLevel(level); });
  }
  kit::AddTextButton(column, "By Name", "By name").OnClick(screen, [&screen] {
    screen.SelectLevel1("19 Ballon");
  });
}

void BuildToy(Scene& scene) { AddToyFrame(scene); }

using PicksTest = ShellTest;

TEST_F(PicksTest, EverySecondPickGoesToTheLoadingSceneAndAnyPickCounts) {
  struct Case {
    int picksBefore;
    const char* button;
    std::string_view opens;
    int picksAfter;
  };
  const Case kCases[] = {
      {0, "Level 21", "19 Ballon", 1},    // The repeated entries open the scenes of their first places.
      {1, "Level 9", kLoadingScene, 2},   // Instead of the game.
      {2, "Level 9", "19 Ballon", 1},     // And round again.
      {6, "Level 9", "19 Ballon", 1},     // A count above 2 starts again too.
      {0, "Level 87", "Picks", 1},        // Past the table: counted, and nothing opens.
      {1, "Level -1", kLoadingScene, 2},  // Counted, so it may still go by the loading scene.
      {2, "Level -1", "Picks", 1},
      {0, "By Name", kLoadingScene, 1},  // Picking by name always ends there.
  };
  for (const Case& pick : kCases) {
    SCOPED_TRACE(fmt::format("{} after {} picks", pick.button, pick.picksBefore));
    scenes::Register("19 Ballon", BuildToy);
    store::SetInt("Adds2", pick.picksBefore);
    Open("Picks", BuildPicks);
    Tap(pick.button);
    Step(2);
    EXPECT_EQ(SceneName(), pick.opens);
    EXPECT_EQ(store::GetInt("Adds2"), pick.picksAfter);
  }
}

TEST_F(PicksTest, TheCountGoesOnAcrossRestartsAndTheSharedSceneShowsTheChosenActivity) {
  Open(kMultiActivityScene);
  EXPECT_FALSE(IsShowing("Surprise Box"));
  EXPECT_FALSE(IsShowing("Star Sparks")) << "opened by itself, it shows neither";

  Open("Picks", BuildPicks);
  Tap(fmt::format("Level {}", kSecondActivity));
  WaitForScene(kMultiActivityScene);
  EXPECT_TRUE(IsShowing("Star Sparks"));
  EXPECT_FALSE(IsShowing("Surprise Box"));

  Restart();
  Open("Picks", BuildPicks);
  Tap("Level 87");
  WaitForScene(kLoadingScene);
  WaitForScene(kMenuScene, 2.1s);
}

TEST_F(PicksTest, EachActivitySurvivesTheMonkey) {
  for (const auto& [level, activity] :
       {std::pair(kFirstActivity, "Surprise Box"), std::pair(kSecondActivity, "Star Sparks")}) {
    SCOPED_TRACE(activity);
    store::SetInt("Adds2", 0);
    Open("Picks", BuildPicks);
    Tap(fmt::format("Level {}", level));
    WaitForScene(kMultiActivityScene);
    playtest::Monkey(*this, 7).Play(20s);
    EXPECT_TRUE(IsShowing(activity)) << "a reload keeps the chosen activity";
  }
}

}  // namespace
}  // namespace kk::shell
