#include "activities/soap_cutting/knife.h"

#include "activities/soap_cutting/game_flow.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "shell/shell.h"

namespace kk::soap_cutting {

void SoundsManager::PlaySoapSound() {
  shell::Vibrate();
  if (soapSounds.empty() || lastShaveFrame_ == timing::Frame()) return;
  const Ref<AudioSource>& shave = soapSounds[rng::Index(soapSounds)];
  if (!shave || shave->playing()) return;
  shave->Play();
  lastShaveFrame_ = timing::Frame();
}

void KnifeControl::CanCut(float y) {
  targetY = y;
  Vec3 at = node().position();
  at.y = y;
  node().SetPosition(at);
  canCut = true;
}

void KnifeControl::CantCut() {
  canCut = false;
  node().SetPosition(initialPosition);
}

void KnifeControl::SetKnife(int index) {
  for (size_t i = 0; i < knifeRenderers.size(); ++i) {
    if (knifeRenderers[i]) knifeRenderers[i]->SetActive(static_cast<int>(i) == index);
  }
}

Vec3 KnifeControl::GetCorrectedMousePosition() {
  const Vec2 pointer = input::PointerPosition();
  const int halfWidth = static_cast<int>(screen::kWidth) / 2;
  const int halfHeight = static_cast<int>(screen::Height()) / 2;
  return {pointer.x - float(halfWidth), pointer.y - float(halfHeight), 0};
}

void KnifeControl::OnStart() {
  box = node().Get<BoxCollider3D>();
  if (additionnalCollider) additionnalCollider->SetActive(false);
  initialPosition = node().position();
  initialAngles = node().localEulerAngles();
  goingUpAngles = initialAngles + Vec3(90, 0, 0);
}

void KnifeControl::OnFrame() {
  if (!shell::GatesOpen() || !canCut || GameControllerSoap::gameState != GameState::GAME) return;
  if (!goingUp) Cut();
  HandlePointer();
}

void KnifeControl::Cut() {
  if (!box) return;
  const Vec3 center = node().position() + knifeCorrection;
  const Quat rotation = Euler(node().localEulerAngles());
  for (const Ref<Collider3D>& hit : physics3d::OverlapBox(center, box->size(), rotation)) {
    if (!hit) continue;
    const Ref<Body3D> body = hit->body();
    if (!body || !body->kinematic) continue;
    if (soundsManager) soundsManager->PlaySoapSound();
    body->kinematic = false;
    body->continuous = true;
    body->SetVelocity(Vec3(0, 10, 0));
  }
}

void KnifeControl::HandlePointer() {
  if (!GameControllerSoap::stop) return;
  if (input::PointerDown()) {
    // A press on a button or panel is not a stroke of the knife.
    dragging_ = !shell::IsPointerOverUIObject();
    slidePressedPos = slideReleasedPos = GetCorrectedMousePosition();
  } else if (input::PointerHeld() && dragging_) {
    const Vec3 c = GetCorrectedMousePosition();
    slideReleasedPos = c;
    const float dx = (c.x - slidePressedPos.x) * moveSpeedCoef / screen::kWidth;
    const float dz = (c.y - slidePressedPos.y) * moveSpeedCoefZ / screen::Height();
    Vec3 at = node().position();
    at.x = glm::clamp(at.x + 0.3f * dx, -maxX, maxX);
    at.z = glm::clamp(at.z + 0.3f * dz, -maxZ, maxZ);
    node().SetPosition(at);
    goingUp = dz > 0;
    node().SetLocalEulerAngles(goingUp ? goingUpAngles : initialAngles);
    if (additionnalCollider) additionnalCollider->SetActive(goingUp);
    slidePressedPos = c;
  } else if (input::PointerUp() && dragging_) {
    dragging_ = false;
    node().SetPosition(Vec3(initialPosition.x, targetY, initialPosition.z));
  }
}

}  // namespace kk::soap_cutting
