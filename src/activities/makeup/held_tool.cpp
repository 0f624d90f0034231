/*
 * Assembles a draggable tool under a dock: a box to grab, a tip that senses the surface, and a
 * colour painter with a sheen painter beneath it. The painters start switched off with no
 * Paintable, so both must be supplied before they can paint.
 */
#include "activities/makeup/held_tool.h"

#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"

namespace kk::makeup {

template <class Feel>
HeldTool AddHeldTool(Node& dock, const std::string& name, const HeldToolShape& shape, AudioClip sound) {
  // Local to the dock: a dock at (-0.6, -5.2) puts the tool at (3.4, -5.2).
  Node& tool = dock.Add(name).At(4, 0).Tagged("Player");
  tool.With<BoxCollider3D>(shape.grip).offset = shape.gripOffset;
  tool.With<Selectable>();
  tool.With<DragTranslate>();

  Node& tip = tool.Add("Tip").At(shape.tip);
  tip.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  tip.With<CircleCollider2D>(shape.tipRadius).trigger = true;
  tip.With<Feel>().Audio = tip.With<AudioSource>(std::move(sound)).Looping();

  // Both paint a curve through the quickest stroke.
  Node& painter = tool.Add(name + " Painter").At(shape.tip);
  painter.With<Painter>(Ref<Paintable>{}, shape.color).smooth = true;
  painter.Add("Sheen").With<Painter>(Ref<Paintable>{}, shape.sheen).smooth = true;
  painter.SetActive(false);
  return {tool, tip, painter};
}

// The template's body is in this source file, so a new Feel needs its own line here to link.
template HeldTool AddHeldTool<LipstickVibrationcontroller>(Node&, const std::string&, const HeldToolShape&,
                                                           AudioClip);
template HeldTool AddHeldTool<nailvibrationcollider>(Node&, const std::string&, const HeldToolShape&,
                                                     AudioClip);

}  // namespace kk::makeup
