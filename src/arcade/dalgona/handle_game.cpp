/*
 * Runs the play of one candy at a time, from spawning to its break or completion. The controller
 * spawns a copy of a template and keeps a Ref to its DalgonaData, through which the others reach
 * the pieces and the handle. DragController moves the handle with the finger and lays dots behind
 * it; the trigger on the handle's tip turns contacts into struck pieces, a break or a finish, and
 * calls back into the controller. Both ignore input while the handle's isAnimationPlaying is set,
 * which closes a broken or finished candy to further play until a fresh copy replaces it.
 */
#include "arcade/dalgona/handle_game.h"

#include <charconv>

#include "arcade/dalgona/handle_candies.h"
#include "arcade/dalgona/sounds.h"
#include "engine/mesh/cutout.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "shell/ads/show_ad.h"
#include "shell/shell.h"

namespace kk::dalgona {
namespace {

constexpr std::string_view kCandyKey = "DalgonaCandy";
// These three must equal the tags that CandyTemplate gives the pieces, the shape and the disk,
// because contacts are told apart by tag alone.
constexpr std::string_view kBox = "Box";
constexpr std::string_view kCandy = "Candy";
constexpr std::string_view kDisk = "Disk";
/// How near the view's edges the handle may come.
constexpr float kEdgeInset = 0.5f;

// Must match the id under which AddPiece registers a piece's tweens, or Restart finds nothing to
// play.
std::string RedTween(int index) { return fmt::format("Red{}", index); }

/// From now on the template's copies come with their first child hidden. The copy in play keeps its own.
void PutOutFirstChild(Template& candy) {
  // The old build function moves into the new one, so each call adds another layer around it;
  // firstChildOut_ keeps that to one layer per candy.
  candy.build = [build = std::move(candy.build)](Node& root) {
    build(root);
    if (root.childCount() > 0) root.child(0).SetActive(false);
  };
}

Ref<DragController> HandleOf(const DalgonaCandyController& game) {
  const Ref<Node> pointer = game.GetRequiredRedPointerLayer();
  return pointer ? pointer->Get<DragController>() : Ref<DragController>();
}

// The flag belongs to the handle of the current copy, so nothing has to clear it after a break or
// a finish: the next copy brings its own handle with the flag unset.
void FreezeHandle(const DalgonaCandyController& game) {
  if (const Ref<DragController> handle = HandleOf(game)) handle->isAnimationPlaying = true;
}

bool PausedByAnyCountdown() {
  const auto paused = [](const auto& host) { return host && host->gameState != shell::GameState::GamePlay; };
  return paused(shell::ShowAd::Instance) || paused(shell::ShowAdNew::Instance);
}

}  // namespace

// The controller.

void DalgonaCandyController::OnCreate() {
  if (Instance) {
    Destroy();
    return;
  }
  Instance = this;
  if (const Ref<Camera> main = Camera::Main(); main && canvas) canvas->SetCamera(*main);
  SetCameraData();
}

void DalgonaCandyController::SetCameraData() {
  const Ref<Camera> main = Camera::Main();
  if (!main) return;
  const float from = main->orthographicSize();
  tween::Value(*this, from, cameraSize, 0.5s, [camera = main](float size) {
    // The size is half the view's height, while this call is given the full width. At an aspect of
    // 0.5, a size of 10.2 gives 2 * 10.2 * 0.5 = 10.2 units across. The Ref is tested on each step
    // because the camera may go before the half second is up.
    if (camera) camera->SetOrthographic(2 * size * camera->aspect());
  });
  tween::MoveLocal(main->node(), cameraPosition, 0.5s);
}

int DalgonaCandyController::CandyIndex() {
  int index = store::GetInt(kCandyKey, 0);
  if (index < 0 || index >= static_cast<int>(candies.size())) {
    LogWarning("DalgonaCandy {} is no candy; playing the first", index);
    index = 0;
    store::SetInt(kCandyKey, 0);
  }
  Log("DalgonaCandy {}", index);
  return index;
}

// An index outside the list leaves every marker hidden.
void DalgonaCandyController::ShowOnlyMarker(int index) {
  for (const Ref<Node>& marker : selectedCandy) {
    if (marker) marker->SetActive(false);
  }
  if (index >= 0 && index < static_cast<int>(selectedCandy.size()) && selectedCandy[index]) {
    selectedCandy[index]->SetActive(true);
  }
}

// The index must already be in range, as both callers ensure. The copy becomes a child of the
// controller's node, and spawnDalgonaData then points to it, so the previous copy has to be
// destroyed before this call.
void DalgonaCandyController::Spawn(int index) {
  Node& copy = kk::Spawn(candies[static_cast<size_t>(index)], node());
  spawnDalgonaData = copy.Get<DalgonaData>();
}

void DalgonaCandyController::OnGameStart() {
  if (spawnDalgonaData) spawnDalgonaData->node().DestroyNow();
  if (candies.empty()) return;
  const int index = CandyIndex();
  // The candy shown at completion is the one in play, whichever the scroller chose before the scene loaded.
  _bisNum = index;
  Spawn(index);
  shell::GameFirebaseEvent::DalgonaLevelStart();
  // A new candy: the line still shown from the last one, such as to touch the disk, no longer holds.
  if (hint && hint->node().activeSelf()) hint->Show(std::string(kDragHint));
  ShowOnlyMarker(index);
  if (spawnDalgonaData && spawnDalgonaData->redTeamCandyData.parent) {
    spawnDalgonaData->redTeamCandyData.parent->SetActive(true);
  }
}

void DalgonaCandyController::BiscuitSelection(int bis) {
  _adCount = 0;
  shell::GameFirebaseEvent::DalgonaCandySelect(bis);
  ShowOnlyMarker(bis);
  if (spawnDalgonaData) spawnDalgonaData->node().DestroyNow();
  if (bis < 0 || bis >= static_cast<int>(candies.size())) {
    LogWarning("DalgonaCandy {} is no candy; playing the first", bis);
    bis = 0;
  }
  Log("DalgonaCandy {}", bis);
  Spawn(bis);
  if (spawnDalgonaData && spawnDalgonaData->redTeamCandyData.parent) {
    spawnDalgonaData->redTeamCandyData.parent->SetActive(true);
  }
  store::SetInt(kCandyKey, bis);
  _bisNum = bis;
}

int DalgonaCandyController::GetRequiredCounter() const {
  return spawnDalgonaData ? static_cast<int>(spawnDalgonaData->redTeamCandyData.outerLayers.size()) : 0;
}

Ref<Node> DalgonaCandyController::GetRequiredRedPointerLayer() const {
  return spawnDalgonaData ? spawnDalgonaData->redTeamCandyData.pointer : Ref<Node>();
}

void DalgonaCandyController::PlayCrack() {
  if (candyCracks.empty()) return;
  if (const Ref<AudioSource>& crack = rng::Pick(candyCracks)) crack->Play();
}

// The crack sounds before any check, so a strike is heard even when the index leads to no piece
// and an empty Ref comes back.
Ref<Node> DalgonaCandyController::GetRequiredRedOuterLayer(int index) {
  PlayCrack();
  if (!spawnDalgonaData) return {};
  const auto& pieces = spawnDalgonaData->redTeamCandyData.outerLayers;
  if (index < 0 || index >= static_cast<int>(pieces.size())) return {};
  return pieces[static_cast<size_t>(index)];
}

// The first two failures just bring a new copy after a second. The third sets the count back to 0
// and, if an interstitial is available, shows its panel and respawns at once; otherwise it reports
// the missing ad and falls through to the same one-second wait.
void DalgonaCandyController::CheckAndLoadNextCandy() {
  shell::GameFirebaseEvent::DalgonaLevelFailed();
  ++_adCount;
  if (_adCount >= 3) {
    _adCount = 0;
    if (shell::InterstitialAvailable()) {
      if (panel) panel->SetActive(true);
      OnGameStart();
      return;
    }
    shell::GameFirebaseEvent::AdFailedToShow();
  }
  After(1s, &DalgonaCandyController::OnGameStart);
}

void DalgonaCandyController::OnCandyComplete() {
  _adCount = 0;
  shell::GameFirebaseEvent::DalgonaLevelComplete();
  if (scroller) scroller->SetActive(false);
  if (candyComplete) candyComplete->Play();
  if (finalPanel) finalPanel->SetActive(true);
  if (biscuit && _bisNum >= 0 && _bisNum < static_cast<int>(winningBis.size())) {
    const Sprite& picture = winningBis[static_cast<size_t>(_bisNum)];
    biscuit->SetSprite(picture);
    biscuit->SetSize(picture.pixelSize());
  }
  if (hint) hint->node().SetActive(false);
  // The first child of the candy's template: later copies of this candy come without it.
  firstChildOut_.resize(candies.size());
  // Without the flag, each completion of the same candy would wrap its template's build function
  // once more.
  if (_bisNum >= 0 && _bisNum < static_cast<int>(candies.size()) &&
      !firstChildOut_[static_cast<size_t>(_bisNum)]) {
    firstChildOut_[static_cast<size_t>(_bisNum)] = true;
    PutOutFirstChild(candies[static_cast<size_t>(_bisNum)]);
  }
  store::SetInt(kCandyKey, store::GetInt(kCandyKey, 0));
  After(0.8s, &DalgonaCandyController::ShowAdOnComplete);
}

void DalgonaCandyController::ShowAdOnComplete() { shell::ShowInterstitialOrTell(); }

// Undoes what completion did to the panel and the scroller, then spawns again from the stored
// index, so the same candy comes back.
void DalgonaCandyController::OnNext() {
  if (finalPanel) finalPanel->SetActive(false);
  if (scroller) scroller->SetActive(true);
  OnGameStart();
}

// Leaving by either way, home or quit, puts the stored choice back to the first candy.
void DalgonaCandyController::OnHome() { store::SetInt(kCandyKey, 0); }

void DalgonaCandyController::OnQuit() { store::SetInt(kCandyKey, 0); }

// The handle's contacts.

void DalgonaCandyTrigger::OnTriggerEnter(const Contact& other) {
  const Ref<DalgonaCandyController> game = DalgonaCandyController::Instance;
  if (!game || !other.node) return;
  // A frozen pick strikes nothing: pieces that drift over it as the candy breaks, or a second meeting in the
  // frame that broke or finished the candy, would count a piece or a failure twice.
  if (const Ref<DragController> handle = HandleOf(*game); handle && handle->isAnimationPlaying) return;
  const std::string& tag = other.node->tag();
  if (tag == kBox) {
    Strike(*other.node);
  } else if (tag == kCandy) {
    Start(Break());
  } else if (tag == kDisk) {
    // The disk counts only once every piece is struck: with 8 pieces, touching it at a counter of
    // 7 breaks the candy, just as touching the shape does.
    if (counter == game->GetRequiredCounter()) {
      FreezeHandle(*game);
      kk::Spawn(Effect("Sparkles", kit::Sparkles(kit::kYellow)), other.node->position(),
                other.node->parent());
      if (game->candyComplete) game->candyComplete->Play();
      game->OnCandyComplete();
    } else {
      Start(Break());
    }
  }
}

void DalgonaCandyTrigger::Strike(Node& piece) {
  ++counter;
  // With its collider off, a piece can't be met again and counted twice.
  if (const Ref<Collider> collider = piece.Get<Collider>()) collider->SetEnabled(false);
  // If the name holds no number, from_chars leaves the -1 in place, which the controller's range
  // check then rejects.
  int index = -1;
  const std::string& name = piece.name();
  std::from_chars(name.data(), name.data() + name.size(), index);
  const Ref<Node> layer = DalgonaCandyController::Instance->GetRequiredRedOuterLayer(index);
  if (!layer) return;
  TweenPreset::Restart(*layer, RedTween(index));
  RunCracks(*layer, Vec2(node().position()), 2, 0.8f);
  // The crumbs hang from the piece's parent, not the piece, so hiding the piece a second later
  // doesn't take them with it.
  if (piece.parent()) kk::Spawn(Effect("Crumbs", kit::Crumbs(crumb)), node().position(), piece.parent());
  const Ref<DalgonaCandyController> game = DalgonaCandyController::Instance;
  if (counter == game->GetRequiredCounter() && game->hint) game->hint->Show(std::string(kDiskHint));
  // The piece's tweens are done by then: the drop ends at 0.12 + 0.85 = 0.97 s and the fade at 0.5
  // + 0.45 = 0.95 s. The Ref is tested because the candy may have been replaced meanwhile.
  After(1s, [layer] {
    if (layer) layer->SetActive(false);
  });
}

Routine DalgonaCandyTrigger::Break() {
  const Ref<DalgonaCandyController> game = DalgonaCandyController::Instance;
  if (!game || !game->spawnDalgonaData) co_return;
  FreezeHandle(*game);
  if (const Ref<Node> parts = game->spawnDalgonaData->redTeamCandyData.parent) {
    RunCracks(*parts, Vec2(node().position()), 6, 3.6f);
  }
  // The pieces of the candy in play, kept as Refs across the waits.
  const std::vector<Ref<Node>> pieces = game->spawnDalgonaData->redTeamCandyData.outerLayers;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Log("Candy breaking: piece {} cracks", i);
    game->PlayCrack();
    if (pieces[i]) TweenPreset::Restart(*pieces[i], RedTween(static_cast<int>(i)));
  }
  co_await Wait(0.5s);
  for (const Ref<Node>& piece : pieces) {
    if (game) game->PlayCrack();
    // Two loops of 0.25 s, out and back, fill the half-second wait that follows, so the rocking
    // ends as the fade begins.
    if (piece) tween::RotateLocal(piece, {0, 0, 10}, 0.25s).Loops(2, Loop::Yoyo);
  }
  co_await Wait(0.5s);
  for (const Ref<Node>& piece : pieces) {
    if (game) game->PlayCrack();
    if (!piece) continue;
    if (const auto picture = piece->Get<CutoutRenderer>()) tween::Fade(*picture, 0, 0.5s);
  }
  // The fades finish before the next try, a second later.
  if (game) game->CheckAndLoadNextCandy();
}

// The handle.

void DragController::OnStart() { Start(StartUp()); }

Routine DragController::StartUp() {
  // Measuring starts here, so the first dot appears only once the handle has moved spawnDistance
  // from its resting place.
  previousPosition = node().position();
  camera = Camera::Main();
  const Ref<DalgonaCandyController> game = DalgonaCandyController::Instance;
  // The flag lives on the controller, so only the first handle in the scene waits two seconds;
  // handles of later copies can be dragged at once.
  if (game && !game->firstTimePlayerInCheck) {
    game->firstTimePlayerInCheck = true;
    isAnimationPlaying = true;
    co_await Wait(2s);
    isAnimationPlaying = false;
  }
}

bool DragController::OnHandle(Vec2 screenPoint) const {
  if (!camera) return false;
  const Vec2 world(camera->ScreenToWorld(screenPoint));
  for (const Ref<Collider2D>& collider : physics2d::OverlapCircle(world, 0.001f)) {
    // A tiny circle serves as a point test. Only a collider on this very node counts, which is the
    // grip; the tip's collider sits on a child node and can't be grabbed.
    if (collider && &collider->node() == &node()) return true;
  }
  return false;
}

void DragController::Follow(const Touch& touch) {
  _dragValue += 1;
  // The count is shared by all handles and carries on from candy to candy; every fifth step makes
  // a rubbing sound.
  if (static_cast<int>(_dragValue) % 5 == 0 && DalgonaSounds::Instance) DalgonaSounds::Instance->Rubbing();
  const Vec2 view = camera->ViewSize();
  const Vec2 middle(camera->node().position());
  // Limits the handle's own position, not the finger's. In a view 10.2 wide, x stays within 5.1 -
  // 0.5 = 4.6 of the camera.
  const Vec2 half = view / 2.0f - Vec2(kEdgeInset);
  Vec2 to = Vec2(camera->ScreenToWorld(touch.position)) + Vec2(offset);
  to = glm::clamp(to, middle - half, middle + half);
  node().SetPosition(Vec3(to, 0));
  // Dots go by distance, at most one per call: a jump of 1 unit leaves one dot, not three. They
  // are siblings of the handle, so they stay put as it moves on.
  if (glm::distance(node().position(), previousPosition) >= spawnDistance && dotPrefab) {
    kk::Spawn(dotPrefab, node().position(), node().parent());
    previousPosition = node().position();
  }
}

void DragController::OnFrame() {
  if (isAnimationPlaying || PausedByAnyCountdown() || !camera) return;
  for (const Touch& touch : input::Touches()) {
    const bool holds = _activeTouches.contains(touch.id);
    switch (touch.phase) {
      case TouchPhase::Began:
        if (OnHandle(touch.position)) {
          _activeTouches.try_emplace(touch.id, node());
          // Keeps the gap between finger and handle from the moment of gripping, so that the
          // handle doesn't jump to the finger on the first move.
          offset = node().position() - camera->ScreenToWorld(touch.position);
          isDragEnable = true;
        }
        break;
      case TouchPhase::Moved:
        if (holds && isDragEnable) Follow(touch);
        break;
      // A finger the system took away, as when the app went to the background, lets go too; held on, its
      // number would pass to the next finger to land, wherever that landed.
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (holds) {
          _activeTouches.erase(touch.id);
          isDragEnable = false;
        }
        break;
      case TouchPhase::Stationary: break;
    }
  }
}

// The trail.

std::optional<Color> DotColor(float distance) {
  // Both limits are strict, so 0.08 is yellow and 0.03 orange, while a distance of exactly 0.1f or
  // 0.06f falls in no band and leaves the dot's colour alone.
  if (distance > 0.1f) return Color{0, 1, 0, 1};
  if (distance > 0.06f && distance < 0.1f) return Color{1, 235.0f / 255, 4.0f / 255, 1};
  if (distance < 0.06f) return Color{1, 0.6207678f, 0, 1};
  return std::nullopt;
}

void DotScript::SetColor(Vec3 target) {
  const Vec3 here = node().position();
  const float distance = glm::distance(Vec2(here), Vec2(target));
  const std::optional<Color> color = DotColor(distance);
  if (!color) return;
  if (const auto picture = node().Get<SpriteRenderer>()) picture->SetColor(*color);
}

void DotScript::OnTriggerStay(const Contact& other) {
  // Dots that never overlap the candy's collider don't get this far and keep the colour they were
  // made with.
  if (!other.node || other.node->tag() != kCandy || !other.collider) return;
  Vec3 nearest = other.collider->ClosestPoint(node().position());
  nearest.z = 0;
  SetColor(nearest);
}

}  // namespace kk::dalgona
