#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/storage/store.h"
#include "support/play_test.h"

namespace kk::puzzle_pack {

/// What the play tests of the pack's number games share: a saved game to open, the numbers and records as
/// the player and the store see them, and the way home.
class NumberGamePlayTest : public PlayTest {
 protected:
  using PlayTest::PlayTest;

  /// A game in progress, past its guide: the board and the queue as kept.
  static void SaveGame(int gameId, const std::string& guideKey, const std::string& board,
                       const std::string& lives) {
    store::SetInt("LocalData_GameId", gameId);
    store::SetInt(guideKey, 1);
    store::SetString("LocalData_OldGame", board);
    store::SetString("LocalData_OldLife", lives);
  }

  /// The second field of a stored "type,value,key,status" record; -1 without one.
  static int RecordValue(const std::string& key) {
    const std::string text = store::GetString(key);
    const auto first = text.find(',');
    return first == std::string::npos ? -1 : std::stoi(text.substr(first + 1));
  }

  /// A number as shown, its thousands grouped by commas; -1 for none.
  static int Number(std::string text) {
    std::erase(text, ',');
    return text.empty() ? -1 : std::stoi(text);
  }

  /// The score that a score dialog shows.
  int DialogScore(const std::string& dialog) {
    return Number(TextOf(Find(dialog).FindDeep("Score")->Path() + "/Value"));
  }

  /// How far the bottom of `above` stands over the top of `below` on the screen.
  float GapBetween(const std::string& above, const std::string& below) {
    return ScreenRectOf(Find(above)).min.y - ScreenRectOf(Find(below)).max.y;
  }

  /// Home leaves with the app as it was: two fingers again, and the back key the app's own.
  void LeaveByHome() {
    Tap("Home");
    WaitForScene("NewSelectionMenu", 10s);
    EXPECT_TRUE(input::MultiTouch());
    if (FirstGame() != "NewSelectionMenu") {
      Open(FirstGame());
      Wait(0.5s);
      Press(Key::Back);
      WaitForScene("NewSelectionMenu", 10s);
    }
  }
};

/// The same on a screen of 9:20, taller than the 9:16 of the other tests.
class TallNumberGamePlayTest : public NumberGamePlayTest {
 protected:
  TallNumberGamePlayTest() : NumberGamePlayTest({.size = {540, 1200}}) {}
};

}  // namespace kk::puzzle_pack
