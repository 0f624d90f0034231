/*
 * Measures the shown children of a node, has a subclass plan where they go, and moves them there.
 * Refresh compares two version counters, then the inputs from ReadInputs, and only on a difference
 * or a changed setting calls Plan, suggests a size for its own box and places the children. Plans
 * run with y down from the top left corner while boxes have y up, so Refresh flips y as it places.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/core/work.h"
#include "engine/ui/detail/interface.h"

namespace kk::ui {
namespace {

/// Lines boxes up along an axis, and aligns them across it.
std::vector<Rect> Stack(const std::vector<Vec2>& sizes, Axis axis, float gap, Vec2 align) {
  const int along = static_cast<int>(axis);
  Vec2 largest(0);
  for (const Vec2 size : sizes) largest = glm::max(largest, size);
  std::vector<Rect> places;
  float next = 0;
  for (const Vec2 size : sizes) {
    // Plans have y down but align has y up, hence 1 - align.y: Top gives 0, the upper edge.
    Vec2 corner = (largest - size) * Vec2(align.x, 1 - align.y);
    corner[along] = next;
    next += size[along] + gap;
    places.push_back(RectAt(corner, size));
  }
  return places;
}

}  // namespace

void Layout::OnAttach() {
  Widget::OnAttach();
  Use<Interface>().Add(*this);
}

Layout::Inputs Layout::ReadInputs() const {
  Inputs inputs{{}, {}, box().rect()};
  for (const Node& child : node().children()) {
    ++detail::workTally.boxesLaidOut;
    Box* box = child.activeSelf() ? child.Get<Box>().get() : nullptr;
    if (!box || glm::all(box->stretched()) || child.Get<IgnoreLayout>()) continue;
    inputs.boxes.push_back(box);
    // A stretched axis counts as zero, so that it adds nothing to the extent.
    inputs.sizes.push_back(glm::mix(box->size(), Vec2(0), box->stretched()));
  }
  return inputs;
}

bool Layout::Refresh() {
  const std::uint64_t structure = Node::structureVersion();
  const std::uint64_t shapes = Box::shapeVersion();
  if (!stale_ && structure == seenStructure_ && shapes == seenShapes_) return false;
  seenStructure_ = structure;
  seenShapes_ = shapes;
  const Inputs inputs = ReadInputs();
  // Both counters are static, so a change to an unrelated node gets past them; equal inputs stop
  // it here.
  if (!stale_ && inputs == inputs_) return false;
  const Vec2 room = glm::max(box().givenSize() - padding_.total(), Vec2(0));
  const std::vector<Rect> places = Plan(inputs.sizes, room);
  Vec2 extent(0);
  for (const Rect& place : places) extent = glm::max(extent, place.max);
  box().SuggestSize(extent + padding_.total());

  // Read again after SuggestSize and stored below, so that this pass's own resizing is not taken
  // for a new change.
  const Rect rect = box().rect();
  const Vec2 spare = rect.size() - padding_.total() - extent;
  // With a height of 100 from 0, padding of 10 and an extent of 50, spare is 30; centred, the top
  // is at 10 + 50 + 15 = 75.
  const Vec2 topLeft = rect.min + Vec2(padding_.left, padding_.bottom + extent.y) + spare * align_;
  for (size_t i = 0; i < places.size(); ++i) {
    Box& child = *inputs.boxes[i];
    const Vec2 size = places[i].size();
    if (size != inputs.sizes[i]) child.Size(size);
    const Vec2 corner = topLeft + Vec2(places[i].min.x, -places[i].max.y);
    const Vec2 unmoved(child.node().localPosition());
    child.node().SetLocalPosition(glm::mix(corner + child.pivot() * size, unmoved, child.stretched()));
  }
  // The children's old sizes are kept on purpose: one that this pass resized is placed once more.
  inputs_ = {inputs.boxes, inputs.sizes, rect};
  stale_ = false;
  return true;
}

std::vector<Rect> Row::Plan(const std::vector<Vec2>& sizes, Vec2 room) const {
  float gap = spacing_.x;
  if (spread_ && !sizes.empty()) {
    for (const Vec2 size : sizes) room.x -= size.x;
    // Divides by the number of children, not of gaps: three of 100 in 400 get gaps of 33.3, and
    // the 33.3 left over is split between the ends when centred.
    gap = std::max(gap, room.x / static_cast<float>(sizes.size()));
  }
  return Stack(sizes, Axis::Horizontal, gap, align_);
}

std::vector<Rect> Column::Plan(const std::vector<Vec2>& sizes, Vec2) const {
  return Stack(sizes, Axis::Vertical, spacing_.y, align_);
}

std::vector<Rect> Grid::Plan(const std::vector<Vec2>& sizes, Vec2 room) const {
  const Vec2 pitch = cell_ + spacing_;
  const int count = static_cast<int>(sizes.size());
  // How many cells fit each way; half a pixel of slack forgives rounding.
  const glm::ivec2 fit = glm::max((room + spacing_ + 0.5f) / glm::max(pitch, Vec2(1)), Vec2(1));
  int columns = columns_;
  // With no width to fill, the height sets the rows: 7 boxes where 3 fit make (7 + 2) / 3 = 3
  // columns. No boxes can give 0 columns, but then the loop below never divides.
  if (columns <= 0) columns = room.x > 0 ? fit.x : (count + fit.y - 1) / fit.y;
  std::vector<Rect> places;
  for (int i = 0; i < count; ++i) places.push_back(RectAt(Vec2(i % columns, i / columns) * pitch, cell_));
  return places;
}

Row& AddRow(NodeArg parent, std::string name, float spacing) {
  return AddBox(parent, std::move(name)).With<Row>().Spacing(spacing);
}

Column& AddColumn(NodeArg parent, std::string name, float spacing) {
  return AddBox(parent, std::move(name)).With<Column>().Spacing(spacing);
}

Grid& AddGrid(NodeArg parent, std::string name, Vec2 cell, int columns) {
  return AddBox(parent, std::move(name)).With<Grid>(cell, columns);
}

void LayOutNow() { Use<Interface>().LayOut(); }

}  // namespace kk::ui
