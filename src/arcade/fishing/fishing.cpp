#include "arcade/fishing/fishing.h"

#include <fmt/format.h>

#include <limits>

#include "arcade/fishing/swimming_body.h"
#include "engine/core/random.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"

namespace kk::fishing {
namespace {

constexpr const char* kFishLevel = "FishLevel";
constexpr const char* kWantedTag = "Fish";
constexpr const char* kOtherTag = "Untagged";
/// Fish enter this far to the right of their spawn point.
constexpr Vec3 kEntry{7, 0, 0};
constexpr Seconds kFirstSpawn = 1s;
constexpr Seconds kSpawnEvery = 0.5s;

/// The stored level, which counts from 1; anything else was not written by this game, nor is a level so high
/// that the next one could not be counted.
int StoredLevel() {
  const int level = store::GetInt(kFishLevel, 1);
  if (level >= 1 && level < std::numeric_limits<int>::max()) return level;
  LogWarning("{} held {}, which is no level; starting from 1", kFishLevel, level);
  return 1;
}

}  // namespace

// Level start.

void FishActivityController::OnStart() {
  levelFish = StoredLevel();
  if (levelNo) levelNo->SetText(fmt::format("Level {}", levelFish));
  if (numberOfFishes) numberOfFishes->SetText(fmt::format("{:02}", currentCapturedFishes));
  if (fillImage) fillImage->SetFillAmount(0);
  shell::GameFirebaseEvent::FishingLevelStart(levelFish);
  RandomFishSelect();
  Every(kFirstSpawn, kSpawnEvery, &FishActivityController::FishSpawning);
}

void FishActivityController::RandomFishSelect() {
  if (fishSpawn >= static_cast<int>(fishSprites.size())) fishSpawn = 0;
  if (fishSpawn >= static_cast<int>(fishes.size())) return;
  if (fishCollect) fishCollect->SetSprite(fishSprites[fishSpawn]);
  // Every kind but the wanted one loses the tag, so that the first level of a run, whose index has not
  // wrapped, leaves no other kind counting.
  for (size_t i = 0; i < fishes.size(); ++i)
    fishes[i].tag = static_cast<int>(i) == fishSpawn ? kWantedTag : kOtherTag;
}

// Spawning.

void FishActivityController::FishSpawning() {
  if (fishes.empty() || fishSpawn >= static_cast<int>(fishes.size())) return;
  correctFish = fishes[fishSpawn];
  SpawnFish(fishes[rng::Index(fishes)]);
  if (++count % 3 == 0) CorrectFishSpawning();
}

void FishActivityController::CorrectFishSpawning() { SpawnFish(correctFish); }

void FishActivityController::SpawnFish(const FishTemplate& kind) {
  if (fishesSpawnPoints.empty() || !kind.prefab) return;
  const Ref<Node> point = fishesSpawnPoints[rng::Index(fishesSpawnPoints)];
  if (!point) return;
  Node& fish = Spawn(kind.prefab, point);
  fish.SetLocalPosition(kEntry);
  fish.SetTag(kind.tag);
  if (const Ref<FishMovement> swim = fish.Get<FishMovement>()) swim->GenerateRandomPoints();
}

// Catches and completion.

void FishActivityController::OnFishCaptured() {
  // A wanted fish still swimming when the level is done would complete it again and skip the next one.
  if (complete_) return;
  ++currentCapturedFishes;
  if (numberOfFishes) numberOfFishes->SetText(fmt::format("{:02}", currentCapturedFishes));
  if (fillImage && numberOfFishesToCapture > 0)
    fillImage->SetFillAmount(static_cast<float>(currentCapturedFishes) / numberOfFishesToCapture);
  if (currentCapturedFishes < numberOfFishesToCapture) return;

  Log("Level Complete...");
  complete_ = true;
  shell::GameFirebaseEvent::FishingLevelComplete(levelFish);
  ++levelFish;
  store::SetInt(kFishLevel, levelFish);
  Cancel(&FishActivityController::FishSpawning);
  Start(&FishActivityController::LevelCompleted);
}

Routine FishActivityController::LevelCompleted() {
  ++fishSpawn;
  co_await Wait(1s);
  if (winParticle) winParticle->SetActive(true);
  if (level) level->SetActive(false);
  co_await Wait(1s);
  if (shell::InterstitialAvailable()) {
    if (panel) panel->SetActive(true);
  } else {
    shell::GameFirebaseEvent::AdFailedToShow();
  }
  After(3.5s, &FishActivityController::LevelCompleteFish);
}

void FishActivityController::LevelCompleteFish() { scenes::Reload(); }

// The hook.

void FishHook::OnStart() {
  audioSource = node().Get<AudioSource>();
  localPosition = node().localPosition();
}

void FishHook::OnPress() {
  if (audioSource && hookAudioClip) audioSource->PlayOneShot(hookAudioClip);
  if (hookSelectable) hookSelectable->Select();
  hookReturning = false;
}

void FishHook::OnRelease() {
  if (hookSelectable) hookSelectable->Deselect();
  lerpTime = 0;
  hookReturning = true;
}

void FishHook::OnFrame() {
  if (!hookReturning || lerpTime > 1) return;
  lerpTime += timing::Delta() * lerpSpeed;
  node().SetLocalPosition(glm::mix(node().localPosition(), localPosition, std::clamp(lerpTime, 0.f, 1.f)));
}

void FishHook::OnTriggerEnter(const Contact& other) {
  // The hook's body also hears of the colliders of the fish that hangs from it: only the hook's own grip
  // catches, and only while it is on.
  const Ref<Collider> grip = node().Get<BoxCollider2D>();
  if (!grip || other.own != grip) return;
  const Ref<FishMovement> fish = other.node->Get<FishMovement>();
  if (!fish) return;

  Log("Fish Captured...");
  fish->OnFishCaptured();
  Node& caught = *other.node;
  caught.SetParent(node(), Keep::WorldPose);
  caught.SetLocalPosition(Vec3(0));
  hookReturning = true;
  if (caught.tag() == kWantedTag) {
    if (FishActivityController::Instance) FishActivityController::Instance->OnFishCaptured();
    Log("CorrectFish");
    PlayRandomFishCollectSound();
  } else if (audioSource && inCorrectFish) {
    audioSource->PlayOneShot(inCorrectFish);
  }
  if (hookTween) hookTween->Restart();
  caught.Destroy(0.5s);
  if (grip) grip->SetEnabled(false);
}

void FishHook::PlayRandomFishCollectSound() {
  if (!audioSource || fishCapturedAudioClips.empty()) return;
  audioSource->PlayOneShot(rng::Pick(fishCapturedAudioClips));
}

// A fish's way.

void FishMovement::GenerateRandomPoints() {
  fishRandomPosition.push_back({0, static_cast<float>(rng::Range(-4, 3)), 0});
  fishRandomPosition.push_back({-9, static_cast<float>(rng::Range(-4, 3)), 0});
  fishMovementDirection = fishRandomPosition.front();
  startMovement = true;
  StartMovement();
}

void FishMovement::StartFishMovement() { GenerateRandomPoints(); }

void FishMovement::StartMovement() {
  if (!startMovement || fishRandomPositionCounter >= static_cast<int>(fishRandomPosition.size())) return;
  fishMovementDirection = fishRandomPosition[fishRandomPositionCounter];
  fishMovementSpeed = rng::Range(0.3f, 1.5f);
  leg_ = tween::MoveLocal(node(), fishMovementDirection, Seconds(fishMovementSpeed))
             .Ease(Ease::InOutSine)
             .OnComplete(*this, &FishMovement::LegDone);
}

void FishMovement::LegDone() {
  ++fishRandomPositionCounter;
  if (fishRandomPositionCounter < static_cast<int>(fishRandomPosition.size())) {
    StartMovement();
  } else {
    node().Destroy(1s);
  }
}

void FishMovement::OnFishCaptured() {
  leg_.Kill();
  startMovement = false;
  tween::RotateLocal(node(), {0, 0, -90}, 0.3s);
  if (const Ref<SwimmingBody> body = node().GetInChildren<SwimmingBody>()) body->struggling = true;
}

}  // namespace kk::fishing
