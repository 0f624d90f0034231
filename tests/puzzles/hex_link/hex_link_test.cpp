/*
 * Plays the hexagon game from start to end: tutorial, chains and scores, tips, themes, pause and
 * settings, the end with its revive offer, stored records and the pacing of ads. A test usually
 * leaves a record in the store, opens the scene, waits for a settled board and then draws chains
 * or taps. DeadBoard supplies boards whose only moves are the ones placed on purpose, so results
 * can be worked out by hand. Restart stands for a new run of the app, which must find its way back
 * from the store alone.
 */
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/core/calendar.h"
#include "engine/device/device.h"
#include "engine/device/simulated_device.h"
#include "engine/input/input.h"
#include "engine/storage/json_record.h"
#include "engine/ui/box.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "kit/dialog.h"
#include "kit/theme.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/base_panel.h"
#include "puzzles/hex_link/fixture.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/localization.h"
#include "puzzles/hex_link/panels.h"
#include "shell/gates.h"

namespace kk::hex_link {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The last pair of the board, on the top row; merging it leaves a board without moves.
const std::vector<std::pair<Cell, int>> kLastPair = {{{2, 5}, 9}, {{3, 5}, 9}};

TEST_F(HexLinkTest, TheTutorialTeachesFourChainsAndThenTheGameBegins) {
  Open(kScene);
  EXPECT_TRUE(IsShowing("Guide"));
  EXPECT_FALSE(IsShowing("Tips"));
  for (int step = 0; step < 4; ++step) {
    WaitReady();
    std::vector<Cell> chain;
    // The lesson's dots are listed in the order in which they have to be linked.
    for (const auto& dot : board().guideDot) chain.push_back(dot->cell());
    if (step == 1) {
      // 2 + 2 make a 4 beside the other 4, and a second chain of the two at once counts for nothing.
      Link({chain[0], chain[1]});
      Wait(0.3s);
      // The first chain left its 4 in the cell of its last dot, chain[1], so this second chain
      // starts there.
      Link({chain[1], chain[2]});
    } else {
      Link(chain);
    }
    // The step goes up as soon as the chain is done; the next lesson's dots are looked at only
    // after the wait below.
    EXPECT_EQ(GameUser::Instance().guideStep, step + 1);
    Wait(1.1s);
    // The entry at `step` is for the lesson that follows: after lesson 0 comes one of three dots.
    // The last lesson is followed by the real game and has no entry.
    constexpr size_t kNextDots[] = {3, 4, 5};
    if (step < 3) {
      EXPECT_EQ(board().guideDot.size(), kNextDots[step]);
    }
  }
  WaitReady();
  EXPECT_FALSE(board().isGuide);
  EXPECT_TRUE(IsShowing("Tips"));
  EXPECT_EQ(std::ranges::count(board().Levels().levels(), -1), 0) << "the whole board is filled";
  EXPECT_EQ(TextOf("Score"), "18") << "the last lesson's chain pays";
  // Levels are exponents less one: level 0 is a 2, level 1 a 4 and level 3 a 16.
  EXPECT_EQ(board().Levels().at({kColumns - 1, 0}), 3)
      << "its 16 stays and drops to the bottom of its column";
  EXPECT_GE(Count("sound", "hex_link/music/p_1"), 4);
}

TEST_F(HexLinkTest, ChainsOfEqualOrDoubledDotsMergeIntoThePowerOfTwoBelowTheirSum) {
  // Row 0: 2 2 2 | 4 4 8 | 2 2 4 8, laid over a board without other moves.
  StoreRecord(
      Played(DeadBoard({{{0, 0}, 0}, {{0, 1}, 0}, {{1, 0}, 0}, {{3, 0}, 1}, {{4, 0}, 1}, {{5, 0}, 2}})));
  Open(kScene);
  WaitReady();
  // The sum is 6, and the largest power of two not above it is 4, so level 1 stays in the chain's
  // last cell. The score takes the full sum of 6, not the 4.
  Link({{0, 0}, {0, 1}, {1, 0}});
  WaitReady();
  EXPECT_EQ(board().Levels().at({1, 0}), 1) << "2 + 2 + 2 makes 4";
  EXPECT_EQ(store::GetInt(kScoreKey), 6);
  // 4 + 4 + 8 is exactly 16, level 3, and the score goes from 6 to 22. The first chain only moved
  // columns 0 and 1, so these three dots are still in place.
  Link({{3, 0}, {4, 0}, {5, 0}});
  WaitReady();
  EXPECT_EQ(board().Levels().at({5, 0}), 3) << "4 + 4 + 8 makes 16";
  EXPECT_EQ(store::GetInt(kScoreKey), 22);
  EXPECT_THAT(Logged("sound"), Contains("hex_link/music/pageflip"));
  // The stored score is complete at once, but the number on the screen counts up to it.
  Wait(1s);
  EXPECT_EQ(TextOf("Score"), "22");
}

TEST_F(HexLinkTest, AChainMustStartWithTwoEqualDotsAndMayBeDrawnBack) {
  StoreRecord(Played(DeadBoard({{{0, 0}, 1}, {{1, 0}, 2}, {{4, 0}, 0}, {{4, 1}, 0}, {{5, 1}, 1}})));
  Open(kScene);
  WaitReady();
  Link({{0, 0}, {1, 0}});
  Wait(0.3s);
  EXPECT_EQ(board().Levels().at({1, 0}), 2) << "a 4 does not link to an 8";
  // Out to the third dot, back to the first, then on to the second again: a chain of two.
  Stroke({board().ScreenPointOf({4, 0}), board().ScreenPointOf({4, 1}), board().ScreenPointOf({5, 1}),
          board().ScreenPointOf({4, 1}), board().ScreenPointOf({4, 0}), board().ScreenPointOf({4, 1})},
         0.7s);
  WaitReady();
  // The 2 + 2 merge ends in {4, 1}, and {4, 0} below it is empty, so the new 4 drops by one.
  EXPECT_EQ(board().Levels().at({4, 0}), 1) << "the 4 fell into the emptied cell";
  EXPECT_EQ(board().Levels().at({5, 1}), 1) << "the dot that was drawn back over stays";
  // Two 2s give 4. Had the third dot stayed in the chain, the score would be 8.
  EXPECT_EQ(store::GetInt(kScoreKey), 4);
}

TEST_F(HexLinkTest, ABotPlaysToATrueGameOverAndEachGameStartsFromNothing) {
  StoreRecord(Played());
  Open(kScene);
  // The second round shows that a finished game leaves nothing to the next: the offer is there
  // again and the score begins at 0.
  for (int game = 0; game < 2; ++game) {
    const int moves = PlayToEnd();
    // A handful of moves shows that the game was really played and did not end on its first board.
    EXPECT_GT(moves, 5);
    ASSERT_TRUE(IsShowing("Revive Offer")) << "each new game has its one offer";
    Tap("No Thanks");
    WaitFor("Play Again");
    if (game == 0) CloseAd(*this);  // The first result of a visit brings an interstitial.
    Wait(1.5s);
    EXPECT_NE(TextOf("Final Score"), "0");
    EXPECT_EQ(TextOf("Final Score"), Grouped(board().gamePanel->targetScore));
    // Once the result is up, neither the score nor the board may remain in the store, or the next
    // start would bring the finished game back.
    EXPECT_FALSE(store::Has(kScoreKey));
    EXPECT_TRUE(GameUser::Instance().lastGames.empty());
    Tap("Play Again");
    ASSERT_TRUE(WaitUntil([] { return !Ended() && Ready(); }));
    EXPECT_EQ(TextOf("Score"), "0");
  }
  EXPECT_GT(GameUser::Instance().bestRecord, 0);
  EXPECT_THAT(Logged("sound"), Contains("hex_link/music/levelcomplete"));
}

TEST_F(HexLinkTest, ARestoredBoardWithoutMovesEndsAndKeepsItsScore) {
  GameUser record = Played(DeadBoard());
  // The score is held in two places, the record and a key of its own, and both are set to the same
  // 120.
  record.lastRecord = 120;
  StoreRecord(record);
  store::SetInt(kScoreKey, 120);
  Open(kScene);
  WaitFor("Revive Offer", 3s);
  // The board has no move but is valid, so it comes back unchanged and the game then ends by its
  // normal way.
  EXPECT_EQ(board().Levels().levels(), record.lastGames);
  Tap("No Thanks");
  WaitFor("Play Again");
  CloseAd(*this);
  Wait(1.5s);
  EXPECT_EQ(TextOf("Final Score"), "120");
  EXPECT_EQ(GameUser::Instance().bestRecord, 120);
}

TEST_F(HexLinkTest, UndoHammerOrRestartInTheLastSecondKeepsAPlayableGameGoing) {
  for (const char* rescue : {"Undo", "Hammer", "Restart"}) {
    SCOPED_TRACE(rescue);
    // Begins a new run for each rescue, so that none inherits the state of the one before.
    Restart();
    StoreRecord(Played(DeadBoard(kLastPair)));
    store::SetInt("UndoTip", 1);
    store::SetInt("RemoveTip", 1);
    Open(kScene);
    WaitReady();
    // Two dots of level 9 make one of level 10 at {3, 5}. DeadBoard keeps both 9 and 10 out of the
    // cells around the pair, so the merged dot finds no partner there.
    Link({{2, 5}, {3, 5}});
    ASSERT_TRUE(WaitUntil([this] { return !board().Levels().HasMove() && !board().inputHeld(); }, 2s));
    Wait(0.3s);  // The board has begun its last pulse.
    if (std::string(rescue) == "Restart") {
      Tap("Pause");
      Tap("Restart");
    } else if (std::string(rescue) == "Undo") {
      Tap("Undo");
    } else {
      Tap("Hammer");
      // Removing a dot below the top row makes the rest of its column drop, which changes the
      // neighbours and may open a move.
      Tap(board().ScreenPointOf({2, 4}));
    }
    // Longer than the board needs to end by itself, so an end that was not called off would show
    // by now.
    Wait(2.5s);
    // The dots that fall in are random and may leave no move even after a rescue. The game is
    // required to go on only if there is one.
    if (board().Levels().HasMove()) {
      EXPECT_FALSE(Ended());
    }
  }
}

TEST_F(HexLinkTest, AnEndThatFallsInAPauseComesAfterIt) {
  StoreRecord(Played(DeadBoard(kLastPair)));
  Open(kScene);
  WaitReady();
  Link({{2, 5}, {3, 5}});
  ASSERT_TRUE(WaitUntil([this] { return !board().Levels().HasMove() && !board().inputHeld(); }, 2s));
  Tap("Pause");
  // Without the pause the end would have come within this time.
  Wait(3s);
  EXPECT_FALSE(Ended());
  Tap("Resume");
  EXPECT_TRUE(WaitUntil(&HexLinkTest::Ended, 3s));
}

TEST_F(HexLinkTest, TheReviveCountdownWaitsForTheAdAndTheRevivePlaysOn) {
  StoreRecord(Played(DeadBoard()));
  Open(kScene);
  // Reviving is paid for with an ad, so one has to be ready before the offer is used.
  WaitForAds(*this);
  WaitFor("Revive Offer", 3s);
  // Uses up 8 of the 10 seconds; the 5 s spent in the ad would run past the end if the countdown
  // did not stand still.
  Wait(8s);
  const std::vector<int> levels = board().Levels().levels();
  Tap("Revive");
  Wait(5s);  // Longer than the countdown had left.
  FinishAd(*this);
  Wait(1s);
  EXPECT_FALSE(IsShowing("Result"));
  EXPECT_FALSE(IsShowing("Revive Offer"));
  EXPECT_THAT(Logged("analytics"), Contains("HP_Revive"));
  // Sorted from the highest down, in a snake, which puts equal dots side by side.
  std::vector<int> sorted = levels;
  std::ranges::sort(sorted, std::greater<>());
  EXPECT_EQ(board().Levels().at({0, 0}), sorted[0]);
  // A row has seven cells, so sorted[6] closes row 0 at x = 6 and sorted[7] lies right above it at
  // the same x. Dots next to each other in the sorted list are thus neighbours across the turn as
  // well.
  EXPECT_EQ(board().Levels().at({6, 0}), sorted[6]);
  EXPECT_EQ(board().Levels().at({6, 1}), sorted[7]) << "the second row runs back";
  EXPECT_TRUE(board().Levels().HasMove());
  Wait(2s);
  EXPECT_EQ(board().status, PLAYSTATUS::RUN);
  EXPECT_FALSE(Ended());
}

TEST_F(HexLinkTest, TheGameInProgressIsRestoredAfterARestart) {
  StoreRecord(Played());
  Open(kScene);
  for (int i = 0; i < 3; ++i) {
    WaitReady();
    Link(*BestPair());
  }
  WaitReady();
  // Lets the displayed score finish counting up; otherwise the text kept for comparison could be a
  // value on the way.
  Wait(2s);
  const auto levels = board().Levels().levels();
  const std::string score = TextOf("Score");
  Tap("Pause");
  // The pause is what writes the board into the record, and the new run below reads it from there.
  EXPECT_EQ(GameUser::Instance().lastGames, levels);

  Restart();
  Open(kScene);
  WaitReady();
  EXPECT_EQ(board().Levels().levels(), levels);
  EXPECT_EQ(TextOf("Score"), score);
  EXPECT_NE(TextOf("Time"), "00:00");
}

TEST_F(HexLinkTest, ARestartFromThePauseStartsAFreshBoardAndKeepsTheScore) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  Link(*BestPair());
  WaitReady();
  Wait(1s);
  const std::string score = TextOf("Score");
  // A score of 0 would make the later comparison pass even if the restart cleared it.
  ASSERT_NE(score, "0");
  Tap("Pause");
  EXPECT_FALSE(GameUser::Instance().lastGames.empty()) << "a pause keeps the board";
  WaitFor("Restart");
  Wait(0.3s);
  Tap("Restart");
  Wait(0.3s);
  WaitReady();
  // The board that the pause had just saved is dropped again by the restart. The undo goes with it
  // and the clock starts over, but the score stays.
  EXPECT_TRUE(GameUser::Instance().lastGames.empty());
  EXPECT_FALSE(board().HasUndo());
  EXPECT_EQ(TextOf("Score"), score);
  EXPECT_THAT(TextOf("Time"), testing::AnyOf("00:00", "00:01"));
}

TEST_F(HexLinkTest, AnEditedValueOrAMalformedBoardStartsAFreshGameAndABadFieldCostsItselfAlone) {
  struct Case {
    const char* what;
    // Runs after a good record has been stored, so each case differs from a healthy start by this
    // one change.
    std::function<void()> spoil;
    bool tutorial;
  };
  // The first entry changes the text without renewing its digest, so the whole record is refused
  // and the tutorial returns. The board entries lose only the board. The later ones go through
  // WriteConfig, whose digest matches, so they test the parsing itself.
  const std::vector<Case> cases{
      {"an edited record", [] { store::SetString("key_useInfo", store::GetString("key_useInfo") + " "); },
       true},
      {"a board of the wrong size",
       [] {
         // Three levels instead of the 42 that a board of 7 by 6 needs.
         StoreRecord(Played({0, 1, 0}));
       },
       false},
      {"a board with impossible levels", [] { StoreRecord(Played(std::vector<int>(kColumns * kRows, 90))); },
       false},
      {"a record that is not JSON",
       [] {
         UseGameSalt();
         Storage::WriteConfig("useInfo", "{\"guideStep\": [");
       },
       true},
      // Costs that field alone: the tutorial stays done and the board comes back.
      {"a record with a field of another kind",
       [] {
         UseGameSalt();
         Storage::WriteConfig("useInfo", ToJson(Played(DeadBoard())).Set("lastTipTimes", "many").Dump());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StoreRecord(Played(DeadBoard()));
    c.spoil();
    Open(kScene);
    WaitReady();
    EXPECT_EQ(board().isGuide, c.tutorial);
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(Logged("warning").empty());
    // A lesson's board may have empty cells; the other cases must show a full one, whether it was
    // restored or newly made.
    if (!c.tutorial) {
      EXPECT_EQ(std::ranges::count(board().Levels().levels(), -1), 0);
    }
    Tap("Home");
  }
}

TEST_F(HexLinkTest, BadStoredNumbersGiveDefaultsAndWarnings) {
  StoreRecord(Played());
  store::SetInt(kScoreKey, -50);
  store::SetInt("LightTip", -3);
  GameUser odd = Played();
  odd.nowTheme = 40;
  // Replaces the record stored above, so the scene starts with theme number 40.
  StoreRecord(odd);
  Open(kScene);
  WaitReady();
  EXPECT_EQ(TextOf("Score"), "0");
  EXPECT_TRUE(IsShowing("Light/Video"));
  EXPECT_EQ(GameUser::Instance().nowTheme, 0);
  // One for each of the three bad values: the score, the light stock and the theme.
  EXPECT_GE(Logged("warning").size(), 3u);
}

TEST_F(HexLinkTest, TaggedValuesCarryTheDigestOfTheSaltedValue) {
  UseGameSalt();
  EXPECT_EQ(Storage::FixedText().size(), 17u);
  Storage::WriteConfig("sound", "true");
  EXPECT_EQ(store::GetString("key_sound"), "true");
  // The 17 characters are doubled and put both before and after the value. For "true" that is 34 +
  // 4 + 34 characters, and their digest is kept under the same key with "_s" added.
  const std::string salt = Storage::FixedText() + Storage::FixedText();
  EXPECT_EQ(store::GetString("key_sound_s"), Storage::md5(salt + "true" + salt));
  EXPECT_EQ(store::GetString("key_sound_s").size(), 32u);
  EXPECT_EQ(Storage::ReadConfig("sound", "x"), "true");
  // Written past WriteConfig, so the digest still belongs to "true" and reading gives the
  // fallback.
  store::SetString("key_sound", "false");
  EXPECT_EQ(Storage::ReadConfig("sound", "x"), "x");
}

TEST_F(HexLinkTest, TheSoundSwitchIsKeptWithTheRecord) {
  StoreRecord(Played());
  Storage::WriteConfig("sound", "false");
  Open(kScene);
  WaitReady();
  Link(*BestPair());
  // The log is not cleared in this test, so the count of 1 at the end belongs to the second chain
  // alone.
  EXPECT_EQ(Count("sound", "hex_link/music/p_1"), 0);
  Tap("Sound");
  Wait(0.5s);
  EXPECT_EQ(Storage::ReadConfig("sound", "x"), "true");
  WaitReady();
  Link(*BestPair());
  EXPECT_EQ(Count("sound", "hex_link/music/p_1"), 1);
}

TEST_F(HexLinkTest, TipsSpendTheirStockAndAnEmptyOneOffersAnAd) {
  // Two separate pairs are needed: the first is merged later on, and the second keeps a move on
  // the board so that the game does not end while the ad plays.
  StoreRecord(Played(DeadBoard({{{0, 0}, 0}, {{0, 1}, 0}, {{6, 0}, 0}, {{6, 1}, 0}})));
  store::SetInt("LightTip", 1);
  store::SetInt("RemoveTip", 1);
  store::SetInt("UndoTip", 1);
  Open(kScene);
  WaitForAds(*this);
  WaitReady();
  const Grid before = board().Levels();
  // While the hammer is up only Cancel shows below the board. A long press does nothing.
  Tap("Hammer");
  EXPECT_TRUE(IsShowing("Cancel"));
  EXPECT_FALSE(IsShowing("Light"));
  Down(0, board().ScreenPointOf({6, 5}));
  Wait(0.4s);
  Up(0);
  Wait(0.5s);
  // The long press neither uses the hammer nor puts it away, so the short tap that follows still
  // works.
  EXPECT_EQ(board().tipStatus, TIPSTATUS::REMOVE);
  EXPECT_EQ(board().Levels().levels(), before.levels());
  Tap(board().ScreenPointOf({6, 5}));
  WaitReady();
  EXPECT_EQ(store::GetInt("RemoveTip"), 0);
  EXPECT_TRUE(board().HasUndo());
  EXPECT_TRUE(IsShowing("Light"));
  // Undo puts the hammered dot back, and the one that fell in goes up and away.
  Tap("Undo");
  WaitReady();
  EXPECT_EQ(board().Levels().levels(), before.levels());
  EXPECT_EQ(store::GetInt("UndoTip"), 0);
  EXPECT_FALSE(board().HasUndo());

  // The light's pulsing pairs are the hint until the next merge, with the bar away.
  Tap("Light");
  EXPECT_EQ(store::GetInt("LightTip"), 0);
  EXPECT_THAT(Logged("analytics"), Contains("HP_PowerUp_Light"));
  EXPECT_FALSE(IsShowing("Hammer"));
  // This chain ends the hint and brings the tip bar back. The hammer's stock is 0 by now, so
  // pressing it leads to the offer.
  Link({{0, 0}, {0, 1}});
  WaitReady();
  EXPECT_TRUE(IsShowing("Hammer"));
  Tap("Hammer");
  WaitFor("Watch");
  EXPECT_THAT(ShownTexts(), Contains("Watch an Ad to Get Hammer"));
  // The ad leaves one hammer and Cancel in sight, but only the next press arms it.
  Tap("Watch");
  FinishAd(*this);
  // The reward may arrive some time after the ad has closed, so the test waits for the stock
  // itself.
  ASSERT_TRUE(WaitUntil([] { return store::GetInt("RemoveTip") == 1; }, 5s));
  Wait(0.5s);
  Exhibit("hex_after_rewarded_hammer");
  EXPECT_TRUE(IsShowing("Cancel"));
  EXPECT_EQ(board().tipStatus, TIPSTATUS::NONE);
  Tap("Hammer");
  EXPECT_EQ(board().tipStatus, TIPSTATUS::REMOVE);
}

TEST_F(HexLinkTest, ThemesChangeTheBackdropAndAreRemembered) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  // The theme and gift buttons change face with the backdrop, and never look alike.
  std::set<std::string> faces;
  for (int i = 0; i < 4; ++i) {
    Tap("Theme");
    // Four presses pass 1, 2 and 3 and come back to 0, so the fifth one below leaves theme 1 for
    // the new run to find.
    EXPECT_EQ(GameUser::Instance().nowTheme, (i + 1) % 4);
    const std::string theme = Find("Theme").Get<ui::Image>()->sprite().name();
    const std::string gift = Find("Gift").Get<ui::Image>()->sprite().name();
    EXPECT_NE(theme, gift);
    // The two names joined make one face, and four different results mean that no theme repeats
    // the pair of another.
    faces.insert(theme + gift);
  }
  EXPECT_EQ(faces.size(), 4u);
  Tap("Theme");
  EXPECT_TRUE(GameUser::Instance().forceTheme);
  Restart();
  Open(kScene);
  EXPECT_EQ(GameUser::Instance().nowTheme, 1);
  EXPECT_EQ(Find("Theme").Get<ui::Image>()->sprite(), Sprite("kit/round_violet"));
}

TEST_F(HexLinkTest, OnChristmasDaysANewPlayerSeesTheSnowTheme) {
  calendar::Set(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24) + 12h);
  Open(kScene);
  EXPECT_EQ(GameUser::Instance().nowTheme, 3);
  EXPECT_THAT(MenuPanel::instance->logo->sprite().name(), HasSubstr("logo_snow"));
  // From the 24th this leads to the 27th, which lies outside the days on which the snow theme is
  // forced.
  Restart(72h);  // The 27th: no theme is forced on the player any more.
  Open(kScene);
  EXPECT_NE(GameUser::Instance().nowTheme, 3);
  EXPECT_THAT(MenuPanel::instance->logo->sprite().name(), testing::Not(HasSubstr("logo_snow")));
  // A theme chosen on 2 January, still in the window, holds on the next 23 December.
  Restart(6 * 24h);
  Open(kScene);
  Wait(1s);
  Tap("Theme");
  const int chosen = GameUser::Instance().nowTheme;
  // Records that the player chose for himself in the Christmas window, which is what lets the
  // choice outlast the next one.
  EXPECT_TRUE(GameUser::Instance().forceChristmas);
  // 2 January 2027 is day 2 of the year, and 355 days later is day 357, which is 23 December in a
  // year of 365 days.
  Restart(355 * 24h);
  Open(kScene);
  EXPECT_EQ(calendar::Today().day(), std::chrono::day(23));
  EXPECT_EQ(GameUser::Instance().nowTheme, chosen);
}

TEST_F(HexLinkTest, TheGiftAddsTipsAfterAnAd) {
  const auto stocks = [] {
    return store::GetInt("LightTip") + store::GetInt("RemoveTip") + store::GetInt("UndoTip");
  };
  // In the tutorial too, whose tip bar is hidden.
  for (const bool tutorial : {true, false}) {
    // The first round has no record and so opens in the tutorial; the second one starts a normal
    // game.
    if (!tutorial) StoreRecord(Played());
    const int before = stocks();
    Open(kScene);
    WaitForAds(*this);
    Tap("Gift");
    FinishAd(*this);
    WaitFor("Gift Popup");
    // Only the total is compared, since the gift may go to any of the three stocks.
    const int gift = stocks() - before;
    EXPECT_TRUE(gift == 2 || gift == 3);
    EXPECT_THAT(ShownTexts(), Contains(HasSubstr(fmt::format("You've Got {} ", gift))));
    Tap("Thanks");
  }
}

TEST_F(HexLinkTest, PauseMenuAndSettingsLeadBackToTheGame) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  // Every button and switch is heard once: the game's own sound, not the kit's as well.
  const auto press = [this](const char* name) {
    // Cleared before each tap, so a count of 1 is the sound of this tap alone.
    ClearLog();
    Tap(name);
    EXPECT_EQ(Count("sound", "hex_link/music/btn"), 1) << name;
    EXPECT_EQ(Count("sound", "kit/click") + Count("sound", "kit/toggle"), 0) << name;
  };
  press("Pause");
  EXPECT_EQ(board().status, PLAYSTATUS::STOP);
  press("Pause Options");
  WaitFor("Notifications");
  press("Notifications");
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "true");
  press("Done");
  Wait(0.5s);
  press("To Menu");
  WaitFor("Play");
  Wait(1s);
  EXPECT_TRUE(IsShowing("Menu")) << "the menu waits for the player";
  // The menu's own switch: its sound comes after the switch, so turning off is silent.
  ClearLog();
  Tap("Menu Sound");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "false");
  EXPECT_EQ(Count("sound", "hex_link/music/btn"), 0);
  press("Menu Sound");
  EXPECT_EQ(Storage::ReadConfig("sound", "true"), "true");
  // While the menu is up the board's node is switched off, which also keeps Ready() false until
  // Play has brought it back.
  EXPECT_FALSE(board().node().active());
  press("Play");
  WaitReady();
  EXPECT_EQ(board().status, PLAYSTATUS::RUN);
  EXPECT_FALSE(IsShowing("Menu"));

  // The menu dims the top bar, so it has a way home of its own.
  press("Pause");
  press("To Menu");
  WaitFor("Leave");
  Wait(0.5s);
  ClearLog();
  // Not done through `press`, because this button makes the kit's sound and not the game's own.
  Tap("Leave");
  EXPECT_EQ(Count("sound", "kit/click"), 1) << "the way home clicks as the top bar's Home does";
  WaitForScene("NewSelectionMenu");
}

TEST_F(HexLinkTest, EachEffectLivesTwiceTheLengthOfItsClip) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  // Sounds from the start of the scene have to be gone, so that the one child counted below is the
  // button's.
  Wait(2s);
  const Node& effects = *scene().Find("HexaPuzzle/sfx");
  ASSERT_EQ(effects.childCount(), 0);
  Tap("Pause");
  EXPECT_EQ(Count("sound", "hex_link/music/btn"), 1);
  ASSERT_EQ(effects.childCount(), 1);
  const auto life = 2 * AudioClip("hex_link/music/btn").length();
  // Stops 0.1 s before the end of the effect's life. The next wait of 0.15 s passes it by 0.05 s.
  Wait(life - 0.1s);
  EXPECT_EQ(effects.childCount(), 1);
  Wait(0.15s);
  EXPECT_EQ(effects.childCount(), 0);
}

TEST_F(HexLinkTest, ASwitchAskedForWhileOneRunsIsIgnored) {
  Ref<BasePanel> from;
  Ref<Node> first, second;
  // Builds three dialogs without the game, which leaves nothing else that could start a switch.
  Open("Panels", [&](Scene& scene) {
    auto& canvas = ui::AddCanvas(scene);
    auto& dialog = kit::AddDialog(canvas, "From", "From");
    from = dialog.node().With<BasePanel>();
    from->switchAnim = AddSwitchAnim(dialog);
    first = kit::AddDialog(canvas, "First", "First").node();
    second = kit::AddDialog(canvas, "Second", "Second").node();
  });
  from->node().SetActive(true);
  Wait(0.5s);
  from->NextPanel(*first);
  // Asked for in the same frame, while the first switch has only just begun, so it must be dropped
  // and not queued.
  from->NextPanel(*second);
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("From"));
  EXPECT_TRUE(IsShowing("First"));
  EXPECT_FALSE(IsShowing("Second"));
}

TEST_F(HexLinkTest, ThePausePanelComesBackFromTheSettingsFromTheSide) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  const auto cardX = [] { return ui::Box::Of(Find("Pause Menu/Card")).anchoredPosition().x; };
  Tap("Pause");
  // A few frames in, a card that slides would still be far from 0, while one that pops in stands
  // there from the start.
  Step(3);
  EXPECT_EQ(cardX(), 0) << "from the game it pops in where it stands";
  WaitFor("Pause Options");
  Wait(0.3s);
  Tap("Pause Options");
  WaitFor("Done");
  Wait(0.5s);
  Tap("Done");
  ASSERT_TRUE(WaitUntil([] { return IsShowing("Pause Menu"); }, 1s));
  Step(3);
  // The same three frames now find the card on its way, and the wait after it must bring it to
  // exactly 0.
  EXPECT_GT(cardX(), 200) << "back from the settings it slides in from the side";
  Exhibit("hex_pause_sliding_in");
  Wait(0.4s);
  EXPECT_EQ(cardX(), 0);
  EXPECT_EQ(HexaPuzzleUIManager::selfInstance->pausePanel->switchAnim->state(), "InSide");

  Tap("Resume");
  Wait(0.5s);
  Tap("Pause");
  Step(3);
  EXPECT_EQ(cardX(), 0) << "a resume makes the next entry a plain one again";
}

TEST_F(HexLinkTest, APanelShowsItsLabelsInTheTableLanguageWithLineBreaks) {
  Ref<ui::Text> named, unnamed;
  Ref<kit::Dialog> panel;
  Open("Labels", [&](Scene& scene) {
    auto& dialog = kit::AddDialog(ui::AddCanvas(scene), "Panel", "Title");
    panel = dialog;
    named = dialog.AddMessage("scene text");
    // The node's name is the key looked up in the table. The other label has no entry under its
    // name and keeps its text.
    named->node().SetName("txtTwoLines");
    unnamed = dialog.AddMessage("kept");
    dialog.node().With<BasePanel>();
  });
  // The table here holds a backslash and the letter n, not a line break; showing the label turns
  // the two into one. Loading comes before Open, which is when the labels are filled.
  Localization::getInstance().Load("key|en\ntxtTwoLines|one\\ntwo\n");
  panel->Open();
  EXPECT_EQ(named->text(), "one\ntwo");
  EXPECT_EQ(unnamed->text(), "kept");
}

TEST_F(HexLinkTest, TheBackKeyPausesAndClosesEachPanelAndLeavesOnlyFromTheMenu) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  // Also checks that the scene stays, so it serves for each press except the last, which leaves
  // from the menu.
  const auto back = [this] {
    Press(Key::Back);
    Wait(0.6s);
    EXPECT_EQ(SceneName(), kScene);
  };
  back();
  EXPECT_TRUE(IsShowing("Pause Menu"));
  EXPECT_EQ(board().status, PLAYSTATUS::STOP);
  back();
  EXPECT_FALSE(IsShowing("Pause Menu"));
  EXPECT_EQ(board().status, PLAYSTATUS::RUN);

  Tap("Pause");
  WaitFor("Pause Options");
  Wait(0.3s);
  Tap("Pause Options");
  WaitFor("Game Settings");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Pause Menu")) << "the settings take the pause panel's place";
  back();
  EXPECT_FALSE(IsShowing("Game Settings"));
  EXPECT_TRUE(IsShowing("Pause Menu")) << "and give it back";
  EXPECT_EQ(board().status, PLAYSTATUS::STOP);

  Tap("To Menu");
  WaitFor("Play");
  Wait(0.5s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
}

TEST_F(HexLinkTest, TheBackKeyDeclinesTheReviveAndLeavesFromTheResult) {
  StoreRecord(Played(DeadBoard()));
  Open(kScene);
  ASSERT_TRUE(
      WaitUntil([] { return HexaPuzzleUIManager::selfInstance->IsOpen(HexaPuzzleUIManager::kRevive); }, 3s));
  EXPECT_EQ(TextOf("Countdown"), "10");
  Wait(0.6s);
  // After 0.6 s about 9.4 s are left. Rounding gives 9, whereas rounding up would still show 10.
  EXPECT_EQ(TextOf("Countdown"), "9") << "rounded";
  // Has the effect of No Thanks: the result follows, and the scene does not change.
  Press(Key::Back);
  WaitFor("Play Again");
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Revive Offer"));
  EXPECT_EQ(SceneName(), kScene);
  // The ad is closed first, so that the next back key reaches the result panel.
  CloseAd(*this);
  Wait(1.5s);
  Press(Key::Back);
  WaitForScene("NewSelectionMenu");
}

TEST_F(HexLinkTest, LeavingInMidPlayLeavesNothingBehind) {
  for (const bool byBackKey : {false, true}) {
    StoreRecord(Played());
    Open(kScene);
    WaitReady();
    EXPECT_FALSE(input::MultiTouch());
    Down(0, board().ScreenPointOf({0, 0}));
    // Leaves a finger down in the middle of a chain, so the exit has to deal with an unfinished
    // drag.
    Move(0, board().ScreenPointOf({0, 1}));
    if (byBackKey) {
      // In play the key pauses; from the menu it leaves.
      Press(Key::Back);
      Up(0);
      WaitFor("To Menu");
      Wait(0.3s);
      Tap("To Menu");
      WaitFor("Play");
      Wait(0.5s);
      Press(Key::Back);
    } else {
      Up(0);
      Tap("Home");
    }
    WaitForScene("NewSelectionMenu");
    // All 42 cells are in the record, so leaving saves the board even though no pause button was
    // pressed on the Home path.
    EXPECT_EQ(GameUser::Instance().lastGames.size(), size_t{kColumns * kRows}) << "kept for the next visit";
    EXPECT_TRUE(input::MultiTouch());
    EXPECT_TRUE(shell::GatesOpen());
    // The static pointer must be empty after the scene is gone, since board() in the fixture
    // dereferences it without a check.
    EXPECT_FALSE(GameHexa::main);
  }
  // Straight to another scene, without the menu that would reset it. The game runs at 60 frames a second
  // and gives the app its own rate back.
  const int appRate = device::TargetFrameRate();
  Open(kScene);
  EXPECT_FALSE(input::MultiTouch());
  EXPECT_EQ(device::TargetFrameRate(), 60);
  Open("Probe", [](Scene&) {});
  EXPECT_TRUE(input::MultiTouch());
  EXPECT_EQ(device::TargetFrameRate(), appRate);
}

TEST_F(HexLinkTest, ARecordOfTheCurrentVersionLoadsAndAnOlderOneIsRewritten) {
  // Written as this version writes it, key by key, with a game in progress.
  const std::vector<int> saved = DeadBoard(kLastPair);
  // Doubled braces come out as single ones, and the lone pair inside lastGames takes the 42 levels
  // joined by commas.
  const std::string current =
      fmt::format(R"({{"guideStep":4,"alreadyRate":false,"bestRecord":250,"nowTheme":2,"forceTheme":true,)"
                  R"("forceChristmas":false,"version":2,"lastGames":[{}],"lastTime":75.5,"lastRecord":40,)"
                  R"("dateStr":"","lastTipTimes":0,"lastTipTimeCount":0,"isNewGame":false}})",
                  fmt::join(saved, ","));
  UseGameSalt();
  Storage::WriteConfig("useInfo", current);
  store::SetInt(kScoreKey, 40);
  Open(kScene);
  WaitReady();
  EXPECT_EQ(board().Levels().levels(), saved);
  EXPECT_EQ(GameUser::Instance().bestRecord, 250);
  EXPECT_EQ(GameUser::Instance().nowTheme, 2);
  EXPECT_EQ(TextOf("Score"), "40");
  // The stored 75.5 s are 1 minute and 15.5 seconds, so the clock shows 01:15 or has just moved
  // on.
  EXPECT_THAT(TextOf("Time"), testing::AnyOf("01:15", "01:16"));
  EXPECT_FALSE(GameUser::Instance().isNewGame);

  GameUser older = Played();
  older.version = 1;
  older.bestRecord = 77;
  Restart();
  StoreRecord(older);
  Open(kScene);
  // Read back from the store without any play in between, so the new version number was written by
  // the start itself.
  const auto stored = FromJson<GameUser>(Json::Parse(Storage::ReadConfig("useInfo", "")));
  EXPECT_EQ(stored.version, 2) << "rewritten at once";
  EXPECT_EQ(stored.bestRecord, 77);
}

TEST_F(HexLinkTest, APauseInTheTutorialKeepsNoBoard) {
  Open(kScene);
  WaitReady();
  ASSERT_TRUE(board().isGuide);
  Tap("Pause");
  WaitFor("Resume");
  // "none" is the fallback given to the call, so getting it back means that no record exists, not
  // that an empty one does.
  EXPECT_EQ(Storage::ReadConfig("useInfo", "none"), "none") << "nothing of the lesson is written";
  Tap("Resume");
  Wait(0.5s);
  EXPECT_EQ(board().status, PLAYSTATUS::RUN);
}

TEST_F(HexLinkTest, TheScoreCountsUpByAFifthOfWhatIsLeftInGroupsOfThousands) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  board().gamePanel->AddScore(1000);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    shown.push_back(TextOf("Score"));
  }
  // Each frame adds a whole fifth of the rest: 200 of 1000, 160 of 800, 128 of 640, then 102 of
  // 512, where the fraction is dropped.
  EXPECT_THAT(shown, testing::ElementsAre("200", "360", "488", "590"));
  Wait(1s);
  EXPECT_EQ(TextOf("Score"), "1,000");
}

TEST_F(HexLinkTest, TheHammerWobblesEachDotToAlternateSidesUntilItIsPutAway) {
  StoreRecord(Played());
  store::SetInt("RemoveTip", 1);
  Open(kScene);
  WaitReady();
  Tap("Hammer");
  Dot& dot = *board().dots[3][2];
  EXPECT_TRUE(dot.warnDot->node().activeSelf());
  std::vector<float> turns;
  for (int frame = 0; frame < 60 && turns.size() < 5; ++frame) {
    // A dot keeps its target for several frames, so only changes are recorded.
    if (turns.empty() || turns.back() != dot.shakeTargertZ) turns.push_back(dot.shakeTargertZ);
    Step();
  }
  ASSERT_GE(turns.size(), 4u);
  // The first target is taken as it was found, so its size is not checked, but the second must
  // already lie on the other side. A negative product means opposite signs.
  for (size_t i = 1; i < turns.size(); ++i) {
    EXPECT_GE(std::abs(turns[i]), 4);
    EXPECT_LE(std::abs(turns[i]), 6);
    EXPECT_LT(turns[i] * turns[i - 1], 0) << "turn " << i << " keeps its side";
  }
  Tap("Cancel");
  Step();
  EXPECT_FALSE(dot.warnDot->node().activeSelf());
  // Putting the hammer away must set the dot upright at once and not leave it at the angle it had.
  EXPECT_EQ(dot.node().localEulerAngles().z, 0);
  EXPECT_EQ(store::GetInt("RemoveTip"), 1) << "Cancel spends nothing";
}

TEST_F(HexLinkTest, FacesShowWhatTheSwitchesAndTheUndoStand) {
  StoreRecord(Played(DeadBoard({{{0, 0}, 0}, {{0, 1}, 0}})));
  store::SetInt("LightTip", 2);
  Open(kScene);
  WaitReady();
  const auto face = [](const char* button) { return Find(button).Get<ui::Image>()->sprite(); };
  EXPECT_EQ(face("Undo"), Sprite("kit/round_paper")) << "nothing to take back yet";
  EXPECT_EQ(Find("Light/Count/Value").Get<ui::Text>()->color(), kit::kInk);
  Link({{0, 0}, {0, 1}});
  WaitReady();
  EXPECT_EQ(face("Undo"), Sprite("kit/round_blue"));

  Tap("Pause");
  WaitFor("Pause Sound");
  EXPECT_TRUE(IsShowing("Pause Sound Row/Icon"));
  EXPECT_FALSE(IsShowing("Pause Sound Row/Icon Off"));
  Tap("Pause Sound");
  EXPECT_FALSE(IsShowing("Pause Sound Row/Icon"));
  EXPECT_TRUE(IsShowing("Pause Sound Row/Icon Off"));
  Tap("Pause Options");
  WaitFor("Notifications");
  Wait(0.5s);
  // The sound was switched off in the pause panel, and this row in the settings must follow it.
  EXPECT_TRUE(IsShowing("Sound Switch Row/Icon Off")) << "every panel's switch shows the same state";
  EXPECT_TRUE(IsShowing("Notifications Row/Icon"));
  Tap("Notifications");
  EXPECT_TRUE(IsShowing("Notifications Row/Icon Off"));
  // The stored value is the reverse of the switch: "true" means that reminders are refused.
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "true");
}

TEST_F(HexLinkTest, ThePraiseAndTheBestComeFromTheGamesTable) {
  StoreRecord(Played());
  Open(kScene);
  // The second argument is only the fallback. The table's own text wins here, while txtNone below
  // has no entry and returns "kept".
  EXPECT_EQ(Localization::getLocalString("txtPass3", "AWESOME!"), "Well Played");
  EXPECT_EQ(Localization::getLocalString("txtBest", "?"), "Best");
  EXPECT_EQ(Localization::getLocalString("txtNone", "kept"), "kept");
  EXPECT_EQ(Localization::getCurFlag(), "English");
}

TEST_F(HexLinkTest, TheMenuRecordsRemindersAtFirstAndBusyAdsMakeItsSettingsAndThemesAskForAnInterstitial) {
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  BrennicAdsInstance& ads = BrennicAdsInstance::Instance();
  const auto toMenu = [this] {
    Tap("Pause");
    WaitFor("To Menu");
    Wait(0.3s);
    Tap("To Menu");
    WaitFor("Play");
    Wait(0.5s);
  };
  // Quiet ads: the first menu of the visit records that reminders are allowed, and asks nothing.
  int count = ads.ngsCount;
  toMenu();
  EXPECT_EQ(store::GetString("key_refusenotification"), "false");
  count -= 1;  // The pause panel's own request.
  EXPECT_EQ(ads.ngsCount, count);

  // Set directly instead of waiting for the phone's answer; from here on the menu, the settings
  // and the themes make requests too.
  ads.adData.busyAd = true;
  Tap("Play");
  WaitReady();
  toMenu();
  count -= 2;  // The pause panel's, and the menu's now that a switch came before it.
  EXPECT_EQ(ads.ngsCount, count);
  Tap("Menu Options");
  WaitFor("Done");
  Wait(0.5s);
  EXPECT_EQ(ads.ngsCount, --count) << "the settings, once in";
  Tap("Done");
  Wait(0.5s);
  EXPECT_EQ(ads.ngsCount, --count) << "the menu again";
  Tap("Play");
  WaitReady();
  Tap("Theme");
  Tap("Theme");
  Wait(0.2s);
  // A theme press asks only after a delay, and the second press falls within it, so the two end in
  // a single request.
  EXPECT_EQ(ads.ngsCount, count) << "not before 0.32 s";
  Wait(0.3s);
  EXPECT_EQ(ads.ngsCount, count - 1) << "one request for the two presses";
}

TEST_F(HexLinkTest, InterstitialPacingIsKeptForTheWholeRun) {
  Open(kScene);
  BrennicAdsInstance& ads = BrennicAdsInstance::Instance();
  const std::int64_t started = ads.ngsTim;
  Tap("Home");
  // More than a minute, so the refusal below comes from the count and not from the time since the
  // last ad.
  Wait(61s);
  Open(kScene);
  EXPECT_EQ(&BrennicAdsInstance::Instance(), &ads);
  // A new visit to the scene finds the same object with the same starting time, so leaving and
  // returning does not begin the waiting anew.
  EXPECT_EQ(ads.ngsTim, started);
  EXPECT_FALSE(ads.ShowNGS(false)) << "the count is not yet spent";
  // The call before used up the rest of the count, so this one succeeds and sets the count back to
  // 3.
  EXPECT_TRUE(ads.ShowNGS(false));
  EXPECT_EQ(ads.ngsCount, 3);
  // Forcing passes over the count but not over the minute: refused at once and after 59 s, granted
  // after 61 s.
  EXPECT_FALSE(ads.ShowNGS(true)) << "not within a minute of the last";
  Wait(59s);
  EXPECT_FALSE(ads.ShowNGS(true)) << "59 s after the last";
  Wait(2s);
  EXPECT_TRUE(ads.ShowNGS(true)) << "61 s after the last, forced";

  // Each pause is a request too.
  StoreRecord(Played());
  Open(kScene);
  WaitReady();
  const int count = ads.ngsCount;
  Tap("Pause");
  WaitFor("Resume");
  Wait(0.5s);
  EXPECT_EQ(ads.ngsCount, count - 1);
}

TEST_F(HexLinkTest, TheAdsDataFromThePhoneGatesTheInterstitialOnReturnAfterTenSeconds) {
  auto& answers = device::Simulated().nativeAnswers;
  Open(kScene);
  answers["com.brennic.BrennicAds.invokeAds"] = "not json";
  // The phone is asked again at intervals of about five seconds, so this wait covers one full
  // round with the unreadable answer.
  Wait(5.5s);
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("ads data cannot be read")));
  BrennicAdsInstance& ads = BrennicAdsInstance::Instance();
  EXPECT_FALSE(ads.adData.busyAd);

  answers["com.brennic.BrennicAds.invokeAds"] = R"({"busyAd": true, "ngsCount": 5})";
  Wait(5s);
  ASSERT_TRUE(ads.adData.busyAd);
  EXPECT_EQ(ads.adData.ngsCount, 5);
  EXPECT_EQ(ads.adData.minNgsTim, 60) << "what the answer leaves out keeps its default";
  ClearLog();
  // Longer than one interval, so a question still being repeated would show up in the log that was
  // just cleared.
  Wait(6s);
  EXPECT_EQ(Count("native", "com.brennic.BrennicAds.invokeAds(1, )"), 0) << "no more asking once it came";

  // A return within 10 s of opening asks for nothing, but it ends the wait, so the next one asks.
  Open(kScene);
  Wait(1s);
  const int count = ads.ngsCount;
  Pause();
  Resume();
  EXPECT_EQ(ads.ngsCount, count);
  Pause();
  Resume();
  // The first return came too early and cost nothing, but it ended the waiting, so this one takes
  // one off the count without 10 s having passed.
  EXPECT_EQ(ads.ngsCount, count - 1);

  Open(kScene);
  // Half a second past the limit, so the very first return of this visit already counts.
  Wait(10.5s);
  Pause();
  Resume();
  EXPECT_EQ(ads.ngsCount, count - 2) << "a new visit waits 10 s again, and no more";
}

}  // namespace
}  // namespace kk::hex_link
