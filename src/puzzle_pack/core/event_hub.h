#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"

namespace kk::puzzle_pack {

/// How the pack's pages, games and dialogs tell each other of changes without holding each other. A listener
/// is added with `Add(owner, ...)` and ends with its owner; `RemoveFirst(owner, &Class::Method)` takes back
/// one subscription, so a method added twice is still called once.
struct GlobalEventHandle {
  // Raised by whoever changes what they tell of, directly or through the Emit functions below.

  /// A task's record changed: its id.
  static inline Event<int>& OnRefreshTaskHandle = PerRun<Event<int>>();
  /// An achievement's record changed: its kind.
  static inline Event<int>& OnRefreshAchiveHandle = PerRun<Event<int>>();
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

  /// Gems were gained: how many, and whether to show the gain.
  static inline Event<int, bool>& GetDiamondHandle = PerRun<Event<int, bool>>();
  static inline Event<int>& ConsumeDiamondHandle = PerRun<Event<int>>();
  /// False after every gain of experience, then true when it raised the level.
  static inline Event<bool>& AddExpHandle = PerRun<Event<bool>>();
  /// A goal's button was pressed before its goal was reached: off to play.
  static inline Event<>& DoClickBottom = PerRun<Event<>>();
  /// Raised as a player gives up a game for the pack's main page.
  static inline Event<>& DoGoHome = PerRun<Event<>>();
  /// A prop of a number game was used: whether the objects go, and which.
  static inline Event<bool, const std::vector<Ref<Node>>&>& DoUseProps =
      PerRun<Event<bool, const std::vector<Ref<Node>>&>>();
  /// A page button: "main", "G003" (the level map), "Game03" with a level id, "Game01", "shop".
  static inline Event<const std::string&, int>& OnClickPageButtonHandle =
      PerRun<Event<const std::string&, int>>();

  static void EmitRefreshTaskHandle(int id) { OnRefreshTaskHandle(id); }
  static void EmitRefreshAchiveHandle(int id) { OnRefreshAchiveHandle(id); }
  static void EmitRefreshMaxScoreHandle(const std::vector<std::string>& array) {
    OnRefreshMaxScoreHandle(array);
  }
  static void EmitGetDiamondHandle(int number, bool isPlayAni) { GetDiamondHandle(number, isPlayAni); }
  static void EmitConsumeDiamondHandle(int number) { ConsumeDiamondHandle(number); }
  static void EmitAddExpHandle(bool isLevelUp) { AddExpHandle(isLevelUp); }
  static void EmitDoClickBottom() { DoClickBottom(); }
  static void EmitDoGoHome() { DoGoHome(); }
  static void EmitDoUseProps(bool isDel, const std::vector<Ref<Node>>& objs) { DoUseProps(isDel, objs); }
  static void EmitClickPageButtonHandle(const std::string& name, int value) {
    OnClickPageButtonHandle(name, value);
  }
  static void EmitDoRefreshCheckPoint(int lv) { DoRefreshCheckPoint(lv); }
};

}  // namespace kk::puzzle_pack
