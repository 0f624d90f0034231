/*
 * Works out a box's rectangle from its anchors, size delta and pivot within the parent's
 * rectangle, held in `frame_`, and moves the node to match. Edits to the shape go through
 * `Reshape`, which shifts the node, refits the child boxes and then tells the widgets. A refitted
 * child runs `Reshape` in turn, so a change travels down until a box's rectangle stays as it was.
 */
#include "engine/ui/box.h"

#include "engine/core/per_run.h"
#include "engine/ui/widget.h"

namespace kk::ui {
namespace {

std::uint64_t& shapeVersion = PerRun<std::uint64_t>(0);

}  // namespace

std::uint64_t Box::shapeVersion() { return ui::shapeVersion; }

// With equal anchors this is the size delta itself; anchors 0 and 1 in a parent 800 wide with a
// delta of -40 give 760.
Vec2 Box::size() const { return sizeDelta_ + (anchorMax_ - anchorMin_) * frame_.size(); }

/// Where the node is, in its parent's space, when the anchored position is zero.
Vec2 Box::Origin() const {
  Vec2 pin = pivot();  // The point of the box that is fastened.
  for (const int i : {0, 1}) {
    const bool atEdge = anchorMin_[i] == 1 || anchorMax_[i] == 0;
    // Without a pivot of its own, a box anchored to an edge lies inside that edge: 100 wide at the
    // right of a frame ending at 400, its origin is 350.
    if (atEdge && !pivot_) pin[i] = anchorMin_[i];
  }
  const Vec2 anchor = frame_.min + glm::mix(anchorMin_, anchorMax_, pin) * frame_.size();
  return anchor + (pivot() - pin) * size();
}

/// Runs `edit` so that the anchored position stays, then lets everything that depends on the
/// rectangle follow.
template <class Edit>
void Box::Reshape(Edit edit) {
  const Vec2 oldOrigin = Origin();
  const Rect oldRect = rect();
  const auto wasSized = sized_;
  const auto oldShape = Shape();
  edit();
  if (Shape() == oldShape) return;
  ++ui::shapeVersion;
  if (const Vec2 shift = Origin() - oldOrigin; shift != Vec2(0)) {
    node().SetLocalPosition(node().localPosition() + Vec3(shift, 0));
  }
  // `rect()` is relative to the pivot, so a box that only moved leaves its children alone.
  if (rect() == oldRect && sized_ == wasSized) return;
  for (const Node& child : node().children()) {
    if (const Ref<Box> box = child.Get<Box>()) box->Refit(rect());
  }
  ForEach<Widget>(node(), [](Widget& widget) { widget.OnResized(); });
}

void Box::Refit(const Rect& frame) {
  framed_ = true;
  Reshape([&] { frame_ = frame; });
}

void Box::OnReparent() {
  const Ref<Node> parent = node().parent();
  const Ref<Box> outer = parent ? parent->Get<Box>() : nullptr;
  if (!outer) return;
  // The node stays where reparenting put it, unless it was built on its own and only now sees what
  // its anchors refer to.
  const bool stay = framed_;
  const Vec3 position = node().localPosition();
  Refit(outer->rect());
  // `Refit` has shifted the node by the change of origin, and this takes it back.
  if (stay) node().SetLocalPosition(position);
}

Vec2 Box::anchoredPosition() const { return Vec2(node().localPosition()) - Origin(); }

void Box::SetAnchoredPosition(Vec2 position) {
  node().SetLocalPosition(Vec3(Origin() + position, node().localPosition().z));
}

void Box::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * frame_.size()); }

void Box::SetLength(Axis axis, float length) {
  const int i = static_cast<int>(axis);
  Reshape([&] {
    anchorMin_[i] = anchorMax_[i] = (anchorMin_[i] + anchorMax_[i]) / 2;
    sizeDelta_[i] = length;
    sized_[i] = true;
  });
}

void Box::SuggestSize(Vec2 size) {
  Reshape([&] {
    for (const int i : {0, 1}) {
      if (!sized_[i]) sizeDelta_[i] = size[i];
    }
  });
}

Vec2 Box::givenSize() const { return size() * Vec2(sized_[0], sized_[1]); }

void Box::SetSizeDelta(Vec2 delta) {
  Reshape([&] {
    sizeDelta_ = delta;
    sized_ = {true, true};
  });
}

void Box::SetAnchors(Vec2 min, Vec2 max) {
  Reshape([&] {
    for (const int i : {0, 1}) {
      const bool wasStretched = anchorMin_[i] != anchorMax_[i];
      if (wasStretched && min[i] == max[i]) sizeDelta_[i] = size()[i];
      if (!wasStretched && min[i] != max[i]) sizeDelta_[i] = 0;
      sized_[i] |= min[i] != max[i];
    }
    // Written last because the loop reads the old anchors, also through `size()`: an axis that
    // stops stretching keeps its present length.
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void Box::Span(Axis axis, float low, float high) {
  const int i = static_cast<int>(axis);
  Reshape([&] {
    anchorMin_[i] = 0;
    anchorMax_[i] = 1;
    sizeDelta_[i] = -(low + high);
    sized_[i] = true;
  });
  Vec2 position = anchoredPosition();
  // Margins of 10 and 30 with a centred pivot give -10, the offset of the box's middle.
  position[i] = glm::mix(low, -high, pivot()[i]);
  SetAnchoredPosition(position);
}

void Box::SetPivot(Vec2 newPivot) {
  // A stretched axis keeps its margins.
  const Vec2 position = anchoredPosition() + Vec2(stretched()) * (newPivot - pivot()) * sizeDelta_;
  // From here the pivot counts as given, even if it is the centre, so an edge anchor no longer
  // pulls the box inside.
  Reshape([&] { pivot_ = newPivot; });
  SetAnchoredPosition(position);
}

Rect Box::rect() const { return RectAt(-pivot() * size(), size()); }

std::array<Vec3, 4> Box::worldCorners() const { return Corners(rect(), node().localToWorld()); }

Box& AddBox(NodeArg parent, std::string name) { return parent->Add(std::move(name)).With<Box>(); }

Box& AddPanel(NodeArg parent, std::string name) { return AddBox(parent, std::move(name)).Stretch(); }

}  // namespace kk::ui
