/*
 * Tests what surrounds the hexagon board: rating window, shared picture, tip timer, bars, themes,
 * settings, link buttons and the root's timers. Most tests store a player record first, because
 * without one the scene opens in the tutorial, then open the scene, wait until the board is ready
 * and act through taps. Results are read from the screen, from the store and from the log of
 * sounds, links and shares. Since the log keeps growing, a test clears it just before the action
 * whose entries it counts.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/calendar.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "puzzles/hex_link/base_panel.h"
#include "puzzles/hex_link/fixture.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/panels.h"
#include "puzzles/hex_link/utils.h"
#include "shell/links.h"
#include "support/contrast.h"

namespace kk::hex_link {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Rect RectOf(std::string_view name) { return ScreenRectOf(Find(name)); }

// Binary mode keeps the picture's bytes as they are. A file that cannot be opened gives an empty
// string, which then shows up as a picture that does not decode.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class HexExtrasTest : public HexLinkTest {
 protected:
  using HexLinkTest::HexLinkTest;

  // Goes from a running game through the pause panel to the menu. The last wait lets the menu
  // finish moving in, so that the next tap meets a button at rest.
  void ToMenu() {
    WaitReady();
    Tap("Pause");
    WaitFor("To Menu");
    Tap("To Menu");
    WaitFor("Rate");
    Wait(0.5s);
  }

  // The bars hug the board on every screen, with the theme and the gift beside the tips.
  void ExpectBarsAroundTheBoard() {
    StoreRecord(Played());
    Open(kScene);
    WaitReady();
    const Rect board = RectOf("Game/Board");
    // Screen y grows upwards: the top bar's lower edge meets the board's upper edge, and the
    // bottom bar's upper edge meets the board's lower one, within 2 units.
    EXPECT_NEAR(RectOf("Game/Top Bar").min.y, board.max.y, 2);
    EXPECT_NEAR(RectOf("Game/Bottom Bar").max.y, board.min.y, 2);
    const float tips = RectOf("Game/Bottom Bar").center().y;
    for (const char* name : {"Theme", "Gift"}) {
      const Rect button = RectOf(name);
      // The theme and gift buttons sit 20 units below the middle of the bottom bar.
      EXPECT_NEAR(button.center().y, tips - 20, 2) << name;
      for (const char* tip : {"Light", "Undo"}) {
        const Rect other = RectOf(tip);
        // Two buttons are apart when one ends to the left of where the other begins; checking x is
        // enough because they share the same bar.
        EXPECT_TRUE(button.max.x < other.min.x || button.min.x > other.max.x) << name << " covers " << tip;
      }
    }
  }
};

struct TallHexExtrasTest : HexExtrasTest {
  TallHexExtrasTest() : HexExtrasTest({.size = {540, 1200}}) {}
};

// Tells a lit star by its sprite, so it counts what the player sees and not what the store holds.
int StarsLit() {
  int lit = 0;
  for (int i = 1; i <= 5; ++i)
    if (Find(fmt::format("Star {}", i)).Get<ui::Image>()->sprite() == Sprite("kit/star_full")) ++lit;
  return lit;
}

TEST_F(HexExtrasTest, TheRatingWindowKeepsTheStarsAndOpensTheStoreForFive) {
  struct Case {
    int star;
    bool opensStore;
  };
  for (const Case rating : {Case{3, false}, Case{5, true}}) {
    // A rating that was kept locks the window, so the second case needs the first one's value
    // gone.
    store::Delete("rated");
    StoreRecord(Played());
    Open(kScene);
    ToMenu();
    Tap("Rate");
    WaitFor("Later");
    Wait(0.5s);  // The stars pop in.
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_FALSE(IsShowing("Rate Popup/Card/Thank you!")) << Tree();
    ClearLog();
    Tap(fmt::format("Star {}", rating.star));
    // The stored value counts from zero: the third star is kept as 2 and the fifth as 4.
    EXPECT_EQ(store::GetInt("rated"), rating.star - 1);
    EXPECT_EQ(StarsLit(), rating.star);
    EXPECT_FALSE(IsShowing("Later"));
    EXPECT_THAT(ShownTexts(), Contains("Thank you!"));
    if (rating.opensStore) {
      EXPECT_THAT(Logged("link"), ElementsAre(shell::links::StorePage()));
    } else {
      EXPECT_THAT(Logged("link"), IsEmpty());
    }
    // The two waits enclose the closing time: at 0.9 s the window must still be up, at 1.9 s it
    // must be gone.
    Wait(0.9s);
    EXPECT_TRUE(IsShowing("Rate Popup"));
    Wait(1s);
    EXPECT_FALSE(IsShowing("Rate Popup")) << "the window goes a second after the rating";

    // Opened again, it shows what was given and takes no second rating.
    Tap("Rate");
    WaitFor("Rate Popup");
    Wait(0.5s);
    EXPECT_EQ(StarsLit(), rating.star);
    EXPECT_FALSE(IsShowing("Later"));
    ClearLog();
    // A tap that still counted would store 0 here, so an unchanged value shows that the stars are
    // locked.
    Tap("Star 1");
    EXPECT_EQ(store::GetInt("rated"), rating.star - 1);
    EXPECT_THAT(Logged("link"), IsEmpty());
  }
}

TEST_F(HexExtrasTest, TheResultSharesThePictureOfTheFinishedBoard) {
  const std::filesystem::path picture = DataFolder() / "CacheData" / "share.png";
  std::filesystem::create_directories(picture.parent_path());
  // The text put in place of the picture cannot be decoded as an image, so a successful decode
  // below proves that the game wrote the file anew.
  utils::SaveTxt(picture, "an old picture");
  GameUser record = Played(DeadBoard());
  // A board without moves ends at once, and with this flag off the result comes without a revive
  // offer, which is why no offer is declined here.
  record.isNewGame = false;
  StoreRecord(record);
  Open(kScene);
  WaitFor("Play Again", 5s);
  // The ad lies over the first result and has to go before the buttons below can be tapped.
  CloseAd(*this);
  Wait(1.5s);
  const auto shot = Bitmap::Decode(ReadBytes(picture));
  ASSERT_TRUE(shot) << "the old file is replaced by the finished board";
  EXPECT_EQ(shot->width(), 1080);

  ClearLog();
  Tap("Share");
  EXPECT_THAT(Logged("share"), ElementsAre(HasSubstr("share.png")));
  EXPECT_THAT(Logged("sound"), Contains("hex_link/music/camera"));
  Tap("More Games");
  EXPECT_THAT(Logged("link"), ElementsAre(shell::links::kMoreGames));
}

TEST_F(HexExtrasTest, ATipTimerCountsDownOverTheTipsAndThenTheGlowComesBack) {
  GameUser record = Played();
  // The record keeps the moment when the wait ends. 125 s ahead reads as 02:05, and the later
  // values allowed below make room for the time the scene takes to start.
  record.lastTipTimeCount = utils::CurrentSeconds() + 125;
  StoreRecord(record);
  Open(kScene);
  WaitReady();
  EXPECT_THAT(TextOf("Tip Timer"), testing::AnyOf("02:05", "02:04", "02:03"));
  EXPECT_FALSE(IsShowing("Tip Glow"));
  // 125 less 65 leaves 60 s, less the starting time, hence 00:59 or a little under.
  Wait(65s);
  EXPECT_THAT(TextOf("Tip Timer"), testing::AnyOf("00:59", "00:58", "00:57"));
  // By now 127 s have passed, more than the 125 that were set, so the timer text must be empty.
  Wait(62s);
  EXPECT_EQ(TextOf("Tip Timer"), "");
  EXPECT_TRUE(IsShowing("Tip Glow"));
  EXPECT_FALSE(IsShowing("Tip Call")) << "the call after a long wait needs a video ready, and none is";
}

TEST_F(HexExtrasTest, TheBarsHugTheBoard) { ExpectBarsAroundTheBoard(); }
TEST_F(TallHexExtrasTest, TheBarsHugTheBoardOnATallScreen) { ExpectBarsAroundTheBoard(); }

TEST_F(HexExtrasTest, AStartedTimerHoldsTheBoardsTouchesAfterFortyFiveSeconds) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  auto& root = *HexaPuzzleUIManager::selfInstance;
  EXPECT_FALSE(UIManager::selfInstance) << "the second root is never the scene's";
  // The timer is started by hand, and the checks at 44 s and 45.5 s enclose the moment when it
  // sets onClick.
  root.Start(&RootTimers::StartTimer);
  Wait(44s);
  EXPECT_FALSE(root.onClick);
  Wait(1.5s);
  EXPECT_TRUE(root.onClick);
  // The chain must be one that would score on a free board, or an unchanged score would prove
  // nothing.
  const auto pair = BestPair();
  ASSERT_TRUE(pair);
  const std::int64_t score = StoredScore();
  Link(*pair);
  Wait(1s);
  EXPECT_EQ(StoredScore(), score) << "a held board takes no chain";
}

TEST_F(HexExtrasTest, TheSharedRandomNumbersAreReseededEveryFiveSeconds) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  auto& root = *HexaPuzzleUIManager::selfInstance;
  // An idle board draws nothing, so a copy of the stream runs alongside it until the reseed.
  ASSERT_TRUE(WaitUntil([&] { return root.resetRandomTim > 4.8f; }, 6s));
  // This is a copy, so drawing from it leaves the shared stream where it is.
  Rng alongside = rng::Shared();
  // Both sides draw from temporary copies. Neither stream moves on, and they stay in step until
  // the reseed.
  EXPECT_EQ(Rng(alongside).Next(), Rng(rng::Shared()).Next());
  // The counter was above 4.8, so a value below 1 means that it has wrapped and the reseed has
  // taken place.
  ASSERT_TRUE(WaitUntil([&] { return root.resetRandomTim < 1; }, 1s));
  EXPECT_NE(alongside.Next(), rng::Shared().Next()) << "a fresh seed";

  // A seed of its own gives the stream of that seed.
  RootTimers::UpdateRandomState(42);
  Rng seeded(42);
  // Both draw the first number after seed 42 over the same range, so they agree only if the shared
  // stream was really restarted from that seed.
  EXPECT_EQ(rng::Range(0, 1'000'000), seeded.Range(0, 1'000'000));
}

TEST_F(HexExtrasTest, AGreyedButtonIgnoresTaps) {
  StoreRecord(Played());
  // With two in stock a tap that gets through shows as 1, and the same button can be tried again
  // once it is enabled.
  store::SetInt("LightTip", 2);
  Open(kScene);
  WaitReady();
  Node& light = Find("Light");
  // Despite its name the call does not hide the button: it turns the icon half grey and makes it
  // deaf to taps.
  RootTimers::ButtonVisible(light, false);
  EXPECT_EQ(Find("Light/Icon").Get<ui::Image>()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  Tap("Light");
  EXPECT_EQ(store::GetInt("LightTip"), 2);
  RootTimers::ButtonVisible(light, true);
  Tap("Light");
  EXPECT_EQ(store::GetInt("LightTip"), 1);
}

TEST_F(HexExtrasTest, EachThemeDressesTheGameTheMenuAndTheSettings) {
  struct Theme {
    std::string_view name;
    /// The ends of the backdrop's wash, which what is written on it must read against.
    Color top, bottom;
    // The last part of the rate button's sprite name, as in "kit/button_gold".
    std::string_view rate;
    /// The rate button's face colour, under its label.
    Color rateFace;
  };
  const Theme themes[] = {
      {"meadow", Color::Hex(0xbfe9d2), Color::Hex(0xeef8e6), "gold", Color::Hex(0xffc23a)},
      {"night", Color::Hex(0x161d45), Color::Hex(0x35306f), "violet", Color::Hex(0x7150d6)},
      {"sand", Color::Hex(0xffd9a8), Color::Hex(0xfff1de), "coral", Color::Hex(0xd03c5b)},
      {"snow", Color::Hex(0xf6dede), Color::Hex(0xfffaf7), "coral", Color::Hex(0xd03c5b)},
  };
  // A day in June keeps the Christmas theme from being forced, so the round starts at theme 0 as
  // the loop expects.
  calendar::Set(std::chrono::sys_days(std::chrono::year(2026) / 6 / 10) + 12h);
  GameUser record = Played();
  record.lastTipTimeCount = utils::CurrentSeconds() + 3600;  // The tip timer and its hourglass show.
  StoreRecord(record);
  Open(kScene);
  WaitReady();
  std::set<std::string> garlands;
  // Each round checks the game, the menu and the settings in one theme, then returns to the game
  // and taps Theme for the next. The order of the table must therefore be the order in which the
  // button steps.
  for (int index = 0; index < 4; ++index) {
    const Theme& theme = themes[index];
    SCOPED_TRACE(theme.name);
    ASSERT_EQ(GameUser::Instance().nowTheme, index);
    // The doubled braces survive the first formatting as a plain pair. For night this gives
    // "hex_link/{}_night", which a second formatting turns into "hex_link/frame_night"; being made
    // at run time, it needs fmt::runtime.
    const std::string look = fmt::format("hex_link/{{}}_{}", theme.name);
    EXPECT_EQ(Find("Backdrop").Get<SpriteRenderer>()->sprite(),
              Sprite(fmt::format(fmt::runtime(look), "theme")));
    EXPECT_EQ(Find("Game/Board/Frame").Get<ui::Image>()->sprite(),
              Sprite(fmt::format(fmt::runtime(look), "frame")));
    EXPECT_EQ(Find("Tips/Tray").Get<ui::Image>()->sprite(), Sprite(fmt::format(fmt::runtime(look), "frame")));
    EXPECT_TRUE(IsShowing("Garland"));
    const Sprite garland = Find("Garland").Get<ui::Image>()->sprite();
    EXPECT_EQ(garland, Sprite(fmt::format(fmt::runtime(look), "garland")));
    // Collecting the names shows at the end that no two themes share a garland, which the
    // comparison within one theme cannot tell.
    garlands.insert(garland.name());
    // What is written or drawn straight on the backdrop reads against both ends of its wash.
    ASSERT_TRUE(IsShowing("Tip Timer/Icon"));
    const Color timer = Find("Tip Timer").Get<ui::Text>()->color();
    EXPECT_EQ(Find("Tip Timer/Icon").Get<ui::Image>()->color(), timer);
    for (const Color wash : {theme.top, theme.bottom}) EXPECT_GE(Contrast(timer, wash), 4.5f);
    Exhibit(fmt::format("hex_theme_{}_game", theme.name));

    Tap("Pause");
    WaitFor("To Menu");
    Wait(0.3s);
    Tap("To Menu");
    WaitFor("Rate");
    Wait(0.5s);
    EXPECT_EQ(Find("Rate").Get<ui::Image>()->sprite(), Sprite(fmt::format("kit/button_{}", theme.rate)));
    EXPECT_GE(Contrast(Find("Rate/Label").Get<ui::Text>()->color(), theme.rateFace), 4.5f);
    EXPECT_EQ(Find("Rate/Icon").Get<ui::Image>()->color(), Find("Rate/Label").Get<ui::Text>()->color());
    EXPECT_TRUE(IsShowing("Garland")) << "the theme stays in sight behind the menu";
    Exhibit(fmt::format("hex_theme_{}_menu", theme.name));

    Tap("Menu Options");
    WaitFor("Done");
    Wait(0.5s);
    EXPECT_TRUE(IsShowing("Notifications")) << "an Android phone sets its reminders here";
    EXPECT_FALSE(IsShowing("Settings Rate")) << "and rates from the menu";
    Exhibit(fmt::format("hex_theme_{}_settings", theme.name));
    Tap("Done");
    WaitFor("Play");
    Wait(0.5s);
    // The last round stops in the menu, where the rate button used after the loop is in sight.
    if (index == 3) break;
    Tap("Play");
    WaitReady();
    Tap("Theme");
  }
  EXPECT_EQ(garlands.size(), 4u);

  // The themed rate button leads to the rating window, whose five stars open the store page.
  ClearLog();
  Tap("Rate");
  WaitFor("Star 5");
  Wait(0.5s);
  Tap("Star 5");
  EXPECT_THAT(Logged("link"), ElementsAre(shell::links::StorePage()));
}

TEST_F(HexExtrasTest, AnotherPhoneRatesFromTheSettingsAndHasNoReminderSwitch) {
  // Set before the scene opens, so that the panels are built for a phone that is not an Android
  // one.
  InitScript::onAndroid = false;
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  Tap("Pause");
  WaitFor("Pause Options");
  Wait(0.3s);
  Tap("Pause Options");
  WaitFor("Settings Rate");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Notifications"));
  EXPECT_TRUE(IsShowing("Sound Switch"));
  Exhibit("hex_settings_rate");
  ClearLog();
  Tap("Settings Rate");
  EXPECT_EQ(Count("sound", "hex_link/music/btn"), 1);
  WaitFor("Star 5");
  Wait(0.5s);
  Tap("Star 5");
  EXPECT_THAT(Logged("link"), ElementsAre(shell::links::StorePage()));
}

// Nothing in the game shows these two; a scene of another game could.
TEST_F(HexExtrasTest, ALoadingPanelBringsItsSceneInBehindItself) {
  // The panel finds its target in this static field, so it must be set before the panel's scene
  // starts.
  LoadingPanel::nextScene = kScene;
  Open("Loading", [](Scene& scene) { scene.Add("Loading Panel").With<LoadingPanel>(); });
  EXPECT_EQ(SceneName(), "Loading") << "the next scene comes when it is ready, not at once";
  WaitForScene(kScene, 3s);
}

TEST_F(HexExtrasTest, ATouchMarkerShowsOnTheBoardAndGoes) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  const Ref<Node> marker = board().touchBase->AddTouchPoint({40, -60, 0});
  // The reference turns empty when its node is destroyed, so the same test after half a second
  // tells that the marker is gone.
  ASSERT_TRUE(marker);
  EXPECT_TRUE(IsShowing(*marker));
  EXPECT_EQ(marker->localPosition(), Vec3(40, -60, -9));
  Wait(0.5s);
  EXPECT_FALSE(marker);
}

TEST_F(HexExtrasTest, TheLinkButtonsWithoutADestinationOnlyClickAndKeepQuietWhileAPanelLeaves) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  const auto& root = *HexaPuzzleUIManager::selfInstance;
  // The handlers are called directly, since these panels are not opened here. Each entry names the
  // panel whose isEnd flag decides whether its handler responds.
  const std::pair<BasePanel*, std::function<void()>> buttons[] = {
      {root.settingPanel.get(), [&root] { root.settingPanel->OnFbLike(); }},
      {root.settingPanel.get(), [&root] { root.settingPanel->OnTwitter(); }},
      {root.settingPanel.get(), [&root] { root.settingPanel->OnMoreGame(); }},
      {root.settingPanel.get(), [&root] { root.settingPanel->OnRank(); }},
      {root.passPanel.get(), [&root] { root.passPanel->OnRank(); }},
      {root.pausePanel.get(), [&root] { root.pausePanel->OnOtherGame(); }},
  };
  for (const auto& [panel, press] : buttons) {
    ClearLog();
    panel->isEnd = false;
    press();
    Wait(0.1s);  // the sound starts with the next frame
    EXPECT_EQ(Count("sound", "hex_link/music/btn"), 1) << panel->node().name();
    EXPECT_THAT(Logged("link"), IsEmpty());
    // The log is not cleared in between, so a count that stays at 1 means that the second press
    // made no sound.
    panel->isEnd = true;
    press();
    Wait(0.1s);
    EXPECT_EQ(Count("sound", "hex_link/music/btn"), 1) << panel->node().name() << " while leaving";
    panel->isEnd = false;
  }
}

}  // namespace
}  // namespace kk::hex_link
