#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"

namespace kk::bubble_sheets {

inline constexpr char kBubbleTag[] = "Player";

/// One shape of bubble, and the sheets that are made of it.
struct BubbleShapes {
  /// A sheet's own position, off to the right, is where it enters from.
  std::vector<Template> bubblePrefab;
  /// The number of bubbles on each of those sheets.
  std::vector<int> bubblePrefabCount;
  /// What a popped bubble shows.
  Sprite bubbleSprite;
};

struct SheetPlan {
  Color film;
  /// The bubbles in each row, from the top. Rows are centred, so unequal ones interlock.
  std::vector<int> rows;
};

/// `outline` names the pictures: "circle", "square", "heart" or "star".
Sprite BubblePicture(const std::string& outline);
BubbleShapes MakeShape(const std::string& outline, const std::vector<SheetPlan>& plans);

}  // namespace kk::bubble_sheets
