#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"
#include "engine/tween/handle.h"
#include "shell/behaviours/drags.h"

// A tidying toy: each item waits in the tray "Why" until it is dragged onto the table, where it falls and
// settles; a while after the tray is empty, a callout slides in.
namespace kk::table_setting {

/// Where a placed item is dropped from, above the table.
inline constexpr Vec3 kDropPoint{1.7f, 3.9f, 0};
/// How long the empty tray waits for its callout.
inline constexpr Seconds kCalloutDelay = 17s;

/// Sets the table's gravity, and sends the callout once the tray is empty.
class Box final : public Component {
 public:
  // Kept for scenes that set it.
  std::vector<Sprite> Now;
  /// The callout is still to be sent.
  bool one = false;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// On an item in the tray: carried by the finger, and taken out of it for good once it is over the table's
/// top, to fall onto the table.
class BoxDrag final : public shell::OffsetDrag {
 public:
  /// Where the item was when it was taken.
  Vec3 Defpos{0};
  /// The item's name, as it was taken.
  std::string newe;
  /// Its size on the table, which stands further back than the tray: it shrinks to it on its flight.
  float tableScale = 1;

  /// The flight to the drop point is over.
  void On();

 private:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;

  /// The glide back to where the item was taken, which a finger that takes it again stops.
  Tween returning_;
};

/// Marks its item selected while it is pressed.
class BoxSelectController final : public Component, public PointerListener {
  void OnPress() override;
  void OnRelease() override;
};

/// Whether a point lies strictly inside a renderer's bounds, on x and y.
bool StrictlyInside(const Node& surface, Vec2 point);

}  // namespace kk::table_setting
