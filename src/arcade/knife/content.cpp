/*
 * Describes what the knife game is played with and turns it into templates. Stage and boss plans
 * are drawn from generators with fixed seeds, so they come out the same on each run. A layout
 * places its stuck knives first and then fits the apples around them, measuring gaps the short way
 * round the circle. The templates keep copies of what they need and set up a node's colliders,
 * bodies, effects and sounds when they are run; stages and bosses share the same set-up.
 */
#include "arcade/knife/content.h"

#include <algorithm>
#include <cmath>

#include "kit/effects.h"

namespace kk::knife {
namespace {

// Knives are drawn behind the target, so a blade that has gone in is hidden by the wood, and
// apples are drawn in front.
constexpr int kKnifeOrder = 2;
constexpr int kTargetOrder = 3;
constexpr int kAppleOrder = 4;
constexpr float kThrowSpeed = 46;

/// The knife's picture hangs from a point near its tip; these are its blade and handle around that point.
constexpr Vec2 kBladeSize{0.34f, 1.5f}, kBladeOffset{0, 0.28f};
// The boxes meet without overlap: the blade spans -0.47 to 1.03 in height and the handle -1.47 to
// -0.47. A change to one size needs a new offset to keep them joined.
constexpr Vec2 kHandleSize{0.4f, 1.0f}, kHandleOffset{0, -0.97f};

Color Wood() { return Color::Hex(0xc98a4b); }
Color BlueWood() { return Color::Hex(0x6d9fd6); }

ParticleSettings Chips(Color color) {
  ParticleSettings chips = kit::Crumbs(color);
  chips.burst = 7;
  chips.size = {0.08f, 0.18f};
  chips.speed = {2, 5};
  return chips;
}

ParticleSettings Burst(Color color) {
  ParticleSettings shards = kit::Shards(color);
  shards.burst = 26;
  shards.size = {0.3f, 0.7f};
  shards.speed = {5, 12};
  return shards;
}

ParticleSettings Ring() { return kit::Ripple(kWhite.WithAlpha(0.5f), 7.5f); }

// The short way round: 350 and 10 differ by 340, which gives 20. The remainder comes first, so a
// difference of more than a full turn works too.
float AngleGap(float a, float b) {
  const float gap = std::fmod(std::fabs(a - b), 360.f);
  return std::min(gap, 360 - gap);
}

// True for an empty list, so the first angle drawn is accepted when there is nothing to keep clear
// of.
bool FarFromAll(float angle, const std::vector<float>& others, float gap) {
  return std::ranges::all_of(others, [&](float other) { return AngleGap(angle, other) >= gap; });
}

/// Angles at least `gap` from one another and from `keepClear`, drawn from `rng`.
std::vector<float> Spread(Rng& rng, int count, float gap, const std::vector<float>& keepClear) {
  std::vector<float> angles;
  // The cap ends the search when the circle has no room left, so the result can hold fewer angles
  // than asked for.
  for (int tries = 0; std::ssize(angles) < count && tries < 500; ++tries) {
    // Angles fall on multiples of 5, so a gap of 28 works out as at least 30. Both 0 and 360 can
    // be drawn, but their gap is 0, so they are never kept together.
    const float angle = std::round(rng.Range(0.f, 360.f) / 5) * 5;
    if (FarFromAll(angle, angles, gap) && FarFromAll(angle, keepClear, gap)) angles.push_back(angle);
  }
  return angles;
}

LevelVariation Layout(Rng& rng, int knives, int apples, float applePosibility) {
  LevelVariation layout;
  layout.applePosibility = applePosibility;
  // Knives stand at least 35 degrees apart, which leaves room to throw between them. They must be
  // placed before the apples, which are kept 28 degrees from them and from one another.
  layout.KnifeAngles = Spread(rng, knives, 2.5f * kKnifeRoom, {});
  layout.AppleAngles = Spread(rng, apples, 2 * kKnifeRoom, layout.KnifeAngles);
  return layout;
}

void AddCircle(Node& target, const TargetPlan& plan, Sprite picture) {
  target.Tagged(kWoodTag);
  target.With<SpriteRenderer>(std::move(picture), kTargetOrder);
  target.With<CircleCollider2D>(kRimRadius);
  auto& circle = target.With<Circle>();
  circle.totalKnife = plan.totalKnife;
  if (plan.turns) circle.RandomRotation = {RotationVariation{}};
  circle.RandomLevels = plan.layouts;
  circle.hitParticle = Chips(Color::Hex(0xe9c08a));
  circle.splashParticle = Ring();
  circle.woodSprite = "knife/target_wood";
  circle.blueWoodSprite = "knife/target_blue";
  circle.WoodSplatParticle = Burst(Wood());
  circle.BlueWoodSplatParticle = Burst(BlueWood());
  circle.woodHitSfx = "knife/thunk";
  circle.LasthitSfx = "knife/burst";
}

}  // namespace

Sprite KnifeLook::picture() const { return "knife/knife_" + name; }

std::vector<KnifeLook> Knives() {
  return {{"chef"},  {"cleaver"}, {"hunter"}, {"golden"}, {"ruby"},   {"frost"},  {"forest"}, {"midnight"},
          {"candy"}, {"pirate"},  {"ember"},  {"ocean"},  {"violet"}, {"bamboo"}, {"royal"},  {"rainbow"}};
}

Template KnifeTemplate(const KnifeLook& look) {
  return {
      "KKnife", [picture = look.picture()](Node& knife) {
        knife.Tagged(kKnifeTag);
        knife.With<SpriteRenderer>(picture, kKnifeOrder);
        for (const auto [size, offset] :
             {std::pair{kBladeSize, kBladeOffset}, {kHandleSize, kHandleOffset}}) {
          auto& collider = knife.With<BoxCollider2D>(size);
          collider.offset = Vec3(offset, 0);
          // Both boxes start disabled, so a new knife touches nothing until they are switched on.
          collider.SetEnabled(false);
        }
        // Without gravity the knife hangs still until it is thrown. At 46 units a second it covers
        // about 0.77 in a sixtieth of a second, so contacts are checked along its path to keep it
        // from skipping through things.
        knife.With<Body2D>(BodySettings{.gravityScale = 0, .frozen = Freeze::RotationZ, .continuous = true});
        auto& kknife = knife.With<KKnife>();
        kknife.speed = kThrowSpeed;
        kknife.knifeHitsfx = "knife/clang";
        kknife.ThrowKnifeSfx = "knife/throw";
      }};
}

std::vector<TargetPlan> GenerateTargets(int count) {
  // Each draw depends on those before it, so an added, removed or reordered draw changes the
  // stages after it. A larger count only adds stages at the end.
  Rng rng(20240611);
  std::vector<TargetPlan> targets;
  for (int i = 0; i < count; ++i) {
    TargetPlan plan;
    // Grows by one every seven stages: i = 0 starts from 5, and from i = 42 the base is already
    // 11, so the draw no longer matters.
    plan.totalKnife = std::min(5 + i / 7 + rng.Range(0, 2), 11);
    // The first two stages have clean rims. From i = 27 the base reaches the cap of 4.
    const int knives = i < 2 ? 0 : std::min(1 + i / 9 + rng.Range(0, 2), 4);
    for (int layout = 0; layout < 3; ++layout) {
      const int apples = rng.Range(1, 4);
      // The third layout has one knife fewer; the max keeps the first two stages at 0 instead of
      // -1.
      plan.layouts.push_back(Layout(rng, std::max(0, knives - (layout == 2 ? 1 : 0)), apples, 0.5f));
    }
    targets.push_back(std::move(plan));
  }
  return targets;
}

std::vector<BossPlan> BossPlans() {
  // A generator of its own, so changes to the ordinary stages leave the bosses as they are.
  Rng rng(77);
  std::vector<BossPlan> bosses{
      {"Cheese", "cheese", {.totalKnife = 8}},  {"Orange", "orange", {.totalKnife = 9}},
      {"Tyre", "tyre", {.totalKnife = 9}},      {"Shield", "shield", {.totalKnife = 10}},
      {"Cookie", "cookie", {.totalKnife = 10}},
  };
  for (BossPlan& boss : bosses) {
    // A boss's three layouts hold 1, 2 and 3 knives, with two apples each.
    for (int layout = 0; layout < 3; ++layout)
      boss.target.layouts.push_back(Layout(rng, 1 + layout, 2, 0.7f));
  }
  return bosses;
}

Template TargetTemplate(const TargetPlan& plan) {
  // The plan is captured by value, so the template can outlive the one passed in.
  return {"Target", [plan](Node& target) { AddCircle(target, plan, "knife/target_wood"); }};
}

Template BossTemplate(const BossPlan& plan) {
  return {"Boss", [plan](Node& target) {
            AddCircle(target, plan.target, "knife/boss_" + plan.picture);
            // Must follow AddCircle, which adds the Circle that is looked up here.
            target.Get<Circle>()->isBoss = true;
          }};
}

Template AppleTemplate() {
  return {"Apple", [](Node& apple) {
            apple.Tagged(kAppleTag);
            auto& picture = apple.With<SpriteRenderer>("knife/apple", kAppleOrder);
            // As a trigger the apple reports a hit without stopping the knife, and its kinematic
            // body is not pushed by it.
            apple.With<CircleCollider2D>(0.3f).trigger = true;
            apple.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
            auto& component = apple.With<Apple>();
            component.Sprite = picture;
            component.appleHitSfx = "knife/slice";
            component.splatApple = kit::Splash(Color::Hex(0xf6e7c8));
          }};
}

}  // namespace kk::knife
