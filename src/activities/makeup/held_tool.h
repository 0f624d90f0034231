#pragma once

#include <string>

#include "activities/makeup/makeup.h"

namespace kk::makeup {

/// How a make-up tool is built: the box that the finger takes it by, where its tip touches, and the brushes
/// of its colour and of its sheen.
struct HeldToolShape {
  Vec3 grip;
  Vec3 gripOffset;
  Vec2 tip;
  float tipRadius;
  Brush color;
  Brush sheen;
};

struct HeldTool {
  Node& node;
  /// Carries the tip's trigger and its sound.
  Node& tip;
  /// Carries the colour's painter, and the sheen's on its child "Sheen"; switched off.
  Node& painter;
};

/// A tool tagged "Player" at its rest, (4, 0) on `dock`, that a finger drags once it is selected, with a
/// `Feel` on its tip that plays `sound`.
template <class Feel>
HeldTool AddHeldTool(Node& dock, const std::string& name, const HeldToolShape& shape, AudioClip sound);

}  // namespace kk::makeup
