#include "engine/render/view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"

namespace kk {

View View::Overlay() {
  // Deep enough for a card that is turned about its upright axis.
  constexpr float kReach = 10000;
  return {.viewProjection = glm::orthoLH_NO(0.f, screen::kWidth, 0.f, screen::Height(), -kReach, kReach)};
}

Vec2 View::ToScreen(Vec3 world) const {
  const Vec4 clip = viewProjection * Vec4(world, 1);
  return (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen::Size();
}

}  // namespace kk
