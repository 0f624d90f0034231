/*
 * Makes the tweens that move, scale, turn, punch and shake nodes, or feed any value to a function.
 * Each is a Change holding a preparer, which runs once when the delay has passed, reads the start
 * values and returns the painter that writes every later moment. Start values thus come from the
 * moment a tween begins, not from when it was made. Most painters accept progress beyond 0 and 1,
 * as overshooting eases and onward loops need it. Wobbles of one property also share a resting
 * pose through Rests.
 */
#include "engine/tween/tween.h"

#include "engine/core/random.h"
#include "engine/tween/detail/track.h"

namespace kk::tween {
namespace {

using kk::detail::Track;
using kk::detail::TweenPlayer;

using Painter = std::function<void(float progress)>;
/// Called when the tween starts, to take the start values.
using Preparer = std::function<Painter(bool relative)>;

class Change final : public Track {
 public:
  Change(Object& target, Seconds duration, Preparer prepare)
      : Track(target, duration.count()), prepare_(std::move(prepare)) {}

 private:
  // The relative flag is read only now, so that a call to Relative after making the tween still
  // counts.
  void Begin() override { paint_ = prepare_(relative); }
  void Show(float progress) override { paint_(progress); }

  Preparer prepare_;
  Painter paint_;
};

Tween Make(Object& target, Seconds duration, Ease ease, Preparer prepare) {
  return Use<TweenPlayer>().Add(std::make_unique<Change>(target, duration, std::move(prepare))).Ease(ease);
}

// One of a node's three-number properties.
struct Channel {
  // Channels are told apart by their getter alone, so two channels with the same getter would
  // share a resting pose.
  Vec3 (Node::*get)() const;
  void (Node::*set)(Vec3);
};

constexpr Channel kPosition{&Node::position, &Node::SetPosition};
constexpr Channel kLocalPosition{&Node::localPosition, &Node::SetLocalPosition};
constexpr Channel kScale{&Node::localScale, &Node::SetLocalScale};
constexpr Channel kAngles{&Node::eulerAngles, &Node::SetEulerAngles};
constexpr Channel kLocalAngles{&Node::localEulerAngles, &Node::SetLocalEulerAngles};

using Axes = glm::bvec3;
// A true axis takes the new value in glm::mix, and a false one keeps what the node has.
constexpr Axes kX{true, false, false};
constexpr Axes kY{false, true, false};
constexpr Axes kZ{false, false, true};
constexpr Axes kXY{true, true, false};
constexpr Axes kXYZ{true, true, true};

Tween Slide(Node& node, Channel channel, Axes axes, Vec3 to, Seconds duration) {
  return detail::Property(
      node, Vec4(to, 0), duration, [&node, channel] { return Vec4((node.*channel.get)(), 0); },
      [&node, channel, axes](Vec4 value) {
        (node.*channel.set)(glm::mix((node.*channel.get)(), Vec3(value), axes));
      });
}

Vec3 ShortestTurn(Vec3 from, Vec3 to) {
  return {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
}

// Every rotation can be written with two sets of angles. Starting from the wrong one would tumble the node.
Vec3 SpellingNearest(Vec3 angles, Vec3 other) {
  // The angles (180, 0, 0) and (0, 180, 180) describe the same rotation. With (0, 180, 180) as the
  // goal, the twin is already there, while the first spelling would turn every axis by half a
  // circle. On a tie the angles stay as they were read.
  const Vec3 twin(Repeat(180 - angles.x, 360), Repeat(angles.y + 180, 360), Repeat(angles.z + 180, 360));
  return glm::length(ShortestTurn(twin, other)) < glm::length(ShortestTurn(angles, other)) ? twin : angles;
}

Tween TurnTo(Node& node, Channel channel, Vec3 to, Seconds duration, Turn turn) {
  return Make(node, duration, Ease::OutQuad, [=, &node](bool relative) -> Painter {
    // A relative turn has no goal to be near to, so it keeps the angles as read and adds the whole
    // change, whatever the kind of turn: 720 gives two full rounds. Otherwise, going from 350 to
    // 10 is a change of -340 unless the shortest turn is asked for.
    const Vec3 from = relative ? (node.*channel.get)() : SpellingNearest((node.*channel.get)(), to);
    const Vec3 change = relative ? to : turn == Turn::Shortest ? ShortestTurn(from, to) : to - from;
    return [=, &node](float t) { (node.*channel.set)(from + change * t); };
  });
}

Tween Hop(Node& node, Channel channel, Vec3 to, float height, int hops, Seconds duration) {
  return Make(node, duration, Ease::Linear, [=, &node](bool relative) -> Painter {
    const Vec3 from = (node.*channel.get)();
    const Vec3 end = relative ? from + to : to;
    return [=, &node](float t) {
      // Each hop runs from 0 to 1, and 4 * hop * (1 - hop) is 0 at both ends and 1 in the middle.
      // With two hops, t = 0.25 is the top of the first, t = 0.5 the landing between them, and t =
      // 1 wraps to 0, which is the ground again. Fewer than one hop counts as one.
      const float hop = Repeat(t * static_cast<float>(std::max(hops, 1)), 1);
      (node.*channel.set)(LerpUnclamped(from, end, t) + kUp * (height * 4 * hop * (1 - hop)));
    };
  });
}

// A Catmull-Rom curve through the points, as many short lines.
std::vector<Vec3> Smoothed(const std::vector<Vec3>& points) {
  constexpr int kLinesPerSpan = 16;
  const int last = static_cast<int>(points.size()) - 1;
  // Clamping repeats the first and last points as their own neighbours, so the curve reaches both
  // ends and two points are enough. The list must not be empty.
  const auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
  std::vector<Vec3> curve;
  for (int i = 0; i < last; ++i) {
    const Vec3 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    for (int line = 0; line < kLinesPerSpan; ++line) {
      const float t = static_cast<float>(line) / kLinesPerSpan;
      curve.push_back(b + 0.5f * t *
                              (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  // Each span adds its beginning but not its end, so the last point is still missing here. Three
  // points make 2 * 16 + 1 = 33.
  curve.push_back(points.back());
  return curve;
}

Tween Follow(Node& node, Channel channel, std::vector<Vec3> points, Seconds duration, PathShape shape) {
  return Make(node, duration, Ease::OutQuad, [=, &node](bool relative) -> Painter {
    // The path begins where the node is, so the given points need not include that place. Relative
    // points are all offsets from it, not from one another.
    std::vector<Vec3> line{(node.*channel.get)()};
    for (const Vec3 point : points) line.push_back(relative ? line.front() + point : point);
    if (shape == PathShape::Smooth) line = Smoothed(line);
    // The distance covered up to each point lets the node move evenly however unevenly the points
    // lie.
    std::vector<float> travelled{0};
    for (std::size_t i = 1; i < line.size(); ++i) {
      travelled.push_back(travelled.back() + glm::distance(line[i - 1], line[i]));
    }
    return [=, &node](float t) {
      // Progress is clamped, so an overshooting ease waits at an end of the path instead of
      // leaving it.
      const float distance = Clamp01(t) * travelled.back();
      // This finds the first point farther away than the distance. With legs of 3 and 4, half the
      // way is 3.5: the second leg, an eighth along. Points in the same place are passed over, so
      // the leg never has zero length. At the end, or when the whole path has no length, no point
      // is farther and the last one is shown.
      const auto next =
          static_cast<std::size_t>(std::ranges::upper_bound(travelled, distance) - travelled.begin());
      if (next == line.size()) return (node.*channel.set)(line.back());
      (node.*channel.set)(
          Lerp(line[next - 1], line[next], InverseLerp(travelled[next - 1], travelled[next], distance)));
    };
  });
}

/// The offsets that a wobble swings through, evenly spaced in time, from rest to rest.
using Swings = std::vector<Vec3>;
using SwingAt = std::function<Vec3(int swing, float energy)>;

Swings MakeSwings(Seconds duration, const Wobble& wobble, const SwingAt& swingAt) {
  // At least two, so that there is always one swing between the two rests.
  const int count = std::max(2, RoundToInt(static_cast<float>(wobble.vibrations) * duration.count()));
  Swings swings{Vec3(0)};
  // With 10 vibrations and 0.5 seconds the count is 5: four swings with energies 1, 0.8, 0.6 and
  // 0.4, and six entries with the rests.
  for (int i = 0; i < count - 1; ++i)
    swings.push_back(swingAt(i, 1 - static_cast<float>(i) / static_cast<float>(count)));
  swings.emplace_back(0);
  return swings;
}

Swings PunchSwings(Vec3 amount, Seconds duration, const Wobble& wobble) {
  return MakeSwings(duration, wobble, [&](int swing, float energy) {
    // Even swings go out along the amount and odd ones to the other side, scaled by the
    // elasticity. At 0 elasticity they come back to rest without passing it.
    return amount * energy * (swing % 2 == 0 ? 1 : -wobble.elasticity);
  });
}

Swings ShakeSwings(Vec3 strength, Seconds duration, const Wobble& wobble) {
  // A stream of its own, so that a shake does not disturb the game's dice.
  Rng dice(static_cast<std::uint64_t>(timing::Frame()));
  // It outlives the single swing, because each direction is built from the one before.
  Vec3 direction = kRight;
  return MakeSwings(duration, wobble, [&](int, float energy) {
    // Taking away the last direction drives the next swing to the other side. Axes without
    // strength are zeroed before normalising, so that the remaining ones get the full length: a
    // shake along x alone swings by its whole strength.
    direction = Normalized((dice.InsideSphere() * 0.9f - direction) * glm::abs(glm::sign(strength)));
    return strength * direction * (wobble.fadeOut ? energy : 1);
  });
}

// The pose that the wobbles of one property of a node swing about. They share it, so that one which begins
// in the middle of another does not take the bent pose for the resting one.
struct Rest {
  Ref<Node> node;
  Channel channel;
  Vec3 value;
  Vec3 lastWritten;
};

struct Rests final : System {
  // Weak, because the painters own the entries. When the last wobble of a property is gone its
  // entry expires, and the next one takes the pose afresh.
  std::vector<std::weak_ptr<Rest>> all;

  std::shared_ptr<Rest> Of(Node& node, Channel channel) {
    // After this sweep every lock below yields a rest.
    std::erase_if(all, [](const auto& rest) { return rest.expired(); });
    for (const auto& entry : all) {
      const auto rest = entry.lock();
      if (rest->node == node && rest->channel.get == channel.get) return rest;
    }
    const Vec3 value = (node.*channel.get)();
    auto rest = std::make_shared<Rest>(node, channel, value, value);
    all.push_back(rest);
    return rest;
  }
};

Tween Swing(Node& node, Channel channel, Swings swings, Seconds duration) {
  return Make(node, duration, Ease::Linear, [=, &node](bool) -> Painter {
    return [=, &node, rest = Use<Rests>().Of(node, channel)](float t) {
      // Whatever else has moved an axis meanwhile has moved its resting place.
      const Vec3 current = (node.*channel.get)();
      // The comparison goes axis by axis: if only y differs from what was last written, only the y
      // of the resting pose moves. Wobbles that overlap do not add up; each writes the shared rest
      // plus its own offset, so the later one in a frame shows.
      rest->value = glm::mix(rest->value, current, glm::notEqual(current, rest->lastWritten));

      const float place = Clamp01(t) * static_cast<float>(swings.size() - 1);
      // At t = 1 the place is the last entry, which has no successor, so the swing before it is
      // shown at its end. With six entries, t = 0.5 is place 2.5: halfway in time from entry 2 to
      // entry 3.
      const std::size_t swing = std::min(static_cast<std::size_t>(place), swings.size() - 2);
      const float progress = Eased(Ease::OutSine, place - static_cast<float>(swing));
      (node.*channel.set)(rest->value + Lerp(swings[swing], swings[swing + 1], progress));
      // Read back rather than kept from above, because the node may return a slightly different
      // value, such as other angles for the same rotation, and that would pass for an outside
      // move.
      rest->lastWritten = (node.*channel.get)();
    };
  });
}

std::vector<Tween> TweensOf(const Ref<Object>& target) {
  return target ? Use<TweenPlayer>().Of(*target) : std::vector<Tween>();
}

}  // namespace

Tween detail::Property(Object& target, Vec4 to, Seconds duration, std::function<Vec4()> get,
                       std::function<void(Vec4)> set) {
  return Make(target, duration, Ease::OutQuad,
              [to, get = std::move(get), set = std::move(set)](bool relative) -> Painter {
                const Vec4 from = get();
                const Vec4 end = relative ? from + to : to;
                // At exactly 1 the end is written as given, free of rounding from the
                // interpolation.
                return [from, end, set](float t) { set(t == 1 ? end : LerpUnclamped(from, end, t)); };
              });
}

Tween Move(Ref<Node> node, Vec3 to, Seconds duration) { return Slide(*node, kPosition, kXYZ, to, duration); }
Tween Move(Ref<Node> node, Vec2 to, Seconds duration) {
  // The 0 for z never reaches the node, since the mask leaves that axis alone.
  return Slide(*node, kPosition, kXY, {to, 0}, duration);
}
Tween MoveX(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kPosition, kX, Vec3(to), duration);
}
Tween MoveY(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kPosition, kY, Vec3(to), duration);
}
Tween MoveZ(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kPosition, kZ, Vec3(to), duration);
}

Tween MoveLocal(Ref<Node> node, Vec3 to, Seconds duration) {
  return Slide(*node, kLocalPosition, kXYZ, to, duration);
}
Tween MoveLocal(Ref<Node> node, Vec2 to, Seconds duration) {
  return Slide(*node, kLocalPosition, kXY, {to, 0}, duration);
}
Tween MoveLocalX(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kLocalPosition, kX, Vec3(to), duration);
}
Tween MoveLocalY(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kLocalPosition, kY, Vec3(to), duration);
}
Tween MoveLocalZ(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kLocalPosition, kZ, Vec3(to), duration);
}

Tween Scale(Ref<Node> node, Vec3 to, Seconds duration) { return Slide(*node, kScale, kXYZ, to, duration); }
Tween Scale(Ref<Node> node, float to, Seconds duration) { return Scale(node, Vec3(to), duration); }
Tween ScaleX(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kScale, kX, Vec3(to), duration);
}
Tween ScaleY(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kScale, kY, Vec3(to), duration);
}
Tween ScaleZ(Ref<Node> node, float to, Seconds duration) {
  return Slide(*node, kScale, kZ, Vec3(to), duration);
}

Tween Rotate(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn) {
  return TurnTo(*node, kAngles, eulerAngles, duration, turn);
}

Tween RotateLocal(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn) {
  return TurnTo(*node, kLocalAngles, eulerAngles, duration, turn);
}

Tween RotateBy(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Space space) {
  // The turn is composed with the rotation held at the start, so no error builds up over the
  // frames. Scaling the angles rather than blending rotations allows more than a full round.
  // Relative has no effect here, as the turn is an offset already.
  return Make(*node, duration, Ease::OutQuad, [=](bool) -> Painter {
    if (space == Space::Self) {
      return [=, from = node->localRotation()](float t) {
        // Multiplied on the right the turn is about the node's own axes, and on the left, as
        // below, about those of the world.
        node->SetLocalRotation(from * Euler(eulerAngles * t));
      };
    }
    return [=, from = node->rotation()](float t) { node->SetRotation(Euler(eulerAngles * t) * from); };
  });
}

Tween Jump(Ref<Node> node, Vec3 to, float height, int hops, Seconds duration) {
  return Hop(*node, kPosition, to, height, hops, duration);
}

Tween JumpLocal(Ref<Node> node, Vec3 to, float height, int hops, Seconds duration) {
  return Hop(*node, kLocalPosition, to, height, hops, duration);
}

Tween Path(Ref<Node> node, std::vector<Vec3> points, Seconds duration, PathShape shape) {
  return Follow(*node, kPosition, std::move(points), duration, shape);
}

Tween PathLocal(Ref<Node> node, std::vector<Vec3> points, Seconds duration, PathShape shape) {
  return Follow(*node, kLocalPosition, std::move(points), duration, shape);
}

Tween PunchPosition(Ref<Node> node, Vec3 amount, Seconds duration, Wobble wobble) {
  return Swing(*node, kLocalPosition, PunchSwings(amount, duration, wobble), duration);
}

Tween PunchScale(Ref<Node> node, Vec3 amount, Seconds duration, Wobble wobble) {
  return Swing(*node, kScale, PunchSwings(amount, duration, wobble), duration);
}

Tween PunchRotation(Ref<Node> node, Vec3 amount, Seconds duration, Wobble wobble) {
  return Swing(*node, kLocalAngles, PunchSwings(amount, duration, wobble), duration);
}

Tween ShakePosition(Ref<Node> node, Vec3 strength, Seconds duration, Wobble wobble) {
  // The swings are drawn when the shake is made, with the frame number as seed, so equal shakes
  // made in one frame move alike.
  return Swing(*node, kLocalPosition, ShakeSwings(strength, duration, wobble), duration);
}

Tween ShakeScale(Ref<Node> node, Vec3 strength, Seconds duration, Wobble wobble) {
  return Swing(*node, kScale, ShakeSwings(strength, duration, wobble), duration);
}

Tween ShakeRotation(Ref<Node> node, Vec3 strength, Seconds duration, Wobble wobble) {
  return Swing(*node, kLocalAngles, ShakeSwings(strength, duration, wobble), duration);
}

Tween Value(Object& owner, float from, float to, Seconds duration, std::function<void(float)> set) {
  // The start is the given number and not one read later. All four parts carry the same value, and
  // only x is passed on.
  return detail::Property(
      owner, Vec4(to), duration, [from] { return Vec4(from); },
      [set = std::move(set)](Vec4 value) { set(value.x); });
}

// The handles are a copy, so ending tweens does not disturb the walk. Tweens inside a sequence are
// not found by their own target, only the sequence by its owner.
void Kill(Ref<Object> target) { std::ranges::for_each(TweensOf(target), &Tween::Kill); }
bool IsPlaying(Ref<Object> target) { return std::ranges::any_of(TweensOf(target), &Tween::playing); }

}  // namespace kk::tween
