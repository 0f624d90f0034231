#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/mesh/outline.h"

// The candies of the handle game: a disc of sugar glass with a shape stamped in it, and the ring
// around the shape scored into pieces that the handle chips away.
namespace kk::dalgona {

/// Layers of the handle game, kept apart where contacts would only cost time.
inline constexpr int kGripLayer = 20;
inline constexpr int kPieceLayer = 21;
inline constexpr int kDotLayer = 22;
inline constexpr int kCandyLayer = 23;

/// The disc's radius in world units, and how many pieces ring the shape.
inline constexpr float kDiscRadius = 3.9f;
inline constexpr int kPieceCount = 8;

struct CandyPlan {
  /// Pictures are named after it: "dalgona/handle_slab_<name>", "dalgona/handle_win_<name>".
  std::string name;
  /// The stamped shape, centred on the disc.
  Outline shape;
  /// The tint of a struck piece as it gives way: warm, but still of the candy's own colour.
  Color hot;
  /// The sugar dust knocked off a piece.
  Color crumb;
  /// Over the lamp's light that the sugar lets through onto the tray.
  Color light = kWhite;
};

const std::vector<CandyPlan>& CandyPlans();

/// Piece `index` of the ring outside `shape`: the wedge between two rays from the middle, from the
/// shape's edge out to the disc's rim. `shape` runs either way round and every ray from the middle
/// crosses its edge once.
Outline PieceOutline(const Outline& shape, int index, int count = kPieceCount, float radius = kDiscRadius);

/// Where the handle's tip starts and where the disk lies, from the disc's middle.
inline constexpr Vec2 kHandleStart{-2.6f, -5.4f};
inline constexpr Vec2 kDiskAt{0.4f, -5.6f};
inline constexpr float kDiskRadius = 0.72f;
/// The grip, where a finger holds the handle, from its tip: below and to the right, so that the
/// finger never hides the point.
inline constexpr Vec2 kGripOffset{0.55f, -1.0f};
inline constexpr float kGripRadius = 0.66f;
inline constexpr float kTipRadius = 0.04f;

Template CandyTemplate(const CandyPlan& plan);
/// Cracks that run out across the sugar from a world point, as children of `parent`.
void RunCracks(Node& parent, Vec2 from, int count, float length);
Template DotTemplate();

}  // namespace kk::dalgona
