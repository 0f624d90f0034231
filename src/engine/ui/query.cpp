/*
 * Answers what lies under a screen point and where nodes show on the screen. Hit tests go from
 * Raycast through the canvases, topmost first, and CollectHits walks each one's nodes front to
 * back. Points become local ones by meeting a line of sight from the canvas's camera with the
 * node's plane, so turned and scaled boxes need no special case. A canvas without a camera takes
 * world x and y as screen pixels.
 */
#include "engine/ui/query.h"

#include <algorithm>
#include <cmath>

#include "engine/core/work.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/interface.h"
#include "engine/ui/group.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

namespace kk::ui {
namespace {

/// The line of sight through a screen point, for the canvas that a node is on.
Ray SightLine(const Node& node, Vec2 point) {
  const Ref<Canvas> canvas = node.GetInParents<Canvas>();
  const Camera* camera = canvas ? canvas->camera() : nullptr;
  return camera ? camera->ScreenToRay(point) : Ray{Vec3(point, 0), kForward};
}

Vec2 WorldToScreen(const Node& node, Vec3 world) {
  const Ref<Canvas> canvas = node.GetInParents<Canvas>();
  const Camera* camera = canvas ? canvas->camera() : nullptr;
  return camera ? camera->WorldToScreen(world) : world;
}

/// Where a line meets the node's plane. The node's z axis plays no part, so it may be scaled to zero.
std::optional<Vec2> Meet(const Node& node, const Ray& line) {
  const Mat4& toWorld = node.localToWorld();
  const Mat3 axes{Vec3(toWorld[0]), Vec3(toWorld[1]), line.direction};
  // Near zero when the node is scaled flat or the line runs along its plane, where there is no
  // single meeting point to solve for.
  if (std::abs(glm::determinant(axes)) < 1e-14f) return std::nullopt;
  // Solves for x and y along the node's axes and a distance along the line; Vec2 drops the
  // distance.
  return Vec2(glm::inverse(axes) * (line.origin - Vec3(toWorld[3])));
}

bool StopsTouches(const Box& box) {
  // An explicit setting wins, even over a listener on the same node.
  if (box.touchable) return *box.touchable;
  bool stops = false;
  const Node& node = box.node();
  ForEach<Widget>(node, [&](const Widget& widget) { stops |= widget.solid(); });
  ForEach<PressListener>(node, [&](const PressListener&) { stops = true; });
  ForEach<DragListener>(node, [&](const DragListener&) { stops = true; });
  ForEach<HoverListener>(node, [&](const HoverListener&) { stops = true; });
  ForEach<DropListener>(node, [&](const DropListener&) { stops = true; });
  return stops;
}

// Children are visited last to first and the node itself after them, so that hits are listed from
// the front to the back.
void CollectHits(Node& node, Vec2 point, const Ray& line, std::vector<Node*>& hits) {
  bool admitted = true;
  const Widget* culler = nullptr;
  ForEach<Widget>(node, [&](const Widget& widget) {
    admitted &= widget.Admits(point);
    if (widget.hidesChildren()) culler = &widget;
  });
  // A widget that refuses the point shuts out the node's whole branch, not just the node.
  if (!admitted) return;
  const auto [first, last] = culler ? culler->childrenInView() : std::pair(0, node.childCount());
  // The range may reach past the children there are, so its end is clamped: 2 to 5 with four
  // children visits 3, then 2.
  for (int i = std::min(last, node.childCount()); i-- > first;) {
    Node& child = node.child(i);
    ++detail::workTally.childrenVisited;
    if (!child.active() || (culler && culler->Hides(child))) continue;
    // A nested canvas is left out, as Raycast goes through the canvases one by one.
    if (!child.Get<Canvas>()) CollectHits(child, point, line, hits);
  }
  const Ref<Box> box = node.Get<Box>();
  const std::optional<Vec2> local = box ? Meet(node, line) : std::nullopt;
  if (local && box->rect().Expanded(box->touchMargin).Contains(*local) && StopsTouches(*box)) {
    hits.push_back(&node);
  }
}

bool GroupsAboveBlockTouches(const Node& node) {
  bool block = true;
  // Starts above the canvas's own node. A single group up there with blocksTouches off takes the
  // whole canvas out of the hit test.
  for (Ref<Node> above = node.parent(); above; above = above->parent()) {
    ForEach<Group>(*above, [&](const Group& group) { block &= group.blocksTouches; });
  }
  return block;
}

}  // namespace

std::vector<Node*> Raycast(Vec2 point) {
  std::vector<Node*> hits;
  for (const Canvas* canvas : Use<Interface>().CanvasesFromTop()) {
    Node& node = canvas->node();
    if (GroupsAboveBlockTouches(node)) CollectHits(node, point, SightLine(node, point), hits);
  }
  return hits;
}

Node* NodeAt(Vec2 point) {
  const std::vector<Node*> hits = Raycast(point);
  return hits.empty() ? nullptr : hits.front();
}

bool IsPointerOver() { return IsOver(input::PointerPosition()); }

bool Contains(const Box& box, Vec2 point) {
  const std::optional<Vec2> local = ScreenToLocal(box, point);
  return local && box.rect().Contains(*local);
}

std::optional<Vec2> ScreenToLocal(NodeArg node, Vec2 point) { return Meet(*node, SightLine(*node, point)); }

Vec3 ScreenToWorld(NodeArg node, Vec2 point) {
  // The node must be on a canvas, since the result is used unchecked. The plane is the root
  // canvas's, so a tilt of the node itself plays no part.
  Node& plane = node->GetInParents<Canvas>()->root().node();
  return plane.TransformPoint(Vec3(ScreenToLocal(plane, point).value_or(Vec2(0)), 0));
}

Vec2 LocalToScreen(NodeArg node, Vec2 local) {
  return WorldToScreen(*node, node->TransformPoint(Vec3(local, 0)));
}

std::optional<Rect> ScreenRect(const Node& node) {
  const Ref<Box> box = node.Get<Box>();
  if (!box || !node.GetInParents<Canvas>()) return std::nullopt;
  std::optional<Rect> around;
  for (const Vec3 corner : box->worldCorners()) {
    const Vec2 point = WorldToScreen(node, corner);
    // The first corner starts the rectangle and the others widen it, so a turned box gets the
    // upright rectangle around it.
    around = around.value_or(Rect{point, point}).Including(point);
  }
  return around;
}

std::optional<std::string> TextOf(const Node& node) {
  if (const Ref<Text> text = node.Get<Text>()) return text->text();
  if (const Ref<WorldText> text = node.Get<WorldText>()) return text->text();
  return std::nullopt;
}

}  // namespace kk::ui
