#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace kk::puzzle_pack {

/// How the pack's pages, games and dialogs tell each other of changes without holding each other.
struct GlobalEventHandle {
  static inline Event<int, bool>& GetDiamondHandle = PerRun<Event<int, bool>>();
  static inline Event<int>& ConsumeDiamondHandle = PerRun<Event<int>>();
  /// False after every gain of experience, then true when it raised the level.
  static inline Event<bool>& AddExpHandle = PerRun<Event<bool>>();
  /// A task's record changed: its id.
  static inline Event<int>& OnRefreshTaskHandle = PerRun<Event<int>>();
  /// An achievement's record changed: its kind.
  static inline Event<int>& OnRefreshAchiveHandle = PerRun<Event<int>>();
  /// A goal's button was pressed before its goal was reached: off to play.
  static inline Event<>& DoClickBottom = PerRun<Event<>>();
  /// Raised as a player gives up a game for the pack's main page.
  static inline Event<>& DoGoHome = PerRun<Event<>>();
  /// A page button: "main", "G003" (the level map) or "Game03" with a level id.
  static inline Event<const std::string&, int>& OnClickPageButtonHandle =
      PerRun<Event<const std::string&, int>>();
  /// A best score rose: the three best-score fields, games 1 to 3.
  static inline Event<const std::vector<std::string>&>& OnRefreshMaxScoreHandle =
      PerRun<Event<const std::vector<std::string>&>>();
  /// The chosen skin changed: every skinned element repaints.
  static inline Event<>& DoTransiformSkin = PerRun<Event<>>();
  /// The video reward's timer text and whether a video can be watched; nothing in the pack raises it yet.
  static inline Event<const std::string&, bool>& AdsHandle = PerRun<Event<const std::string&, bool>>();
  static void EmitAdsHandle(const std::string& timer, bool isEnd) { AdsHandle(timer, isEnd); }
  /// A colour-connect level ended or was left; its group's record may have changed.
  static inline Event<int>& DoRefreshCheckPoint = PerRun<Event<int>>();
};

}  // namespace kk::puzzle_pack
