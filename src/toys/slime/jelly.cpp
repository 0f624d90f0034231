/*
 * Simulates a soft blob as spring-driven vertices and turns touches and slime choices into changes
 * to it. A press alters only vertex velocities; the blob's own frame update turns them into
 * positions and hands the mesh over. The input component picks the blob under the finger, presses
 * it with the settings it currently holds, and runs the squish loop until the lift. The picker
 * overwrites those settings together with the springs, material and clips.
 */
#include "toys/slime/jelly.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/ui/button.h"
#include "shell/shell.h"
#include "toys/slime/sections.h"

namespace kk::slime {

void JellyVertex::ApplyPressureToVertex(Vec3 point, float pressure, float targetElevation, float follow,
                                        float maxFollow, float aoe, float sum, float dt) {
  const Vec3 away = currentVertexPosition - point;
  const float distance = glm::length(away);
  // The push is distance times strength, so it fades both far away and close to the point. With
  // pressure 1, aoe 2 and sum 0.08, distance 1 gives 1 / 1.08, about 0.93 before dt, and the peak
  // lies near distance 0.28. A positive sum keeps the divisor above zero at distance 0.
  const float strength = pressure / (std::pow(distance, aoe) + sum);
  currentVelocity += away * strength * dt + Vec3(0, 0, 1) * targetElevation * strength;
  // Right on the point there is no way to be pushed, and nothing to follow.
  if (distance <= 0) return;
  const Vec3 moved = currentVertexPosition - initialVertexPosition;
  const Vec3 pull = Vec3(moved.x, moved.y, 0) * follow / distance;
  // A pull that is too long is dropped, not shortened. With follow 0.02, a sideways shift of 0.5
  // and a limit of 0.4, distance 0.1 gives 0.1 and counts, while distance 0.02 gives 0.5 and adds
  // nothing. A limit of 0 turns following off.
  if (glm::length(pull) < maxFollow) currentVelocity += pull;
}

void Jellyfier::OnStart() {
  const std::vector<Vec3>& vertices = node().Get<MeshRenderer>()->mesh().vertices;
  jellyVertices.clear();
  for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
    jellyVertices.push_back({i, vertices[i], vertices[i], Vec3(0)});
  }
  currentMeshVertices = vertices;
}

void Jellyfier::OnFrame() {
  if (shell::PausedForAd()) return;
  const float dt = timing::Delta();
  for (JellyVertex& vertex : jellyVertices) {
    // Spring, then damping, then movement, so the position uses this frame's velocity. At 60
    // frames a second, stiffness 4 keeps 1 - 4/60, about 0.93, of the velocity per frame.
    vertex.UpdateVelocity(bounceSpeed, dt);
    vertex.Settle(stiffness, dt);
    vertex.currentVertexPosition += vertex.currentVelocity * dt;
    currentMeshVertices[vertex.vertexIndex] = vertex.currentVertexPosition;
  }
  node().Get<MeshRenderer>()->SetVertices(currentMeshVertices);
}

void Jellyfier::ApplyPressureToPoint(Vec3 point, float pressure, float targetElevation, float follow,
                                     float maxFollow, float aoe, float sum) {
  const Vec3 local = node().InverseTransformPoint(point);
  const float dt = timing::Delta();
  for (JellyVertex& vertex : jellyVertices) {
    vertex.ApplyPressureToVertex(local, pressure, targetElevation, follow, maxFollow, aoe, sum, dt);
  }
}

void Jellyfier::OnCollisionEnter(const Contact& other) {
  if (controllable) ApplyPressureToPoint(other.point, 5, 0.05f, 0, 0, 1, 0.005f);
}

void Raycaster::OnStart() {
  previousFrameRate_ = device::TargetFrameRate();
  device::SetTargetFrameRate(60);
  if (device::TargetFrameRate() != 60) Log("Frame Rate not Targeted");
  mainCamera = Camera::Main();
}

void Raycaster::OnDestroy() { device::SetTargetFrameRate(previousFrameRate_); }

void Raycaster::ChangeSlimeVolume() {
  for (const Ref<AudioSource>& source : loopReleaseSounds) {
    if (source && slimeSoundSlider) source->SetVolume(slimeSoundSlider->value());
  }
}

void Raycaster::StartLoop() {
  // A held press comes here every frame; the flag lets only the first one start the loop.
  if (playingSound) return;
  loopReleaseSounds[0]->Play();
  playingSound = true;
}

Raycaster::Press Raycaster::BlobUnder(Vec2 screen) const {
  const Hit hit = Pick(screen);
  return {hit ? hit.node->Get<Jellyfier>() : Ref<Jellyfier>(), hit.point};
}

void Raycaster::PressBlob(const Press& press) const {
  press.blob->ApplyPressureToPoint(press.point, pressure, targetElevation, followFactor, maxFollow, aoe, sum);
}

void Raycaster::OnFrame() {
  // Runs ahead of the state test, so lifting the pointer while the menu is open still ends a drag.
  DragDrop();
  if (GameController1::gameState != GameState::GAME) {
    loopReleaseSounds[0]->Stop();
    playingSound = false;
    return;
  }
  const auto touches = input::Touches();
  if (touches.size() >= 2) {
    for (const Touch& touch : touches) {
      const Press press = BlobUnder(touch.position);
      if (!press.blob) continue;
      shell::LightVibrate();
      PressBlob(press);
      StartLoop();
    }
    return;
  }
  if (touches.size() == 1 || input::PointerHeld()) {
    if (const Press press = BlobUnder(input::PointerPosition()); press.blob) {
      PressBlob(press);
      shell::Vibrate();
      StartLoop();
    }
    // Returns even when the finger has slid off the blob, so the loop plays on and the release
    // sound waits for the lift.
    return;
  }
  if (playingSound) {
    loopReleaseSounds[0]->Stop();
    if (loopReleaseSounds[1]->clip) loopReleaseSounds[1]->Play();
    playingSound = false;
  }
}

void Raycaster::DragDrop() {
  if (input::PointerDown()) {
    const Hit hit = Pick(input::PointerPosition());
    const Ref<Jellyfier> blob = hit ? hit.node->Get<Jellyfier>() : Ref<Jellyfier>();
    if (blob && blob->controllable) {
      target = hit.node;
      isMouseDrag = true;
      screenPosition = mainCamera->WorldToScreen(target->position());
      // Keeps the grabbed spot under the pointer at the target's own depth. A target at x 2
      // grabbed at x 1.5 has offset 0.5, so a pointer at 3 puts it at 3.5.
      offset = target->position() - mainCamera->ScreenToWorld(input::PointerPosition(), screenPosition.z);
    }
  }
  if (input::PointerUp()) isMouseDrag = false;
  if (isMouseDrag && target)
    target->SetPosition(mainCamera->ScreenToWorld(input::PointerPosition(), screenPosition.z) + offset);
}

void SlimeManager::OnStart() {
  for (int i = 0; i < static_cast<int>(slimes.size()); ++i) {
    Node& tile = Spawn(slimeButtonPrefab, slimeContentParent);
    if (slimes[i].icon) tile.Get<SlimeButton>()->Configure(slimes[i].icon);
    tile.GetInChildren<ui::Button>()->OnClick(*this, [this, i] { SetSlime(i); });
  }
  // Needs at least one slime in the list, since the lookup by at() throws on an empty one.
  SetSlime(0);
}

// The blob keeps its shape and its wobble: only what it is made of changes.
void SlimeManager::SetSlime(int slimeIndex) {
  const Slime& chosen = slimes.at(slimeIndex);
  slime->bounceSpeed = chosen.bounceSpeed;
  slime->stiffness = chosen.stiffness;
  raycaster->pressure = chosen.pressure;
  raycaster->targetElevation = chosen.targetElevation;
  raycaster->followFactor = chosen.follow;
  raycaster->maxFollow = chosen.maxFollow;
  raycaster->aoe = chosen.aoe;
  raycaster->sum = chosen.sum;
  slimeRenderer->SetMaterial(chosen.material);
  raycaster->loopReleaseSounds[0]->clip = chosen.loop;
  raycaster->loopReleaseSounds[1]->clip = chosen.release;
}

}  // namespace kk::slime
