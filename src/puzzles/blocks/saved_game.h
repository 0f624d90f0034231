#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"
#include "engine/storage/xml.h"
#include "puzzles/blocks/rules.h"

/// One game in progress per mode, kept in the store as an XML document filled from the game's template.
namespace kk::blocks {

struct PlacedBomb {
  int rowID = 0;
  int columnID = 0;
  int bombCounter = 0;
  bool operator==(const PlacedBomb&) const = default;
};

struct PreviousSessionData {
  GameMode currentMode = GameMode::CLASSIC;
  /// Shape ids by row, top row first; -1 is empty.
  std::vector<std::vector<int>> blockGridInfo;
  /// The shape id in each container, -1 for an empty one.
  std::vector<int> shapeInfo;
  int score = 0;
  int totalRescueDone = 0;
  int totalFreeRescueDone = 0;
  /// Neither written nor read: the coins come from the finished game alone.
  int coinsEarned = 0;
  std::vector<PlacedBomb> placedBombInfo;
  int remainingTime = 60;
  int movesCount = 0;
};

/// "GameProgress" + the mode's name.
std::string ProgressKey(GameMode mode);
/// The store's key for the best score of a mode.
std::string BestScoreKey(GameMode mode);

/// An element of that name holding that text.
XmlElement CreateXElement(std::string elementName, std::string value);
/// A bomb's element: its row, column and counter, in that order.
XmlElement CreateBombElement(int rowID, int columnID, int bombCounter);
/// A bomb read from its element: an attribute that is not a number reads as 0. Throws `FormatError`
/// when one is missing, as the whole saved game cannot be trusted then.
PlacedBomb ConverToPlacedBombInfo(const XmlElement& ele);

/// The document for this game, written over the template, with the waiting shapes as the containers
/// show them ("5,-1,7"; the tray's when empty). None, with a log line, when the template cannot hold it.
std::optional<std::string> WriteSavedGame(const Game& game, std::string_view boardTemplate,
                                          std::string_view shapeInfo = {}, int remainingTime = 60);

/// The saved game of that mode, or none when the text is empty or cannot be trusted; a bad text
/// is logged. The board must be a rectangle of known shapes on at most 20 x 20 cells.
std::optional<PreviousSessionData> ReadSavedGame(std::string_view text, GameMode mode);

/// A new game set up from the saved one.
Game RestoredGame(const PreviousSessionData& data, GameMode mode, unsigned seed);

/// Keeps the game in progress of the mode being played in the store, and finds it there again.
class GameProgressManager final : public Component {
 public:
  /// The saved game of the mode being played, or none.
  std::optional<PreviousSessionData> GetPreviousSessionData() const;
  /// Writes this game under its mode's key.
  void SaveGame(const Game& game, std::string_view shapeInfo = {}, int remainingTime = 60) const;
  /// Deletes the saved game of the mode being played.
  void ClearProgress() const;
};

}  // namespace kk::blocks
