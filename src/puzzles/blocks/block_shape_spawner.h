#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/box.h"
#include "puzzles/blocks/rules.h"
#include "puzzles/blocks/singleton.h"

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
  /// The first cell's picture, which the board's cells take.
  Sprite blockImage;
  int startOffsetX = 0;
  int startOffsetY = 0;
  std::vector<ShapeBlock> ShapeBlocks;

  /// The shape as the rules see it, with the cells found.
  Shape AsShape() const;

 private:
  void OnCreate() override;
};

/// One shape of a catalogue: its id, the template its copies come from, and how often it is drawn.
struct ShapeBlockSpawn {
  int BlockID = 0;
  Template shapeBlock;
  int spawnProbability = 1;
};

/// A catalogue of shapes.
struct ShapeBlockList {
  std::vector<ShapeBlockSpawn> ShapeBlocks;
};

/// A shape's template: a picture for each cell, named "Block-row-column", and the shape's info, which
/// reads the cells back from those names.
Template ShapeBlockTemplate(const Shape& shape);

/// The containers under the board and the shapes in them. The rules' tray decides which shapes come;
/// this shows them, brings the first ones in, refills after each move and asks whether any still fits.
class BlockShapeSpawner final : public Singleton<BlockShapeSpawner> {
 public:
  /// Refill each container as soon as it is empty, rather than when all are.
  bool keepFilledAlways = false;
  /// The classic shapes, and the longer list of the advanced modes.
  ShapeBlockList shapeBlockList, shapeBlockList_Plus;
  bool extended = false;
  std::array<Ref<Node>, Tray::kSlots> ShapeContainers;

  const ShapeBlockList& ActiveShapeBlockModule() const {
    return extended ? shapeBlockList_Plus : shapeBlockList;
  }

  /// The ids of the shapes waiting in the containers, in order, -1 for an empty one: "12,-1,3".
  std::string GetAllOnBoardShapeNames() const;

  /// The shelf and the empty containers in `area`, with a spawner on them.
  static BlockShapeSpawner& Build(ui::Box& area, const ModeRules& rules);

  /// Puts a copy of that shape's template in the container: it comes in from the right.
  void CreateShapeWithID(int container, int shapeID);
  /// The next shape of the rules' bag comes into the container.
  void AddRandomShapeToContainer(int container);
  /// Moves the shapes to the first containers, keeping their order, as the rules do.
  void ReorderShapes();
  /// Shows the rules' tray after a change: the shapes slide down to the first containers and, with
  /// `bringNew`, the new ones come in; `placedSlot`'s shape, if any, went onto the board.
  void Sync(const Tray& tray, int placedSlot = -1, bool bringNew = true);
  /// Refills by the mode's rule and asks 0.2 s later whether any offered shape still fits.
  void FillShapeContainer();

  /// The shape shown in a container, if any. A held one is carried elsewhere but still belongs to it.
  const Ref<Node>& shape(int slot) const { return shapes_[slot]; }
  /// The container a finger at that point takes a shape from, or -1.
  int SlotUnder(Vec2 finger) const;
  /// Hands a shape carried over the scoreboard back to its container, where it stays in place.
  void Lower(int slot);

 private:
  void OnStart() override;
  void SetupPreviousSessionShapes();
  void CheckOnBoardShapeStatus();

  std::array<Ref<Node>, Tray::kSlots> shapes_;
};

}  // namespace kk::blocks
