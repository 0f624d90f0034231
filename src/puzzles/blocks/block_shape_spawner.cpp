/*
 * Shows the block game's tray: builds the shelf and its containers, makes shapes from templates
 * and keeps them in step with the rules' Tray. The Tray decides which shape lies where, while
 * shapes_ holds the matching nodes slot by slot. After a change the Tray is updated first, then
 * Sync drops the placed shape, closes the gaps and creates what is missing. Shapes carry their
 * cells in their pictures' names, written by ShapeBlockTemplate and read back by ShapeInfo.
 */
#include "puzzles/blocks/block_shape_spawner.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/layout.h"

namespace kk::blocks {

void ShapeInfo::OnCreate() {
  // The active pictures under the shape, in the order they were built; names of other parts are skipped.
  ShapeBlocks.clear();
  const std::function<void(Node&)> walk = [&](Node& parent) {
    for (Node& child : parent.children()) {
      // An inactive node is skipped along with everything below it, whereas an active one with
      // another name is still searched for cells.
      if (!child.activeSelf()) continue;
      if (const auto cell = ReadShapeBlockName(child.name()))
        ShapeBlocks.push_back({child, cell->row, cell->column});
      walk(child);
    }
  };
  walk(node());
  // With no cells found, the anchor, its picture and the offsets keep their defaults.
  if (ShapeBlocks.empty()) return;
  firstBlock = ShapeBlocks.front().block;
  if (const auto image = firstBlock->Get<ui::Image>()) blockImage = image->sprite();
  // X holds the row and Y the column, not the other way round.
  startOffsetX = ShapeBlocks.front().rowID;
  startOffsetY = ShapeBlocks.front().columnID;
}

// Only the id and the cells are filled in; the other fields of the shape keep their defaults.
Shape ShapeInfo::AsShape() const {
  Shape shape{.id = ShapeID};
  for (const ShapeBlock& block : ShapeBlocks) shape.cells.push_back({block.rowID, block.columnID});
  return shape;
}

BlockShapeSpawner& BlockShapeSpawner::Build(ui::Box& area, const ModeRules& rules) {
  const float trayY = kTrayY + kTrayRise * screen::ExtraHeight();
  // How much larger than the basic tray this one is. Shelf, tray and containers grow in height by
  // it, while their widths stay fixed.
  const float grown = TrayScale() / kTrayScale;
  ui::AddImage(area, "Shelf", "kit/rounded")
      .Tint(Color(1, 1, 1, 0.28f))
      .Size(1010, 330 * grown)
      .Pivot(ui::Center)
      .Anchor(ui::Bottom, {0, trayY})
      .Touchable(false);
  auto& box =
      ui::AddBox(area, "Tray").Size(1080, 300 * grown).Pivot(ui::Center).Anchor(ui::Bottom, {0, trayY});
  auto& spawner = box.node().With<BlockShapeSpawner>();
  spawner.keepFilledAlways = rules.keepFilled;
  spawner.extended = rules.extended;
  // Both catalogues are filled whatever the mode; `extended` merely selects the one that ids are
  // looked up in.
  for (const bool plus : {false, true}) {
    auto& list = plus ? spawner.shapeBlockList_Plus : spawner.shapeBlockList;
    for (const Shape& shape : Catalogue(plus))
      list.ShapeBlocks.push_back({shape.id, ShapeBlockTemplate(shape), shape.weight});
  }
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    // Slot 1 is the middle one: slots 0, 1 and 2 lie at -kSlotGap, 0 and +kSlotGap.
    spawner.ShapeContainers[slot] = ui::AddBox(box, fmt::format("Slot {}", slot))
                                        .Size(320, 300 * grown)
                                        .At((slot - 1) * kSlotGap, 0)
                                        .node();
  }
  return spawner;
}

void BlockShapeSpawner::OnStart() {
  // The shapes come a moment after the board: first the ones kept from last time, then the rest.
  After(0.2s, &BlockShapeSpawner::SetupPreviousSessionShapes);
  After(0.5s, &BlockShapeSpawner::FillShapeContainer);
}

void BlockShapeSpawner::SetupPreviousSessionShapes() {
  auto& play = GamePlay::Instance();
  Game* game = play.game();
  const auto& saved = play.previousSessionData;
  if (!game || !saved) return;
  // Bounded by the saved list as well as by the slots, since the list may be shorter. A negative
  // id marks a container that was empty.
  for (int slot = 0; slot < Tray::kSlots && slot < static_cast<int>(saved->shapeInfo.size()); ++slot) {
    if (saved->shapeInfo[slot] < 0) continue;
    game->tray().Put(slot, saved->shapeInfo[slot]);
    // The tray is asked again after Put, so a picture appears only if the rules really hold a
    // shape there.
    if (game->tray().At(slot)) CreateShapeWithID(slot, saved->shapeInfo[slot]);
  }
}

void BlockShapeSpawner::FillShapeContainer() {
  auto& play = GamePlay::Instance();
  Game* game = play.game();
  if (!game) return;
  Tray& tray = game->tray();
  // A shape held while the others move up goes back first, so that it is not lost between containers.
  if (Tray packed = tray; packed.Reorder(), packed.slots() != tray.slots()) play.ReturnHeld();
  tray.Reorder();
  // Filling comes after packing, so new shapes line up behind the remaining ones, and Sync comes
  // last to show the final state.
  tray.Fill();
  Sync(tray);
  After(0.2s, &BlockShapeSpawner::CheckOnBoardShapeStatus);
}

void BlockShapeSpawner::CheckOnBoardShapeStatus() { GamePlay::Instance().CheckOnBoardShapeStatus(); }

Template ShapeBlockTemplate(const Shape& shape) {
  // The shape is captured by value, because the builder runs later, whenever a copy is spawned,
  // and must not depend on the catalogue's own object.
  return {"Shape", [shape](Node& node) {
            int rows = 0;
            int columns = 0;
            for (const Cell& cell : shape.cells) {
              // Indices start at 0, so the size is the highest index plus one: a cell in row 2
              // makes three rows.
              rows = std::max(rows, cell.row + 1);
              columns = std::max(columns, cell.column + 1);
            }
            node.With<ui::Box>().Size(columns * kPitch, rows * kPitch);
            for (const Cell& cell : shape.cells) {
              // The name has to stay in the form ReadShapeBlockName understands. Cells are centred
              // on the shape's middle: two columns lie at -0.5 and +0.5 pitch, three at -1, 0 and
              // +1. Row 0 is at the top, so the row is subtracted for y.
              ui::AddImage(node, fmt::format("Block-{}-{}", cell.row, cell.column), BlockSprite(shape.colour))
                  .Size(kCell + 8, kCell + 8)
                  .At((cell.column - (columns - 1) * 0.5f) * kPitch, ((rows - 1) * 0.5f - cell.row) * kPitch)
                  .Touchable(false);
            }
            // Added last, so that the pictures already exist when ShapeInfo collects them.
            node.With<ShapeInfo>().ShapeID = shape.id;
          }};
}

void BlockShapeSpawner::CreateShapeWithID(int slot, int shapeID) {
  const auto& module = ActiveShapeBlockModule().ShapeBlocks;
  const auto spawn = std::ranges::find(module, shapeID, &ShapeBlockSpawn::BlockID);
  // An id that the active catalogue lacks leaves the container as it was. Otherwise any shape
  // already shown there is destroyed first.
  if (spawn == module.end()) return;
  if (shapes_[slot]) shapes_[slot]->Destroy();
  Node& node = Spawn(spawn->shapeBlock, ShapeContainers[slot]);
  node.SetLocalScale(TrayScale());
  // Starts 800 units to the right of the container's centre and slides in over 0.3 s.
  node.SetLocalPosition(Vec2(800, 0));
  tween::MoveLocal(node, Vec2(0, 0), 0.3s);
  shapes_[slot] = node;
}

// Nothing is drawn by chance here: the id is the one the game's tray already holds for this
// container. A game must be in progress; an empty slot does nothing.
void BlockShapeSpawner::AddRandomShapeToContainer(int container) {
  if (const Shape* shape = GamePlay::Instance().game()->tray().At(container))
    CreateShapeWithID(container, shape->id);
}

std::string BlockShapeSpawner::GetAllOnBoardShapeNames() const {
  std::vector<int> ids;
  for (const Ref<Node>& shape : shapes_) {
    const auto info = shape ? shape->Get<ShapeInfo>() : Ref<ShapeInfo>();
    ids.push_back(info ? info->ShapeID : -1);
  }
  return fmt::format("{}", fmt::join(ids, ","));
}

// `tray` must be the current game's tray, already packed: new shapes are fetched from that game,
// and the nodes are compared with it slot by slot.
void BlockShapeSpawner::Sync(const Tray& tray, int placedSlot, bool bringNew) {
  if (placedSlot >= 0) {
    if (shapes_[placedSlot]) shapes_[placedSlot]->Destroy();
    // The reference is cleared too, so ReorderShapes counts this slot as a gap.
    shapes_[placedSlot] = {};
  }
  ReorderShapes();
  for (int slot = 0; slot < Tray::kSlots && bringNew; ++slot) {
    if (tray.At(slot) && !shapes_[slot]) AddRandomShapeToContainer(slot);
  }
}

// Collects the shapes that are left, then deals them out from slot 0: (empty, A, B) becomes (A, B,
// empty).
void BlockShapeSpawner::ReorderShapes() {
  std::vector<Ref<Node>> left;
  for (const Ref<Node>& shape : shapes_) {
    if (shape) left.push_back(shape);
  }
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    shapes_[slot] = slot < static_cast<int>(left.size()) ? left[slot] : Ref<Node>{};
    if (!shapes_[slot]) continue;
    // A shape that already hangs in its container is left alone and gets no second slide.
    if (shapes_[slot]->parent() != ShapeContainers[slot]) {
      shapes_[slot]->SetParent(ShapeContainers[slot]);
      tween::MoveLocal(shapes_[slot], Vec2(0, 0), 0.3s);
    }
  }
}

// Measured from the container's centre, not from the shape, so small shapes are as easy to grab as
// large ones. Sideways the reach is half the gap between slots; up and down it is 180 units,
// scaled with the tray. Empty containers are passed over, and on a shared border the lower slot
// wins.
int BlockShapeSpawner::SlotUnder(Vec2 finger) const {
  for (int slot = 0; slot < Tray::kSlots; ++slot) {
    if (!shapes_[slot]) continue;
    const Vec2 at = Vec2(ShapeContainers[slot]->position());
    if (std::abs(finger.x - at.x) > kSlotGap / 2 ||
        std::abs(finger.y - at.y) > 180 * TrayScale() / kTrayScale)
      continue;
    return slot;
  }
  return -1;
}

// Changes the parent only, without a slide, unlike ReorderShapes. An empty slot, or a shape
// already at home, is left as it is.
void BlockShapeSpawner::Lower(int slot) {
  if (shapes_[slot] && shapes_[slot]->parent() != ShapeContainers[slot])
    shapes_[slot]->SetParent(ShapeContainers[slot]);
}

}  // namespace kk::blocks
