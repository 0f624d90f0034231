#include "engine/ui/group.h"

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
