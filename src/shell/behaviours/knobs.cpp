/*
 * Turns nodes by drag, touch or elapsed time, and recolours sprites and materials. DragKnob
 * converts pointer movement to degrees and runs the sound, while its subclasses decide in Turn
 * which axes move. The random colour changers draw once at start, whereas ColorChangeScript paints
 * when a swatch is clicked.
 */
#include "shell/behaviours/knobs.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "shell/shell.h"

namespace kk::shell {

void DragKnob::OnDrag() {
  Turn((upright ? input::MouseY() : input::MouseX()) * rotate_speed);
  // Runs on each drag call, so a clip that has ended starts again while the drag goes on. The
  // sound is optional.
  if (const Ref<AudioSource> sound = node().Get<AudioSource>(); sound && !sound->playing()) sound->Play();
}

void DragKnob::OnRelease() {
  if (const Ref<AudioSource> sound = node().Get<AudioSource>(); sound && sound->playing()) sound->Stop();
}

void rotate_object2::Turn(float degrees) {
  node().Rotate({-degrees, 0, 0}, Space::World);
  if (Second) Second->Rotate({0, 0, -degrees}, Space::World);
  if (Third) Third->Rotate({degrees, 0, 0}, Space::World);
}

void rotate_object4::Turn(float degrees) {
  node().Rotate({0, degrees, 0}, Space::Self);
  shell::Vibrate();
}

void rotate_object5::Turn(float degrees) {
  node().Rotate({-degrees, 0, 0}, Space::Self);
  shell::Vibrate();
}

void RotateAroundAxis::OnFrame() {
  const auto touches = input::Touches();
  // Follows the first touch alone, and only in frames in which it moved.
  if (touches.empty() || touches[0].phase != TouchPhase::Moved) return;
  touch = touches[0];
  // The minus sign turns the node against the finger's x: 50 pixels to the right at 0.1 give -5
  // degrees.
  rotationY = glm::angleAxis(glm::radians(-touch.delta.x * rotateSpeedModifier), kUp);
  // Multiplying from the left turns about the world's up, however the node is already tilted.
  node().SetRotation(rotationY * node().rotation());
}

void rotatecamera::OnFrame() { node().Rotate({0, 20 * timing::Delta(), 0}, Space::Self); }

void Spin::OnFrame() {
  // Multiplying from the right turns about the node's own axis. The axis may have any length
  // except zero, which can't be normalized.
  node().SetLocalRotation(node().localRotation() *
                          glm::angleAxis(glm::radians(speed * timing::Delta()), glm::normalize(axis)));
}

void Rotator::OnFrame() { node().Rotate(rotationSpeed * timing::Delta(), Space::Self); }

void ColorChangePello::OnStart() {
  if (Colrs.empty()) return;
  // Drawn once before the loop, so the sprites share one colour.
  const Color color = rng::Pick(Colrs);
  for (const Ref<SpriteRenderer>& sprite : Objects) {
    if (sprite) sprite->SetColor(color);
  }
}

void ColorChangePelloMat::OnStart() {
  if (Objects && !Colrs.empty()) Objects.SetColor("_Color", rng::Pick(Colrs));
}

void RandomMaterialColor::OnStart() {
  if (!Mat || TextureNumber.empty()) return;
  // The index stays in X, where others can read which colour was drawn.
  X = rng::Index(TextureNumber);
  if (named_) {
    Mat.SetColor("_Color", TextureNumber[X]);
  } else {
    Mat.SetColor(TextureNumber[X]);
  }
}

void ColorChangeScript::OnStart() { Start(ScrollIn()); }

Routine ColorChangeScript::ScrollIn() {
  const Ref<ui::ScrollView> view = node().Get<ui::ScrollView>();
  if (!view) co_return;
  co_await Wait(0.5s);
  for (float p = 0; p < 1;) {
    if (view->dragging()) co_return;  // A finger on the palette takes it over.
    // Reaches 1 after two seconds of frame time. The cap makes the last step land exactly on the
    // end, so the view goes from position 1 to 0 without overshooting.
    p = std::min(1.f, p + timing::Delta() / 2);
    view->SetNormalizedPosition(Vec2(1 + (0 - 1) * p));
    co_await NextFrame();
  }
}

void ColorChangeScript::ClickColor(const Node& swatch) {
  if (!ChaningObject) return;
  // A swatch without an Image leaves the material as it was.
  if (const Ref<ui::Image> image = swatch.Get<ui::Image>()) ChaningObject.SetColor(image->color());
}

}  // namespace kk::shell
