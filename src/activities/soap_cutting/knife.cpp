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
  canCut_ = true;
}

void KnifeControl::CantCut() {
  canCut_ = false;
  node().SetPosition(initialPosition_);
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
  box_ = node().Get<BoxCollider3D>();
  if (additionnalCollider) additionnalCollider->SetActive(false);
  initialPosition_ = node().position();
  initialAngles_ = node().localEulerAngles();
  goingUpAngles_ = initialAngles_ + Vec3(90, 0, 0);
}

void KnifeControl::OnFrame() {
  if (!shell::GatesOpen() || !canCut_ || GameControllerSoap::gameState != GameState::GAME) return;
  if (!goingUp_) Cut();
  HandlePointer();
}

void KnifeControl::Cut() {
  if (!box_) return;
  const Vec3 center = node().position() + knifeCorrection;
  const Quat rotation = Euler(node().localEulerAngles());
  for (const Ref<Collider3D>& hit : physics3d::OverlapBox(center, box_->size(), rotation)) {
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
    slidePressedPos_ = slideReleasedPos_ = GetCorrectedMousePosition();
  } else if (input::PointerHeld() && dragging_) {
    const Vec3 c = GetCorrectedMousePosition();
    slideReleasedPos_ = c;
    const float dx = (c.x - slidePressedPos_.x) * moveSpeedCoef / screen::kWidth;
    const float dz = (c.y - slidePressedPos_.y) * moveSpeedCoefZ / screen::Height();
    Vec3 at = node().position();
    at.x = glm::clamp(at.x + 0.3f * dx, -maxX, maxX);
    at.z = glm::clamp(at.z + 0.3f * dz, -maxZ, maxZ);
    node().SetPosition(at);
    goingUp_ = dz > 0;
    node().SetLocalEulerAngles(goingUp_ ? goingUpAngles_ : initialAngles_);
    if (additionnalCollider) additionnalCollider->SetActive(goingUp_);
    slidePressedPos_ = c;
  } else if (input::PointerUp() && dragging_) {
    dragging_ = false;
    node().SetPosition(Vec3(initialPosition_.x, targetY, initialPosition_.z));
  }
}

}  // namespace kk::soap_cutting
