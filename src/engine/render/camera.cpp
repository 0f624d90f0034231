/*
 * Turns a camera's settings and its node's pose into view sizes, matrices, rays and visibility
 * tests. Both kinds of view come down to a width at a given depth, which `ViewSize` works out and
 * divides by the aspect to get the height; the point conversions, the rays and the projection
 * build on it. Drawing is handed to the compositor.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"
#include "engine/render/detail/compositor.h"

namespace kk {
namespace {

constexpr float kWidestAspect = screen::kWidth / screen::kMinHeight;

}  // namespace

Ref<Camera> Camera::Main() {
  Ref<Camera> first, tagged;
  Use<render::Registry<Camera>>().ForEach([&](Camera& camera) {
    // Not `running`, so that a builder and an OnCreate find the camera that was built with them.
    if (!camera.alive() || !camera.enabled() || !camera.node().active() || camera.target ||
        camera.drawnOnDemand) {
      return;
    }
    // The walk goes on after a first hit, because a tagged camera found later still wins over it.
    if (!first) first = camera;
    if (!tagged && camera.node().tag() == "MainCamera") tagged = camera;
  });
  return tagged ? tagged : first;
}

Camera& Camera::SetOrthographic(float width) {
  orthographic_ = true;
  viewWidth_ = width;
  return *this;
}

Camera& Camera::SetPerspective(float degrees) {
  orthographic_ = false;
  // The angle becomes a width once, at this fixed aspect, so the width stays put when the screen's
  // height differs. With an aspect of 9/16, 60 degrees give 2 * 0.577 * 0.5625 = 0.65, which is
  // 6.5 units across at depth 10. `fieldOfView` undoes this with the current aspect.
  spread_ = 2 * std::tan(Radians(degrees) / 2) * kWidestAspect;
  return *this;
}

float Camera::fieldOfView() const { return 2 * Degrees(std::atan(spread_ / aspect() / 2)); }

float Camera::aspect() const {
  if (!target) return screen::kWidth / screen::Height();
  return static_cast<float>(target.width()) / target.height();
}

Vec2 Camera::ViewSize(float depth) const {
  const float width = orthographic_ ? viewWidth_ : spread_ * depth;
  return {width, width / aspect()};
}

Rect Camera::VisibleRect() const {
  const Vec3 eye = node().position();
  return Rect::FromCenter(eye, ViewSize(std::abs(eye.z)));
}

Vec2 Camera::ScreenToViewport(Vec2 point) const { return point / screen::Size(); }

Vec3 Camera::ViewportToWorld(Vec2 point, float depth) const {
  return node().position() + node().rotation() * Vec3((point - 0.5f) * ViewSize(depth), depth);
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 seen = node().InverseTransformDirection(world - node().position());
  const Vec2 size = ViewSize(seen.z);
  // At depth 0 a perspective view has no width, so the middle is returned instead of dividing by
  // zero. A negative z means that the point lies behind the camera.
  return {size.x == 0 ? Vec2(0.5f) : Vec2(seen) / size + 0.5f, seen.z};
}

Vec3 Camera::ScreenToWorld(Vec2 point, float depth) const {
  return ViewportToWorld(ScreenToViewport(point), depth);
}

Vec3 Camera::ScreenToWorld(Vec2 point) const {
  const Ray ray = ScreenToRay(point);
  // A ray parallel to the plane does not cross it, so its origin is dropped onto the plane
  // instead. `WithZ` also wipes the rounding error left in z.
  return WithZ(ray.direction.z == 0 ? ray.origin : ray.PointAt(-ray.origin.z / ray.direction.z), 0);
}

Vec3 Camera::WorldToScreen(Vec3 world) const { return WorldToViewport(world) * Vec3(screen::Size(), 1); }

Ray Camera::ScreenToRay(Vec2 point) const {
  // Rays of a flat view are parallel. In perspective the offset at depth 1 is the slope itself.
  const Vec2 slope = orthographic_ ? Vec2(0) : (ScreenToViewport(point) - 0.5f) * ViewSize(1);
  return {ScreenToWorld(point, nearClip), node().rotation() * Normalized(Vec3(slope, 1))};
}

View Camera::view() const {
  const Vec2 half = ViewSize(nearClip) / 2.f;
  const Mat4 projection = orthographic_ ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                        : glm::frustum(-half.x, half.x, -half.y, half.y, nearClip, farClip);
  const Vec3 eye = node().position();
  const Quat turn = node().rotation();
  // `translate` multiplies on the right, so a point is first moved by -eye and then turned back.
  // The conjugate undoes the turn only for a unit quaternion.
  const Mat4 fromWorld = glm::translate(glm::mat4_cast(glm::conjugate(turn)), -eye);
  return {projection * fromWorld, eye, turn * kRight, turn * kUp, turn * kForward, orthographic_};
}

bool Camera::Sees(const Bounds& box) const {
  // Each row of the matrix gives two opposite planes of the view.
  const Mat4 rows = glm::transpose(view().viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    for (const Vec4 plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
      // How far the box extends from its centre along the plane's normal. It is out once even its
      // innermost corner is behind one plane. A box that passes all six tests may still be just
      // out of view near an edge, so the answer errs towards drawing.
      const float reach = glm::dot(glm::abs(Vec3(plane)), box.size() / 2.f);
      if (glm::dot(plane, Vec4(box.center(), 1)) + reach < 0) return false;
    }
  }
  return true;
}

void Camera::RenderTo(const Texture& destination) {
  Use<render::Compositor>().DrawCamera(*this, destination);
}

}  // namespace kk
