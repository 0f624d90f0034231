/*
 * Holds a player's coins, level, booster stock and settings as plain values. The two booster
 * methods change the first entry of the given type and ignore a type that has none.
 */
#pragma once

#include <algorithm>
#include <vector>

/// Records for a game with boosters to save.
namespace kk::shell {

enum class BoosterType { CReset, CTool, CPrevious, CTip };

struct BoosterObj {
  BoosterType boosterType;
  int number;
};

struct GameData {
  int TotalCoin = 200;
  int CurrentLevel = 0;
  std::vector<BoosterObj> Boosters{
      {BoosterType::CReset, 1}, {BoosterType::CTool, 1}, {BoosterType::CTip, 1}, {BoosterType::CPrevious, 1}};

  // Reports nothing back, so a caller must check the count before granting the effect; a count of
  // 0 stays 0.
  void UseBooster(BoosterType type) {
    const auto held = std::ranges::find(Boosters, type, &BoosterObj::boosterType);
    if (held != Boosters.end()) held->number = std::max(held->number - 1, 0);
  }

  void AddBooster(BoosterObj booster) {
    const auto held = std::ranges::find(Boosters, booster.boosterType, &BoosterObj::boosterType);
    if (held != Boosters.end()) held->number += booster.number;
  }
};

struct SettingData {
  bool isSound = true;
  bool isMusic = true;
  bool isShake = true;
};

}  // namespace kk::shell
