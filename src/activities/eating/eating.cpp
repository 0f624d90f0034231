#include "activities/eating/eating.h"

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/show_ad.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/persistence.h"

namespace kk::eating {
namespace {

/// Bites farther out than this are somewhere off the plate.
constexpr float kReach = 12;
/// Within this of a bite's middle the food is gone: well inside the teeth marks round its edge.
constexpr float kEatenReach = 0.55f;
constexpr Seconds kFreshTime = 1s;
constexpr Seconds kFadeTime = 0.3s;
constexpr Seconds kCrumbTime = 1.3s;
constexpr Vec3 kWobble{0.02f, 0.02f, 0};
constexpr Seconds kWobbleTime = 0.1s;
/// A food lies a little up from the plate's middle.
constexpr Vec3 kOnPlate{0, 0.07f, 0};
constexpr Seconds kAdWait = 4s;

bool WithinReach(float x, float y) { return -kReach < x && x < kReach && -kReach < y && y < kReach; }

void PlayIfSilent(const Ref<AudioSource>& source) {
  if (source && !source->playing()) source->Play();
}

void Crumbs(const Template& part, Vec3 at) {
  if (!part) return;
  Node& crumbs = Spawn(part, at);
  if (const Ref<ParticleSystem> effect = crumbs.GetInChildren<ParticleSystem>()) effect->Play();
  crumbs.Destroy(kCrumbTime);
}

Vec3 ToWorld(Vec2 screen, float depth) { return Camera::Main()->ScreenToWorld(screen, depth); }

bool Eaten(const Ref<Node>& bites, Vec3 at) {
  if (!bites) return false;
  for (const Node& bite : bites->children()) {
    if (glm::distance(Vec2(bite.position()), Vec2(at)) < kEatenReach) return true;
  }
  return false;
}

}  // namespace

void EatScriptE::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  shell::AdLoadingPanel::Finished.Add(*this, &EatScriptE::ResumeAfterAd);
}

// The shell's countdown has shown its ad: the last bites before the reload are the player's again.
void EatScriptE::ResumeAfterAd() {
  if (scenes::Active().name() == "Eating") onPause = false;
}

void EatScriptE::OnFrame() {
  if (shell::PausedForAd() || onPause || input::TouchCount() == 0) return;
  for (const Touch& touch : input::Touches()) {
    if (!touch.began()) continue;
    // Every finger of the frame asks the plate at the pointer, as the pointer stands for them all.
    const Hit hit = PickWhere(input::PointerPosition(), [](const Collider& c) {
      return dynamic_cast<const Collider3D*>(&c) != nullptr;
    });
    const Ref<SpriteRenderer> food = node().Get<SpriteRenderer>();
    if (!hit.Tagged(kPlateTag) || !food || !food->enabled()) continue;

    // The finger is felt on the plate even where it finds nothing left to bite.
    offset = ToWorld(touch.position, screenPoint.z);
    AddMask(offset.x, offset.y);
    ActionDownEvent();
    shell::Vibrate();
  }
}

Node* Eater::PlaceBite(float x, float y, const Ref<Node>& under) {
  if (!WithinReach(x, y)) return nullptr;
  if (!DepthMask) {
    Log("Please! Drop DepthMask Prefab into Scene");
    return nullptr;
  }
  return &Spawn(DepthMask, Vec3(x, y, 0), under);
}

Tween Eater::Wobble() {
  return tween::PunchScale(node(), kWobble, kWobbleTime, {.vibrations = 10, .elasticity = 1});
}

void EatScriptE::AddMask(float x, float y) {
  const Vec3 at(x, y, 0);
  if ((solid && !solid(Vec2(at - node().position()))) || Eaten(Parent, at)) return;
  Node* bite = PlaceBite(x, y, Parent);
  if (!bite) return;
  if (const Ref<Node> mark = bite->Find("Mark")) {
    tween::Fade(mark->Get<SpriteRenderer>(), 0, kFadeTime).Delay(kFreshTime);
  }
  Crumbs(Part, Vec3(x, y, 0));
  Wobble().OnComplete(*this, &EatScriptE::New);
  PlayIfSilent(EatSound);
}

void EatScriptE::New() { tween::Scale(node(), Vec3(1, 1, 0), kWobbleTime); }

void ChangeEat::OnClickEating() {
  if (ColliderCheck::Instance) ColliderCheck::Instance->Eat = this;
  EndCheck->SetActive(true);
  if (EndCheckSeparate) EndCheckSeparate->SetActive(false);
  PlayIfSilent(Sel);

  const Ref<SpriteRenderer> food = Parent->Get<SpriteRenderer>();
  food->SetEnabled(true);
  tween::Jump(Parent, Vec3(0), 1, 1, 0.3s).OnComplete(*this, &ChangeEat::Done);
  food->SetSprite(Change.at(0));
  if (Outline) Outline->SetSprite(Change[0]);
  shell::GameFirebaseEvent::EatingItemSelect(Change[0].name());

  if (ParentMain) ParentMain->DestroyChildren();
  for (Node& checkpoint : EndCheck->children()) checkpoint.Get<Collider>()->SetEnabled(true);
  if (EatScriptE::Instance) {
    EatScriptE::Instance->counter = 0;
    EatScriptE::Instance->solid = Solid;
  }
  if (Audio) Audio->clip = New;
}

void ChangeEat::Done() { tween::MoveLocal(Parent, kOnPlate, 0s); }

void ColliderCheck::Reached(const Contact& checkpoint) {
  const Ref<EatScriptE> eater = EatScriptE::Instance;
  // A stale checkpoint of a food eaten before would push the count past this one's, which then never ends.
  if (!Eat || !eater || checkpoint.node->tag() != kCheckpointTag ||
      !checkpoint.node->IsWithin(*Eat->EndCheck))
    return;
  checkpoint.collider->SetEnabled(false);
  if (++eater->counter != Eat->EndCheck->childCount()) return;

  eaten();
  if (shell::InterstitialAvailable()) {
    eater->onPause = true;
    shell::OpenAdCountdown();
    After(kAdWait, &ColliderCheck::OnComplete);
  } else {
    OnComplete();
  }
}

void ColliderCheck::OnComplete() {
  if (EatScriptE::Instance) EatScriptE::Instance->counter = 0;
  scenes::Reload();
}

void BiteReach::OnTriggerEnter(const Contact& other) {
  if (ColliderCheck::Instance && other.collider) ColliderCheck::Instance->Reached(other);
}

void RewardPanelControll::OnEnable() {
  if (EatScriptE::Instance) EatScriptE::Instance->onPause = true;
}

void RewardPanelControll::OnDisable() {
  if (EatScriptE::Instance) EatScriptE::Instance->onPause = false;
}

void EatScriptP::OnPress() {
  offset = ToWorld(input::PointerPosition(), screenPoint.z);
  AddMask(offset.x, offset.y);
  ActionDownEvent();
}

void EatScriptP::AddMask(float x, float y) {
  Node* placed = PlaceBite(x, y, nullptr);  // Loose in the scene: each goes again by itself.
  if (!placed) return;
  Node& bite = *placed;
  if (Part) Spawn(Part, Vec3(x, y, 0));
  shell::Vibrate();
  Wobble();
  if (EatSound) EatSound->Play();
  // The food fills in again.
  tween::Fade(bite.Get<SpriteRenderer>(), 0, kFadeTime).Delay(kFreshTime);
  bite.Destroy(kCrumbTime);
  if (hand) tween::Move(hand, Vec3(x, y, 0), 0.1s).OnComplete(*this, &EatScriptP::New);
}

void EatScriptP::New() {
  tween::Move(hand, kHandRest, 0.2s);
  tween::Scale(node(), Vec3(1, 1, 0), 0.1s);
}

void FinalScene1::AddMask(float x, float y) {
  if (!DepthMask) return;
  Spawn(DepthMask, Vec3(x, y, 0)).Destroy(0.2s);
  if (EatSound) EatSound->Play();
}

}  // namespace kk::eating
