#include "toys/bubble_sheets/sheets.h"

#include <algorithm>
#include <numeric>

#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"

namespace kk::bubble_sheets {
namespace {

constexpr float kEntryX = 12;
/// The part of the film that bubbles cover.
constexpr Vec2 kField{8.7f, 11.2f};
/// The room that a bubble's picture needs at its own size.
constexpr float kBubbleRoom = 1.68f;

enum Order { kFilm, kSheen, kBubbles };

void AddBubbles(Node& sheet, const Sprite& picture, const std::vector<int>& rows) {
  const int rowCount = static_cast<int>(rows.size());
  const float pitch = kField.x / std::ranges::max(rows);
  const float scale = pitch / kBubbleRoom;
  const Vec2 cell = Vec2(pitch, (kField.y - pitch) / (rowCount - 1)) / scale;

  // The parent takes the sheet's scale, because a pop sets the bubble's own.
  Node& bubbles = sheet.Add("Bubbles").Scaled(scale);
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < rows[row]; ++column) {
      const Vec2 place{column - (rows[row] - 1) / 2.f, (rowCount - 1) / 2.f - row};
      Node& bubble = bubbles.Add("Bubble").At(place * cell).Tagged(kBubbleTag);
      bubble.With<SpriteRenderer>(picture, kBubbles);
      // The whole cell, so that a sliding finger never slips between two bubbles.
      bubble.With<BoxCollider3D>(Vec3(cell, 0.2f));
    }
  }
}

Template Sheet(const Sprite& picture, const SheetPlan& plan) {
  return {"Sheet", [picture, plan](Node& sheet) {
            sheet.At(kEntryX, 0);
            sheet.Add("Film").With<SpriteRenderer>("bubble_sheets/film", kFilm).SetColor(plan.film);
            sheet.Add("Sheen").With<SpriteRenderer>("bubble_sheets/film_sheen", kSheen);
            AddBubbles(sheet, picture, plan.rows);
          }};
}

}  // namespace

Sprite BubblePicture(const std::string& outline) { return "bubble_sheets/bubble_" + outline; }

BubbleShapes MakeShape(const std::string& outline, const std::vector<SheetPlan>& plans) {
  BubbleShapes shape;
  shape.bubbleSprite = "bubble_sheets/popped_" + outline;
  for (const SheetPlan& plan : plans) {
    shape.bubblePrefab.push_back(Sheet(BubblePicture(outline), plan));
    shape.bubblePrefabCount.push_back(std::reduce(plan.rows.begin(), plan.rows.end()));
  }
  return shape;
}

}  // namespace kk::bubble_sheets
