#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/behaviours/contacts.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/relays.h"
#include "shell/sound/sound_players.h"
#include "shell/toy_frame.h"

namespace kk::stone_stack {
namespace {

struct Stone {
  const char* material;
  Vec2 size;     ///< In units, as drawn.
  float corner;  ///< The radius of its rounded ends.
  float mass;
};

// As drawn in art/stone.svg.
constexpr std::array kStones{
    Stone{"basalt", {1.9f, 0.86f}, 0.4f, 1.6f},  Stone{"marble", {1.6f, 1.0f}, 0.46f, 1.5f},
    Stone{"jade", {1.3f, 0.78f}, 0.36f, 0.9f},   Stone{"sandstone", {2.2f, 0.96f}, 0.44f, 1.8f},
    Stone{"slate", {2.0f, 0.58f}, 0.24f, 1.1f},  Stone{"granite", {1.5f, 1.04f}, 0.48f, 1.6f},
    Stone{"quartz", {1.12f, 0.84f}, 0.4f, 0.8f},
};

// The box, in world units: its sand, its inner walls and its rim.
constexpr float kSand = -8.4f;
constexpr float kWall = 4.46f;
constexpr float kRim = 6;
constexpr Vec3 kTrayCentre{0, -1.6f, 0};
// Drawn small for a sharp picture, shown larger.
constexpr float kStoneScale = 1.3f;

enum Order { kTray = -1, kStone = 1 };

/// The outline of a stone: a box with rounded ends, as the drawing has.
std::vector<Vec2> Outline(const Stone& stone) {
  constexpr int kStepsPerCorner = 4;
  const Vec2 half = stone.size / 2.f;
  const Vec2 inner = half - Vec2(stone.corner);
  const std::array<Vec2, 4> centres{Vec2(inner.x, inner.y), Vec2(-inner.x, inner.y), Vec2(-inner.x, -inner.y),
                                    Vec2(inner.x, -inner.y)};
  std::vector<Vec2> points;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kStepsPerCorner; ++step) {
      const float angle = std::numbers::pi_v<float> / 2 * (corner + float(step) / kStepsPerCorner);
      points.push_back(centres[corner] + stone.corner * Vec2(std::cos(angle), std::sin(angle)));
    }
  }
  return points;
}

/// Keeps a stone from flying off when the one beneath it is snatched away: a stone at rest on a lifted one
/// would be thrown as fast as the finger moved.
class SpeedLimit final : public Component {
 public:
  float fastest = 10;

 private:
  void OnPhysicsStep() override {
    Body2D& body = *node().Get<Body2D>();
    if (body.kinematic) return;  // Held: the finger moves it.
    if (const Vec2 velocity = body.velocity(); glm::length(velocity) > fastest)
      body.SetVelocity(glm::normalize(velocity) * fastest);
  }
};

Node& AddStone(Node& parent, std::string name, const Stone& stone, Vec3 at) {
  Node& node = parent.Add(std::move(name)).At(at).Turned(rng::Range(-12.f, 12.f)).Scaled(kStoneScale);
  node.With<SpriteRenderer>(fmt::format("stone_stack/stone_{}", stone.material), kStone);
  auto& outline = node.With<PolygonCollider2D>(Outline(stone));
  outline.friction = 0.8f;
  outline.bounce = 0.05f;
  node.With<Body2D>(BodySettings{.mass = stone.mass, .angularDrag = 0.6f});
  node.With<SpeedLimit>();
  // Held, it leaves the simulation; and wherever the finger goes, it keeps within the box.
  node.With<shell::Drag4>();
  node.With<shell::Drag>().isStoneScene = true;
  // The source sounds one of its two knocks, whichever the shuffle gave it last.
  const std::string knock = fmt::format("stone_stack/knock_{}", stone.material);
  node.With<AudioSource>(knock);
  node.With<shell::RandomSounds>().Rand = {AudioClip(knock),
                                           AudioClip(fmt::format("stone_stack/tap_{}", stone.material))};
  // As loud as it landed, before its own contact player knocks.
  node.With<kit::KnockLoudness>();
  node.With<shell::Drag5>();
  return node;
}

/// The box's back, sides and sand, and the walls that the stones meet.
void AddTray(Scene& scene) {
  Node& tray = scene.Add("Tray").At(kTrayCentre);
  tray.With<SpriteRenderer>("stone_stack/tray", kTray);
  // Solid and thick: a held stone, which nothing stops, may ram another into a wall, and a thin wall would
  // let it out on the far side.
  Node& walls = scene.Add("Walls");
  constexpr float kThickness = 3;
  constexpr float kTop = kRim + 8;
  constexpr float kBottom = kSand - kThickness;
  for (const float side : {-1.f, 1.f}) {
    walls.Add(side < 0 ? "Left" : "Right")
        .At(side * (kWall + kThickness / 2), (kTop + kBottom) / 2)
        .With<BoxCollider2D>(Vec2(kThickness, kTop - kBottom));
  }
  walls.Add("Floor")
      .At(0, kSand - kThickness / 2)
      .With<BoxCollider2D>(Vec2(2 * (kWall + kThickness), kThickness));
  // Fingers in the sand rustle it, a little differently each time.
  Node& sand = scene.Add("Sand").At(0, kSand - 0.2f);
  auto& bed = sand.With<BoxCollider2D>(Vec2(2 * kWall, 0.6f));
  bed.trigger = true;
  sand.With<AudioSource>("stone_stack/sand_a").Looping();
  sand.With<shell::RandomSounds>().Rand = {"stone_stack/sand_a", "stone_stack/sand_b", "stone_stack/sand_c"};
  sand.With<shell::soundplay>();
}

}  // namespace

// A wooden box of river stones to pick up and balance on each other; each knocks as its stone does.
void BuildScene(Scene& scene) {
  // The box stands on the bottom of every screen; a taller one has more sky above it.
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint, .fromTheBottom = true});
  scene.Add("Gravity").With<shell::DragTheStone>();
  AddTray(scene);

  // They tumble into the box as it opens, one after another.
  Node& stones = scene.Add("Stones");
  // One of each, and a second of the three commonest.
  std::vector<std::pair<std::string, Stone>> pile;
  for (const Stone& stone : kStones) pile.emplace_back(fmt::format("Stone {}", stone.material), stone);
  for (const int common : {0, 3, 4})
    pile.emplace_back(fmt::format("Stone {} 2", kStones[common].material), kStones[common]);
  for (int i = 0; i < int(pile.size()); ++i) {
    AddStone(stones, pile[i].first, pile[i].second, Vec3(rng::Range(-2.4f, 2.4f), -5.5f + 1.9f * i, 0));
  }

  // Tipping the box out starts it afresh, beside Home where a scene's Replay stands.
  constexpr float kBesideHome = kit::kMargin + kit::kTouchSize + 12;
  auto& button =
      kit::AddRoundButton(frame.topBar, "Replay", "kit/icon_replay").Anchor(ui::Left, {kBesideHome, 0});
  auto& replay = button.node().With<shell::Replay>();
  button.OnClick(replay, &shell::Replay::Click);
  kit::AddHint(frame.hud, "Drag the stones to stack them");
}

}  // namespace kk::stone_stack
