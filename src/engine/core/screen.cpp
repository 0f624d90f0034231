#include "engine/core/screen.h"

#include "engine/core/per_run.h"

namespace kk::screen {
namespace {

struct Shape {
  float height = kMinHeight;
  float topInset = 0;
  float bottomInset = 0;
};

Shape& shape = PerRun<Shape>();

}  // namespace

float Height() { return shape.height; }

Rect SafeArea() { return {{0, shape.bottomInset}, {kWidth, shape.height - shape.topInset}}; }

void Fit(IVec2 displaySize, float topInset, float bottomInset) {
  const Vec2 size = glm::max(displaySize, 1);
  shape = {Clamp(std::round(kWidth * size.y / size.x), kMinHeight, kMaxHeight), topInset, bottomInset};
}

}  // namespace kk::screen
