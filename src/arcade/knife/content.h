#pragma once

#include <string>
#include <vector>

#include "arcade/knife/round.h"

/// The knives, targets and bosses of the game, and the apple.
namespace kk::knife {

/// The widest angle that a knife stuck in a rim needs to itself, so that another can pass beside it.
inline constexpr float kKnifeRoom = 14;
/// The rim's radius in a target's own units.
inline constexpr float kRimRadius = 2.8f;

struct KnifeLook {
  /// Of its picture, "knife/knife_<name>".
  std::string name;
  Sprite picture() const;
};
/// The shop's knives; the first is the plain one.
std::vector<KnifeLook> Knives();
Template KnifeTemplate(const KnifeLook& look);

struct TargetPlan {
  int totalKnife = 5;
  std::vector<LevelVariation> layouts;
  bool turns = true;
};
/// One target for each stage, made so that each layout leaves room for all of its knives.
std::vector<TargetPlan> GenerateTargets(int count);

struct BossPlan {
  std::string name;
  /// Of its picture, "knife/boss_<picture>".
  std::string picture;
  TargetPlan target;
};
std::vector<BossPlan> BossPlans();

Template TargetTemplate(const TargetPlan& plan);
Template BossTemplate(const BossPlan& plan);
Template AppleTemplate();

}  // namespace kk::knife
