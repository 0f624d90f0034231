/*
 * Plays the sand-cutting game as a chain of events from the knife to the next block. Dragging the
 * knife moves its trigger into the parts of a slice; the top part opens a cut, and the bottom part
 * frees the slice and tells the carriage to advance. The carriage then lets the raised knife slide
 * to the next mark or, after the last cut, drops the end slice and finishes the block. The level
 * manager places the next block further along the row, glides the camera there and removes the old
 * one.
 */
#include "activities/kinetic_sand/sand.h"

#include <limits>

#include "engine/core/routine.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::kinetic_sand {

// The row of blocks.

void KineticSandLevelManager::OnCreate() {
  // A second manager removes its own node and leaves the first one in place as the shared
  // instance.
  if (ins && ins.get() != this) {
    node().Destroy();
    return;
  }
  ins = *this;
}

void KineticSandLevelManager::OnStart() {
  if (isTestMode) currentLvlNum = lvlNum;
  UpdateLevel();
  UpdateCamPos(false);
}

void KineticSandLevelManager::UpdateLevel() {
  if (levelTemplates.empty()) return;
  previousLvl = currentLvl;
  // The first block stands at x 60, the second at 120. The position factor keeps growing while the
  // template number wraps, so with four templates the fifth block is the first design again, at
  // 300.
  const Vec3 at(posOffset * float(positionFactor), node().position().y, node().position().z);
  currentLvl = Spawn(levelTemplates[static_cast<size_t>(currentLvlNum)], at, node().rotation());
  if (shell::SoundControllerNew::instance) shell::SoundControllerNew::instance->AddSounds();
}

void KineticSandLevelManager::UpdateCamPos(bool isLerp) {
  if (!camera || !camStartPos) return;
  // For the first block this gives x 66.2, the same x at which the scene places the camera, so the
  // view does not shift at the start.
  const Vec3 target(posOffset * float(positionFactor) + 6.2f, camStartPos->position().y,
                    camStartPos->position().z);
  if (isLerp) {
    tween::Move(camera, target, 1s).Ease(Ease::Linear);
  } else {
    camera->SetPosition(target);
  }
}

void KineticSandLevelManager::MoveToNextLevel() {
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  ++currentLvlNum;
  ++positionFactor;
  // Wrapped before UpdateLevel, which uses the number as an index without checking it against the
  // end of the list.
  if (currentLvlNum >= static_cast<int>(levelTemplates.size())) currentLvlNum = 0;
  UpdateLevel();
  UpdateCamPos(true);
  GameWin = false;
  // Must come after UpdateLevel, which is what stores the finished block in previousLvl. The old
  // block stays for the first half second of the camera's one-second glide.
  Start(DestroyPrevious(previousLvl));
  shell::CountRound(2);
}

Routine KineticSandLevelManager::DestroyPrevious(Ref<Node> previous) {
  co_await Wait(0.5s);
  if (previous) previous->Destroy();
}

// The carriage.

void KineticSandLogic::OnStart() {
  if (knifePos && static_cast<size_t>(posIndex) < knifePoses.size() &&
      knifePoses[static_cast<size_t>(posIndex)]) {
    knifePos->SetPosition(knifePoses[static_cast<size_t>(posIndex)]->position());
  }
}

// Called once a slice has been cut free. With five marks the last index is 4: cuts one to three
// let the knife slide on, and the fourth makes posIndex 4 and drops the end slice. The knife's
// present z is kept as the place to return to.
void KineticSandLogic::UpdateTransform() {
  ++posIndex;
  if (knifePos) zPos = tempZPos = knifePos->position().z;
  const int last = static_cast<int>(knifePoses.size()) - 1;
  const Ref<KnifeController> knife = knifePos ? knifePos->Get<KnifeController>() : nullptr;
  if (posIndex < last && knife) knife->updatePos = true;
  if (posIndex == last) FallDownLastPiece();
}

void KineticSandLogic::ChangeKnifePos() {
  if (!knifePos || static_cast<size_t>(posIndex) >= knifePoses.size()) return;
  // At 1.2 units a second, marks 0.8 apart take about 0.67 seconds of holding the knife at sliding
  // height.
  zPos += timing::Delta() * speed;
  Vec3 at = knifePos->position();
  at.z = zPos;
  knifePos->SetPosition(at);
  if (zPos >= knifePoses[static_cast<size_t>(posIndex)]->position().z) {
    if (const Ref<KnifeController> knife = knifePos->Get<KnifeController>()) knife->updatePos = false;
  }
}

// Takes the knife back over its last cut when it leaves the sliding heights too early, so that it
// does not come down between two marks. zPos keeps the distance covered, and a later slide goes on
// from there.
void KineticSandLogic::ResetPos() {
  if (!knifePos) return;
  Vec3 at = knifePos->position();
  at.z = tempZPos;
  knifePos->SetPosition(at);
}

void KineticSandLogic::FallDownLastPiece() {
  // The block's last slice is the one tagged "end", whatever it is called.
  Ref<SpongePieces> last;
  node().Visit([&last](Node& part) {
    if (!last && part.tag() == "end") last = part.Get<SpongePieces>();
  });
  if (last) last->Release();
  // Started even when no slice carries the tag, so the row still moves on.
  Start(&KineticSandLogic::EndOfBlock);
}

Routine KineticSandLogic::EndOfBlock() {
  co_await Wait(0.2s);
  if (!KineticSandLevelManager::ins) co_return;
  // From here the knife cannot be picked up again, but one already in the hand can still be moved
  // until StopMoving a second later.
  KineticSandLevelManager::ins->GameWin = true;
  KineticSandLevelManager::ins->blockDone();
  co_await Wait(1s);
  if (knifePos) {
    if (const Ref<KnifeController> knife = knifePos->Get<KnifeController>()) knife->StopMoving();
  }
  co_await Wait(1s);
  // Looked up again, because the manager may have gone during the waits.
  if (KineticSandLevelManager::ins) KineticSandLevelManager::ins->MoveToNextLevel();
}

// The knife.

bool KnifeController::Muted() { return store::GetInt("Sound", 0) == 1; }

Vec3 KnifeController::GetCorrectedMousePosition() {
  const Vec2 pointer = input::PointerPosition();
  const int halfWidth = static_cast<int>(screen::kWidth) / 2;
  const int halfHeight = static_cast<int>(screen::Height()) / 2;
  return {pointer.x - float(halfWidth), pointer.y - float(halfHeight), 0};
}

void KnifeController::OnStart() {
  // A fallback outside 0 to 2 makes a stored value that cannot be read fail the range test below.
  // A missing key counts as 0 and raises no warning. Only the log is affected: Muted treats
  // everything but 1 as sound on.
  constexpr int kUnreadable = std::numeric_limits<int>::min();
  if (const int sound = store::Has("Sound") ? store::GetInt("Sound", kUnreadable) : 0;
      sound < 0 || sound > 2) {
    LogWarning("Ignoring what is stored under \"Sound\"; the knife keeps its sound");
  }
  ySpeed = moveSpeedCoefY;
  if (!ac) ac = node().Get<AudioSource>();
  if (!cutting) cutting = node().Get<kit::RubbingSound>();
}

bool KnifeController::PressedOnKnife() const {
  // Only colliders on the knife or below it are accepted, so both the blade and the handle can be
  // grabbed.
  const Hit hit = PickWhere(input::PointerPosition(),
                            [this](const Collider& collider) { return collider.node().IsWithin(node()); });
  return bool(hit.node);
}

void KnifeController::StopMoving() {
  startDraging = false;
  slidePressedPos = GetCorrectedMousePosition();
  moveMagY = 0;
  // With no gain, the first dragged frame after a let-go moves the knife by nothing and only
  // records where the pointer is; OnFrame then restores the gain.
  ySpeed = 0;
  slideReleasedPos = Vec3(0);
}

void KnifeController::OnFrame() {
  // A finger that lets go over the top bar lets go of the knife too, or the next touch anywhere would
  // drag it from where that finger left it.
  if (input::PointerUp() && startDraging && shell::IsPointerOverUIObject()) {
    StopMoving();
    if (cutting) cutting->Release();
  }
  if (shell::IsPointerOverUIObject() || !shell::GatesOpen()) return;
  const bool won = KineticSandLevelManager::ins && KineticSandLevelManager::ins->GameWin;
  if (input::PointerDown() && !won && PressedOnKnife()) startDraging = true;

  if (input::PointerHeld() && startDraging) {
    slideReleasedPos = GetCorrectedMousePosition();
    // A pointer that moves a tenth of the screen's width gives 0.1 * 30 = 3, and the factor of 0.3
    // below turns that into 0.9 units of knife travel.
    moveMagY = (slideReleasedPos.y - slidePressedPos.y) * ySpeed / screen::kWidth;
    const Vec3 at = node().position();
    targetPosY = std::max(std::min(at.y + 0.3f * moveMagY, maxY), minY);
    node().SetPosition(Vec3(at.x, targetPosY, at.z));
    slidePressedPos = GetCorrectedMousePosition();
    ySpeed = moveSpeedCoefY;
    if (updatePos && sandLogic) {
      // Both limits are exclusive, so a knife held between 10 and its highest point of 10.5 goes
      // back to its last cut as well.
      if (targetPosY > 7 && targetPosY < 10) {
        sandLogic->ChangeKnifePos();
      } else {
        sandLogic->ResetPos();
      }
    }
    if (targetPosY <= 6.4f && cutting) {
      // Only new depth makes the cutting sound. If delta is 5 and the knife reaches 4.7 in 0.02
      // seconds, the speed passed on is 15; going back down through a gap already cut leaves delta
      // alone.
      if (targetPosY < delta) {
        // As loud as the blade goes down; the still frames of a slow drag do not stop it.
        if (!Muted()) cutting->Rub((delta - targetPosY) / timing::Delta());
        delta = targetPosY;
      } else if (targetPosY > at.y) {
        cutting->Release();
      }
    }
  }
  // Any lift of the finger is a let-go, even one that did not hold the knife: after it, a pick-up never
  // jumps the knife by the finger's distance from the middle of the screen.
  if (input::PointerUp()) {
    StopMoving();
    if (cutting) cutting->Release();
  }
}

void KnifeController::OnTriggerEnter(const Contact& other) {
  if (!other.node) return;
  if (const Ref<CollisionReceiver> receiver = other.node->Get<CollisionReceiver>()) {
    receiver->OnKnifeContact();
    shell::Vibrate();
  } else if (other.node->tag() == "plane") {
    if (cutting) cutting->Stop();
    if (groundHit_AC && !Muted()) groundHit_AC->Play();
  }
}

// The slices.

void SpongePieces::DisableCollisionReceivers() {
  for (const Ref<Node>& part : collisionReceiver) {
    if (!part) continue;
    if (const Ref<CollisionReceiver> receiver = part->Get<CollisionReceiver>()) receiver->DestroyNow();
  }
}

void SpongePieces::DisablePhysics() {
  for (const Ref<Body3D>& body : node().GetAllInChildren<Body3D>()) body->kinematic = true;
}

void SpongePieces::Release() {
  // Once free, the slice falls as one body, so that its parts topple together.
  for (const Ref<Body3D>& body : node().GetAllInChildren<Body3D>()) {
    // The slice's own body is kept if it has one; the parts' bodies go, or each part would fall by
    // itself.
    if (&body->node() != &node()) body->DestroyNow();
  }
  Body3D& body = node().Ensure<Body3D>();
  body.kinematic = false;
  body.mass = 2;
  body.angularDrag = 0.8f;
  // A little lean, so that the slice topples off the block instead of standing.
  body.SetAngularVelocity(Vec3(150 * tipDirection, 0, 0));
  // A tip direction of -1 pushes the slice towards lower z, and 1 pushes it towards higher z.
  body.SetVelocity(Vec3(0, 0, 3.5f * tipDirection));
}

void CollisionReceiver::OnStart() { spongePiece = node().GetInParents<SpongePieces>(); }

Ref<Body3D> CollisionReceiver::rb() const { return node().GetInParents<Body3D>(); }

void CollisionReceiver::OnKnifeContact() {
  // Clears the flag and tests its old value in one step, so a blade that goes up and down through
  // the part acts on it once.
  if (!std::exchange(justOneTime, false)) return;
  if (const Ref<Body3D> body = rb()) body->kinematic = false;
  if (isEndPoint) {
    if (spongePiece) {
      // The state must be Falling before the slice lands, or OnCollisionEnter would ignore the
      // landing.
      spongePiece->spongeState = SpongeState::Falling;
      spongePiece->Release();
      spongePiece->DisableCollisionReceivers();
    }
    Start(&CollisionReceiver::Settle);
  } else if (isStartPoint) {
    if (const Ref<KineticSandLogic> logic = node().GetInParents<KineticSandLogic>()) {
      if (logic->knifePos) {
        // Touching the top part begins a new cut, so the depth record goes back to 6.4; otherwise
        // the blade would be silent until it went deeper than in the last cut.
        if (const Ref<KnifeController> knife = logic->knifePos->Get<KnifeController>()) knife->delta = 6.4f;
      }
    } else if (const Ref<KnifeController> knife = scenes::Active().FindFirst<KnifeController>()) {
      knife->delta = 6.4f;
    }
  }
}

Routine CollisionReceiver::Settle() {
  const Ref<KineticSandLogic> logic = node().GetInParents<KineticSandLogic>();
  // The carriage advances at once, while the slice is still falling. The slice freezes after one
  // second and counts as grounded after two.
  if (logic) logic->UpdateTransform();
  co_await Wait(1s);
  if (spongePiece) spongePiece->DisablePhysics();
  flag = true;
  co_await Wait(1s);
  if (spongePiece) spongePiece->spongeState = SpongeState::Grounded;
}

void CollisionReceiver::OnCollisionEnter(const Contact&) {
  if (!spongePiece || spongePiece->spongeState != SpongeState::Falling || !isStartPoint || !flag) return;
  // Cleared at the first touch, so that a slice that bounces or rocks does not puff again.
  flag = false;
  if (hitParticle) {
    // The slice crumbles all along where it meets the board, whichever way it fell.
    Node& puff = hitParticle->node();
    puff.SetPosition(spongePiece->node().position());
    // The puff hangs under the top part and has turned with it; without this its grains would fly
    // off along the tipped slice instead of upwards.
    puff.SetRotation(kNoRotation);
    hitParticle->Play();
    shell::PlaySpawnedSound(hitParticle->node());
  }
}

void CollisionReceiver::OnDrag() {
  const Ref<Body3D> body = rb();
  // A kinematic part is either still uncut or frozen after its fall, and dragging does not move
  // it.
  if (!body || body->kinematic || !spongePiece) return;
  const float axis = input::MouseY();
  switch (spongePiece->spongeState) {
    case SpongeState::Normal:
      // A pointer movement of -2 shifts the part by -0.2 in z. In this state upward movement is
      // ignored.
      touchInput = axis / 10;
      if (touchInput > 0) return;
      break;
    case SpongeState::Falling:
      if (!isStartPoint) return;
      touchInput = axis / 10;
      break;
    case SpongeState::Grounded: touchInput = axis / -10; break;
  }
  Vec3 at = node().position();
  at.z += touchInput;
  node().SetPosition(at);
}

}  // namespace kk::kinetic_sand
