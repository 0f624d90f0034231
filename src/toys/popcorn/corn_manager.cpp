/*
 * Runs one cob after another: the held finger moves the circle, each kernel it touches bursts and
 * is counted, and a full count drops the empty cob. DestroyObjs and FinishCob then clear up and
 * set `prefabspawn`, which makes the next frame spawn a new cob. `active` is true only while a cob
 * is in place, so the circle stays parked during a change. ShowAd stands apart from this cycle and
 * freezes the game for a countdown.
 */
#include "toys/popcorn/corn_manager.h"

#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::popcorn {
namespace {

/// Where the circle follows the finger: just in front of the kernels, near enough to touch them.
constexpr float kHeatDepth = -0.5f;
/// Where it waits while a cob changes: too far in front to touch any kernel.
constexpr Vec3 kParked{0, 0, -1};
constexpr float kCobHeight = 0.22f;
constexpr float kDropTo = -50;
constexpr Seconds kPuffLife = 1s;

}  // namespace

void CornManager::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  camera_ = Camera::Main();
}

void CornManager::OnFrame() {
  if (!shell::GatesOpen()) return;
  if (input::PointerHeld() && active && Circle && camera_) {
    const Vec3 finger = camera_->ScreenToWorld(input::PointerPosition());
    Circle->SetLocalPosition({finger.x, finger.y, kHeatDepth});
  }
  // Several kernels can burst between two frames, so the count may pass the limit. The reset below
  // makes this run once for each cob.
  if (hitcouter >= kKernelsPerCob) {
    // The empty cob was spawned under MainCorn, which is destroyed below; it has to leave first or
    // it would go too.
    if (EmptyCorn) EmptyCorn->SetParent({});
    if (Circle) Circle->SetLocalPosition(kParked);
    if (EmptyCorn) {
      tween::MoveLocalY(EmptyCorn, kDropTo, 1s)
          .Ease(Ease::OutQuart)
          .OnComplete(*this, &CornManager::DestroyObjs);
    }
    hitcouter = 0;
    ++mainCounter;
    if (MainCounterText) MainCounterText->SetText(mainCounter);
    active = false;
    if (MainCorn) MainCorn->Destroy();
  }
  if (prefabspawn) SpawnCob();
}

void CornManager::SpawnCob() {
  // Cleared first, so that one request spawns one cob.
  prefabspawn = false;
  Node& holder = Spawn(MainCornprefab);
  MainCorn = holder;
  EmptyCorn = Spawn(EmptyCornPrefab, MainCorn);
  tween::MoveLocalY(MainCorn, kCobHeight, 1s).Ease(Ease::OutQuart).OnComplete(*this, [this] {
    active = true;
  });
}

void CornManager::DestroyObjs() {
  if (prefabspawn) return;
  // Owned by the manager, the wait ends with it: a scene left meanwhile asks for no ad over the menu.
  After(1s, &CornManager::FinishCob, Clock::Real);
}

// Counting from 0, the first two cobs raise `completion` to 2 and the third asks for an ad and
// starts over. Without a SceneAdManager it stays at 2, and the next cob tries again. The new cob
// comes in either case.
void CornManager::FinishCob() {
  if (EmptyCorn) EmptyCorn->Destroy();
  if (completion == 2) {
    if (shell::SceneAdManager::instance) {
      shell::AskForAd();
      completion = 0;
    }
  } else {
    ++completion;
  }
  prefabspawn = true;
}

void CornManager::ShowAd() {
  if (!shell::InterstitialAvailable()) {
    shell::ReportInterstitial(false);
    return;
  }
  shell::ReportInterstitial(true);
  Start(&CornManager::ShowAdWithTimer);
}

Routine CornManager::ShowAdWithTimer() {
  _checkAdImpressionCollected = true;
  countingDown_ = true;
  // The waits below run on real time, as scaled time stands still from here on.
  timing::SetScale(0);
  if (loadingAdGameObject) loadingAdGameObject->SetActive(true);
  for (const char* count : {"3", "2", "1"}) {
    if (loadingAdTimerGameObject) loadingAdTimerGameObject->SetText(count);
    co_await WaitReal(1s);
  }
  timing::SetScale(1);
  countingDown_ = false;
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
  if (loadingAdGameObject) loadingAdGameObject->SetActive(false);
}

void CornManager::OnDisable() {
  // Left in mid-count, the game would stay frozen.
  if (countingDown_) timing::SetScale(1);
  countingDown_ = false;
}

void CornPatchDestroy::OnTriggerEnter(const Contact& other) {
  if (other.node->tag() != kBeanTag) return;
  Log("{}", other.node->name());
  const Ref<CornManager> manager = CornManager::Instance;
  // Read before the kernel is destroyed, for the popcorn appears in its place.
  const Vec3 at = other.node->position();
  other.node->Destroy();
  if (!manager) return;
  Spawn(manager->PopCornParticles, at, kNoRotation).Destroy(kPuffLife);
  ++manager->hitcouter;
  shell::Vibrate();
  if (manager->Sound && !manager->cornSounds.empty()) {
    manager->Sound->Play(rng::Pick(manager->cornSounds));
  }
}

}  // namespace kk::popcorn
