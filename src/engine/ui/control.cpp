/*
 * Counts the fingers on a control and turns each change of that count into a damped spring, which
 * shrinks the painted picture about its middle. Pointer events go through SetFingers, which stores
 * the squash of that moment and the time. Squash works out the present value from those two
 * whenever Style asks, so nothing has to be advanced each frame.
 */
#include "engine/ui/control.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/timing.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::ui {
namespace {

// The squash is a damped spring, per second.
constexpr float kPressDamping = 45;
constexpr float kReleaseDamping = 14;
constexpr float kReleaseWobble = 26;

template <class T>
T& Required(Ref<T> part, const Node& node, const char* what) {
  if (!part) throw std::logic_error("The control \"" + node.name() + "\" has no " + what);
  return *part;
}

}  // namespace

bool Control::usable() const {
  bool usable = interactable;
  for (Ref<Node> above = node(); above; above = above->parent()) {
    ForEach<Group>(*above, [&](const Group& group) { usable &= group.interactable; });
  }
  return usable;
}

Image& Control::image() const { return Required(node().Get<Image>(), node(), "image"); }

Text& Control::label() const { return Required(node().GetInChildren<Text>(Search::All), node(), "text"); }

/// 0 at rest, 1 when fully pressed.
float Control::Squash() const {
  const auto age = static_cast<float>(timing::Now(Clock::Real) - changedAt_);
  // Closes in on 1 from the stored squash: 0.05 s after a press from rest it is 1 - e^-2.25, about
  // 0.89.
  if (held()) return 1 + (squashAtChange_ - 1) * std::exp(-age * kPressDamping);
  // After a second the swing is under a millionth, so it is cut to exactly 0, which lets Style
  // return early.
  if (squashAtChange_ == 0 || age > 1) return 0;
  return squashAtChange_ * std::exp(-age * kReleaseDamping) * std::cos(age * kReleaseWobble);
}

void Control::SetFingers(int fingers) {
  // Read before the time and the count change, since it depends on both; a press in mid-swing then
  // carries on without a jump.
  squashAtChange_ = Squash();
  changedAt_ = timing::Now(Clock::Real);
  fingers_ = fingers;
}

void Control::Style(Painter& painter) {
  if (!interactable) painter.tint = painter.tint * disabledTint;
  const float scale = glm::mix(1.f, pressedScale, Squash());
  if (scale == 1) return;
  const Vec3 middle(node().localToWorld() * Vec4(box().rect().center(), 0, 1));
  Mat4 squash(scale);
  // Holds the middle still: at scale 0.93, a middle at x = 100 is moved by 7, and 93 + 7 is 100
  // again.
  squash[3] = Vec4(middle * (1 - scale), 1);
  painter.warp = painter.warp * squash;
}

void Control::OnPointerDown(const PointerEvent&) {
  if (usable()) SetFingers(fingers_ + 1);
}

void Control::OnPointerUp(const PointerEvent&) {
  // Tests the count, not usable(): a control disabled in mid-press still lets go, and a press that
  // was never counted takes nothing off.
  if (held()) SetFingers(fingers_ - 1);
}

void Control::OnDisable() {
  fingers_ = 0;
  squashAtChange_ = 0;
}

}  // namespace kk::ui
