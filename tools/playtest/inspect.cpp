/*
 * Answers questions about the active scene by walking its nodes and working out where they land on
 * the screen. Places come from ScreenRectOf, which tries the UI's own box first and otherwise
 * projects the node's bounds through a camera; visibility, touch points and the tree listing all
 * build on it. A missing name is an error for Find and what calls it, while FindAll gives an empty
 * list and IsShowing answers false.
 */
#include "playtest/inspect.h"

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"
#include "engine/ui/group.h"
#include "engine/ui/query.h"
#include "playtest/target.h"

namespace kk::playtest {
namespace {

constexpr float kFadedOut = 0.02f;
constexpr float kShrunkAway = 1e-5f;

/// The main camera if it shows the layer, or else the first other one on the screen that does.
Ref<Camera> CameraFor(int layer) {
  const Ref<Camera> main = Camera::Main();
  if (main && main->Shows(layer)) return main;
  for (const Ref<Camera>& camera : scenes::Active().FindAll<Camera>()) {
    if (camera->running() && !camera->target && camera->Shows(layer)) return camera;
  }
  // Reached when no camera shows the layer: the main one still serves to give a place, and the
  // result is null if there is none.
  return main;
}

/// What a finger can hit comes before what is drawn.
Bounds ExtentOf(const Node& node) {
  if (const auto collider = node.Get<Collider>(); collider && collider->running()) return collider->bounds();
  if (const auto renderer = node.Get<Renderer>(); renderer && renderer->running()) return renderer->bounds();
  // Both corners coincide, so the node projects to a single point with no size.
  return {node.position(), node.position()};
}

// Multiplies the alphas of the enabled groups from the node up to its root, with 1 where there is
// no such group. A group at 0.1 inside another at 0.1 gives 0.01, which is below kFadedOut
// although neither is on its own.
float GroupAlpha(const Node& node) {
  const Ref<ui::Group> group = node.Get<ui::Group>();
  return (group && group->enabled() ? group->alpha() : 1) * (node.parent() ? GroupAlpha(*node.parent()) : 1);
}

void AppendTree(Node& node, int depth, std::string& out) {
  // Returning before the children leaves out the whole branch below an inactive node.
  if (!node.active()) return;
  const Rect rect = ScreenRectOf(node);
  // An empty string padded to depth * 2 makes the indent, so a node two levels down starts after
  // four spaces.
  out += fmt::format("{:{}}{} @ {:.0f} {:.0f}", "", depth * 2, node.name(), rect.center().x, rect.center().y);
  if (!rect.IsEmpty()) out += fmt::format(" [{:.0f}x{:.0f}]", rect.width(), rect.height());
  // The debug format quotes the text and escapes line breaks, which keeps each node on one line.
  if (const auto text = ui::TextOf(node)) out += fmt::format(" {:?}", *text);
  out += '\n';
  for (Node& child : node.children()) AppendTree(child, depth + 1, out);
}

}  // namespace

Node& Find(std::string_view nameOrPath) {
  const Ref<Node> node = scenes::Active().Find(nameOrPath);
  if (!node)
    throw Error(fmt::format("no active object \"{}\" in \"{}\"", nameOrPath, scenes::Active().name()));
  return *node;
}

std::vector<Ref<Node>> FindAll(std::string_view name) {
  std::vector<Ref<Node>> all;
  scenes::Active().Visit([&](Node& node) {
    if (node.name() == name) all.emplace_back(node);
  });
  return all;
}

Vec3 MiddleOf(std::string_view name) {
  const std::vector<Ref<Node>> all = FindAll(name);
  // Also keeps the division below from meeting a count of zero.
  if (all.empty()) throw Error(fmt::format("nothing is named \"{}\"", name));
  Vec3 sum(0);
  for (const Ref<Node>& node : all) sum += node->position();
  return sum / float(all.size());
}

bool IsShowing(Node& node) {
  const Vec2 scale = glm::abs(Vec2(node.worldScale()));
  // The smaller side decides, so an object squashed flat on one axis counts as gone: a scale of
  // (1, 0) gives 0. Depth is not looked at.
  if (std::min(scale.x, scale.y) < kShrunkAway || GroupAlpha(node) < kFadedOut) return false;
  // A panel that waits just outside the screen touches its edge.
  return ScreenRectOf(node).Overlaps(Rect{{}, screen::Size()}.Expanded(-1));
}

bool IsShowing(std::string_view nameOrPath) {
  const Ref<Node> node = scenes::Active().Find(nameOrPath);
  return node && IsShowing(*node);
}

std::string TextOf(std::string_view nameOrPath) {
  std::optional<std::string> text;
  Find(nameOrPath).Visit([&](Node& node) {
    // The visit goes on after a hit, so this test is what keeps the first text from being replaced
    // by a later one.
    if (!text) text = ui::TextOf(node);
  });
  if (!text) throw Error(fmt::format("\"{}\" has no text", nameOrPath));
  return *text;
}

std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  scenes::Active().Visit([&](Node& node) {
    const auto text = ui::TextOf(node);
    if (text && !text->empty() && IsShowing(node)) texts.push_back(*text);
  });
  return texts;
}

Rect ScreenRectOf(Node& node) {
  if (const std::optional<Rect> box = ui::ScreenRect(node)) return *box;
  // Inside a canvas but without a box of its own, a node is a point, and the cameras below are not
  // asked.
  if (node.GetInParents<ui::Canvas>()) return Rect::FromCenter(ui::LocalToScreen(node), {});
  const Ref<Camera> camera = CameraFor(node.layer());
  // With no camera at all the middle of the screen stands in, so callers get a rectangle in every
  // case.
  if (!camera) return Rect::FromCenter(screen::Size() / 2.f, {});

  const Bounds extent = ExtentOf(node);
  const auto project = [&](Vec3 fraction) { return Vec2(camera->WorldToScreen(extent.PointAt(fraction))); };
  const Vec2 middle = project(Vec3(0.5f));
  // Starts from a projected point and not from an empty rectangle, which would pull the screen's
  // origin into the result.
  Rect corners{middle, middle};
  // The bits of i pick a corner, each axis at 0 or 1: i = 5 is binary 101, which gives x = 1, y =
  // 0, z = 1.
  for (int i = 0; i < 8; ++i) corners = corners.Including(project(Vec3(i & 1, i >> 1 & 1, i >> 2)));
  // In perspective the middle of the corners is not the middle of the object, where a finger should go.
  return Rect::FromCenter(middle, corners.size());
}

Vec2 ScreenPointOf(Vec3 world) {
  if (!Camera::Main()) throw Error("there is no camera");
  return Camera::Main()->WorldToScreen(world);
}

bool IsOnScreen(Vec2 point) { return Rect{{}, screen::Size()}.Contains(point); }

std::vector<Vec2> TouchablePoints() {
  std::vector<Vec2> points;
  scenes::Active().Visit([&](Node& node) {
    // Either a control or a collider is enough; only a node with neither is passed over.
    if (!node.Get<ui::Control>() && !node.Get<Collider>()) return;
    const Vec2 point = ScreenRectOf(node).center();
    // Only the middle is tested, so a wide control whose centre lies off the screen is left out
    // even if part of it shows.
    if (IsOnScreen(point)) points.push_back(point);
  });
  return points;
}

std::string Tree(std::string_view nameOrPath) {
  std::string out;
  const auto tops = nameOrPath.empty() ? scenes::Active().Roots() : std::vector{Ref(Find(nameOrPath))};
  for (const Ref<Node>& top : tops) AppendTree(*top, 0, out);
  return out;
}

int CountObjects() {
  int count = 0;
  scenes::Active().Visit([&](Node&) { ++count; }, Search::All);
  return count;
}

}  // namespace kk::playtest
