/*
 * Runs the memory game from stored progress to the next level. The generator spawns the current
 * layout's cards into the controller's levels as it is created; the controller reads them at its
 * start, deals the pictures in pairs and turns presses into picks. `_isAbleToSelectBlock` shuts
 * input while a pick is judged, and `firstBlock` holds the card waiting for its partner. Cards
 * handle their own looks and sounds, while matching, hiding and counting run on the controller.
 * Clearing the last board stores the raised layout and level before the scene reloads and reads
 * them again.
 */
#include "arcade/memory_cards/flip_puzzle.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::memory_cards {
namespace {

/// Each half of a turn: from flat to edge-on, and from edge-on to flat again.
constexpr Seconds kHalfTurn = 0.12s;

/// The int under `key`, or `fallback` when there is none, none of that kind, one below `lowest`, or one too
/// large to be raised.
int StoredAtLeast(std::string_view key, int lowest, int fallback) {
  if (!store::Has(key)) return fallback;
  // The lowest int marks an entry that exists but can't be read as an int, so it never passes for
  // a real value.
  constexpr int kNone = std::numeric_limits<int>::min();
  const int value = store::GetInt(key, kNone);
  // The largest int is turned down because the stored numbers are later raised by one, which would
  // overflow.
  if (value == kNone || value < lowest || value == std::numeric_limits<int>::max()) {
    LogWarning("\"{}\" holds no usable number; using {}", key, fallback);
    return fallback;
  }
  return value;
}

}  // namespace

int StoredLayout(int count) {
  const int stored = StoredAtLeast(kLayoutKey, 0, 0);
  // With 5 layouts a stored 7 gives 7 % 5 = 2. A count of zero can't be divided by, so it gives 0.
  return count > 0 ? stored % count : 0;
}

int StoredLevel() { return StoredAtLeast(kLevelKey, 1, 1); }

// ---- The card ----

void FlipBlock::OnCreate() {
  // Every card comes to the table face down, whatever its template shows.
  ShowSide(false);
}

void FlipBlock::OnStart() {
  _audioSource = node().Get<AudioSource>();
  if (questionIcon) questionIcon->SetActive(true);
}

void FlipBlock::FlipOut() { Turn(true); }

void FlipBlock::FlipBack() { Turn(false); }

void FlipBlock::ShowFaceDown() {
  // The swing is stopped first: a turn still running would go on to change the side and the angle
  // set below.
  StopRoutines();
  tween::Kill(Ref<Object>(*this));
  if (turner) turner->SetLocalEulerAngles({0, 0, 0});
  ShowEdge(false);
  node().SetActive(true);
  ShowSide(false);
}

void FlipBlock::ShowEdge(bool shown) {
  if (stock) stock->drawn = shown;
}

void FlipBlock::Turn(bool faceUp) {
  if (!turner) {
    ShowSide(faceUp);
    return;
  }
  // Edge-on at 90 degrees; the far side comes round from -90, which looks the same with a flat card.
  const Ref<Node> turning = turner;
  // A new turn replaces one in progress and starts from flat, whatever angle the old one had
  // reached. The side changes after the first 0.12s, and the whole turn takes 0.24s.
  StopRoutines();
  tween::Kill(Ref<Object>(*this));
  ShowEdge(true);
  Start([this, turning, faceUp]() -> Routine {
    co_await tween::Value(*this, 0, 90, kHalfTurn, [turning](float angle) {
      if (turning) turning->SetLocalEulerAngles({0, angle, 0});
    }).Ease(Ease::InQuad);
    ShowSide(faceUp);
    co_await tween::Value(*this, -90, 0, kHalfTurn, [turning](float angle) {
      if (turning) turning->SetLocalEulerAngles({0, angle, 0});
    }).Ease(Ease::OutQuad);
    ShowEdge(false);
  });
}

void FlipBlock::ShowSide(bool faceUp) {
  if (const Ref<SpriteRenderer> body = flipItem ? flipItem->Get<SpriteRenderer>() : Ref<SpriteRenderer>()) {
    body->SetSprite(faceUp ? flipCardSelected : flipCardUnSelected);
    if (questionIcon) questionIcon->SetActive(!faceUp);
  }
  if (flipCardIcon) flipCardIcon->SetEnabled(faceUp);
}

// Undoes the switch-off made when the card was picked; called after a mismatch and on each deal.
void FlipBlock::EnableCollider() {
  if (const auto collider = node().Get<BoxCollider3D>()) collider->SetEnabled(true);
}

void FlipBlock::PlayFlipOutSound() {
  if (_audioSource) _audioSource->PlayOneShot(flipOutSound);
}

void FlipBlock::PlayFlipBackSound() {
  if (_audioSource) _audioSource->PlayOneShot(flipBackSound);
}

void FlipBlock::SetMaterial(const Sprite& sprite) {
  if (flipCardIcon) flipCardIcon->SetSprite(sprite);
}

// ---- The layout ----

void FlipPuzzleLevelGenerator::Spawning() {
  if (jsonData.empty() || !flipPuzzleController) return;
  // The controller works out its own index from the size of `levels`, so `levels` and `jsonData`
  // must be equally long for both to settle on the same entry. The scene gives each of them one
  // entry per grid.
  const int index = StoredLayout(static_cast<int>(jsonData.size()));
  const JsonData& layout = jsonData[index];
  auto& levels = flipPuzzleController->levels;
  if (levels.size() <= static_cast<std::size_t>(index)) levels.resize(index + 1);
  std::vector<Ref<FlipBlock>>& blocks = levels[index].blocks;
  blocks.clear();

  if (const Ref<Camera> camera = Camera::Main()) {
    // The layout's size is its height on a 9:16 screen: the camera is fitted by width, so a taller one
    // shows more above and below, and no card is cut off at the sides.
    const float from = camera->orthographicSize() * 2 * camera->aspect();
    // A cameraSize of 5 is a height of 10, and so a width of 10 * 9 / 16 = 5.625.
    const float to = layout.cameraSize * 2 * 9 / 16;
    tween::Value(*this, from, to, kZoom, [camera](float width) {
      if (camera) camera->SetOrthographic(width);
    });
  }
  if (parent) parent->SetLocalPosition(layout.parentPosition);

  for (const FlipJsonData& place : layout.flipJsonData) {
    Node& made = Spawn(card, parent);
    made.SetLocalPosition(place.position);
    made.SetLocalEulerAngles(place.rotation);
    made.SetLocalScale(place.scale);
    // A spawned card without a FlipBlock is left out, so it takes no part in the deal.
    if (const auto block = made.Get<FlipBlock>()) blocks.push_back(block);
  }
}

// ---- The game ----

FlipTheCardLevels* FlipPuzzleController::CurrentLevel() {
  if (levels.empty()) return nullptr;
  return &levels[StoredLayout(static_cast<int>(levels.size()))];
}

void FlipPuzzleController::OnStart() {
  _mainCamera = Camera::Main();
  if (canvas && _mainCamera) canvas->SetCamera(*_mainCamera);
  _audioSource = node().Get<AudioSource>();
  SetupBoard();
  _levelNo = StoredLevel();
  shell::GameFirebaseEvent::MemoryCardLevelStart(_levelNo);
  if (levelText) levelText->SetText(fmt::format("Level {}", _levelNo));
}

void FlipPuzzleController::SetupBoard() {
  _blocksTemp.clear();
  tempBlockForAi.clear();
  FlipTheCardLevels* level = CurrentLevel();
  if (!level) return;
  for (const Ref<FlipBlock>& block : level->blocks) {
    if (!block) continue;
    // A board dealt again is made of the cards just cleared: hidden, and last seen face up.
    block->ShowFaceDown();
    _blocksTemp.push_back(block);
    tempBlockForAi.push_back(block);
  }
  // 16 cards make 8 pairs; with an odd number the division drops the last card from the count.
  const int pairs = static_cast<int>(_blocksTemp.size()) / 2;
  for (int i = 0; i < pairs; ++i) {
    // Pictures come round again when there are more pairs than pictures: with 10 of them, the
    // eleventh pair gets picture 0, and its cards also match those of the first pair.
    const Sprite picture = randomSprites.empty() ? Sprite() : randomSprites[i % randomSprites.size()];
    for (int twice = 0; twice < 2; ++twice) {
      const int at = rng::Range(0, static_cast<int>(_blocksTemp.size()));
      const Ref<FlipBlock> block = _blocksTemp[at];
      block->SetMaterial(picture);
      block->myTag = picture.name();
      block->EnableCollider();
      // A dealt card leaves the pool, so it can't be given a second picture.
      _blocksTemp.erase(_blocksTemp.begin() + at);
    }
  }
  _correctCount = pairs;
}

void FlipPuzzleController::OnFrame() {
  if (shell::PausedForAd() || !input::PointerDown() || !_isAbleToSelectBlock) return;
  // A press on Home or the sound switch is not a pick of the card behind it.
  if (shell::IsPointerOverUIObject()) return;
  Log("Inside click button!");
  if (!_mainCamera) return;
  const Hit hit = physics3d::Raycast(_mainCamera->ScreenToRay(input::PointerPosition()));
  if (!hit.Tagged(kFlipTag)) return;

  // Shut until the pick is settled: a first card or a match reopens it at once, a mismatch only
  // after its waits.
  _isAbleToSelectBlock = false;
  // Without its collider a face-up card can't be hit again, and so can't be matched with itself.
  if (const auto collider = hit.node->Get<Collider3D>()) collider->SetEnabled(false);
  Log("Object hit found!");
  const Ref<FlipBlock> block = hit.node->Get<FlipBlock>();
  if (!block) return;
  Pick(*block);
}

void FlipPuzzleController::Pick(FlipBlock& block) {
  block.FlipOut();
  block.PlayFlipOutSound();
  if (!firstBlock) {
    Log("Initial Object Hit Found!");
    firstBlock = block;
    _isAbleToSelectBlock = true;
  } else {
    CheckSameBlock(block, false);
  }
}

void FlipPuzzleController::CheckSameBlock(FlipBlock& block, bool /*checkForAi*/) {
  Log("Second Object Hit Found!");
  const Ref<FlipBlock> first = firstBlock;
  if (!first) return;
  if (first->myTag != block.myTag) {
    // The routine takes over clearing `firstBlock` and reopening input, so neither happens here.
    Start(Mismatch(first, block));
    return;
  }
  Log("Same Found");
  // These run on the controller, so they go on even if a card stops its own routines. Play
  // continues during their 1s wait.
  Start(HideAfterMatch(first));
  Start(HideAfterMatch(block));
  _isAbleToSelectBlock = true;
  PlayOneOf(correctSound1, correctSound2);
  firstBlock = {};
  _correctCounter += 1;

  if (_correctCounter < static_cast<float>(_correctCount)) return;
  // Counts cleared boards: with a finishCount of 2, the first takes the other branch, which deals
  // the same cards again, and the second completes the level.
  if (++_currentCompletionCount == finishCount) {
    // Raised from what was read, so that a bad stored value is mended rather than carried on.
    store::SetInt(kLayoutKey, StoredAtLeast(kLayoutKey, 0, 0) + 1);
    // Sent before `_levelNo` is raised, so it names the level just completed; the key then stores
    // the next one.
    shell::GameFirebaseEvent::MemoryCardLevelComplete(_levelNo);
    store::SetInt(kLevelKey, ++_levelNo);
    Log("LevelComplete{}", _levelNo);
    Start(LevelComplete());
  } else {
    Log("LevelFailed");
    _correctCounter = 0;
    PlayOneOf(finalParticleSound1, finalParticleSound2);
    // The 2s wait outlasts the 1s before the last pair is hidden. A shorter one would let that
    // hiding switch off cards already dealt again.
    After(kDealAgain, &FlipPuzzleController::ResetLevel);
  }
}

void FlipPuzzleController::ResetLevel() { SetupBoard(); }

Routine FlipPuzzleController::HideAfterMatch(Ref<FlipBlock> block) {
  co_await Wait(kHideAfter);
  if (!block) co_return;
  if (leaveEffect) Spawn(leaveEffect, block->node().position());
  block->node().SetActive(false);
}

Routine FlipPuzzleController::Mismatch(Ref<FlipBlock> first, Ref<FlipBlock> second) {
  co_await Wait(kMismatchTurn);
  PlayOneOf(wrongSound1, wrongSound2);
  for (const Ref<FlipBlock>& block : {first, second}) {
    if (!block) continue;
    block->FlipBack();
    block->PlayFlipBackSound();
    block->EnableCollider();
  }
  firstBlock = {};
  // The colliders are on already, but input stays shut for another 0.5s, which covers the 0.24s
  // turn back.
  co_await Wait(kMismatchUnlock);
  _isAbleToSelectBlock = true;
}

// The raised layout and level are stored before this routine starts, so the reload at its end
// opens the next level.
Routine FlipPuzzleController::LevelComplete() {
  co_await Wait(kParticlesAfter);
  if (particles) particles->SetActive(true);
  if (++_adCounter >= kLevelsPerAd) {
    shell::ShowInterstitialOrTell();
    _adCounter = 0;
  }
  co_await Wait(kReloadAfter);
  scenes::Reload();
}

void FlipPuzzleController::PlayOneOf(const AudioClip& one, const AudioClip& other) {
  if (_audioSource) _audioSource->PlayOneShot(rng::Chance(0.5f) ? one : other);
}

}  // namespace kk::memory_cards
