/*
 * Compares the shared pop count with the number of cells in a sheet and, when they match, plays
 * the chime, waits and restores the toy. Each manager's check picks the sheet to count and starts
 * a routine that resets cells in place or swaps in a new copy. The routines zero the count last,
 * since a step before that may still read it.
 */
#include "toys/tap_pop/reset_managers.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::tap_pop {
namespace {

/// Where a fresh sheet comes from: just off the left edge.
constexpr Vec3 kEntry{-13.406836f, 0, 0};
constexpr Seconds kGlideTime = 1s;
/// Where a fresh butter sheet settles.
constexpr Vec3 kButterRest{-0.07f, 0.08f, 0};

int& Popped() { return shell::GameManager::Instance.CountBubbleWraps; }

/// A finished sheet makes way for the next: it slides off to the right as the new one comes in from the left,
/// as it was left, and nothing on it pops on its way.
void SendAway(Node& sheet) {
  for (Node& cell : sheet.children()) {
    if (const Ref<Collider> collider = cell.Get<Collider>()) collider->SetEnabled(false);
  }
  // The old sheet travels as far as the new one: from x 0 it goes to 13.406836 in the same second,
  // then is destroyed.
  tween::MoveX(sheet, sheet.position().x - kEntry.x, kGlideTime);
  sheet.Destroy(kGlideTime);
}

}  // namespace

void ResetManager::OnStart() {
  // The counter is shared, so pops left over from another scene would otherwise count towards this
  // sheet.
  Popped() = 0;
  shell::GameManager::Instance.ScoreBulb = 0;
}

void ResetManager::ResetCells(Node& sheet, bool rescale) const {
  for (Node& cell : sheet.children()) {
    cell.Get<SpriteRenderer>()->SetSprite(Sprite1);
    cell.Get<Collider>()->SetEnabled(true);
    if (rescale) cell.SetLocalScale(1);
  }
}

void ResetManager::ReplaceSheet(SheetHolder& holder, Ref<Node> parent, Vec3 to, bool onlyAcross) {
  Node& copy = Spawn(Prefab, kEntry, parent);
  if (myObj1) {
    // Compared before myObj1 moves on to the copy; a holder that counts another sheet keeps it.
    if (holder.BubbleWrapSheet == myObj1) holder.BubbleWrapSheet = copy;
    SendAway(*myObj1);
  }
  myObj1 = copy;
  if (onlyAcross) {
    tween::MoveX(copy, to.x, kGlideTime);
  } else {
    tween::Move(copy, to, kGlideTime);
  }
}

// The match is exact: 63 cells finish at 63 pops, not at 62 or 64. Without a sheet the answer is
// false.
bool ResetManager::Complete(const Ref<Node>& sheet) { return sheet && Popped() == sheet->childCount(); }

void ResetManager::PlayChime(const SheetHolder& holder) {
  if (!holder.Chime) return;
  if (const Ref<AudioSource> chime = holder.Chime->Get<AudioSource>()) chime->Play();
}

void BubbleWrapManager::CheckBubbleWrapsPopping() {
  const Ref<GameManagerBubbleWrap> holder = GameManagerBubbleWrap::instance;
  if (holder && Complete(rules.countsLiveCopy ? myObj1 : holder->BubbleWrapSheet)) Start(ResetSheet());
}

Routine BubbleWrapManager::ResetSheet() {
  const Ref<GameManagerBubbleWrap> holder = GameManagerBubbleWrap::instance;
  PlayChime(*holder);
  co_await Wait(2s);

  if (rules.adEvery > 0) shell::CountRound(rules.adEvery);
  if (rules.replacesSheet) {
    ReplaceSheet(*holder, {}, {}, true);
  } else {
    // Replaced first, so that a sheet on its way out is not made to look new.
    if (rules.squashed) ReplaceSheet(*holder, MainObj, kButterRest, false);
    // Reads the count as it stood at completion, so it must come before the zeroing below.
    if (rules.replaceFull > 0 && Popped() == rules.replaceFull) ReplaceSheet(*holder, MainObj, {}, true);
    if (holder->BubbleWrapSheet) ResetCells(*holder->BubbleWrapSheet, !rules.squashed);
  }
  Popped() = 0;
}

void BulbBreakManager::CheckBubbleWrapsPopping() {
  const Ref<GameManagerBulb> holder = GameManagerBulb::instance;
  if (holder && Complete(replacesSheet ? myObj1 : holder->BubbleWrapSheet)) Start(ResetSheet());
}

Routine BulbBreakManager::ResetSheet() {
  const Ref<GameManagerBulb> holder = GameManagerBulb::instance;
  PlayChime(*holder);
  co_await Wait(2s);

  if (replacesSheet) {
    ReplaceSheet(*holder, {}, {}, true);
  } else if (holder->BubbleWrapSheet) {
    ResetCells(*holder->BubbleWrapSheet, true);
  }
  Popped() = 0;
}

void TubeLightManager::CheckBubbleWrapsPopping() {
  const Ref<GameManagerTubeLight> holder = GameManagerTubeLight::instance;
  if (isSceneEnded || !holder || !Complete(rules.replacesSheet ? myObj1 : holder->BubbleWrapSheet)) return;
  if (!rules.replacesSheet) {
    Log("Actviti ENd");
    // Set before the routine starts, so checks during its waits start no second one. The swapping
    // path never clears the flag, so setting it there would leave the next sheet uncounted.
    isSceneEnded = true;
  }
  Start(ResetSheet());
}

Routine TubeLightManager::ResetSheet() {
  const Ref<GameManagerTubeLight> holder = GameManagerTubeLight::instance;
  PlayChime(*holder);
  co_await Wait(1s);

  if (rules.replacesSheet) {
    co_await Wait(1s);
    ReplaceSheet(*holder, {}, {}, true);
    Popped() = 0;
    co_return;
  }
  shell::CountRound(4);
  co_await Wait(0.5s);
  // With once set, the flag stays true and later checks stop at it.
  if (!rules.once) {
    if (holder->BubbleWrapSheet) ResetCells(*holder->BubbleWrapSheet, true);
    isSceneEnded = false;
  }
  Popped() = 0;
}

}  // namespace kk::tap_pop
