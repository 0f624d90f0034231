/*
 * Fits canvases to the screen or to a camera's view, sorts them, and paints their nodes depth
 * first. The outermost canvas decides the camera and the fit for those inside it. `Draw` gathers
 * the fading of the groups above and hands a painter to `PaintBranch`, which stops at inner
 * canvases, since these are drawn on their own.
 */
#include "engine/ui/canvas.h"

#include <tuple>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/work.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/detail/interface.h"
#include "engine/ui/group.h"

namespace kk::ui {
namespace {

/// Sprites and particles that have left their drawing to the canvas take their turn in the tree.
void DrawNested(Renderer& renderer, DrawList& list) {
  // A canvas is a renderer too, but its kind is `Flat` or `Overlay`, so `PaintBranch` does not
  // draw it a second time from within.
  if (renderer.kind() != Renderer::Kind::Nested) return;
  const DrawList::State before = list.state;
  list.state.material = renderer.material();
  renderer.Draw(list);
  list.state = before;
}

// The painter is passed by copy, so what a node does to the tint reaches its children but not its
// siblings. The list behind it is shared, so its state has to be put back at the end.
void PaintBranch(const Node& node, Painter painter) {
  const DrawList::State before = painter.list.state;
  const Widget* culler = nullptr;
  ForEach<Widget>(node, [&](Widget& widget) {
    widget.Style(painter);
    if (widget.hidesChildren()) culler = &widget;
  });
  // Tested after every widget has had its `Style`; a fully transparent node skips its whole
  // branch.
  if (painter.tint.a > 0) {
    ForEach<Widget>(node, [&](Widget& widget) { widget.Paint(painter); });
    ForEach<Renderer>(node, [&](Renderer& renderer) { DrawNested(renderer, painter.list); });
    if (node.childCount() > 0) ForEach<Widget>(node, [&](Widget& widget) { widget.Cover(painter); });
    const auto [first, last] = culler ? culler->childrenInView() : std::pair(0, node.childCount());
    // The second test keeps the culler's range within the children that exist now.
    for (int i = first; i < last && i < node.childCount(); ++i) {
      const Node& child = node.child(i);
      ++detail::workTally.childrenVisited;
      if (!child.activeSelf() || (culler && culler->Hides(child))) continue;
      if (!child.Get<Canvas>()) PaintBranch(child, painter);
    }
  }
  painter.list.state = before;
}

}  // namespace

Canvas::Canvas(int order) {
  sortingLayer = SortingLayer::Interface;
  sortingOrder = order;
}

Canvas::Canvas(Camera& camera, int order, float distance) : Canvas(order) {
  camera_ = camera;
  distance_ = distance;
}

void Canvas::OnAttach() {
  Use<Interface>().Add(*this);
  // Inner canvases share the layer of the outermost one, so among them `sortingOrder` decides
  // first.
  sortingLayer = root().sortingLayer;
  Fit();
}

const Canvas& Canvas::root() const {
  const Ref<Node> parent = node().parent();
  const Ref<Canvas> outer = parent ? parent->GetInParents<Canvas>() : nullptr;
  return outer ? outer->root() : *this;
}

Camera* Canvas::camera() const { return root().camera_.get(); }

void Canvas::SetCamera(Camera& camera) {
  camera_ = camera;
  Fit();
}

bool Canvas::shown() const {
  const Camera* seer = camera();
  return enabled() && node().active() && root().enabled() && (!seer || seer->running());
}

void Canvas::Fit() {
  // Only the outermost canvas is fitted; an inner one keeps its own box.
  if (&root() != this) return;
  box().SetSize(screen::Size());
  // With the pivot at its default centre, a screen of 1000 by 2000 puts the node at (500, 1000)
  // and the corners at (0, 0) and (1000, 2000).
  Vec3 position(screen::Size() / 2.f, 0);
  Quat rotation = kNoRotation;
  float scale = 1;
  if (camera_) {
    position = camera_->node().position() + camera_->node().forward() * distance_;
    rotation = camera_->node().rotation();
    // World units per pixel: a view 10 units wide over a width of 1000 gives 0.01.
    scale = camera_->ViewSize(distance_).x / screen::kWidth;
  }
  // A write makes every node below recompute its matrix, so a canvas at rest is left alone.
  if (node().position() != position) node().SetPosition(position);
  if (node().rotation() != rotation) node().SetRotation(rotation);
  if (node().localScale() != Vec3(scale)) node().SetLocalScale(scale);
}

bool Canvas::LiesUnder(const Canvas& other) const {
  const auto rank = [](const Canvas& canvas) {
    const Camera* camera = canvas.camera();
    // Compared from left to right. `!camera` puts overlays above camera canvases, the negated
    // distance puts farther canvases underneath, and build order settles ties.
    return std::tuple(!camera, camera ? camera->order : 0, canvas.sortingLayer, canvas.sortingOrder,
                      camera ? -canvas.root().distance_ : 0, canvas.buildOrder());
  };
  return rank(*this) < rank(other);
}

void Canvas::Draw(DrawList& list) {
  // An inner canvas is drawn separately, so it has to ask whether the outermost one is switched
  // off.
  if (!root().enabled()) return;
  Painter painter{list};
  // An inner canvas escapes the clips above it, but still fades with the groups.
  for (Ref<Node> above = node().parent(); above; above = above->parent()) {
    ForEach<Group>(*above, [&](Group& group) { group.Style(painter); });
  }
  PaintBranch(node(), painter);
}

Renderer::Kind Canvas::kind() const { return camera() ? Kind::Flat : Kind::Overlay; }

// An overlay's camera is null, which equals no address, so no camera sees it.
bool Canvas::SeenBy(const Camera& seer) const { return &seer == camera(); }

Bounds Canvas::bounds() const {
  // An inner canvas's children may be anywhere on the screen.
  const Box& whole = root().box();
  return WorldBounds(whole.worldCorners());
}

Canvas& AddCanvas(Scene& scene, std::string name, int order) {
  return scene.Add(std::move(name)).With<Canvas>(order);
}

Canvas& AddCanvas(NodeArg parent, std::string name, int order) {
  Node& node = parent->Add(std::move(name));
  // Stretched before the canvas is attached, so the inner canvas fills its parent's box.
  if (parent->Get<Box>()) node.With<Box>().Stretch();
  return node.With<Canvas>(order);
}

Canvas& AddCameraCanvas(Scene& scene, Camera& camera, std::string name, int order) {
  return scene.Add(std::move(name)).With<Canvas>(camera, order);
}

Canvas& AddCameraCanvas(NodeArg parent, Camera& camera, std::string name, int order) {
  return parent->Add(std::move(name)).With<Canvas>(camera, order);
}

void SafeArea::Fit() {
  const Rect safe = screen::SafeArea();
  // Anchors are fractions of the parent: a safe area reaching up to 1900 of 2000 pixels gives
  // 0.95. Repeating this in every frame is cheap, because `Reshape` returns early when nothing
  // changed.
  box().SetAnchors(safe.min / screen::Size(), safe.max / screen::Size());
}

SafeArea& AddSafeArea(NodeArg parent, std::string name) {
  return AddBox(parent, std::move(name)).With<SafeArea>();
}

}  // namespace kk::ui
