/*
 * Moves nodes, plays effects and applies forces from pointer and tilt input polled each frame.
 * Screen positions become world points through the main camera, or through a pick against the
 * scene's surfaces. SwipingSystem is the one that carries state between frames: it remembers a
 * press until its release. SnowTilt changes the gravity of the whole 2D world, not just its own
 * node.
 */
#include "shell/behaviours/followers.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "shell/behaviours/lookup.h"

namespace kk::shell {
namespace {

Vec3 PointerOnStage() { return Camera::Main()->ScreenToWorld(input::PointerPosition()); }

}  // namespace

void MoveWithFinger::OnFrame() {
  const Hit hit = Pick(input::PointerPosition());
  if (hit.Tagged("Finish")) node().SetPosition(WithY(hit.point, node().position().y));
}

void MouseMove2D::OnFrame() {
  if (input::PointerHeld())
    node().SetPosition(WithZ(Lerp(node().position(), PointerOnStage(), moveSpeed), 0));
}

void FollowMouse3::OnFrame() {
  if (!input::PointerDown()) return;
  constexpr Vec3 kOutOfView{100, 0, 0};
  node().SetPosition(WithZ(Lerp(node().position(), PointerOnStage(), moveSpeed), 0) + kOutOfView);
  if (const auto idle = FindComponent<AudioSource>("Play")) idle->Stop();

  // Uses the first entry of Part, and at() throws if the list is empty.
  Node& effect = Spawn(Part.at(0), PointerOnStage(), Euler(-90, 0, 0));
  effect.Get<ParticleSystem>()->Play();
  PlayAudioOf(scenes::Active().Find("Two"));
  // Each press spawns a new effect, so each must be removed or they would pile up.
  effect.Destroy(3s);
}

void ClickMove::OnFrame() {
  if (!input::PointerDown()) return;
  const auto particles = FindComponent<ParticleSystem>("Click_Particale");
  if (!particles) return;
  particles->node().SetLocalPosition(WithZ(PointerOnStage(), 0));
  particles->Play();
  PlayAudioOf(particles->node());
}

void SwipingSystem::OnFrame() {
  constexpr float kShortest = 0.00001f;
  if (input::PointerDown()) {
    pressedAt_ = input::PointerPosition();
    pressed_ = true;
  }
  // Taking the press with exchange clears it whatever follows, so one press yields at most one
  // swipe.
  if (!input::PointerUp() || !std::exchange(pressed_, false)) return;
  const Vec2 moved = input::PointerPosition() - pressedAt_;
  // A tap that hardly moved becomes a zero vector, because normalizing a length of zero gives no
  // valid direction. It then matches neither branch below.
  const Vec2 swipe = glm::length(moved) < kShortest ? Vec2(0) : glm::normalize(moved);
  // Just the sign of x decides: a move of (1, -50) still counts as a swipe to the right, and the
  // force doesn't grow with its length.
  if (swipe.x > 0 && !upValue) {
    upValue = true;
    node().Get<Body2D>()->AddForce({0, CurrentA});
    Log("Upvalue");
  } else if (swipe.x < 0 && !downValue) {
    // A swipe back the other way sends the body down as hard as the other sends it up.
    downValue = true;
    node().Get<Body2D>()->AddForce({0, -CurrentA});
    Log("Downvalue");
  } else {
    return;
  }
  Log("Swipping Done 23 ");
  upValue = downValue = false;
}

void AccelerationScript::OnFrame() {
  node().Translate(kRight * (input::Acceleration().x * (neg ? -speed : speed) * timing::Delta()),
                   Space::World);
  const Vec3 at = node().position();
  // Rewrites the position only when x has left the range, and sets z to 0 as it does. With both
  // limits left at 0, x is held at 0.
  if (at.x < minimum || at.x > maximum) node().SetPosition(Vec3(Clamp(at.x, minimum, maximum), at.y, 0));
}

void SnowTilt::OnCreate() { node().With<SceneGravity2D>(physics2d::gravity()); }

// Replaces gravity each frame: a reading of (0, -1) at speed 5 gives (0, -5).
void SnowTilt::OnFrame() { physics2d::SetGravity(Vec2(input::Acceleration()) * speed); }

}  // namespace kk::shell
