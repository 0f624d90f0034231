/*
 * Runs a timed memory game as two components: the controller holds the clock, the level and the
 * stored record, and the current board lights targets and judges presses. The controller's
 * StartLevel spawns a board; StartGame, called when the fade is over, has the board choose its
 * targets and starts the clock. A finished board reports to OnLevelBarComplete, which either flips
 * it, so that ResetPopIt deals new targets, or ends the level. The raycast block and startGameTime
 * hold back presses and clock until the targets have been shown.
 */
#include "toys/pop_its/electric_popit.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/timing.h"
#include "engine/device/network.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/query.h"
#include "services/ads/ads_manager.h"
#include "shell/shell.h"

namespace kk::pop_its {
namespace {

constexpr int kBoardsPerLevel = 3;
// Three boards take the bar to 0.35, 0.7 and 1.05, just past a full 1.
constexpr float kBarStep = 0.35f;
constexpr Seconds kTick = 1.3s;
constexpr Seconds kBlinkStep = 0.5s;
constexpr Seconds kPressTime = 0.3s;
constexpr char kBlockTag[] = "Finish";
constexpr char kPopTag[] = "Pop";
constexpr char kFlip[] = "flipAndReset";

void Restart(const Ref<Node>& node, std::string_view id) {
  if (node) TweenPreset::Restart(*node, id);
}

void SetCollider(Node& dimple, bool on) {
  if (const Ref<BoxCollider3D> collider = dimple.Get<BoxCollider3D>()) collider->SetEnabled(on);
}

}  // namespace

void ElectricPopItController::OnCreate() {
  Instance = this;
  _audioSource = node().Get<AudioSource>();
  _levelNumberCounter = 1;
  const int stored = store::GetInt(RecordLevelPrefName, -1);
  // A missing record reads as -1 too, so Has tells a first run from a bad value. Both start from
  // 0.
  if (store::Has(RecordLevelPrefName) && stored < 0) {
    Log("The stored record level is unreadable; starting from 0");
  }
  _recordLevelNumberCounter = std::max(stored, 0);
  ShowLevels();
  ShowSeconds();
}

void ElectricPopItController::ShowLevels() {
  levelNumber->SetText(fmt::format("Level {0}", _levelNumberCounter));
  recordLevelNumber->SetText(fmt::format("Record: Level {0}", _recordLevelNumberCounter));
}

void ElectricPopItController::ShowSeconds() {
  levelTimer->SetText(fmt::format("{0}", std::max(_levelTimer, 0)));
}

void ElectricPopItController::StartLevel() {
  if (currentPopIt) currentPopIt->DestroyNow();
  currentPopIt = Spawn(rng::Pick(popIts));
  Restart(fade, "fadeOut");
  ShowAd();
}

void ElectricPopItController::ShowAd() {
  // The first call just arms the flag, so the first board comes up without an ad.
  if (_canShowAd && AdsManager::Instance) shell::ShowInterstitialNow();
  _canShowAd = true;
}

void ElectricPopItController::StartGame() {
  if (!currentPopIt) return;
  // The failure stays set from the end of the clock until here, so a late completion from the old
  // board is ignored all through the retry and its fade.
  _isLevelFailed = false;
  continueButton->Interactable(true);
  currentPopIt->Get<ElectricPopit>()->StartLevel();
  ShowSeconds();
  // One clock at a time: a board started before the last one's clock ended would otherwise count twice.
  timer_.Stop();
  timer_ = Start(&ElectricPopItController::Timer);
}

// One second is taken every 1.3 s of play, and none while the device is offline.
Routine ElectricPopItController::Timer() {
  while (true) {
    co_await Wait(kTick);
    // This is off while a hard board blinks: the tick passes without taking a second.
    if (!startGameTime) {
      ShowSeconds();
      continue;
    }
    // Asked before the subtraction, so once the level is marked complete no further second is
    // taken.
    if (_isLevelCompleted) co_return;
    if (device::IsOnline()) --_levelTimer;
    if (_levelTimer > 0) {
      ShowSeconds();
      continue;
    }
    Log("Level Failed");
    _isLevelFailed = true;
    Restart(gameplay, "out");
    levelFail->SetActive(true);
    Restart(levelFail, "active");
    raycastBlock->SetActive(true);
    levelTimer->SetText("0");
    levelFailed();
    co_return;
  }
}

void ElectricPopItController::PlayPopSound() {
  if (_audioSource && !popSounds.empty()) _audioSource->PlayOneShot(rng::Pick(popSounds));
}

void ElectricPopItController::OnWrongPopItClicked(Vec2 mousePosition) {
  if (negativeTime) {
    Node& marker = Spawn(negativeTime, gameplay);
    marker.SetPosition(ui::ScreenToWorld(*gameplay, mousePosition));
    const Ref<Node> flying = marker;
    tween::Jump(flying, targetForNegativeTime->position(), 1, 1, 1s).OnComplete(marker, [flying] {
      flying->SetActive(false);
    });
    // The jump lasts 1 s, so its completion runs before the marker goes at 1.1 s.
    marker.Destroy(1.1s);
    shell::PlaySpawnedSound(marker);
  }
  // The clock may empty here, but only its next tick ends the level.
  if (device::IsOnline()) --_levelTimer;
  ShowSeconds();
}

void ElectricPopItController::OnLevelBarComplete() {
  if (_isLevelFailed) return;
  ++_roundCounter;
  _fillBarProgress += kBarStep;
  tween::Fill(progressBar, _fillBarProgress, 1s);
  // Boards one and two flip, and the flip's half-way event calls ResetPopIt. The third falls
  // through and ends the level.
  if (_roundCounter < kBoardsPerLevel) {
    currentPopIt->Get<Animator>()->Play(kFlip);
    return;
  }
  _isLevelCompleted = true;
  Log("Level Complete!");
  // The delay matches the bar's 1 s fill, so the panel opens on a finished bar.
  After(1s, &ElectricPopItController::ShowLevelCompleteDialogue);
  levelCompleteParticles->SetActive(true);
  if (const Ref<AudioSource> source = levelCompleteParticles->Get<AudioSource>()) source->Play();
}

void ElectricPopItController::ShowLevelCompleteDialogue() {
  if (_isLevelFailed) return;
  Restart(gameplay, "out");
  Restart(cameraTween, "Level Complete");
  levelComplete->SetActive(true);
  Restart(levelComplete, "active");
}

// _isLevelCompleted must be false before the next StartGame, or the new clock would quit at its
// first running tick. The seconds left and the failure flag are not touched: the callers decide
// about the first, and StartGame clears the second.
void ElectricPopItController::ResetProgress() {
  _fillBarProgress = 0;
  _roundCounter = 0;
  progressBar->SetFillAmount(0);
  _isLevelCompleted = false;
}

void ElectricPopItController::CheckConnection() {
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
}

// The clock is not refilled: the seconds left at the end of a level carry over into the next.
void ElectricPopItController::OnContinueButtonPressed() {
  ResetProgress();
  ++_levelNumberCounter;
  if (_recordLevelNumberCounter < _levelNumberCounter) {
    ++_recordLevelNumberCounter;
    store::SetInt(RecordLevelPrefName, _recordLevelNumberCounter);
  }
  ShowLevels();
  levelCompleteParticles->SetActive(false);
  Restart(fade, "fadeIn");
  Restart(cameraTween, "Level Start");
  // Off until StartGame, so a second press during the fade cannot count another level.
  continueButton->Interactable(false);
  CheckConnection();
}

void ElectricPopItController::OnRetryLevelButtonPressed() {
  ResetProgress();
  _levelTimer = kStartSeconds;
  ShowSeconds();
  Restart(fade, "fadeIn");
  CheckConnection();
}

void ElectricPopItController::OnModeSelectionButtonPressed() {
  ResetProgress();
  // After the time has run out a new mode gets a full clock, or its first board would be lost at once.
  if (_levelTimer <= 0) {
    _levelTimer = kStartSeconds;
    ShowSeconds();
  }
  levelCompleteParticles->SetActive(false);
  Restart(cameraTween, "Level Start");
  Restart(gameplay, "in");
  modeSelection->SetActive(true);
  levelComplete->SetActive(false);
  levelFail->SetActive(false);
}

void ElectricPopit::OnStart() {
  if (const Ref<Camera> camera = Camera::Main()) _mainCamera = camera->node();
}

void ElectricPopit::StartLevel() {
  ElectricPopItController& game = *ElectricPopItController::Instance;
  game.startGameTime = false;
  _correctBlend = 0;
  _correctBlendCount = rng::Range(2, 6);
  // Each board lights its own targets: the last board's stay behind otherwise, and blink again.
  _randomCorrectPopObjects.clear();
  // Drawing from a copy and erasing each pick keeps the targets distinct and leaves popObjects
  // whole.
  std::vector<Ref<Node>> pool = popObjects;
  for (int i = 0; i < _correctBlendCount && !pool.empty(); ++i) {
    const int pick = rng::Index(pool);
    Node& target = *pool[pick];
    pool.erase(pool.begin() + pick);
    // OnFrame tells right from wrong by this tag alone; ResetPopIt takes it off again.
    target.SetTag(CorrectPopTag);
    _randomCorrectPopObjects.push_back(target);
  }
  LightTargets(true);
  if (game.gameMode == GameMode::Hard) {
    // A blink still running from before would switch the lights out of step and open the board too
    // early.
    blink_.Stop();
    blink_ = Start(&ElectricPopit::Blink);
  } else {
    game.startGameTime = true;
    game.raycastBlock->SetActive(false);
  }
}

void ElectricPopit::LightTargets(bool lit) {
  for (const Ref<Node>& target : _randomCorrectPopObjects) {
    target->Get<MeshRenderer>()->SetMaterial(lit ? selectedMaterial : defaultMaterial);
  }
}

Routine ElectricPopit::Blink() {
  // Five steps of 0.5 s: dark at 0.5, lit at 1, dark at 1.5, lit at 2, dark at 2.5. The board ends
  // dark, and then the clock and the presses are let in.
  for (const bool lit : {false, true, false, true, false}) {
    co_await Wait(kBlinkStep);
    LightTargets(lit);
  }
  ElectricPopItController& game = *ElectricPopItController::Instance;
  game.startGameTime = true;
  game.raycastBlock->SetActive(false);
}

void ElectricPopit::OnFrame() {
  if (!shell::GatesOpen() || !input::PointerDown() || !_mainCamera || timing::Scale() == 0) return;
  const Vec2 pointer = input::PointerPosition();
  const Hit hit = Pick(pointer);
  // While the block is up it is hit in place of the board, and the press costs nothing. Any other
  // hit without the target tag counts as wrong.
  if (!hit || hit.Tagged(kBlockTag)) return;
  ElectricPopItController& game = *ElectricPopItController::Instance;
  // Stays off until ResetPopIt, so a dimple counts once per round.
  hit.collider->SetEnabled(false);
  game.PlayPopSound();
  BlendInn(*hit.node);
  if (hit.Tagged(CorrectPopTag)) {
    if (++_correctBlend == _correctBlendCount) {
      Log("Level Complete!");
      // Leaves time for the 0.3 s press to finish before the board is locked.
      After(0.5s, &ElectricPopit::OnLevelComplete);
    }
  } else {
    Log("Wrong pop click");
    game.OnWrongPopItClicked(pointer);
  }
}

void ElectricPopit::BlendInn(Node& pop) {
  const Ref<MeshRenderer> look = pop.Get<MeshRenderer>();
  _blendShapeWeight = look->blendShapeWeight(0);
  // The field is shared by presses that overlap, so the mesh follows the tween's own weight
  // argument and not the field.
  tween::Value(*this, _blendShapeWeight, 100, kPressTime, [this, look](float weight) {
    _blendShapeWeight = weight;
    if (look) look->SetBlendShapeWeight(0, weight);
  }).Ease(Ease::Linear);
}

void ElectricPopit::OnLevelComplete() {
  ElectricPopItController& game = *ElectricPopItController::Instance;
  if (game.levelFailedNow()) return;
  for (const Ref<Node>& pop : popObjects) SetCollider(*pop, false);
  game.raycastBlock->SetActive(true);
  game.OnLevelBarComplete();
}

void ElectricPopit::ResetPopIt() {
  // If the time runs out during the flip, the board is left as it stands and no new round starts.
  if (ElectricPopItController::Instance->levelFailedNow()) return;
  for (const Ref<Node>& pop : popObjects) {
    // Old targets must lose their tag before StartLevel picks new ones, or they would still pass
    // as correct.
    pop->SetTag(kPopTag);
    const Ref<MeshRenderer> look = pop->Get<MeshRenderer>();
    look->SetMaterial(defaultMaterial);
    look->SetBlendShapeWeight(0, 0);
    SetCollider(*pop, true);
  }
  // The board came in after the scene began, so the sound switch does not hold its source.
  if (const Ref<AudioSource> source = node().Get<AudioSource>(); source && shell::SoundOn()) source->Play();
  StartLevel();
}

}  // namespace kk::pop_its
