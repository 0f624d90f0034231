/*
 * Builds the crate in which the fruits are stacked and hands its parts to the game manager.
 * BuildCrate makes the themes first, because the walls, table and backdrop register with them, and
 * then adds the ladder, the limits, the net and the sounds. Most parts are children of the crate
 * node and use positions relative to it. Solid parts come from AddBlock and pictures from
 * AddPicture, so a collider and its image are placed separately.
 */
#include "arcade/fruit_merge/board/crate.h"

#include "arcade/fruit_merge/board/pieces.h"
#include "arcade/fruit_merge/board/scenery.h"
#include "arcade/fruit_merge/board/theme_manager.h"
#include "arcade/fruit_merge/scenes/stall.h"
#include "kit/backdrop.h"

namespace kk::fruit_merge {
namespace {

/// Thick enough that no squeezed fruit is pushed through.
constexpr float kThickness = 3;
// The inner width, between the faces of the two walls.
constexpr float kWidth = 2 * kCrateHalfWidth;
constexpr float kGuardHeight = 12;
constexpr float kZoneHeight = 0.8f;
constexpr float kNetHeight = 1.65f;
constexpr float kPostWidth = 0.27f;
constexpr float kPostRise = 0.15f;

// AddThemes indexes this with the numeric value of a Setting, so the order must follow that enum.
// The names are also the endings of the sprite names.
constexpr std::array kSettings{"orchard", "night", "market", "jungle"};

// Takes the middle of the lower edge and lifts the node by half the height. The floor, given
// kCrateFloor - 3 and a height of 3, is centred 1.5 below kCrateFloor, and its top lies exactly on
// it.
Node& AddBlock(Node& crate, std::string name, Vec2 bottomMiddle, Vec2 size) {
  Node& block = crate.Add(std::move(name)).At(bottomMiddle + Vec2(0, size.y / 2));
  block.With<BoxCollider2D>(size).friction = 0.3f;
  return block;
}

// The node is scaled by kDrawnScale, so callers that set a size in world units divide it by that
// scale first.
SpriteRenderer& AddPicture(Node& parent, std::string name, Vec2 at, Sprite sprite, int order) {
  return parent.Add(std::move(name))
      .At(at)
      .Scaled(kDrawnScale)
      .With<SpriteRenderer>(std::move(sprite), order);
}

void AddWalls(Node& crate, ThemeManager& themes, float rim) {
  const float height = rim - kCrateFloor;
  AddBlock(crate, "Floor", {0, kCrateFloor - kThickness}, {kWidth + 2 * kThickness, kThickness});
  AddPicture(crate, "Pane", {0, kCrateFloor}, "fruit_merge/pane", kPaneOrder)
      .SetSize(Vec2(kWidth + kPostWidth / 2, height) / kDrawnScale);
  for (const float side : {-1.f, 1.f}) {
    // Half the thickness is added so that the inner face, not the middle, stands at
    // kCrateHalfWidth.
    const float x = side * (kCrateHalfWidth + kThickness / 2);
    AddBlock(crate, "Wall", {x, kCrateFloor}, {kThickness, height});
    // Continues the wall for 12 units above the rim, without a picture.
    AddBlock(crate, "Guard", {x, rim}, {kThickness, kGuardHeight}).Tagged(kIgnoreTag);
    // Has no sprite of its own, as the posts are handed to the theme manager through its wall
    // list.
    auto& post =
        AddPicture(crate, "Post", {side * (kCrateHalfWidth + kPostWidth / 2), kCrateFloor}, {}, kCrateOrder);
    themes.wall.push_back(post.SetSize({0.56f, (height + kPostRise) / kDrawnScale}));
  }
}

/// The order in which the fruits grow, along the front of the crate.
void AddLadder(Node& crate) {
  constexpr float kSpacing = 0.52f;
  for (int step = 0; step <= kTopStep; ++step) {
    // The step kTopStep / 2 stands in the middle, and the others spread to both sides 0.52 apart.
    Node& rung = crate.Add("Ladder").At((step - kTopStep / 2) * kSpacing, kCrateFloor - 0.36f);
    rung.Scaled(0.14f + 0.008f * step).With<SpriteRenderer>(FruitPicture(step), kToolOrder);
  }
}

// Makes one trigger zone for each tag, in the same place. The player's tag has to come first,
// because child(0) is the one that receives the DangerLine.
Node& AddLimits(Node& crate, float rim) {
  Node& limits = crate.Add("Limits");
  for (const char* tag : {kLimitTag, kRivalLimitTag})
    AddBlock(limits, tag, {0, rim}, {kWidth, kZoneHeight}).Tagged(tag).Get<Collider>()->trigger = true;
  // Drawn at the zones' lower edge, so that a fruit under the line never ends the game.
  limits.child(0).With<DangerLine>().line =
      AddPicture(limits, "Line", {0, rim - kZoneHeight / 2}, "fruit_merge/line", kGuideOrder);
  return limits;
}

// The limits are passed in because showing the net switches them off and hiding it switches them
// on again. The net starts hidden, with the limits active.
Node& AddNet(Node& crate, Node& limits, float rim) {
  Node& net = crate.Add("Net").Hidden();
  AddPicture(net, "Mesh", {0, rim}, "fruit_merge/net", kCrateOrder);
  AddBlock(net, "Lid", {0, rim + kNetHeight}, {kWidth, kThickness});
  // Fruit that rolls up into the net must not end the game.
  auto& watch = net.With<ShownWatch>();
  watch.shown.Add(limits, [&limits] { limits.SetActive(false); });
  watch.hidden.Add(limits, [&limits] { limits.SetActive(true); });
  return net;
}

// Lists three of the four settings, beginning with the given one and wrapping round: index 3 gives
// jungle, orchard and night. In each bundle the pictures stand in step order, which lookups by
// place rely on.
ThemeManager& AddThemes(Node& crate, Setting first) {
  auto& themes = crate.With<ThemeManager>();
  for (size_t i = 0; i < 3; ++i) {
    const std::string name = kSettings[(static_cast<size_t>(first) + i) % kSettings.size()];
    themes.themesList.push_back(
        {"fruit_merge/table_" + name, "fruit_merge/backdrop_" + name, "fruit_merge/wall_" + name});
  }
  for (const char* family : {"fruit", "blink", "masked", "plated"}) {
    Bundles& row = themes.bundles.emplace_back();
    for (int step = 0; step <= kLastStep; ++step)
      row.bundleSprite.push_back(fmt::format("fruit_merge/{}_{}", family, kFruits[step].name));
  }
  return themes;
}

}  // namespace

void BuildCrate(Scene& scene, GameManagerFruitMerge& manager, const StallOptions& options) {
  Node& crate = scene.Add("Crate").At(kCrateMiddle, 0);
  crate.With<SceneGravity2D>(kGravity);
  auto& themes = AddThemes(crate, options.setting);
  themes.background = kit::AddBackdrop(scene, Sprite());
  // The backdrop belongs to the scene and not to the crate, so it needs the crate's offset itself.
  themes.background->node().At(kCrateMiddle, 0).Scaled(kDrawnScale);
  AddWalls(crate, themes, options.rim);
  themes.table = AddPicture(crate, "Table", {0, kCrateFloor}, {}, kCrateOrder);
  AddLadder(crate);

  manager.surfaceShakeWall = AddNet(crate, AddLimits(crate, options.rim), options.rim);
  // Also a scene position, hence kCrateMiddle and not 0 for x.
  manager.genPosition = {kCrateMiddle, options.hold, 0};
  manager.sounds = crate.With<AudioSource>();
  const auto addSound = [&crate](std::string name, AudioClip clip) -> Ref<AudioSource> {
    return crate.Add(std::move(name)).With<AudioSource>(std::move(clip));
  };
  manager.dropSound = addSound("Drop Sound", "fruit_merge/drop");
  manager.selectSound = addSound("Select Sound", "fruit_merge/pick");
  manager.fruitUpdate = addSound("Upgrade Sound", "fruit_merge/grow");
  manager.knifeSplash = addSound("Splash Sound", "fruit_merge/splat");
  manager.hammerSound = addSound("Hammer Sound", "fruit_merge/swing");
  auto& knocks = crate.Add("Knocks").With<kit::ImpactSounds>(std::vector<AudioClip>{"fruit_merge/land"});
  knocks.softest = kSoftKnock;
  knocks.hardest = kHardKnock;
  knocks.quietest = 0;
  manager.knocks = knocks;
}

}  // namespace kk::fruit_merge
