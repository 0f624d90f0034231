#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/math/color.h"
#include "engine/tween/handle.h"

/// Changes over time. A tween takes its start value when it starts, after its delay. Tweens of one property
/// run side by side, and the one made last is written last.
///
///   tween::MoveLocalX(sheet, 0, 0.5s).Ease(Ease::OutBack).OnComplete(*this, &Toy::AllowPopping);
///   co_await tween::Fade(image, 0, 0.3s);
namespace kk::tween {

// Nodes. The Vec2 forms leave z alone.

Tween Move(Ref<Node> node, Vec3 to, Seconds duration);
Tween Move(Ref<Node> node, Vec2 to, Seconds duration);
Tween MoveX(Ref<Node> node, float to, Seconds duration);
Tween MoveY(Ref<Node> node, float to, Seconds duration);
Tween MoveZ(Ref<Node> node, float to, Seconds duration);
Tween MoveLocal(Ref<Node> node, Vec3 to, Seconds duration);
Tween MoveLocal(Ref<Node> node, Vec2 to, Seconds duration);
Tween MoveLocalX(Ref<Node> node, float to, Seconds duration);
Tween MoveLocalY(Ref<Node> node, float to, Seconds duration);
Tween MoveLocalZ(Ref<Node> node, float to, Seconds duration);

Tween Scale(Ref<Node> node, Vec3 to, Seconds duration);
Tween Scale(Ref<Node> node, float to, Seconds duration);
Tween ScaleX(Ref<Node> node, float to, Seconds duration);
Tween ScaleY(Ref<Node> node, float to, Seconds duration);
Tween ScaleZ(Ref<Node> node, float to, Seconds duration);

enum class Turn {
  Shortest,
  Past360,  ///< From the present angles, read in [0, 360), all the way to the ones given.
};

Tween Rotate(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn = Turn::Shortest);
Tween RotateLocal(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn = Turn::Shortest);
/// Adds a turn of any size, about the node's own axes or the world's.
Tween RotateBy(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Space space = Space::Self);

/// Moves in `hops` arcs of that height.
Tween Jump(Ref<Node> node, Vec3 to, float height, int hops, Seconds duration);
Tween JumpLocal(Ref<Node> node, Vec3 to, float height, int hops, Seconds duration);

enum class PathShape { Straight, Smooth };

/// Moves from where it is through the points, at an even pace.
Tween Path(Ref<Node> node, std::vector<Vec3> points, Seconds duration, PathShape shape = PathShape::Smooth);
Tween PathLocal(Ref<Node> node, std::vector<Vec3> points, Seconds duration,
                PathShape shape = PathShape::Smooth);

/// A punch swings out by `amount` and rings down to where it began. A shake jitters within `strength`.
/// Both work on local values and ride on whatever else moves the node; overlapping ones leave no drift.
struct Wobble {
  int vibrations = 10;   ///< Swings a second; there are at least two in all.
  float elasticity = 1;  ///< How far a punch swings back past its start, from 0 to 1.
  bool fadeOut = true;   ///< Whether a shake dies down.
};

Tween PunchPosition(Ref<Node> node, Vec3 amount, Seconds duration, Wobble wobble = {});
Tween PunchScale(Ref<Node> node, Vec3 amount, Seconds duration, Wobble wobble = {});
Tween PunchRotation(Ref<Node> node, Vec3 amount, Seconds duration, Wobble wobble = {});
Tween ShakePosition(Ref<Node> node, Vec3 strength, Seconds duration, Wobble wobble = {});
Tween ShakeScale(Ref<Node> node, Vec3 strength, Seconds duration, Wobble wobble = {});
Tween ShakeRotation(Ref<Node> node, Vec3 strength, Seconds duration, Wobble wobble = {});

/// Any number. It ends with `owner`, so `set` may capture the owner freely.
Tween Value(Object& owner, float from, float to, Seconds duration, std::function<void(float)> set);

/// These reach the tweens whose target or owner is that very object: a node's do not include its components'.
void Kill(Ref<Object> target);
bool IsPlaying(Ref<Object> target);

namespace detail {

/// Up to four numbers that move together.
Tween Property(Object& target, Vec4 to, Seconds duration, std::function<Vec4()> get,
               std::function<void(Vec4)> set);

template <class T>
T& Target(T& component) {
  return component;
}
template <class T>
T& Target(const Ref<T>& component) {
  return *component;
}
template <class T>
T& Target(Ref<T>& component) {
  return *component;
}

template <class T>
Tween Number(T& target, float to, Seconds duration, auto get, auto set) {
  return Property(
      target, Vec4(to), duration, [&target, get] { return Vec4(std::invoke(get, target)); },
      [&target, set](Vec4 value) { std::invoke(set, target, value.x); });
}

template <class T>
Tween Pair(T& target, Vec2 to, Seconds duration, auto get, auto set) {
  return Property(
      target, Vec4(to, 0, 0), duration, [&target, get] { return Vec4(std::invoke(get, target), 0, 0); },
      [&target, set](Vec4 value) { std::invoke(set, target, Vec2(value)); });
}

inline Vec4 ToVec4(Color color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace detail

// Components, given as a reference or a Ref. Any component with the property will do.

/// The alpha of a group, or of a sprite's, image's or text's colour.
Tween Fade(auto&& component, float to, Seconds duration) {
  auto& target = detail::Target(component);
  if constexpr (requires { target.SetAlpha(target.alpha()); }) {
    return detail::Number(
        target, to, duration, [](auto& c) { return c.alpha(); }, [](auto& c, float a) { c.SetAlpha(a); });
  } else {
    return detail::Number(
        target, to, duration, [](auto& c) { return c.color().a; },
        [](auto& c, float a) { c.SetColor(c.color().WithAlpha(a)); });
  }
}

Tween Tint(auto&& component, Color to, Seconds duration) {
  auto& target = detail::Target(component);
  return detail::Property(
      target, detail::ToVec4(to), duration, [&target] { return detail::ToVec4(target.color()); },
      [&target](Vec4 v) {
        target.SetColor(Color{v.r, v.g, v.b, v.a});
      });
}

Tween Fill(auto&& image, float to, Seconds duration) {
  return detail::Number(
      detail::Target(image), to, duration, [](auto& c) { return c.fillAmount(); },
      [](auto& c, float amount) { c.SetFillAmount(amount); });
}

Tween MoveAnchored(auto&& box, Vec2 to, Seconds duration) {
  return detail::Pair(
      detail::Target(box), to, duration, [](auto& c) { return c.anchoredPosition(); },
      [](auto& c, Vec2 position) { c.SetAnchoredPosition(position); });
}

Tween MoveAnchoredX(auto&& box, float to, Seconds duration) {
  return detail::Number(
      detail::Target(box), to, duration, [](auto& c) { return c.anchoredPosition().x; },
      [](auto& c, float x) { c.SetAnchoredPosition(Vec2(x, c.anchoredPosition().y)); });
}

Tween MoveAnchoredY(auto&& box, float to, Seconds duration) {
  return detail::Number(
      detail::Target(box), to, duration, [](auto& c) { return c.anchoredPosition().y; },
      [](auto& c, float y) { c.SetAnchoredPosition(Vec2(c.anchoredPosition().x, y)); });
}

}  // namespace kk::tween
