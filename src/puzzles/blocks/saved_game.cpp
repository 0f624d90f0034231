/*
 * Turns a running block game into XML text and back, and keeps that text in the store under one
 * key per mode. Saving fills a board template with the game's cells, shapes and counters. Loading
 * takes two steps: ReadSavedGame parses the text and repairs it into plain data, then RestoredGame
 * builds a Game from that data. The second step relies on the row widths and ids the first one has
 * checked. A bad single value is replaced or left out, while unparsable text, an unknown mode or
 * an oversized board yields no game.
 */
#include "puzzles/blocks/saved_game.h"

#include <fmt/format.h>
#include <charconv>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "engine/storage/xml.h"
#include "puzzles/blocks/blocks_game.h"

namespace kk::blocks {
namespace {

// Limits the rows and the columns separately, so the largest board accepted is 20 by 20.
constexpr int kMostCells = 20;

// Succeeds only if the whole text is one number once spaces at the ends are gone: " 12 " gives 12,
// while "12a", an empty text and a number too large for int give none.
std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One bad part fails the whole list: "4,-1,7" gives three numbers, but "4,x,7", "4," and an empty
// text give none.
std::optional<std::vector<int>> ParseList(std::string_view text) {
  std::vector<int> values;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // On the last part comma is npos, so the length is huge and substr cuts it at the end of the
    // text.
    const auto value = ParseInt(text.substr(start, comma - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    start = comma + 1;
  }
}

// Always returns at least one part, an empty one for empty text, so a saved row is never zero
// cells wide. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

std::string Join(const std::vector<int>& values) { return fmt::format("{}", fmt::join(values, ",")); }

// A number the game can do without: a bad one reads as its fallback, and says so.
int NumberOr(const XmlElement& root, std::string_view name, int fallback) {
  const auto value = ParseInt(root.Child(name).text);
  if (!value) LogWarning("Saved block game: {} is not a number; using {}", name, fallback);
  return value.value_or(fallback);
}

// Thrown by Read for a save that parses but cannot be used, and caught in ReadSavedGame. It does
// not derive from std::exception, so it needs its own catch.
struct Rejected {
  std::string why;
};

// The rules, and with them the set of known shapes, come from the mode asked for; the saved name
// only has to be a known one and is passed on in currentMode.
PreviousSessionData Read(const XmlElement& root, GameMode mode) {
  const auto rules = RulesOf(mode);
  PreviousSessionData data;
  const auto named = ModeFromName(root.Child("ModeName").text);
  if (!named) throw Rejected{"unknown mode"};
  data.currentMode = *named;

  if (const XmlElement* rows = root.FindChild("BlockData")) {
    for (const XmlElement& row : rows->children) {
      if (row.name != "Row") continue;
      // A value that is not a number reads as 0, which no shape has: the cell is left empty below.
      std::vector<int> values;
      for (std::string_view value : Split(row.text)) values.push_back(ParseInt(value).value_or(0));
      data.blockGridInfo.push_back(std::move(values));
    }
  }
  // The board is as wide as its first row: a longer row's extra values fall off it, a shorter row's
  // missing cells stay empty.
  const std::size_t columns = data.blockGridInfo.empty() ? 0 : data.blockGridInfo.front().size();
  // Checked before any board exists, because RestoredGame sizes the board from these rows.
  if (data.blockGridInfo.size() > kMostCells || columns > kMostCells)
    throw Rejected{"the board is too large"};
  // A cell or a waiting shape that no shape of this mode fits is left empty, and the rest is kept.
  const auto known = [&rules](int id) { return id == -1 || (id >= 0 && FindShape(rules.extended, id)); };
  for (std::size_t r = 0; r < data.blockGridInfo.size(); ++r) {
    auto& row = data.blockGridInfo[r];
    // Board::SetId does not check its column: on a board 10 wide, column 10 of row 0 would land on
    // row 1, column 0.
    if (row.size() > columns) row.resize(columns);
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (known(row[c])) continue;
      LogWarning("Saved block game: cell {},{} holds no shape of this mode ({}); it is left empty", r, c,
                 row[c]);
      row[c] = -1;
    }
  }

  // Shapes that cannot be read are not restored; the board still is.
  if (auto shapes = ParseList(root.Child("ShapeInfo").text)) {
    // An unknown id becomes -1 in place instead of being erased, so the shapes after it keep their
    // slots.
    for (std::size_t i = 0; i < shapes->size(); ++i) {
      if (known((*shapes)[i])) continue;
      LogWarning("Saved block game: waiting shape {} is no shape of this mode ({}); it is left out", i,
                 (*shapes)[i]);
      (*shapes)[i] = -1;
    }
    data.shapeInfo = std::move(*shapes);
  } else {
    LogWarning("Saved block game: the shapes are not a list of numbers; none is restored");
  }

  data.score = std::max(0, NumberOr(root, "Score", 0));
  data.totalRescueDone = NumberOr(root, "TotalRescueDone", 0);
  data.totalFreeRescueDone = NumberOr(root, "TotalFreeRescueDone", 0);
  if (rules.bombs) {
    if (const XmlElement* bombs = root.FindChild("PlacedBombs")) {
      for (const XmlElement& bomb : bombs->children) {
        if (bomb.name != "Bomb") continue;
        // Position and counter are taken as they stand here; RestoredGame drops bombs that are off
        // the board or spent.
        data.placedBombInfo.push_back(ConverToPlacedBombInfo(bomb));
      }
    }
  }
  if (rules.timer) data.remainingTime = NumberOr(root, "RemainingTime", 60);
  data.movesCount = std::max(0, NumberOr(root, "MovesCount", 0));
  return data;
}

}  // namespace

// Both key spellings are tied to stored data, such as "GameProgressTIMED" and "BestScore_TIMED";
// changing one would leave existing values unfound.
std::string ProgressKey(GameMode mode) { return fmt::format("GameProgress{}", ModeName(mode)); }
std::string BestScoreKey(GameMode mode) { return fmt::format("BestScore_{}", ModeName(mode)); }

XmlElement CreateXElement(std::string elementName, std::string value) {
  return XmlElement{.name = std::move(elementName), .text = std::move(value)};
}

// The attribute names must match those ConverToPlacedBombInfo reads.
XmlElement CreateBombElement(int rowID, int columnID, int bombCounter) {
  XmlElement bomb = CreateXElement("Bomb", "");
  bomb.SetAttribute("rowID", std::to_string(rowID))
      .SetAttribute("columnID", std::to_string(columnID))
      .SetAttribute("bombCounter", std::to_string(bombCounter));
  return bomb;
}

// An attribute that is not a number reads as 0; for the counter that means RestoredGame leaves the
// bomb out.
PlacedBomb ConverToPlacedBombInfo(const XmlElement& ele) {
  const auto number = [&ele](std::string_view key) { return ParseInt(ele.Attribute(key)).value_or(0); };
  return {number("rowID"), number("columnID"), number("bombCounter")};
}

// Overwrites the values in a parsed copy of the template, and returns none if that raises a
// FormatError. The remaining time is written only in modes with a timer.
std::optional<std::string> WriteSavedGame(const Game& game, std::string_view boardTemplate,
                                          std::string_view shapeInfo, int remainingTime) {
  try {
    XmlElement root = XmlElement::Parse(boardTemplate);
    const Board& board = game.board();
    root.Child("ModeName").text = ModeName(game.mode());
    XmlElement& rows = root.Child("BlockData");
    // The template's own rows go first, or the saved board would be appended below them.
    rows.children.clear();
    for (int row = 0; row < board.rows(); ++row) {
      std::vector<int> ids;
      for (int column = 0; column < board.columns(); ++column) ids.push_back(board.Id(row, column));
      rows.children.push_back(CreateXElement("Row", Join(ids)));
    }
    // A non-empty shapeInfo is written unchanged; otherwise the tray's slots are, with -1 for an
    // empty one, as in "4,-1,7".
    root.Child("ShapeInfo").text = shapeInfo.empty() ? Join(game.tray().slots()) : std::string(shapeInfo);
    root.Child("Score").text = std::to_string(game.score());
    root.Child("TotalRescueDone").text = std::to_string(game.TotalRescueDone);
    root.Child("TotalFreeRescueDone").text = std::to_string(game.TotalFreeRescueDone);
    if (game.rules().bombs) {
      XmlElement& bombs = root.Child("PlacedBombs");
      bombs.children.clear();
      for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
          if (!board.IsBomb(row, column)) continue;
          bombs.children.push_back(CreateBombElement(row, column, board.Bomb(row, column)));
        }
      }
    }
    if (game.rules().timer) root.Child("RemainingTime").text = std::to_string(remainingTime);
    root.Child("MovesCount").text = std::to_string(game.moves());
    return root.Dump();
  } catch (const FormatError& error) {
    LogWarning("The block game cannot be saved: {}", error.what());
    return std::nullopt;
  }
}

// Empty text means nothing was saved and gives none silently; the other failures log a warning
// first.
std::optional<PreviousSessionData> ReadSavedGame(std::string_view text, GameMode mode) {
  if (text.empty()) return std::nullopt;
  try {
    return Read(XmlElement::Parse(text), mode);
  } catch (const FormatError& error) {
    LogWarning("The saved block game cannot be read, so a new one starts: {}", error.what());
  } catch (const Rejected& rejected) {
    LogWarning("The saved block game cannot be read, so a new one starts: {}", rejected.why);
  }
  return std::nullopt;
}

// Expects data from ReadSavedGame, where no row is wider than the first. Sets the board, bombs,
// score and moves only: the waiting shapes, rescue counts and remaining time stay in data for the
// caller to apply.
Game RestoredGame(const PreviousSessionData& data, GameMode mode, unsigned seed) {
  // Without saved rows the board is 10 by 10; eight rows of six values give 8 by 6.
  const int rows = data.blockGridInfo.empty() ? 10 : static_cast<int>(data.blockGridInfo.size());
  const int columns = data.blockGridInfo.empty() ? 10 : static_cast<int>(data.blockGridInfo.front().size());
  Game game(mode, seed, rows, columns);
  Board& board = game.board();
  for (int row = 0; row < static_cast<int>(data.blockGridInfo.size()); ++row) {
    const auto& values = data.blockGridInfo[row];
    for (int column = 0; column < static_cast<int>(values.size()); ++column)
      board.SetId(row, column, values[column]);
  }
  if (game.rules().bombs) {
    for (const PlacedBomb& bomb : data.placedBombInfo) {
      // Saved positions have not been compared with the board until here. A counter of 0 or below
      // belongs to a spent bomb, which WriteSavedGame still writes out.
      if (board.Contains(bomb.rowID, bomb.columnID) && bomb.bombCounter > 0) {
        board.SetBomb(bomb.rowID, bomb.columnID, bomb.bombCounter);
      }
    }
  }
  game.Restore(data.score, data.movesCount);
  return game;
}

std::optional<PreviousSessionData> GameProgressManager::GetPreviousSessionData() const {
  const GameMode mode = GameController::gameMode;
  const std::string key = ProgressKey(mode);
  const std::string saved = store::GetString(key);
  // ReadSavedGame is silent on empty text, so a key that exists but yields nothing is reported
  // here; a missing key is just a game not yet saved.
  if (store::Has(key) && saved.empty()) LogWarning("{} is not a saved game; starting afresh", key);
  return ReadSavedGame(saved, mode);
}

// Stores under the game's own mode, while loading and clearing use GameController::gameMode, so a
// save is found again only when the two agree. If the template is missing or writing fails, the
// previously stored text stays.
void GameProgressManager::SaveGame(const Game& game, std::string_view shapeInfo, int remainingTime) const {
  try {
    if (auto text =
            WriteSavedGame(game, assets::Read("blocks/board_template.xml"), shapeInfo, remainingTime)) {
      store::SetString(ProgressKey(game.mode()), *text);
    }
  } catch (const assets::Missing& missing) {
    LogWarning("{}", missing.what());
  }
}

// Only the current mode's save goes; those of other modes have their own keys.
void GameProgressManager::ClearProgress() const { store::Delete(ProgressKey(GameController::gameMode)); }

}  // namespace kk::blocks
