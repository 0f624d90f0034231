/*
 * Presses dimples in and lets them spring back by tweening blend shape 0, and runs two kinds of
 * two-sided pop-it on top of that. In the first, a held pointer pops dimples until the side's
 * count is full, and the node is then tweened over to its other side. In the second, a button
 * plays an animator state and swaps which child node is active. Both bring a side back through
 * ResetDimple, which sets the collider and starts the spring back together.
 */
#include "toys/pop_its/blend_popits.h"

#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::pop_its {
namespace {

constexpr float kPickDistance = 1000;
constexpr Seconds kTurnTime = 0.5s;
constexpr char kRotateFirst[] = "RotateFirst", kRotateSecond[] = "RotateSecond";

void SetCollider(Node& dimple, bool on) {
  if (const Ref<BoxCollider3D> collider = dimple.Get<BoxCollider3D>()) collider->SetEnabled(on);
}

}  // namespace

float BlendShapeManager1::Weight() const { return node().Get<MeshRenderer>()->blendShapeWeight(0); }

void BlendShapeManager1::SetWeight(float weight) {
  node().Get<MeshRenderer>()->SetBlendShapeWeight(0, weight);
}

// The tween starts at the weight the mesh has now, so a dimple caught half way out does not jump.
// The time is fixed whatever the distance: by default, 40 to 100 takes the same 0.12 s as 0 to
// 100.
void BlendShapeManager1::BlendInn() {
  blendShapeWeight = Weight();
  tween::Value(*this, blendShapeWeight, blendInComValue, Seconds(blendInSpeed), [this](float weight) {
    blendShapeWeight = weight;
    SetWeight(weight);
  }).Ease(ease);
}

void BlendShapeManager1::BlendOut() {
  blendShapeWeightOut = Weight();
  tween::Value(*this, blendShapeWeightOut, blendOutComValue, Seconds(blendOutSpeed), [this](float weight) {
    blendShapeWeightOut = weight;
    SetWeight(weight);
  }).Ease(ease);
}

void ResetDimple(Node& dimple, bool colliderOn) {
  SetCollider(dimple, colliderOn);
  if (const Ref<BlendShapeManager1> blend = dimple.Get<BlendShapeManager1>()) blend->BlendOut();
}

void Clickdimple1::OnPhysicsStep() {
  if (!input::PointerHeld()) return;
  const Hit hit = Pick(input::PointerPosition(), kPickDistance);
  if (!hit.Tagged(kDimpleTag)) return;
  ++popitCounter;
  shell::Vibrate();
  // With its collider off the dimple is not picked again on the next step, so a finger resting on
  // it counts once.
  hit.collider->SetEnabled(false);
  if (const Ref<BlendShapeManager1> blend = hit.node->Get<BlendShapeManager1>()) blend->BlendInn();
  if (SoundManagerNew::Instance) SoundManagerNew::Instance->Playsound();
  // The count is cleared before the event and the turn, so listeners already see 0.
  if (popitCounter == TotalPopits) {
    Log("Rotate Now");
    popitCounter = 0;
    sideCompleted();
    if (RotatePopit::Instance) RotatePopit::Instance->popitRotate();
  }
}

void SoundManagerNew::Playsound() {
  if (AllSounds.empty()) return;
  if (const Ref<AudioSource> source = AllSounds[Count]->Get<AudioSource>()) source->Play();
  // With three sounds Count runs 0, 1, 2, 0. A node without a source still uses up its turn.
  if (++Count == std::ssize(AllSounds)) Count = 0;
}

void RotatePopit::popitRotate() {
  if (FrontSide) {
    TurnTo(*BackSidePopit, *FrontSidePopit, BackSideRotationValue, BackSidePositionValue);
    FrontSide = false;
  } else {
    TurnTo(*FrontSidePopit, *BackSidePopit, FrontSideRotationValue, FrontSidePositionValue);
    FrontSide = true;
    // Asked on the way back to the front, so once in two turns.
    shell::AskForAd();
  }
}

void RotatePopit::TurnTo(Node& fresh, Node& done, Vec3 rotation, Vec3 position) {
  for (Node& dimple : fresh.children()) {
    // Children without a box collider are passed over. The finished side is not reset here: its
    // dimples stay pressed until it comes up again.
    if (dimple.Get<BoxCollider3D>()) ResetDimple(dimple, true);
  }
  fresh.Get<Clickdimple1>()->SetEnabled(true);
  done.Get<Clickdimple1>()->SetEnabled(false);
  if (Woosh && shell::SoundOn()) Woosh->Play();
  tween::RotateLocal(node(), rotation, kTurnTime).Ease(Ease::Linear);
  tween::MoveLocal(node(), position, kTurnTime).Ease(Ease::Linear);
}

void RotationManager::OnStart() {
  pos = node().localPosition();
  rot = node().localEulerAngles();
  recorded_ = true;
  ++record;
}

void RotationManager::OnEnable() {
  Instance = this;
  if (record > 0 && recorded_) {
    node().SetLocalPosition(pos);
    node().SetLocalEulerAngles(rot);
  }
}

// The state name alone is not enough, as a state that has played out can still be the current one,
// at time 1 or more.
bool RotationManager::Turning() const {
  const Ref<Animator> animator = node().Get<Animator>();
  return (animator->IsIn(kRotateFirst) || animator->IsIn(kRotateSecond)) && animator->normalizedTime() < 1;
}

void RotationManager::RotationObj() {
  // A press in mid-turn would start the other turn from its far end, with a jump.
  if (Turning()) return;
  Node& first = node().child(0);
  Node& second = node().child(1);
  const Ref<Animator> animator = node().Get<Animator>();
  if (Woosh) Woosh->Play();
  if (FirstSide) {
    second.SetActive(true);
    animator->Play(kRotateFirst);
    second.Get<BlendCountCheck>()->ResetPopit();
    first.SetActive(false);
    FirstSide = false;
  } else {
    first.SetActive(true);
    first.Get<BlendCountCheck>()->ResetPopit();
    animator->Play(kRotateSecond);
    second.SetActive(false);
    FirstSide = true;
  }
}

void BlendCountCheck::OnStart() { shell::GameManagerFx::Instance.count = 0; }

void BlendCountCheck::ResetPopit() {
  // Both limits count: a Count of 20 over 16 children resets 16, and children past Count are left
  // alone.
  for (int index = 0; index < Count && index < node().childCount(); ++index)
    ResetDimple(node().child(index), true);
}

// Touches no dimple: it moves the shared counter on by one. With Count 3 it goes 1, 2, 0.
void BlendCountCheck::ResetAll() {
  int& count = shell::GameManagerFx::Instance.count;
  if (++count == Count) count = 0;
}

void ManagePopits::SelectPopit(int Select) {
  if (Select < 0 || Select >= std::ssize(Popits)) return;
  shell::GameManagerFx::Instance.count = 0;
  // Hiding the chosen one as well makes its OnEnable run when it is shown again, which puts back
  // its recorded pose even if it was already on view.
  for (const Ref<Node>& popit : Popits) popit->SetActive(false);
  Node& chosen = *Popits[Select];
  chosen.SetActive(true);
  // The turn played below brings up child 0, so the flag must say so, or the next press would play
  // that same turn again.
  chosen.Get<RotationManager>()->FirstSide = true;
  chosen.Get<Animator>()->Play(kRotateSecond);
  Node& first = chosen.child(0);
  Node& second = chosen.child(1);
  // popints runs parallel to Popits, and both sides need at least that many children. The hidden
  // side's colliders stay off until RotationObj turns it up.
  for (int index = 0; index < popints[Select]; ++index) {
    ResetDimple(first.child(index), true);
    ResetDimple(second.child(index), false);
  }
  first.SetActive(true);
  second.SetActive(false);
  selected(Select);
}

void PopitController::SpawnPopit(int number) {
  if (number < 0 || number >= static_cast<int>(Popits.size())) return;
  if (currentPopit) currentPopit->Destroy();
  currentPopit = Spawn(Popits[number]);
}

}  // namespace kk::pop_its
