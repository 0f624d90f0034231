/*
 * Draws text in the world by setting it in design pixels around the node and scaling the result to
 * units.
 */
#include "engine/ui/world_text.h"

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/painter.h"
#include "engine/ui/text/typesetter.h"

namespace kk::ui {

WorldText::WorldText(std::string text, float fontSize) {
  lettering_.text = std::move(text);
  lettering_.style.size = fontSize;
}

Mat4 WorldText::PixelsToWorld() const {
  Mat4 toUnits(1 / screen::kPixelsPerUnit);
  // The scalar fills the whole diagonal; w must stay 1, or dividing by it would undo the scale.
  toUnits[3][3] = 1;
  return node().localToWorld() * toUnits;
}

void WorldText::Draw(DrawList& list) {
  lettering_.Draw(list, PixelsToWorld(), Rect::FromCenter(Vec2(0), room_), room_, kWhite);
}

Bounds WorldText::bounds() const {
  const Vec2 size = lettering_.Set(room_).size;
  // In a room 150 wide, text 90 wide with an align of 0.5 starts at -75 + 60 * 0.5 = -45.
  const Rect written = RectAt(-room_ / 2.f + (room_ - size) * lettering_.style.align, size);
  return WorldBounds(Corners(written, PixelsToWorld()));
}

}  // namespace kk::ui
