/*
 * Turns a tap on the cup into a piece of the chosen topping, and builds the buttons that choose
 * it. `ScrollGenrator` spawns its buttons at the start; a click goes through `ButtonClick` and
 * `Send` to the receivers on the target node, where `EatScript` stores the choice in `topint` and
 * `top1`. The next press reads both, so a press before a choice places nothing. The drag classes
 * at the end pass a finger's press, drag and release on to other nodes or to events.
 */
#include "activities/toppings/toppings.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/behaviours/lookup.h"

namespace kk::toppings {
namespace {

/// Taps further than this from the middle of the scene, on either axis, place nothing.
constexpr float kReach = 4;

void PlaySourceOf(std::string_view name) { shell::PlayAudioOf(scenes::Active().Find(name)); }

// Without a main camera the raw screen position comes back with a z of 0, and `depth` is ignored.
Vec3 PointerAt(float depth) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(input::PointerPosition(), depth) : Vec3(input::PointerPosition(), 0);
}

/// The messages that a relayed press and drag arrive as: the handlers of a pointer on the receiver's own
/// collider. Nothing answers the release.
constexpr char kPressMessage[] = "OnMouseDown";
constexpr char kDragMessage[] = "OnMouseDrag";
constexpr char kReleaseMessage[] = "MouseUp";

// A press and a drag reach "handle" twice over: first through its pointer listeners, then as a
// message with value 0 through `Send`. The release goes through `Send` alone.
void RelayToHandle(std::string_view message) {
  const Ref<Node> handle = scenes::Active().Find("handle");
  if (!handle) return;
  if (message == kPressMessage) shell::ForwardPointer("handle", [](PointerListener& to) { to.OnPress(); });
  if (message == kDragMessage) shell::ForwardPointer("handle", [](PointerListener& to) { to.OnDrag(); });
  Send(*handle, message, 0);
}

}  // namespace

bool Send(Node& to, std::string_view method, int value) {
  bool known = false;
  for (const auto& component : to.components()) {
    // `Receiver` is no base of `Component`, so the cast looks across the object and gives null for
    // components that take no messages. In the next line the call stands left of `||`, so that
    // later receivers still get the message once one has known it.
    if (auto* receiver = dynamic_cast<Receiver*>(component.get()))
      known = receiver->Receive(method, value) || known;
  }
  return known;
}

// --- The cup

void EatScript::ToppinSelect(int select) {
  // Buttons count from 1 and `sprite1` from 0: button 3 stores 2. A `select` of 0 stores -1, which
  // `OnPress` turns away.
  topint = select - 1;
  top1 = true;
  Log("Started Bool");
  PlaySourceOf("Click1");
}

bool EatScript::Receive(std::string_view method, int value) {
  if (method != "ToppinSelect") return false;
  ToppinSelect(value);
  return true;
}

void EatScript::OnPress() {
  const Vec3 p = PointerAt(screenPoint.z);
  offset = p;
  // The bounds are strict, so a tap at x = 4 places nothing. Such a tap still hides the cursor and
  // raises `ActionDownEvent` below.
  if (-kReach < p.x && p.x < kReach && -kReach < p.y && p.y < kReach) {
    Log("Started Eating");
    // A choice out of the list's range places nothing.
    if (top1 && topping1 && topint >= 0 && topint < static_cast<int>(sprite1.size())) {
      Node& piece = Spawn(topping1, Vec3(p.x, p.y, 0), Quat(1, 0, 0, 0));
      piece.Ensure<SpriteRenderer>().SetSprite(sprite1[static_cast<std::size_t>(topint)]);
      const float angle = rng::Range(45.f, 350.f);
      const float size = rng::Range(0.3f, 0.5f);
      tween::Scale(piece, Vec3(size, size, 0.5f), 0.2s).Ease(Ease::OutBounce);
      tween::Rotate(piece, Vec3(0, 0, angle), 0.3s).Ease(Ease::InOutCirc);
      piece.SetParent(scenes::Active().Find("ToppingParent"));
      Log("Started Toppings");
      PlaySourceOf("Click2");
    }
  }
  device::SetCursorVisible(false);
  ActionDownEvent();
}

void EatScript::OnRelease() { device::SetCursorVisible(true); }
void EatScript::OnDisable() { device::SetCursorVisible(true); }

// --- The list

void ScrollGenrator::OnStart() {
  if (ItemImageList.empty() || !ScrollItemPrefab) return;
  const std::string first = ItemImageList.front().name();
  // `a` is raised before it is used, so six pictures give the numbers 1 to 6 and the picture at `a
  // - 1`.
  while (a < static_cast<int>(ItemImageList.size())) {
    a += 1;
    Node& button = Spawn(ScrollItemPrefab, SetToChild);
    Ref<ui::Image> image = button.Get<ui::Image>();
    if (IsChildSpriteChange) image = button.childCount() > 0 ? button.child(0).Get<ui::Image>() : nullptr;
    if (image) image->SetSprite(ItemImageList[static_cast<std::size_t>(a - 1)]);
    button.SetLocalScale(1);
    button.SetName(first + std::to_string(a));
    if (const Ref<ui::Button> click = button.GetInChildren<ui::Button>()) {
      // The number is copied into the handler because `a` goes on counting; read at the click, it
      // would be the last button's number for all of them.
      click->OnClick(*this, [this, number = a] { ButtonClick(number); });
    }
  }
}

void ScrollGenrator::ButtonClick(int val) {
  if (ScriptObject) Send(*ScriptObject, methodName, val);
}

// --- Props that a finger carries

void RelayDrag::Relay(Phase phase) {
  switch (phase) {
    case Phase::Press: RelayToHandle(kPressMessage); break;
    case Phase::Drag: RelayToHandle(kDragMessage); break;
    case Phase::Release: RelayToHandle(kReleaseMessage); break;
  }
}

void RelayDrag::GripMoved() {
  // Starting the sound just when it is silent keeps a long drag from restarting it at each move.
  if (const Ref<Node> call = scenes::Active().Find("Items_Call_S (1)")) {
    if (const Ref<AudioSource> sound = call->Get<AudioSource>(); sound && !sound->playing()) sound->Play();
  }
}

void RelayDrag1::OnPress() {
  offset = node().position() - PointerAt(screenPoint.z);
  ActionDownEvent();
}

void RelayDrag1::OnDrag() {
  (void)PointerAt(screenPoint.z);
  ActionMoveEvent();
}

}  // namespace kk::toppings
