#include "engine/ui/group.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/work.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/query.h"

namespace kk::ui {

void Group::SetShown(bool shown) {
  alpha_ = shown ? 1 : 0;
  interactable = blocksTouches = shown;
}

void Clip::Cover(Painter& painter) { painter.list.Clip(painter.ScreenRect(box())); }

bool Clip::Admits(Vec2 point) const { return Contains(box(), point); }

namespace {

// Which way along each axis a list's children run: to the right, and down.
constexpr float kRunning[2] = {1, -1};
constexpr float kFar = std::numeric_limits<float>::max();

/// Where a child may draw, at most, in the content's space; nothing for one that is never hidden.
std::optional<Rect> Reach(const Node& child, float overhang) {
  const Ref<Box> item = child.Get<Box>();
  if (!item) return std::nullopt;
  const Rect own = item->rect().Expanded(overhang);
  Rect place;
  if (child.localRotation() == kNoRotation) {
    const Vec2 scale(child.localScale());
    place = {glm::min(own.min * scale, own.max * scale), glm::max(own.min * scale, own.max * scale)};
  } else {
    // Whichever way it is turned, it stays within the circle through its farthest corner.
    const Vec3 scales = glm::abs(child.localScale());
    const float reach = glm::length(glm::max(glm::abs(own.min), glm::abs(own.max))) *
                        std::max({scales.x, scales.y, scales.z});
    place = {Vec2(-reach), Vec2(reach)};
  }
  // A pixel more than the test itself allows, for the rounding.
  const Vec2 at(child.localPosition());
  return Rect{place.min + at, place.max + at}.Expanded(kPaintOverhang + 1);
}

}  // namespace

const Box* Cull::window() const {
  const Node& content = node();
  const Ref<Node> holder = content.parent();
  const Ref<Box> frame = holder ? holder->Get<Box>() : nullptr;
  if (!frame || content.localRotation() != kNoRotation || content.localScale() != Vec3(1)) return nullptr;
  return frame.get();
}

void Cull::Index() const {
  const Node& content = node();
  indexedStructure_ = Node::structureVersion();
  indexedShapes_ = Box::shapeVersion();
  indexedPoses_ = content.childPoseVersion();
  const int count = content.childCount();
  for (const int axis : {0, 1}) {
    std::vector<float>& forward = reachedForward_[axis];
    std::vector<float>& back = reachedBack_[axis];
    forward.assign(count, -kFar);
    back.assign(count, kFar);
    for (int i = 0; i < count; ++i) {
      const Node& child = content.child(i);
      ++detail::workTally.childrenVisited;
      float low = kFar, high = -kFar;  // A child that is switched off reaches nowhere.
      if (child.activeSelf()) {
        const std::optional<Rect> reach = Reach(child, overhang_);
        const float a = reach ? reach->min[axis] * kRunning[axis] : -kFar;
        const float b = reach ? reach->max[axis] * kRunning[axis] : kFar;
        low = std::min(a, b);
        high = std::max(a, b);
      }
      forward[i] = std::max(high, i > 0 ? forward[i - 1] : -kFar);
      back[i] = low;
    }
    for (int i = count - 1; i-- > 0;) back[i] = std::min(back[i], back[i + 1]);
  }
}

std::pair<int, int> Cull::childrenInView() const {
  const Node& content = node();
  const Box* frame = window();
  if (!frame) return {0, content.childCount()};
  if (indexedStructure_ != Node::structureVersion() || indexedShapes_ != Box::shapeVersion() ||
      indexedPoses_ != content.childPoseVersion()) {
    Index();
  }
  const Rect rect = frame->rect();
  const Vec2 shift(content.localPosition());
  int first = 0, last = content.childCount();
  for (const int axis : {0, 1}) {
    const float a = (rect.min[axis] - shift[axis]) * kRunning[axis];
    const float b = (rect.max[axis] - shift[axis]) * kRunning[axis];
    // Those before `from` all end behind the window; those from `to` on all begin beyond it.
    const std::vector<float>& forward = reachedForward_[axis];
    const std::vector<float>& back = reachedBack_[axis];
    const int from = static_cast<int>(std::ranges::lower_bound(forward, std::min(a, b)) - forward.begin());
    const int to = static_cast<int>(std::ranges::upper_bound(back, std::max(a, b)) - back.begin());
    first = std::max(first, from);
    last = std::min(last, to);
  }
  return {first, std::max(first, last)};
}

bool Cull::Hides(const Node& child) const {
  const Node& content = node();
  const Ref<Node> window = content.parent();
  const Ref<Box> frame = window ? window->Get<Box>() : nullptr;
  const Ref<Box> item = child.Get<Box>();
  // Only a content that is merely shifted is followed: one that is turned or scaled hides nothing.
  if (!frame || !item || content.localRotation() != kNoRotation || content.localScale() != Vec3(1))
    return false;

  const Rect own = item->rect().Expanded(overhang_);
  const Vec2 scale(child.localScale());
  Rect place;
  if (child.localRotation() == kNoRotation) {
    const Vec2 a = own.min * scale, b = own.max * scale;
    place = {glm::min(a, b), glm::max(a, b)};
  } else {
    // Whichever way it is turned, it stays within the circle through its farthest corner.
    const Vec3 scales = glm::abs(child.localScale());
    const float reach = glm::length(glm::max(glm::abs(own.min), glm::abs(own.max))) *
                        std::max({scales.x, scales.y, scales.z});
    place = {Vec2(-reach), Vec2(reach)};
  }
  const Vec2 shift(content.localPosition() + child.localPosition());
  place = {place.min + shift, place.max + shift};
  return !place.Expanded(kPaintOverhang).Overlaps(frame->rect());
}

void Mask::Cover(Painter& painter) {
  DrawList& list = painter.list;
  list.Clip(painter.ScreenRect(box()));  // Lets the children outside be culled.
  if (!painter.MayShow(box())) return;
  list.BeginMask();
  if (shape_) {
    list.AddSprite(shape_, painter.ToWorld(box()), box().rect(), kWhite, SpriteFill::Sliced, 1);
  } else if (const Ref<Image> image = node().Get<Image>()) {
    image->PaintShape(painter, kWhite);
  }
  list.state.mask = list.EndMask();
  list.state.masking = Masking::Inside;
}

bool Mask::Admits(Vec2 point) const { return Contains(box(), point); }

Group& AddGroup(NodeArg parent, std::string name, float alpha) {
  return AddPanel(parent, std::move(name)).With<Group>(alpha);
}

}  // namespace kk::ui
