/*
 * Plays the menu as a user would, on a catalogue that MenuTest::Launch puts in place before it
 * boots the app and waits for the loading bar to go. The tests tap, hold, drag and press Back,
 * then check what is shown, the current scene, the logs and stored keys such as "FavItem" and
 * "RecentItem". Stored values outlive Restart(), which is how the tests see what the next run
 * remembers, but the catalogue has to be set up again by another Launch().
 */
#include "engine/device/device.h"
#include "engine/input/feed.h"
#include "engine/input/input.h"
#include "shell/catalogue.h"
#include "shell/menu/menu_scene.h"
#include "shell/scene_names.h"
#include "shell/sound/music.h"
#include "shell/toy_frame.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// The order matters: stored indices count these tiles from 0, so "B" is 1, "F" is 5 and "M" is 12.
// The Inner entry that Launch puts before them is not counted.
constexpr const char* kToys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"};

void BuildToy(Scene& scene) { AddToyFrame(scene); }

void BuildGuest(Scene& scene) {
  // The scene passed in is the menu's own. Nothing is built in it: the guest only listens for the
  // tap and hides the menu's canvas, so a test can tell from the absence of any text that it was
  // called.
  SelectionScenesController& menu = MenuOf(scene);
  menu.embeddedGameTapped.Add(menu, [&menu] { menu.mainCanvas->SetActive(false); });
}

/// A menu of its own, whatever the app ships: fifteen empty toys, a game inside the menu, and the bubble
/// wrap.
class MenuTest : public PlayTest {
 protected:
  // The menu's road ends in the bubble wrap, which a build of other games alone leaves out.
  void SetUp() override {
    if (std::ranges::find(Catalogue(), "Bubble Sheets", &CatalogueEntry::name) == Catalogue().end()) {
      GTEST_SKIP() << "this build has no bubble wrap";
    }
  }

  void Launch() {
    // Copied by value, because the next statement replaces the catalogue that the iterator points
    // into.
    const CatalogueEntry wrap = *std::ranges::find(Catalogue(), "Bubble Sheets", &CatalogueEntry::name);
    Catalogue() = {{Listing::Inner, "Inner", "Inner", wrap.icon, BuildToy}};
    for (const char* toy : kToys) {
      Catalogue().push_back({Listing::Tile, toy, toy, wrap.icon, BuildToy});
      scenes::Register(toy, BuildToy);
    }
    Catalogue().push_back({Listing::Embedded, "Guest", "Guest", wrap.icon, BuildGuest});
    Catalogue().push_back(wrap);
    Boot();
    WaitForMenu();
  }

  void WaitForMenu() {
    WaitForScene(kMenuScene);
    // The menu scene is already current while its loading bar still covers it, so reaching the
    // scene is not enough.
    ASSERT_TRUE(WaitUntil([] { return !IsShowing("Loading"); }, 3.1s));
  }

  void PlayAndReturn(const char* toy) {
    Tap(toy);
    WaitForScene(toy);
    Tap("Home");
    WaitForMenu();
  }

  void LongPress(const char* tile) { Hold(tile, 1.1s); }

  /// The names of the tiles that a panel shows, in order.
  static std::vector<std::string> Tiles(const std::string& panel) {
    std::vector<std::string> names;
    for (Node& tile : Find(panel + "/Content").children()) {
      if (tile.active()) names.push_back(tile.name());
    }
    return names;
  }
};

TEST_F(MenuTest, TheWholeRoadFromBootToBubbleWrapAndBack) {
  Launch();
  EXPECT_THAT(Logged("ad"), IsEmpty());
  LongPress("B");
  ScrollTo("Bubble Sheets");
  Wait(2s);
  // Noted before leaving, to show later that the return finds the list scrolled to the same place.
  const Vec2 tilePlace = ScreenRectOf(Find("Bubble Sheets")).center();

  Tap("Bubble Sheets");
  EXPECT_TRUE(IsShowing("Loading"));
  WaitForScene("Bubble Sheets", 3.1s);
  for (int sheet = 1; sheet <= 3; ++sheet) {
    Wait(sheet == 1 ? 0.6s : 3.2s);
    // The countdown may not show before a sheet is popped; it is due only once the third is done.
    EXPECT_FALSE(IsShowing("Ad Countdown"));
    for (const Ref<Node>& bubble : FindAll("Bubble")) Tap(bubble);
  }
  EXPECT_EQ(TextOf("Ad Countdown/Card/Disc"), "3");
  CloseAd(*this);

  Tap("Home");
  CloseAd(*this);
  WaitForMenu();
  EXPECT_EQ(ScreenRectOf(Find("Bubble Sheets")).center(), tilePlace);
  EXPECT_THAT(Logged("analytics"),
              IsSupersetOf({"login", "Click_Bubble_Sheets", "Bubble_LC_3", "Interstitial_Ad_Load_1",
                            "InterstitialAd_Shown", "Bubble_Sheets_Home_Clicked", "Interstitial_Ad_Load_2"}));

  // After this the favourite and the recent game can only come from the store.
  Restart();
  Launch();
  Tap("Favourites");
  EXPECT_THAT(Tiles("Favourites Panel"), ElementsAre("B"));
  EXPECT_FALSE(IsShowing("No Favourites"));
  Tap("Recent");
  EXPECT_THAT(Tiles("Recent Panel"), ElementsAre("Bubble Sheets"));
}

TEST_F(MenuTest, ALongPressTogglesAFavouriteAndLaunchesNothing) {
  // 12 is "M", a favourite from the start, so adding and removing "B" must leave its neighbour
  // alone.
  store::SetString("FavItem", "12,");
  Launch();
  LongPress("B");
  EXPECT_EQ(store::GetString("FavItem"), "12,1,");
  EXPECT_TRUE(IsShowing("B/Heart"));
  EXPECT_FALSE(IsShowing("Loading"));
  EXPECT_EQ(Count("sound", "kit/click"), 0) << "the release that ends a long press is no tap";
  EXPECT_THAT(Logged("analytics"), testing::Contains("Added_to_Favourite__B"));

  LongPress("B");
  EXPECT_EQ(store::GetString("FavItem"), "12,");

  Tap("Favourites");
  LongPress("M");
  EXPECT_EQ(store::GetString("FavItem"), "");
  EXPECT_TRUE(IsShowing("No Favourites"));
}

TEST_F(MenuTest, ASlowScrollIsNeitherATapNorALongPress) {
  Launch();
  // The finger stays down for 1.5 s, longer than the 1.1 s that LongPress holds, so it has to be
  // the movement that rules out a favourite.
  Drag("H", "B", 1.5s);
  EXPECT_FALSE(store::Has("FavItem"));
  EXPECT_FALSE(IsShowing("Loading"));
}

TEST_F(MenuTest, ARecentTileStandsForItsOwnGameWhereverItHasMoved) {
  SetAdsAvailable(false);
  Launch();
  for (const char* toy : {"F", "C", "F"}) PlayAndReturn(toy);
  // The latest game comes last in the store but first in the panel. Playing "F" (5) again moves it
  // to the end instead of listing it twice.
  EXPECT_EQ(store::GetString("RecentItem"), "2,5");

  Tap("Recent");
  EXPECT_THAT(Tiles("Recent Panel"), ElementsAre("F", "C"));
  LongPress("F");
  // "F" is the first tile in this panel, yet 5 is stored: a tile keeps its index in the catalogue,
  // not its position on screen.
  EXPECT_EQ(store::GetString("FavItem"), "5,");
  PlayAndReturn("C");
  EXPECT_THAT(Tiles("Recent Panel"), ElementsAre("C", "F"));
}

TEST_F(MenuTest, GarbageInTheStoreGivesWarningsAndAWorkingMenu) {
  // One index too high, one negative, and one value of the wrong type.
  const auto spoilPanel = std::to_array<std::function<void()>>({
      [] { store::SetInt("Panel", 9); },
      [] { store::SetInt("Panel", -2); },
      [] { store::SetString("Panel", "Favourites"); },
  });
  for (const auto& spoil : spoilPanel) {
    spoil();
    store::SetString("FavItem", "x,-1,3,999,");
    store::SetString("RecentItem", "\xff,2.5");
    store::SetString("favobjcount", "many");
    store::SetFloat("recentObjCount", 2.5f);
    Launch();

    // The four are "x", "-1", "999" and the empty entry after the last comma. The 3 is valid and
    // gives "D" its heart.
    EXPECT_EQ(Count("warning", "Invalid index for favorite item. Skipping."), 4);
    EXPECT_EQ(Count("warning", "Invalid index for recent item. Skipping."), 2);
    EXPECT_EQ(Count("warning", "The stored panel index is invalid. Using 0."), 1);
    EXPECT_TRUE(IsShowing("Main Panel"));
    EXPECT_TRUE(IsShowing("D/Heart"));
    Tap("A");
    WaitForScene("A");
    Restart();
    // The warnings are counted afresh in each round.
    ClearLog();
  }
}

TEST_F(MenuTest, TheLastRunsPanelIsShownOnce) {
  Launch();
  Tap("Our picks");
  Restart();
  SetAdsAvailable(false);
  Launch();

  Tap("Editor Panel/Content/Bubble Sheets");
  WaitForScene("Bubble Sheets");
  // A launch from the editor panel does not count as a recent game.
  EXPECT_FALSE(store::Has("RecentItem"));
  Tap("Home");
  WaitForMenu();
  EXPECT_TRUE(IsShowing("Main Panel"));

  // Later visits in the run show what a panel button stored, and check it again.
  const auto visit = [this] {
    Tap("Editor Panel/Content/Bubble Sheets");
    WaitForScene("Bubble Sheets");
    Tap("Home");
    WaitForMenu();
  };
  Tap("Our picks");
  visit();
  EXPECT_TRUE(IsShowing("Editor Panel"));
  // Spoiled in mid-run, the index is caught on the next return to the menu, with a different
  // warning from the one given at launch.
  store::SetInt("Panel", 9);
  visit();
  EXPECT_TRUE(IsShowing("Main Panel"));
  EXPECT_EQ(Count("warning", "The stored panel index is out of bounds. Showing the first panel."), 1);
}

TEST_F(MenuTest, TheRemoteStateDecidesWhetherALaunchShowsAnAd) {
  SetRemoteConfig(R"({"Selectionscenead": 4294967298})");  // Only the low 32 bits count: TwoTap.
  SetAdsAvailable(false);
  Launch();
  // With no ad available, an attempt shows up only as a failure event. TwoTap spares the first two
  // launches, and the third one tries.
  for (const int attempts : {0, 0, 1}) {
    ClearLog();
    Tap("A");
    WaitForScene("A");
    EXPECT_EQ(Count("analytics", "Interstitial_Ad_Fail_"), attempts);
    Tap("Home");
    WaitForMenu();
  }
}

TEST_F(MenuTest, AGameInsideTheMenuIsCalledInsteadOfLaunched) {
  Launch();
  ScrollTo("Guest");
  Tap("Guest");
  EXPECT_THAT(ShownTexts(), IsEmpty());
  EXPECT_EQ(Count("analytics", "Click_Guest"), 1);
  EXPECT_FALSE(store::Has("RecentItem"));
}

TEST_F(MenuTest, AHeldBackKeyTakesOneStepAndUndoesWhatTheGameLeft) {
  SetAdsAvailable(false);
  Launch();
  Open("A");
  timing::SetScale(0);
  input::SetMultiTouch(false);

  // Only the press is fed, never a release, so the key is still down when the menu arrives. A Back
  // press there would lead on to the boot scene, and the held key must not count as one.
  input::feed::KeyDown(Key::Back);
  WaitForMenu();
  EXPECT_EQ(SceneName(), kMenuScene);
  EXPECT_TRUE(input::MultiTouch());
}

TEST_F(MenuTest, ARevisitedBootSceneGoesOnWithoutDoublingItsServices) {
  SetAdsAvailable(false);
  Launch();
  Press(Key::Back);
  EXPECT_EQ(SceneName(), kBootScene);
  WaitForMenu();
  // The boot scene has run twice by now, yet only one BGDont is left.
  EXPECT_EQ(scene().FindAll<BGDont>().size(), 1u);

  // From the menu the first press only goes back to the boot scene; it is the second, made there,
  // that asks to quit.
  Press(Key::Back);
  EXPECT_FALSE(device::QuitRequested());
  Press(Key::Back);
  EXPECT_TRUE(device::QuitRequested());
}

TEST_F(MenuTest, OnlyAGoodRatingRetiresTheRatingPrompt) {
  Launch();
  const auto rate = [this](const char* star) {
    Tap("Settings");
    Wait(1s);
    Tap("Rate us");
    Wait(0.4s);
    // All five stars are filled first, so that the lower choice has something to undo.
    Tap("Star 5");
    Tap(star);
    EXPECT_FALSE(IsShowing("Star 5/Filled"));
    Tap("Submit");
    Wait(1s);
  };
  rate("Star 3");
  EXPECT_FALSE(store::Has("ReviewDisplayed"));
  rate("Star 4");
  // The line runs between three stars and four: only the second rating is stored. The counts below
  // are totals for both ratings, as the log is not cleared in between.
  EXPECT_EQ(store::GetInt("ReviewDisplayed"), 1);
  EXPECT_EQ(Count("review", "launched"), 1);
  EXPECT_EQ(Logged("link").size(), 2u);
}

TEST_F(MenuTest, ALowerStarEmptiesTheStarsAboveIt) {
  Launch();
  Tap("Settings");
  Wait(1s);
  Tap("Rate us");
  Wait(0.4s);
  Tap("Star 5");
  Tap("Star 3");
  for (int star = 1; star <= 5; ++star) {
    EXPECT_EQ(IsShowing(fmt::format("Star {}/Filled", star)), star <= 3) << "star " << star;
  }
}

TEST_F(MenuTest, TheBackKeyClosesTheRatingPromptAndStaysInTheMenu) {
  Launch();
  Tap("Settings");
  Wait(1s);
  Tap("Rate us");
  Wait(0.4s);
  ASSERT_TRUE(IsShowing("Rating Prompt"));
  Press(Key::Back);
  Wait(1s);
  EXPECT_FALSE(IsShowing("Rating Prompt"));
  EXPECT_EQ(SceneName(), kMenuScene);
  // With the prompt gone, the same key leaves the menu again, so the prompt used up just one
  // press.
  Press(Key::Back);
  EXPECT_EQ(SceneName(), kBootScene);
}

}  // namespace
}  // namespace kk::shell
