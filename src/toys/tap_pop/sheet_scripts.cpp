/*
 * Turns a held pointer into popped cells, at most one a frame. OnFrame finds the cell under the
 * pointer and Pop runs a fixed sequence on it, with the gate (CanTouch), the look (ShowPop) and
 * the follow-up (AfterPop) left to the two subclasses. Both count in the one
 * shell::GameManager::Instance.
 */
#include "toys/tap_pop/sheet_scripts.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::tap_pop {
namespace {

constexpr float kReach = 100;
constexpr Seconds kReloadDelay = 0.5s;

constexpr Seconds kShrinkTime = 0.15s;
constexpr float kShrunk = 0.6f;
constexpr float kPopped = 0.85f;
constexpr Seconds kPunchTime = 0.2s;
constexpr float kPunch = 0.1f;

void PlaySourceOf(const Ref<Node>& node) {
  if (!node) return;
  if (const Ref<AudioSource> source = node->Get<AudioSource>()) source->Play();
}

}  // namespace

void SheetScript::OnFrame() {
  // Stands before the touch gate, so that a finished sheet restarts even with the finger lifted or
  // the gates shut.
  if (style.reloadAfter > 0 && x >= style.reloadAfter) ReloadOnce();
  if (!CanTouch() || !input::PointerHeld()) return;

  SheetHolder* holder = Holder();
  if (!holder) return;
  if (const Hit hit = Pick(input::PointerPosition(), kReach); hit.Tagged(kCellTag)) Pop(*hit.node, *holder);
}

void SheetScript::Pop(Node& cell, SheetHolder& holder) {
  shell::Vibrate();
  // With its collider off the cell is out of later picks, so a finger resting on it pops it once
  // and not every frame.
  cell.Get<Collider>()->SetEnabled(false);
  ++shell::GameManager::Instance.CountBubbleWraps;
  ShowPop(cell);
  if (style.punch)
    tween::PunchScale(cell, Vec3(kPunch), kPunchTime, {.vibrations = 1, .elasticity = 0.00001f})
        .Ease(Ease::InOutBounce);

  if (holder.WrapManager) {
    Notify<PopListener>(*holder.WrapManager, "CheckBubbleWrapsPopping",
                        [](PopListener& manager) { manager.CheckBubbleWrapsPopping(); });
  }
  PlaySourceOf(holder.WrapsPop);
  if (style.falls) Drop(cell);

  // The score goes up before AfterPop, because TubeLightSheet writes it out there: from 4, this
  // pop shows "Score: 5".
  x = ++shell::GameManager::Instance.ScoreBulb;
  AfterPop();
}

// With a little toss, so that a row of them does not fall like one plank.
void SheetScript::Drop(Node& cell) {
  auto& body = cell.With<Body3D>();
  body.SetVelocity({rng::Range(-1.2f, 1.2f), rng::Range(0.5f, 2.f), 0});
  body.SetAngularVelocity({0, 0, rng::Range(-200.f, 200.f)});
}

void SheetScript::ReloadOnce() {
  // OnFrame calls this on each frame once the limit is reached; the pending check keeps it to one
  // timer.
  if (!IsPending(&SheetScript::StartOver)) After(kReloadDelay, &SheetScript::StartOver);
}

bool BubbleWrapScript::CanTouch() const { return shell::GatesOpen() && !shell::IsPointerOverUIObject(); }

void BubbleWrapScript::ShowPop(Node& cell) {
  CurrentHitBubble.emplace_back(cell);
  tween::Scale(cell, kShrunk, kShrinkTime)
      .Ease(Ease::Linear)
      .OnComplete(*this, &BubbleWrapScript::SpriteAppear);
}

// A cell hit just after another gets its look with the earlier one.
void BubbleWrapScript::SpriteAppear() {
  // Whichever shrink ends first serves the whole list: with cells hit at 0 s and 0.1 s, both
  // change at 0.15 s, and the second cell's own callback finds the list empty.
  for (const Ref<Node>& cell : CurrentHitBubble) {
    // A cell destroyed while it shrank is passed over.
    if (!cell) continue;
    Node& effect = Spawn(PopParticles, cell->position(), cell);
    if (effect.GetInChildren<AudioSource>()) shell::PlaySpawnedSound(effect);
    cell->Get<SpriteRenderer>()->SetSprite(Sprite2);
    tween::Scale(cell, kPopped, kShrinkTime).Ease(Ease::Linear);
  }
  CurrentHitBubble.clear();
}

bool TubeLightSheet::CanTouch() const { return !shell::IsPointerOverUIObject(); }

void TubeLightSheet::ShowPop(Node& cell) {
  cell.Get<SpriteRenderer>()->SetSprite(Sprite2);
  const Ref<GameManagerTubeLight> holder = GameManagerTubeLight::instance;
  if (!holder->WrapParticles) return;
  holder->WrapParticles->SetPosition(cell.position());
  // An effect still running from the last cell is moved but not started again.
  if (const Ref<ParticleSystem> effect = holder->WrapParticles->Get<ParticleSystem>(); !effect->playing()) {
    effect->Play();
  }
}

void TubeLightSheet::AfterPop() {
  if (const SheetHolder* holder = Holder(); holder->TextCount) {
    holder->TextCount->SetText(fmt::format("Score: {}", shell::GameManager::Instance.ScoreBulb));
  }
}

}  // namespace kk::tap_pop
