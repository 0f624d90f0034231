#pragma once

#include <array>
#include <vector>

#include "engine/core.h"
#include "engine/ui/box.h"
#include "puzzles/blocks/rules.h"

namespace kk::blocks {

/// One cell of a shape in the tray: its picture, and where it sits in the shape.
struct ShapeBlock {
  Ref<Node> block;
  int rowID = 0;
  int columnID = 0;
};

/// On a shape: its cells, read from its pictures' names. The first one found is the anchor that aims it.
class ShapeInfo final : public Component {
 public:
  int ShapeID = 0;
  Ref<Node> firstBlock;
  int startOffsetX = 0;
  int startOffsetY = 0;
  std::vector<ShapeBlock> ShapeBlocks;

  /// The shape as the rules see it, with the cells found.
  Shape AsShape() const;

 private:
  void OnCreate() override;
};

/// The tray's pictures: a shelf, three containers and the shapes the rules offer in them.
class TrayView {
 public:
  /// The shelf and the empty containers in `area`.
  void Build(ui::Box& area);
  /// Puts that shape in the container: it comes in from the right.
  void CreateShapeWithID(int slot, const Shape& shape);
  /// Moves the shapes to the first containers, keeping their order, as the rules do.
  void ReorderShapes();

  /// The shape shown in a container, if any. A held one is carried elsewhere but still belongs to it.
  const Ref<Node>& shape(int slot) const { return shapes_[slot]; }

  /// After a shape from `placedSlot` went onto the board (or -1): the others slide down to the first
  /// containers, as the rules moved them, and the new shapes of `refilled` slide in.
  void Sync(const Tray& tray, int placedSlot, const std::vector<int>& refilled);
  /// The container a finger at that point takes a shape from, or -1.
  int SlotUnder(const Tray& tray, Vec2 finger) const;
  /// Hands a shape carried over the scoreboard back to its container, where it stays in place.
  void Lower(int slot);

 private:
  Node& BuildShape(int slot, const Shape& shape);

  std::array<Ref<Node>, Tray::kSlots> slots_, shapes_;
};

}  // namespace kk::blocks
