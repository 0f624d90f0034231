/*
 * Builds each candy as a hidden tree of nodes and stores its animations as SceneTween components,
 * so the moves are described here but made only when a make function is called. The id "Side" cuts
 * in a traced line, "Crack" runs the cracks of a weak spot, and "Pieces" swaps the whole candy for
 * its shape and falling shards. These functions find their nodes by name, tag or child position,
 * so names and the order of the Add calls matter. The carved candy is one picture without tweens
 * or colliders.
 */
#include "arcade/dalgona/candies.h"

#include <cmath>

#include <fmt/format.h>

#include "arcade/dalgona/needle.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace kk::dalgona {
namespace {

// Drawing order on the tray.
constexpr int kGlassOrder = 2;
constexpr int kStampOrder = 3;
constexpr int kFlawOrder = 4;
constexpr int kGrooveOrder = 5;
constexpr int kCrackOrder = 6;
// Shares 4 with the flaws, but the weak spots are hidden when the pieces appear.
constexpr int kPieceOrder = 4;

constexpr float kGrooveWidth = 0.22f;
constexpr float kCrackLength = 3.2f;  // Of the crack picture, unscaled.

// Undoes the tray's scale: a length of 3 inside the body measures 1 in the candy's own units.
Node& AddBody(Node& candy) { return candy.Add("Body").Scaled(1 / kTableScale); }

float Angle(Vec2 direction) { return Degrees(std::atan2(direction.y, direction.x)); }

/// How far a crack runs from `from` along `direction` before it reaches the rim.
float ToRim(Vec2 from, Vec2 direction) {
  // Solves |from + t * direction| = kCandyRadius for the larger t, which needs a direction of
  // length 1. From the centre b is 0 and the result is the radius itself. The max keeps the root
  // real when the line misses the circle.
  const float b = glm::dot(from, direction);
  const float c = glm::dot(from, from) - kCandyRadius * kCandyRadius;
  return -b + std::sqrt(std::max(b * b - c, 0.f));
}

void AddGlass(Node& body, const CandyShape& shape) {
  Node& glass = body.Add("Glass").Tagged("ground");
  glass.With<SpriteRenderer>("dalgona/candy", kGlassOrder);
  // A trigger, as are the checkpoints and weak spots below.
  glass.With<CircleCollider2D>(kCandyRadius).trigger = true;
  glass.Add("Stamp").With<SpriteRenderer>(Sprite(fmt::format("dalgona/stamp_{}", shape.name)), kStampOrder);
}

void AddPieces(Node& body, const CandyShape& shape) {
  Node& pieces = body.Add("Pieces").Hidden();
  // The candy's whole glass gives way to the separate pieces just before they fall.
  auto& lift = pieces.With<SceneTween>();
  lift.id = "Pieces";
  lift.make = [](Node& group) {
    group.SetActive(true);
    for (const char* part : {"Glass", "Sides", "Weak Spots"}) {
      // Siblings of this group, looked up by the names that the other Add functions give them; a
      // renamed one would stay visible behind the pieces.
      if (const Ref<Node> found = group.parent()->Find(part)) found->SetActive(false);
    }
    return tween::PunchScale(group.child(0), Vec3(0.06f), 0.5s);
  };
  // Has to be the first child, because the lift above punches child(0). One order higher than the
  // shards, it stays in front of them.
  pieces.Add("Shape").With<SpriteRenderer>(Sprite(fmt::format("dalgona/piece_{}", shape.name)),
                                           kPieceOrder + 1);
  const Vec2 quarters[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
  for (int q = 0; q < 4; ++q) {
    Node& shard = pieces.Add(fmt::format("Shard {}", q));
    shard.With<SpriteRenderer>(Sprite(fmt::format("dalgona/shard_{}_{}", shape.name, q)), kPieceOrder);
    auto& fall = shard.With<SceneTween>();
    fall.id = "Pieces";
    // Normalizing first makes each shard travel 7 units: quarter (1, -1) gives about (4.95,
    // -4.95).
    const Vec2 away = glm::normalize(quarters[q]) * 7.f;
    const float turn = q % 2 == 0 ? 25.f : -25.f;
    fall.make = [away, turn](Node& piece) {
      // The turn, the fade and the move all last 0.9 s, so the returned move ends together with
      // the other two.
      tween::RotateLocal(piece, Vec3(0, 0, turn), 0.9s).Ease(Ease::InQuad);
      if (const Ref<SpriteRenderer> picture = piece.Get<SpriteRenderer>())
        tween::Fade(picture, 0, 0.9s).Ease(Ease::InQuad);
      return tween::MoveLocal(piece, Vec3(away, 0), 0.9s).Ease(Ease::InQuad);
    };
  }
}

void AddSides(Node& body, const CandyShape& shape) {
  Node& sides = body.Add("Sides");
  for (size_t s = 0; s < shape.sides.size(); ++s) {
    const std::vector<Vec2>& line = shape.sides[s];
    Node& side = sides.Add(fmt::format("Side {}", s));
    side.With<AudioSource>("dalgona/line");
    for (const Vec2 point : CheckpointsOf(line)) {
      Node& checkpoint = side.Add("Checkpoint").At(point).Tagged("freckle");
      checkpoint.With<CircleCollider2D>(kCheckpointRadius).trigger = true;
    }
    Node& groove = side.Add("Groove");
    // Kept for the tween, which then need not search for the cuts when it fades them in.
    std::vector<Ref<SpriteRenderer>> cuts;
    // Starts at 1, as each cut joins a point to the one before: 5 points give 4 cuts.
    for (size_t i = 1; i < line.size(); ++i) {
      const Vec2 along = line[i] - line[i - 1];
      Node& cut = groove.Add("Cut").At((line[i] + line[i - 1]) * 0.5f).Turned(Angle(along));
      auto& picture = cut.With<SpriteRenderer>("dalgona/groove", kGrooveOrder);
      // The extra width reaches 0.11 past each end, so neighbouring cuts overlap at a corner and
      // leave no gap.
      picture.SetSize({glm::length(along) + kGrooveWidth, kGrooveWidth});
      picture.SetColor(kWhite.WithAlpha(0));
      cuts.emplace_back(picture);
    }
    // Sits at the last point of the line, which must therefore not be empty.
    Node& sparkle = side.Add("Sparkle").At(line.back()).Scaled(0);
    sparkle.With<SpriteRenderer>("dalgona/sparkle", kCrackOrder + 1);
    // Carving a side cuts its line in and closes its checkpoints, so that it is counted once.
    auto& carve = side.With<SceneTween>();
    carve.id = "Side";
    carve.make = [cuts](Node& traced) {
      for (Node& child : traced.children()) {
        // The tag tells the checkpoints from the groove and the sparkle, which are children too.
        if (child.tag() == "freckle") {
          if (const Ref<Collider> collider = child.Get<Collider>()) collider->SetEnabled(false);
        }
      }
      if (const Ref<Node> shine = traced.Find("Sparkle")) {
        shine->SetLocalScale(Vec3(0));
        tween::Scale(shine, Vec3(1), 0.2s).Ease(Ease::OutBack);
        // Full size is reached at 0.2 s and held until 0.25 s; the sparkle is gone at 0.55 s,
        // after the returned tween has ended at 0.35 s.
        tween::Scale(shine, Vec3(0), 0.3s).Delay(0.25s);
      }
      return tween::Value(traced, 0, 1, 0.35s, [cuts](float alpha) {
        for (const Ref<SpriteRenderer>& cut : cuts) {
          if (cut) cut->SetColor(kWhite.WithAlpha(alpha));
        }
      });
    };
  }
}

void AddWeakSpots(Node& body, const CandyShape& shape) {
  Node& spots = body.Add("Weak Spots");
  for (size_t z = 0; z < shape.crackZones.size(); ++z) {
    const Zone& zone = shape.crackZones[z];
    Node& spot = spots.Add(fmt::format("Weak Spot {}", z)).At(zone.at).Tagged("Pieces");
    spot.With<CircleCollider2D>(zone.radius).trigger = true;
    spot.Add("Flaw")
        .Scaled(zone.radius * 2.2f)
        .Turned(rng::Range(0.f, 360.f))
        .With<SpriteRenderer>("dalgona/flaw", kFlawOrder);
    // From the spot the crack runs out through the sugar to the rim, forking on its way.
    std::vector<Ref<Node>> cracks;
    const float first = rng::Range(0.f, 120.f);
    for (int c = 0; c < 3; ++c) {
      // Three cracks 120 degrees apart, each shifted by up to 20, so neighbours stay 80 to 160
      // degrees apart.
      const float degrees = first + 120.f * c + rng::Range(-20.f, 20.f);
      const Vec2 direction{std::cos(Radians(degrees)), std::sin(Radians(degrees))};
      // Stops at the rim, or after 2.6 units if the rim is farther.
      const float length = std::min(ToRim(zone.at, direction), 2.6f);
      Node& crack = spot.Add("Crack").Turned(degrees).Scaled(0, 1).Hidden();
      crack.With<SpriteRenderer>("dalgona/crack", kCrackOrder);
      // Stores the length as its local x, which the tween reads back through child(0).
      crack.Add("Reach").At(length, 0);
      cracks.emplace_back(crack);
    }
    auto& run = spot.With<SceneTween>();
    run.id = "Crack";
    run.make = [cracks](Node&) {
      Tween last;
      int i = 0;
      for (const Ref<Node>& crack : cracks) {
        if (!crack) continue;
        crack->SetActive(true);
        // Turns a length into a scale of the picture: 2.6 / 3.2 is 0.8125.
        const float reach = crack->child(0).localPosition().x / kCrackLength;
        // Each crack starts 0.05 s after the one before and runs equally long, so the last tween
        // made is also the last to end and can stand for them all.
        last = tween::ScaleX(crack, reach, 0.35s).Delay(Seconds(0.05f * i++)).Ease(Ease::OutQuad);
      }
      return last;
    };
  }
}

}  // namespace

Node& AddCandy(Node& tray, const CandyShape& shape) {
  Node& candy = tray.Add(shape.name).Hidden();
  // The body must be the candy's first child, and the four calls below set the order of its parts.
  Node& body = AddBody(candy);
  AddGlass(body, shape);
  AddPieces(body, shape);
  AddSides(body, shape);
  AddWeakSpots(body, shape);
  return candy;
}

Node& AddCarvedCandy(Node& tray, const CandyShape& shape) {
  Node& candy = tray.Add(shape.name).Hidden();
  AddBody(candy).Add("Shape").With<SpriteRenderer>(Sprite(fmt::format("dalgona/piece_{}", shape.name)),
                                                   kPieceOrder);
  return candy;
}

}  // namespace kk::dalgona
