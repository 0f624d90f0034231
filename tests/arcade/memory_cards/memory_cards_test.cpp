#include <limits>
#include <map>

#include "arcade/memory_cards/flip_puzzle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::memory_cards {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr char kScene[] = "33 MemmoryCards";

/// Plays as a player with a perfect memory: it turns up cards it has not seen, remembers each picture that
/// shows, and takes a pair as soon as it knows both cards.
class MemoryCardsTest : public PlayTest {
 protected:
  static std::vector<Ref<Node>> Cards() {
    std::vector<Ref<Node>> cards;
    for (const Ref<Node>& card : FindAll("Card(Clone)")) {
      if (card->active()) cards.push_back(card);
    }
    return cards;
  }

  static Ref<SpriteRenderer> SpriteOf(Node& card, std::string_view child) {
    return card.Find(fmt::format("Turn/{}", child))->Get<SpriteRenderer>();
  }

  /// The picture that a card shows, or nothing while it shows its back.
  static std::string PictureOn(Node& card) {
    const auto icon = SpriteOf(card, "Icon");
    return icon->enabled() ? icon->sprite().name() : std::string();
  }

  static bool ShowsItsBack(Node& card) {
    return card.active() && SpriteOf(card, "Item")->sprite().name() == "card_back" &&
           !SpriteOf(card, "Icon")->enabled() && card.Find("Turn/Question")->active();
  }

  std::string TurnUp(Node& card) {
    Tap(card);
    Wait(0.3s);
    return PictureOn(card);
  }

  /// Clears the cards on the table, and returns how many pairs it took.
  int ClearBoard() {
    std::vector<Ref<Node>> unseen = Cards();
    std::map<std::string, std::vector<Ref<Node>>> seen;
    int pairs = 0;
    const auto next = [&] {
      const Ref<Node> card = unseen.front();
      unseen.erase(unseen.begin());
      return card;
    };
    while (true) {
      Ref<Node> first, second;
      if (const auto known =
              std::ranges::find_if(seen, [](const auto& cards) { return cards.second.size() == 2; });
          known != seen.end()) {
        first = known->second[0];
        second = known->second[1];
      } else if (unseen.empty()) {
        return pairs;
      } else {
        first = next();
      }
      const std::string picture = TurnUp(*first);
      EXPECT_FALSE(picture.empty()) << "a tapped card turns face up";
      if (!second) {
        const auto match = seen.find(picture);
        second = match != seen.end() ? match->second.front() : next();
      }
      const std::string other = TurnUp(*second);
      if (other == picture) {
        ++pairs;
        seen.erase(picture);
        Wait(0.2s);
      } else {
        seen[picture].push_back(first);
        seen[other].push_back(second);
        Wait(1s);  // Both turn back, and picking opens again.
      }
    }
  }
};

TEST_F(MemoryCardsTest, TwoBoardsCompleteALevelAndTheNextLayoutComesAfterARestart) {
  Open(kScene);
  Wait(1s);
  EXPECT_EQ(TextOf("Level"), "Level 1");
  EXPECT_THAT(Logged("analytics"), Contains("FlipPuzzle_LS_1"));
  ASSERT_EQ(Cards().size(), 4u);
  for (const Ref<Node>& card : Cards()) EXPECT_TRUE(ShowsItsBack(*card));

  EXPECT_EQ(ClearBoard(), 2);
  Wait(1.2s);
  EXPECT_TRUE(Cards().empty()) << "found pairs leave the table";
  EXPECT_EQ(Count("sound", "memory_cards/board_1") + Count("sound", "memory_cards/board_2"), 1);
  EXPECT_EQ(store::GetInt(kLayoutKey), 0) << "one board of two is not yet the level";

  // The same cards are dealt again, every one face down, and the second board can be played.
  Wait(1s);
  ASSERT_EQ(Cards().size(), 4u);
  for (const Ref<Node>& card : Cards()) EXPECT_TRUE(ShowsItsBack(*card));
  ClearLog();
  EXPECT_EQ(ClearBoard(), 2);
  WaitFor("Particles");
  EXPECT_THAT(Logged("sound"), Contains("memory_cards/level"));
  EXPECT_THAT(Logged("analytics"), Contains("FlipPuzzle_LC_1"));
  EXPECT_EQ(store::GetInt(kLayoutKey), 1);
  EXPECT_EQ(store::GetInt(kLevelKey), 2);
  EXPECT_THAT(Logged("log"), Contains("LevelComplete2"));

  Wait(2s);  // The scene opens again on the next layout.
  EXPECT_EQ(TextOf("Level"), "Level 2");
  EXPECT_EQ(Cards().size(), 6u);

  Restart();
  Open(kScene);
  Wait(1s);
  EXPECT_EQ(TextOf("Level"), "Level 2");
  EXPECT_THAT(Logged("analytics"), Contains("FlipPuzzle_LS_2"));
  EXPECT_EQ(Cards().size(), 6u);
}

TEST_F(MemoryCardsTest, AMismatchTurnsBackAndPickingOpensASecondLater) {
  store::SetInt(kLayoutKey, 2);  // Twelve cards, so that two side by side soon differ.
  Open(kScene);
  Wait(1s);
  const std::vector<Ref<Node>> cards = Cards();
  ASSERT_EQ(cards.size(), 12u);
  for (std::size_t i = 0; i + 1 < cards.size(); i += 2) {
    ClearLog();
    if (TurnUp(*cards[i]) == TurnUp(*cards[i + 1])) {
      Wait(1.2s);
      continue;
    }
    Wait(0.5s);
    EXPECT_TRUE(ShowsItsBack(*cards[i]));
    EXPECT_TRUE(ShowsItsBack(*cards[i + 1]));
    EXPECT_EQ(Count("sound", "memory_cards/miss_1") + Count("sound", "memory_cards/miss_2"), 1);
    EXPECT_EQ(Count("sound", "memory_cards/flip_back"), 2);
    // Picking is still shut a moment after the cards turned back...
    Tap(*cards[i]);
    Wait(0.3s);
    EXPECT_TRUE(ShowsItsBack(*cards[i]));
    // ...and open a second after the second pick.
    EXPECT_FALSE(TurnUp(*cards[i]).empty());
    return;
  }
  FAIL() << "every pair of neighbours matched";
}

TEST_F(MemoryCardsTest, AnInterstitialIsTriedAfterEverySecondLevelAndItsLackIsReported) {
  WaitForAds(*this);
  Open(kScene);
  for (int level = 1; level <= 4; ++level) {
    Wait(1s);
    EXPECT_EQ(TextOf("Level"), fmt::format("Level {}", level));
    ClearLog();
    ClearBoard();
    Wait(3.2s);
    ClearBoard();
    WaitFor("Particles");
    Wait(0.2s);
    if (level % 2 == 1) {
      EXPECT_THAT(Logged("analytics"), Not(Contains("InterstitialAd_Shown"))) << level;
      EXPECT_THAT(Logged("analytics"), Not(Contains("InterstitialAd_Failed"))) << level;
    } else if (level == 2) {
      EXPECT_THAT(Logged("analytics"), Contains("InterstitialAd_Shown"));
      CloseAd(*this);
      SetAdsAvailable(false);  // The fourth level finds none ready.
    } else {
      EXPECT_THAT(Logged("analytics"), Contains("InterstitialAd_Failed"));
      EXPECT_THAT(Logged("analytics"), Not(Contains("InterstitialAd_Shown")));
      EXPECT_FALSE(AdOnScreen());
    }
    Wait(2s);  // The scene opens again on the next level, by itself.
  }
}

struct Stored {
  int layout;
  int level;
  std::size_t cards;
  std::string shown;
};

/// The layout index only grows, so it comes round again past the last layout; the level number goes on.
TEST_F(MemoryCardsTest, TheLayoutComesRoundWhileTheLevelGoesOn) {
  for (const Stored& stored :
       {Stored{5, 6, 4, "Level 6"}, Stored{7, 8, 12, "Level 8"}, Stored{14, 15, 20, "Level 15"}}) {
    store::SetInt(kLayoutKey, stored.layout);
    store::SetInt(kLevelKey, stored.level);
    Open(kScene);
    Wait(1s);
    EXPECT_EQ(Cards().size(), stored.cards) << stored.layout;
    EXPECT_EQ(TextOf("Level"), stored.shown);
    EXPECT_THAT(Logged("analytics"), Contains(fmt::format("FlipPuzzle_LS_{}", stored.level)));
    ClearLog();
  }
}

TEST_F(MemoryCardsTest, BadStoredValuesGiveTheFirstLevelAndAWarning) {
  const auto check = [this](std::string_view what) {
    Open(kScene);
    Wait(1s);
    EXPECT_EQ(Cards().size(), 4u) << what;
    EXPECT_EQ(TextOf("Level"), "Level 1") << what;
    EXPECT_THAT(Logged("warning"), Contains(HasSubstr(kLayoutKey))) << what;
    EXPECT_THAT(Logged("warning"), Contains(HasSubstr(kLevelKey))) << what;
    ClearLog();
  };
  store::SetInt(kLayoutKey, -3);
  store::SetInt(kLevelKey, 0);
  check("negative");
  store::SetString(kLayoutKey, "two");
  store::SetFloat(kLevelKey, 2.5f);
  check("of another kind");
  store::SetInt(kLayoutKey, std::numeric_limits<int>::max());
  store::SetInt(kLevelKey, std::numeric_limits<int>::max());
  check("too large to go on from");
}

}  // namespace
}  // namespace kk::memory_cards
