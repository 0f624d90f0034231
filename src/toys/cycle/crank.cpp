/*
 * Lets a finger turn a crank and makes the rest of a scene answer to it. CrankDrag rotates its own
 * node to follow the pointer, with Grip on the press and Turn on the drag. FollowP and FollowP2 do
 * not use that result directly: each frame they read the angle of `pedal` back, compare it with
 * the last one to tell the direction, tick the ratchet and turn their own node. FollowP also runs
 * the chain and scrolls the road, while FollowP2 hands a flick over to physics.
 */
#include "toys/cycle/crank.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/physics2d/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/persistence.h"

namespace kk::cycle {
namespace {

/// Degrees, anticlockwise from the screen's x axis, of the pointer seen from `node`'s centre.
float PointerAngle(const Camera& camera, const Node& node) {
  const Vec2 centre = Vec2(camera.WorldToScreen(node.position()));
  const Vec2 toPointer = input::PointerPosition() - centre;
  return glm::degrees(std::atan2(toPointer.y, toPointer.x));
}

/// The angle between the finger and the crank's own x axis, so that a press does not make it jump.
float BaseAngle(const Camera& camera, const Node& crank) {
  // With the crank at 30 degrees and the finger at 50 this gives 20; when the finger reaches 65,
  // Turn sets the crank to 45. Screen and world angles agree only while the camera is not rolled.
  const Vec3 axis = crank.right();
  return PointerAngle(camera, crank) - glm::degrees(std::atan2(axis.y, axis.x));
}

float BodySpin(const Node& node) {
  const Ref<Body2D> body = node.Get<Body2D>();
  return body ? body->angularVelocity() : 0;
}

void SleepBody(const Ref<Node>& node) {
  if (const Ref<Body2D> body = node ? node->Get<Body2D>() : nullptr) body->Sleep();
}

/// The local z angle, in [0, 360).
float CrankAngle(const Node& crank) { return crank.localEulerAngles().z; }

/// One tick of the ratchet each time the crank has gone 20 degrees either way since the last.
bool Ratchet(CrankFollower& follower) {
  // curDegree is the angle at the last tick, not the current one. After a tick at 40, anything
  // between 20 and 60 is silent, and reaching either end ticks and becomes the new mark.
  if (follower.curDegree < follower.nDegree + 20 && follower.curDegree > follower.nDegree - 20) return false;
  follower.curDegree = follower.nDegree;
  shell::Vibrate();
  return true;
}

}  // namespace

void CycleManager::OnCreate() { shell::RegisterFirst(Instance, *this); }

void CycleManager::RunChain(bool running) const {
  if (const Ref<Animator> animator = Chain ? Chain->Get<Animator>() : nullptr) animator->SetEnabled(running);
}

bool CrankDrag::Grip() {
  // A refused press leaves the old baseAngle in place, so callers should look at the result.
  if (shell::IsPointerOverUIObject() || !currentCamera) return false;
  baseAngle = BaseAngle(*currentCamera, node());
  return true;
}

bool CrankDrag::Turn() {
  if (shell::IsPointerOverUIObject() || !currentCamera) return false;
  // This can leave the usual range without harm: with a base of 20, a finger passing from 170 to
  // -170 takes it from 150 to -190, the same rotation as 170.
  newAngle = PointerAngle(*currentCamera, node()) - baseAngle;
  node().SetEulerAngles({0, 0, newAngle});
  mixingFrame = true;
  return true;
}

void CrankDrag::OnFrame() {
  if (mixingFrame) time += timing::Delta();
  velocity = BodySpin(node());
}

void DragRotation_gearvintrel::OnDrag() {
  if (!Turn()) return;
  // The tyre takes the crank's angle one for one, but only while the crank goes forward; when
  // pedalling back it stays put, like a freewheel.
  if (follow && follow->moveLeft && CycleManager::Instance && CycleManager::Instance->Tyre) {
    CycleManager::Instance->Tyre->SetEulerAngles({0, 0, newAngle});
  }
}

void DragRotation_gearvintrel::OnRelease() {
  Log("Up");
  if (FollowP::Instance && FollowP::Instance->gearAudioSource) FollowP::Instance->gearAudioSource->Stop();
}

void DragRotation_gearvintrel2::OnPress() {
  if (Grip() && arrow) arrow->SetActive(false);
}

void DragRotation_gearvintrel2::OnRelease() {
  if (!shell::IsPointerOverUIObject()) Log("base angle {0}", newAngle);
}

void FollowP::OnCreate() { shell::RegisterFirst(Instance, *this); }

void CrankFollower::OnStart() {
  // All four start at the crank's present angle, so the first frame sees neither a step nor a
  // tick.
  if (pedal) curvalue = nvalue = curDegree = nDegree = CrankAngle(*pedal);
}

void FollowP::OnFrame() {
  if (!shell::CanPlay()) return;
  const Ref<CycleManager> cycle = CycleManager::Instance;
  // Without a finger down the chain stops and the accepted press is forgotten; the angles are not
  // read again until the next touch.
  if (!input::PointerHeld()) {
    if (cycle) cycle->RunChain(false);
    mouseUp = false;
    return;
  }
  const Vec2 pointer = input::PointerPosition();
  if (input::PointerDown()) {
    lastPos = pointer;
  } else {
    delta = pointer - lastPos;
    lastPos = pointer;
  }
  if (!pedal) return;

  nvalue = nDegree = CrankAngle(*pedal);
  if (curvalue > nvalue) {
    // Passing 360 while turning forward reads as a step back: this frame keeps the last one's state.
    if (nvalue >= 359 || (curvalue >= 330 && nvalue <= 45)) {
      // The angle still has to move on. Going from 350 to 10 is skipped here, but if 350 were
      // kept, the crank would read as turning back once past 45.
      curvalue = nvalue;
      return;
    }
    moveright = true;
    moveLeft = false;
  } else if (curvalue < nvalue) {
    moveLeft = true;
    moveright = false;
  } else {
    moveLeft = moveright = false;
  }
  curvalue = nvalue;

  // Ratchet comes first so that the mark moves and the device vibrates even when there is no sound
  // to play.
  if (Ratchet(*this) && gearAudioSource) gearAudioSource->Play();
  node().SetLocalEulerAngles({0, 0, nvalue * static_cast<float>(direction) * offset});

  if (input::PointerDown() && Pick(pointer)) {
    // Despite its name, mouseUp is true from a press that Pick accepted until the finger lifts.
    mouseUp = true;
    SleepBody(pedal);
  }
  if (!mouseUp) return;
  if (moveright) {
    // This follows the ratchet's Play on purpose of order: a tick started above in the same frame
    // is cut off, so turning back is silent.
    if (gearAudioSource) gearAudioSource->Stop();
    if (cycle) cycle->RunChain(false);
  } else if (moveLeft) {
    if (const Ref<SpriteRenderer> road = Bg ? Bg->Get<SpriteRenderer>() : nullptr) {
      // The offset comes from the clock, so the road's speed depends on scrollSpeed and not on how
      // fast the crank turns.
      road->material().SetTextureOffset({0, -static_cast<float>(timing::Now()) * scrollSpeed});
    }
    if (cycle) cycle->RunChain(true);
  }
}

// Unlike FollowP, this goes on reading the crank with no finger down, so its node keeps up with a
// pedal that spins on after a flick.
void FollowP2::OnFrame() {
  if (!shell::CanPlay()) return;
  const Vec2 pointer = input::PointerPosition();
  if (input::PointerDown()) {
    lastPos = pointer;
  } else if (input::PointerHeld()) {
    delta = pointer - lastPos;
    lastPos = pointer;
  }
  if (!pedal) return;

  nvalue = nDegree = CrankAngle(*pedal);
  if (curvalue > nvalue) {
    moveright = true;
    moveLeft = false;
  } else if (curvalue < nvalue) {
    moveLeft = true;
    moveright = false;
  }
  // An unchanged angle leaves both direction flags as they were, so a release on a still frame
  // knows which way the crank last went.
  curvalue = nvalue;

  if (Ratchet(*this) && gearAudioSource) {
    if (clips.empty()) {
      gearAudioSource->Play();
    } else {
      gearAudioSource->Play(rng::Pick(clips));
    }
  }
  node().SetLocalEulerAngles({0, 0, nvalue * static_cast<float>(direction) * offset});

  if (input::PointerDown() && Pick(pointer, 100)) {
    mouseUp = true;
    SleepBody(pedal);
    SleepBody(node());
    // Cleared after the comparison above, so that a tap that turns nothing ends with no torque.
    moveLeft = moveright = false;
  }
  // A last move of (3, 4) gives a strength of 5, applied as -5 if the angle was falling and 5 if
  // it was rising. The pedal and this node get the same torque, where they have bodies.
  if (input::PointerUp() && mouseUp) {
    // A flick: the train spins on as fast as the finger last moved, the way it was turning.
    const float torque = glm::length(delta) * (moveright ? -1.f : moveLeft ? 1.f : 0.f);
    for (const Ref<Body2D>& body : {pedal->Get<Body2D>(), node().Get<Body2D>()}) {
      if (body && torque != 0) body->AddTorque(torque);
    }
    mouseUp = false;
  }
}

}  // namespace kk::cycle
