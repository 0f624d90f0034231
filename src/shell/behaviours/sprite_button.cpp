/*
 * Follows one press from touch to release, changing the picture, size and sound and raising events
 * along the way. OnFrame looks for a new press only while buttonDown is false and starts
 * HandlePress, which then polls PositionOf and IsOver until the finger is gone. A press completes
 * only if the finger was last seen on the button.
 */
#include "shell/behaviours/sprite_button.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/sprite_renderer.h"

namespace kk::shell {
namespace {

constexpr float kColliderDepth = 0.2f;
constexpr float kSameDepth = 0.01f;
/// The finger of a press that came through the pointer rather than the touch list.
constexpr int kPointer = -1;

// Returns nothing once the finger is lifted or no longer listed, which ends the press.
std::optional<Vec2> PositionOf(int finger) {
  if (finger == kPointer)
    return input::PointerHeld() ? std::optional(input::PointerPosition()) : std::nullopt;
  for (const Touch& touch : input::Touches()) {
    if (touch.id == finger && !touch.lifted()) return touch.position;
  }
  return std::nullopt;
}

}  // namespace

void SpriteButton::PlaySound(const AudioClip& clip) {
  if (const auto source = node().Get<AudioSource>(); source && clip) source->PlayOneShot(clip);
}

void SpriteButton::OnStart() {
  if (!viewCamera) viewCamera = node().GetInParents<Camera>();
  if (!viewCamera) viewCamera = Camera::Main();
  sprite = node().Get<SpriteRenderer>()->sprite();
  if (!node().Get<Collider3D>())
    node().With<BoxCollider3D>(Vec3(node().Get<SpriteRenderer>()->size(), kColliderDepth));
  if (buttonDownSound || buttonUpSound || buttonPressedSound) node().Ensure<AudioSource>();
}

void SpriteButton::OnFrame() {
  if (buttonDown) return;
  if (input::MultiTouch() && input::TouchCount() > 0) {
    for (const Touch& touch : input::Touches()) {
      if (touch.began() && IsInFrontAt(touch.position)) {
        Start(HandlePress(touch.id));
        return;
      }
    }
  } else if (input::PointerDown() && IsInFrontAt(input::PointerPosition())) {
    Start(HandlePress(kPointer));
  }
}

bool SpriteButton::IsOver(Vec2 point) const {
  return bool(node().Get<Collider3D>()->Raycast(viewCamera->ScreenToRay(point)));
}

// The button counts as covered only if something is hit more than kSameDepth nearer: with its own
// hit at 10 the search stops at 9.99, which also keeps it from finding itself.
bool SpriteButton::IsInFrontAt(Vec2 point) const {
  const Ray ray = viewCamera->ScreenToRay(point);
  const Hit hit = node().Get<Collider3D>()->Raycast(ray);
  return hit && !physics3d::Raycast(ray, hit.distance - kSameDepth);
}

// The renderer shows the chosen picture, so that a pressed button looks pressed.
void SpriteButton::Show(const Sprite& chosen) {
  if (!chosen) return;
  sprite = chosen;
  node().Get<SpriteRenderer>()->SetSprite(sprite);
}

void SpriteButton::Send(const Event<int>& message, int item) const {
  if (targetObject) message(item);
}

Routine SpriteButton::HandlePress(int finger) {
  // Set before the first wait, so that the next OnFrame starts no second press.
  buttonDown = true;
  defaultScale_ = node().localScale();
  co_await ScaleBetween(1, targetScale);
  PlaySound(buttonDownSound);
  Show(buttonDownSprite);
  Send(ActionDown, itemNumberDown);
  ButtonDownEvent(*this);

  // Starts true, so a tap that ends during the first scaling still counts as a complete press.
  bool held = true;
  while (const std::optional<Vec2> point = PositionOf(finger)) {
    if (IsOver(*point) != held) {
      held = !held;
      co_await ScaleBetween(held ? 1 : targetScale, held ? targetScale : 1);
      PlaySound(held ? buttonDownSound : buttonUpSound);
      Show(held ? buttonDownSprite : buttonUpSprite);
      (held ? ButtonDownEvent : ButtonUpEvent)(*this);
    }
    if (held) ButtonAutoFireEvent(*this);
    co_await NextFrame();
  }

  if (held) {
    co_await ScaleBetween(targetScale, 1);
    PlaySound(buttonPressedSound);
    Show(buttonPressedSprite);
    Send(ActionUp, itemNumber);
    ButtonUpEvent(*this);
    ButtonPressedEvent(*this);
    // A handler may have switched the node off; the up picture then returns without the wait.
    if (node().active()) co_await WaitReal(pressedWaitTime);
    Show(buttonUpSprite);
  }
  buttonDown = false;
}

Routine SpriteButton::ScaleBetween(float from, float to) {
  if (from == to) co_return;
  // With a scaleTime of 0.05 s, frames of 0.02 s and a growth from 1 to 1.1, the steps are 1, 1.04
  // and 1.08, and the line after the loop sets the full 1.1. A scaleTime of 0 skips the loop and
  // its division.
  for (Seconds elapsed = 0s; elapsed < scaleTime; elapsed += Seconds(timing::RealDelta())) {
    node().SetLocalScale(defaultScale_ * Lerp(from, to, elapsed / scaleTime));
    co_await NextFrame();
  }
  node().SetLocalScale(defaultScale_ * to);
}

}  // namespace kk::shell
