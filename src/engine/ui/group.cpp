#include "engine/ui/group.h"

#include <algorithm>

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
