/*
 * Keeps the last fitted screen shape, which the getters read, and works out its height from the
 * display's proportions.
 */
#include "engine/core/screen.h"

#include "engine/core/per_run.h"

namespace kk::screen {
namespace {

struct Shape {
  float height = kMinHeight;
  float topInset = 0;
  float bottomInset = 0;
  IVec2 display{1, 1};
};

Shape& shape = PerRun<Shape>();

}  // namespace

float Height() { return shape.height; }

Rect SafeArea() { return {{0, shape.bottomInset}, {kWidth, shape.height - shape.topInset}}; }

void Fit(IVec2 displaySize, float topInset, float bottomInset) {
  // Keeps both sides at 1 or more, so the division below is never by zero.
  const IVec2 display = glm::max(displaySize, 1);
  const Vec2 size = display;
  // A display of 1170 by 2532 gives 1080 * 2532 / 1170, rounded to 2337; a square one gives 1080,
  // raised to 1920.
  shape = {Clamp(std::round(kWidth * size.y / size.x), kMinHeight, kMaxHeight), topInset, bottomInset,
           display};
}

IVec2 DisplaySize() { return shape.display; }

}  // namespace kk::screen
