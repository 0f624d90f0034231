#include "playtest/inspect.h"

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "playtest/target.h"

namespace kk::playtest {
namespace {

std::optional<std::string> OwnText(const Node&) { return std::nullopt; }

bool IsShowing(Node& node) { return ScreenRectOf(node).Overlaps({{}, screen::Size()}); }

void AppendTree(Node& node, int depth, std::string& out) {
  if (!node.active()) return;
  const Rect rect = ScreenRectOf(node);
  out += fmt::format("{:{}}{} @ {:.0f} {:.0f}", "", depth * 2, node.name(), rect.center().x, rect.center().y);
  if (!rect.IsEmpty()) out += fmt::format(" [{:.0f}x{:.0f}]", rect.width(), rect.height());
  if (const auto text = OwnText(node)) out += fmt::format(" {:?}", *text);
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

bool IsShowing(std::string_view nameOrPath) {
  const Ref<Node> node = scenes::Active().Find(nameOrPath);
  return node && IsShowing(*node);
}

std::string TextOf(std::string_view nameOrPath) {
  std::optional<std::string> text;
  Find(nameOrPath).Visit([&](Node& node) {
    if (!text) text = OwnText(node);
  });
  if (!text) throw Error(fmt::format("\"{}\" has no text", nameOrPath));
  return *text;
}

std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  scenes::Active().Visit([&](Node& node) {
    const auto text = OwnText(node);
    if (text && !text->empty() && IsShowing(node)) texts.push_back(*text);
  });
  return texts;
}

Rect ScreenRectOf(Node& node) { return Rect::FromCenter(ScreenPointOf(node.position()), {}); }

Vec2 ScreenPointOf(Vec3 world) { return Vec2(world) * screen::kPixelsPerUnit + screen::Size() / 2.f; }

bool IsOnScreen(Vec2 point) { return Rect{{}, screen::Size()}.Contains(point); }

std::vector<Vec2> TouchablePoints() { return {}; }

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
