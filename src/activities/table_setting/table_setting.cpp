#include "activities/table_setting/table_setting.h"

#include "engine/device/device.h"
#include "engine/gesture/selectable.h"
#include "engine/physics/body_settings.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"

namespace kk::table_setting {
namespace {

Ref<Node> Named(std::string_view name) { return scenes::Active().Find(name); }

void ShowHand(bool shown) {
  if (const Ref<Node> hand = Named("hand")) {
    if (const Ref<SpriteRenderer> picture = hand->Get<SpriteRenderer>()) {
      picture->SetColor(Color(1, 1, 1, shown ? 1.f : 0.f));
    }
  }
}

}  // namespace

bool StrictlyInside(const Node& surface, Vec2 point) {
  const Ref<Renderer> renderer = surface.Get<Renderer>();
  if (!renderer) return false;
  const Bounds bounds = renderer->bounds();
  const Vec3 middle = bounds.center();
  const Vec3 half = bounds.size() / 2.f;
  return middle.x - half.x < point.x && point.x < middle.x + half.x && middle.y - half.y < point.y &&
         point.y < middle.y + half.y;
}

void Box::OnStart() {
  one = true;
  // Put back as it was when the scene is left.
  node().With<SceneGravity2D>(Vec2(0, -10));
}

void Box::OnFrame() {
  if (!one) return;
  const Ref<Node> tray = Named("Why");
  if (!tray || tray->childCount() > 0) return;
  if (const Ref<Node> callout = Named("Callout")) tween::MoveX(callout, 0, 0.2s).Delay(kCalloutDelay);
  one = false;
}

void BoxDrag::OnPress() {
  // Caught on its way back, it is the finger's again: the glide would carry it off wherever it is set. Its
  // place is still the one it was gliding to, not the air where it was caught.
  const bool wasReturning = returning_.playing();
  returning_.Kill();
  TakeHold();
  device::SetCursorVisible(false);
  if (!wasReturning) Defpos = node().position();
  newe = node().name();
  ShowHand(true);
  ActionDownEvent();
}

void BoxDrag::OnDrag() {
  const Vec3 p = HeldPosition();
  node().SetPosition(p);
  const Ref<Node> top = Named("Table (3)");
  if (top && StrictlyInside(*top, p)) {
    if (const Ref<TweenPreset> animation = node().Get<TweenPreset>()) animation->Destroy();
    // Flying through the air it pushes nothing: a collider moved by hand would fling whatever lies on the
    // table out of its way.
    if (const Ref<Collider2D> collider = node().Get<Collider2D>()) collider->SetEnabled(false);
    ShowHand(false);
    tween::Scale(node(), tableScale, 0.2s);
    tween::Move(node(), kDropPoint, 0.2s).OnComplete(*this, &BoxDrag::On);
    ActionMoveEvent();
    // Let go of the item for good; the flight calls On on a component that is on its way out, so it keeps
    // what it needs.
    device::SetCursorVisible(true);
    SetEnabled(false);
    return;
  }
  ActionMoveEvent();
}

void BoxDrag::OnRelease() {
  device::SetCursorVisible(true);
  returning_ = tween::Move(node(), Defpos, 0.3s);
  ShowHand(false);
  ActionUpEvent();
}

void BoxDrag::On() {
  const Ref<Node> item = Named(newe);
  if (!item) return;
  if (const Ref<Collider2D> collider = item->Get<Collider2D>()) collider->SetEnabled(true);
  // Things stand as they are set down.
  item->With<Body2D>(BodySettings{.frozen = Freeze::RotationZ});
  if (const Ref<Node> table = Named("Table")) item->SetParent(table);
  Destroy();
}

void BoxSelectController::OnPress() { node().Ensure<Selectable>().Select(); }

void BoxSelectController::OnRelease() {
  if (const Ref<Selectable> selectable = node().Get<Selectable>()) selectable->Deselect();
}

}  // namespace kk::table_setting
