#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/gesture/drag_translate.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/behaviours/contacts.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/followers.h"
#include "shell/sound/sound_players.h"
#include "shell/toy_frame.h"
#include "toys/spinners/ball_return.h"

namespace kk::spinners {
namespace {

// The court, in world units, as drawn in art/court.svg.
constexpr float kInnerX = 3.4f;
constexpr float kWall = 0.3f;
constexpr float kCeiling = 5;
constexpr float kFloor = -6;
constexpr float kPocketX = 0.8f;
constexpr float kPocketBottom = -6.9f;
constexpr Vec2 kCurb{0.2f, 0.16f};
constexpr Vec3 kCourtCentre{0, -0.95f, 0};
constexpr float kBallRadius = 0.5f;
constexpr float kPaddleHalf = 0.9f;
// As strong as the pull of a flat scene should look, for an upright phone.
constexpr float kTiltStrength = 22;
// Closing speeds from a knock that is not heard to the loudest: a ball let fall from half the court's height
// lands at about twelve.
constexpr float kSoftestKnock = 1.5f;
constexpr float kHardestKnock = 10;
// A rightward flick sends a ball most of the way up the court.
constexpr float kFlick = 650;

// Long enough for the first physics steps, in which the resting balls' contacts begin.
constexpr Seconds kOpeningContacts = 0.25s;

enum Order { kCourtBack = 0, kBall = 2, kGlow = 3, kPaddle = 4 };

/// Lights up, for a moment, the glow of a ball that drops into the pocket, as it is sent back to the middle.
class PocketGlow final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact& other) override {
    const Ref<Node> glow = other.node->Find("Glow");
    if (!glow) return;
    Sequence(*this)
        .Then(tween::Fade(glow->Get<SpriteRenderer>(), 0.9f, 0.1s))
        .Then(tween::Fade(glow->Get<SpriteRenderer>(), 0, 0.7s));
  }
};

/// Holds back the balls' knocks while the court opens. The balls start at rest against the floor, the walls
/// and each other, and the contacts they begin with are no knocks: the court opens quietly.
class QuietOpening final : public Component {
 public:
  /// What sounds or buzzes at a knock, switched on once the opening contacts have begun.
  std::vector<Ref<Component>> held;

 private:
  void OnStart() override { Start(Open()); }

  Routine Open() {
    co_await Wait(kOpeningContacts);
    for (const Ref<Component>& part : held) {
      if (part) part->SetEnabled(true);
    }
  }
};

/// What a finger does to the balls: carries them, flicks them up, or bats them with a paddle that trails it.
class CourtModes final : public Component {
 public:
  enum Mode { kCarry, kFlickUp, kBat };

  std::vector<Ref<shell::Drag4>> drags;
  std::vector<Ref<shell::SwipingSystem>> swipes;
  Ref<Node> paddle;
  Ref<Node> hand;
  Event<int> chosen;

  void Choose(int mode) {
    for (const auto& drag : drags) drag->SetEnabled(mode == kCarry);
    for (const auto& swipe : swipes) swipe->SetEnabled(mode == kFlickUp);
    paddle->SetActive(mode == kBat);
    if (mode != kCarry && hand) hand->SetActive(false);
    chosen(mode);
  }

 private:
  void OnStart() override { Choose(kCarry); }
};

void AddCourt(Scene& scene) {
  scene.Add("Court").At(kCourtCentre).With<SpriteRenderer>("spinners/court", kCourtBack);
  const auto wall = [&](const char* name, Vec2 from, Vec2 to) {
    const Vec2 size = to - from;
    scene.Add(name).At(WithZ(from + size / 2.f, 0)).With<BoxCollider2D>(size).friction = 0.2f;
  };
  wall("Left Wall", {-kInnerX - kWall, kFloor - kWall}, {-kInnerX, kCeiling + kWall});
  wall("Right Wall", {kInnerX, kFloor - kWall}, {kInnerX + kWall, kCeiling + kWall});
  wall("Ceiling", {-kInnerX, kCeiling}, {kInnerX, kCeiling + kWall});
  wall("Left Floor", {-kInnerX, kFloor - kWall}, {-kPocketX, kFloor});
  wall("Right Floor", {kPocketX, kFloor - kWall}, {kInnerX, kFloor});
  wall("Left Lip", {-kPocketX - kWall, kPocketBottom}, {-kPocketX, kFloor - kWall});
  wall("Right Lip", {kPocketX, kPocketBottom}, {kPocketX + kWall, kFloor - kWall});
  // A low curb round the pocket keeps a rolling ball out: only one that flies, or is carried, drops in.
  wall("Left Curb", {-kPocketX - kCurb.x, kFloor}, {-kPocketX, kFloor + kCurb.y});
  wall("Right Curb", {kPocketX, kFloor}, {kPocketX + kCurb.x, kFloor + kCurb.y});
  // The bottom of the pocket hands every ball that drops in back to the middle of the court.
  scene.Add("Pocket")
      .At(0, kPocketBottom - kWall / 2)
      .With<BoxCollider2D>(Vec2(2 * kPocketX + 2 * kWall, kWall))
      .node()
      .With<shell::BordersScript>()
      .node()
      .With<PocketGlow>();
}

struct BallKind {
  const char* picture;
  bool glass;  // A marble chimes; a rubber ball bops.
};
constexpr std::array<BallKind, 6> kBalls{{{"marble_blue", true},
                                          {"rubber_coral", false},
                                          {"marble_amber", true},
                                          {"rubber_lime", false},
                                          {"marble_violet", true},
                                          {"rubber_sky", false}}};

// Where the balls on either side of the pocket come to rest, the one by the wall first, as distances from the
// middle: one on the floor by the wall, one on the floor against the curb's top corner, the third on both.
std::array<Vec2, 3> RestingPlaces() {
  const float floor = kFloor + kBallRadius;
  const float byWall = kInnerX - kBallRadius;
  const float rise = kBallRadius - kCurb.y;
  const float byCurb = kPocketX + kCurb.x + std::sqrt(kBallRadius * kBallRadius - rise * rise);
  const float halfGap = (byWall - byCurb) / 2;
  const float onTop = floor + std::sqrt(4 * kBallRadius * kBallRadius - halfGap * halfGap);
  return {{{byWall, floor}, {byCurb, floor}, {byCurb + halfGap, onTop}}};
}

void AddBalls(Scene& scene, CourtModes& modes) {
  Node& balls = scene.Add("Balls");
  auto& quiet = balls.With<QuietOpening>();
  const auto hold = [&quiet](Component& part) {
    part.SetEnabled(false);
    quiet.held.emplace_back(part);
  };
  const std::array<Vec2, 3> places = RestingPlaces();
  for (std::size_t i = 0; i < kBalls.size(); ++i) {
    const BallKind& kind = kBalls[i];
    // Three on either side of the pocket, where they would settle: one on the floor by the wall, one against
    // the curb, the third resting on both. They start still and touching, so the court opens quietly.
    const float side = i < 3 ? -1 : 1;
    const Vec2 rest = places[i % 3];
    const Vec3 at(side * rest.x, rest.y, 0);
    Node& ball = balls.Add("Ball " + std::to_string(i + 1)).At(at).Tagged("Ball");
    // Dark until the ball comes back through the pocket.
    ball.Add("Glow").Scaled(1.6f).With<SpriteRenderer>("kit/glow", kGlow).SetColor(Color::Hex(0xfff3c4));
    ball.With<SpriteRenderer>("spinners/" + std::string(kind.picture), kBall);
    auto& round = ball.With<CircleCollider2D>(kBallRadius);
    round.bounce = kind.glass ? 0.35f : 0.7f;
    round.friction = kind.glass ? 0.1f : 0.4f;
    ball.With<Body2D>(
        BodySettings{.mass = kind.glass ? 1.2f : 0.8f, .angularDrag = 0.5f, .continuous = true});
    // Before the contact players: a ball that rolls against another, or settles, patters instead of clinking.
    auto& loudness = ball.With<kit::KnockLoudness>();
    loudness.softest = kSoftestKnock;
    loudness.hardest = kHardestKnock;
    if (kind.glass) {
      hold(ball.With<AudioSource>());
      auto& chime = ball.With<shell::PlaySoundOnCollision>();
      chime.chimeSound = "spinners/marble_clink";
      hold(chime);
    } else {
      hold(ball.With<AudioSource>("spinners/rubber_bop"));
      hold(ball.With<shell::Out>());
    }
    ball.With<Out1>();
    auto& grow = ball.With<shell::Out2>();
    grow.defScale = Vec3(1);
    grow.HandIndicator = modes.hand;
    modes.drags.push_back(ball.With<shell::Drag4>());
    auto& flick = ball.With<shell::SwipingSystem>();
    flick.CurrentA = kFlick * (kind.glass ? 1.2f : 0.8f);
    modes.swipes.push_back(flick);
  }
}

void AddPaddle(Scene& scene, CourtModes& modes) {
  Node& paddle = scene.Add("Paddle").At(0, kFloor + 1.6f);
  paddle.With<SpriteRenderer>("spinners/paddle", kPaddle);
  paddle.With<BoxCollider2D>(Vec2(2 * kPaddleHalf, 0.34f)).bounce = 0.5f;
  paddle.With<Body2D>(BodySettings{.kinematic = true});
  paddle.With<shell::MouseMove2D>().moveSpeed = 0.25f;
  paddle.With<PositionLimits>()
      .LimitX(-kInnerX + kPaddleHalf, kInnerX - kPaddleHalf)
      .LimitY(kFloor + 0.4f, kCeiling - 1.5f);
  modes.paddle = paddle;
}

void AddModeButtons(const shell::Frame& frame, CourtModes& modes) {
  auto& row = ui::AddRow(frame.hud, "Modes", 40).Anchor(ui::Bottom, {0, 40});
  constexpr std::array<std::pair<const char*, const char*>, 3> kModes{
      {{"Carry", "mode_carry"}, {"Flick", "mode_flick"}, {"Bat", "mode_bat"}}};
  for (int i = 0; i < int(kModes.size()); ++i) {
    auto& tile =
        kit::AddTileButton(row, kModes[i].first, std::string("spinners/") + kModes[i].second, {170, 170});
    tile.OnClick(modes, [&modes, i] { modes.Choose(i); });
    Node& ring = kit::AddSelectionRing(tile, kit::kYellow).Hidden(i != 0).node();
    modes.chosen.Add(ring, [&ring, i](int mode) { ring.SetActive(mode == i); });
  }
}

}  // namespace

// A felt court of marbles and rubber balls under the phone's own gravity: carry them, flick them up, or bat
// them with a paddle; whatever drops through the pocket or leaves the court comes back in.
void BuildBallCourt(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  scene.Add("Tilt").With<shell::SnowTilt>().speed = kTiltStrength;
  AddCourt(scene);
  auto& modes = scene.Add("Modes").With<CourtModes>();
  // Over the first ball, until a ball is first taken.
  modes.hand = kit::AddPointingHand(frame.canvas, "Hand").Anchor(ui::Center, {-220, -540}).node();
  AddBalls(scene, modes);
  AddPaddle(scene, modes);
  AddModeButtons(frame, modes);
  kit::AddHint(frame.hud, "Drag, flick or bat the balls, or tilt the phone");
}

}  // namespace kk::spinners
