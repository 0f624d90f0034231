/*
 * Turns presses and contacts into sprite swaps, sounds and short tweens. Switch and BallPenHandler
 * check the pointer each frame and act on the tag of what it hits, while Switch1 and
 * FidgetMovement answer pointer callbacks. A ball touching the pad overwrites sprites stored in
 * Switch1, so later presses and releases show its colour.
 */
#include "toys/switches/switches.h"

#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/haptics.h"
#include "shell/shared_state.h"

namespace kk::switches {
namespace {

void ShowSprite(Node& node, const Sprite& sprite) {
  if (const auto renderer = node.Get<SpriteRenderer>()) renderer->SetSprite(sprite);
}

void SetBoxLive(Node& node, bool live) {
  if (const auto box = node.Get<BoxCollider3D>()) box->SetEnabled(live);
}

void PlayOwn(const Node& node) {
  if (const auto source = node.Get<AudioSource>()) source->Play();
}

}  // namespace

void Switch::OnFrame() {
  if (!input::PointerDown()) return;
  if (const Hit hit = Pick(input::PointerPosition())) Flip(hit);
}

void Switch::Flip(const Hit& hit) {
  struct Side {
    const char* tag;
    float night;  ///< The overlay's scale.
    int plate, rocker;
    /// The child of the plate whose area goes live: the other half.
    int area;
  };
  // A press on "2" scales the overlay to 0, shows New[0] on the plate and New[2] on the rocker,
  // and enables child 4.
  static constexpr Side kSides[] = {{"2", 0, 0, 2, 4}, {"1", 1, 1, 3, 3}};
  // Each half carries one tag, so at most one of these applies.
  for (const Side& side : kSides) {
    if (!hit.Tagged(side.tag)) continue;
    PlayOwn(node());
    shell::Vibrate();
    BgBlack->SetLocalScale(side.night);
    ShowSprite(*SwitchMain, New.at(side.plate));
    ShowSprite(SwitchMain->child(1), New.at(side.rocker));
    SetBoxLive(node(), false);
    SetBoxLive(SwitchMain->child(side.area), true);
  }
}

void Switch1::OnCreate() {
  if (Slime) {
    constexpr int kFirstSticker = 2, kLastSticker = 6;
    // Entries 0 and 1 are the switch's own looks, so stickers start at 2. One draw serves all
    // three nodes, which therefore match.
    x = rng::Range(kFirstSticker, kLastSticker + 1);
    for (const Ref<Node>& sticker : {One, OneOne, OneTwo})
      if (sticker) ShowSprite(*sticker, New.at(x));
  }
  shell::GameManager::Instance.Score = 0;
}

void Switch1::OnPress() {
  constexpr float kDropped = -12.5f;
  PlayOwn(node());
  ShowSprite(node(), New.at(0));
  SetShape1(false);
  if (Slime) {
    PlayOwn(*Slime);
    tween::MoveY(Slime, kDropped, 1s);
  }
  ++shell::GameManager::Instance.Score;
}

void Switch1::OnRelease() {
  constexpr float kHanging = -7.5f;
  PlayOwn(node());
  ShowSprite(node(), New.at(1));
  SetShape1(true);
  if (Slime) {
    if (const auto source = Slime->Get<AudioSource>()) {
      source->Stop();
      source->Play();
    }
    tween::MoveY(Slime, kHanging, 1s);
  }
}

void Switch1::SetShape1(bool live) {
  if (Shape1) SetBoxLive(*Shape1, live);
}

void PaintOnPad::Touch(const Contact& other) {
  // The pad is known by its node name, so renaming it ends the painting. Paint runs on entering
  // and again on staying, so it must bear repetition.
  if (other.node->name() == "Shape 1 (1)") Paint();
}

void ColorBall::Paint() {
  ShowSprite(*MainObject, Fidgets.at(1));
  if (const auto target = MainObject->Get<Switch1>()) {
    // Only the first two entries change, which keeps the stickers from index 2 on.
    target->New.at(0) = Fidgets.at(0);
    target->New.at(1) = Fidgets.at(1);
  }
}

void ColorFidget::Paint() {
  Node& body = MainObject->child(0);
  ShowSprite(body, Fidgets.at(0));
  ShowSprite(body.child(0), Fidgets.at(1));
}

void FidgetMovement::OnPress() {
  const Camera& camera = *Camera::Main();
  screenPoint = camera.WorldToScreen(node().position());
  // Taken at x 2.5 with the object at 3, the offset is 0.5; dragging to 4 then puts the object at
  // 4.5.
  offset = node().position() - camera.ScreenToWorld(input::PointerPosition(), screenPoint.z);
}

void FidgetMovement::OnDrag() {
  node().SetPosition(Camera::Main()->ScreenToWorld(input::PointerPosition(), screenPoint.z) + offset);
}

void BallPenHandler::OnStart() { DefaultPositionPen = PenTransform->position(); }

void BallPenHandler::OnFrame() {
  if (!input::PointerHeld() || !click) return;
  const Hit hit = Pick(input::PointerPosition());
  if (!hit) return;
  constexpr Seconds kClick = 0.1s;
  if (hit.Tagged("first")) {
    shell::Vibrate();
    // Cleared before the tween starts, or the next frame with the finger still held could start
    // another click.
    click = false;
    const Vec3 out{1.08f, 3.2f, 0};
    tween::MoveLocal(PenTransform, out, kClick)
        .Ease(Ease::InOutBounce)
        .OnComplete(*this, &BallPenHandler::Decrease);
    PenSound->Play();
  } else if (hit.Tagged("second")) {
    shell::Vibrate();
    click = false;
    tween::Move(PenTransform, DefaultPositionPen, kClick)
        .Ease(Ease::InOutBounce)
        .OnComplete(*this, &BallPenHandler::Increase);
    PenSound->Play();
  }
}

// Ends the way out. The tag changes only now, so a finger still on the button next starts the way
// back.
void BallPenHandler::Decrease() {
  click = true;
  PenButton->SetTag("second");
}

void BallPenHandler::Increase() {
  click = true;
  PenButton->SetTag("first");
}

}  // namespace kk::switches
