#pragma once

#include <vector>

#include "engine/ui/widget.h"

namespace kk::ui {

/// Places the boxes of its node's shown children. It does so again, late in the frame, whenever one
/// comes, goes, moves in the order or is resized; in between, they are free to be tweened. An axis
/// of its own box that was given no size fits the children. A child is left alone on an axis on
/// which it stretches, so one that fills the box is a backdrop.
class Layout : public Widget {
 public:
  /// Lays out at once if anything has changed, and says whether it had.
  bool Refresh();

 protected:
  /// Where the children go, from the top left corner of the room inside the padding, with y down.
  /// `room` is zero on an axis that fits the children.
  virtual std::vector<Rect> Plan(const std::vector<Vec2>& sizes, Vec2 room) const = 0;

  template <class T>
  void Change(T& setting, T value) {
    setting = value;
    stale_ = true;
  }

  Vec2 spacing_{0};
  Insets padding_;
  Vec2 align_ = Center;

 private:
  /// All that a layout depends on, besides its settings.
  struct Inputs {
    std::vector<Box*> boxes;  // Not used after the call that lists them, except to compare.
    std::vector<Vec2> sizes;
    Rect rect;

    bool operator==(const Inputs&) const = default;
  };

  void OnAttach() override;
  void OnEnable() override { Refresh(); }
  Inputs ReadInputs() const;

  Inputs inputs_;
  bool stale_ = true;
  // Nothing that the inputs are read from has changed since, so that a long list at rest costs nothing.
  std::uint64_t seenStructure_ = 0;
  std::uint64_t seenShapes_ = 0;
};

template <class Self>
class LayoutOf : public WidgetOf<Self, Layout> {
 public:
  Self& Spacing(float gap) { return Spacing(gap, gap); }
  Self& Spacing(float x, float y) { return Set(this->spacing_, Vec2(x, y)); }
  Self& Padding(Insets padding) { return Set(this->padding_, padding); }
  /// Where the children gather when there is room to spare; `Center` at first.
  Self& Align(Vec2 point) { return Set(this->align_, point); }

 protected:
  template <class T>
  Self& Set(T& setting, T value) {
    this->Change(setting, value);
    return this->self();
  }
};

/// Left to right.
class Row final : public LayoutOf<Row> {
 public:
  /// Shares out the spare width, so that the children stand evenly along the row.
  Row& Spread() { return Set(spread_, true); }

 private:
  std::vector<Rect> Plan(const std::vector<Vec2>& sizes, Vec2 room) const override;

  bool spread_ = false;
};

/// Top to bottom.
class Column final : public LayoutOf<Column> {
 private:
  std::vector<Rect> Plan(const std::vector<Vec2>& sizes, Vec2 room) const override;
};

/// Rows of equal cells from the top left. Children take the size of a cell.
class Grid final : public LayoutOf<Grid> {
 public:
  /// Without a number of columns, as many as fit its width.
  explicit Grid(Vec2 cell = {100, 100}, int columns = 0) : cell_(cell), columns_(columns) {}

  Grid& Cell(float width, float height) { return Set(cell_, Vec2(width, height)); }
  Grid& Columns(int columns) { return Set(columns_, columns); }

 private:
  std::vector<Rect> Plan(const std::vector<Vec2>& sizes, Vec2 room) const override;

  Vec2 cell_;
  int columns_;
};

/// Keeps its node, such as a badge, out of the parent's layout.
class IgnoreLayout final : public Component {};

Row& AddRow(NodeArg parent, std::string name, float spacing = 0);
Column& AddColumn(NodeArg parent, std::string name, float spacing = 0);
Grid& AddGrid(NodeArg parent, std::string name, Vec2 cell, int columns = 0);

/// Brings all canvases and layouts up to date, for code that needs positions before the frame ends.
void LayOutNow();

}  // namespace kk::ui
