/*
 * Runs the rewards: the ball that fills after a level, the states of the present, and the flight
 * of coins to a counter. The ball and the flight both add to the shared GameControllerSoap::COINS
 * and then ask the controller to refresh its display. A full ball has the controller show the
 * present, and the end of a flight has it hide the present again. PresentAnimator changes state
 * through SetPresentState alone, which keeps animation, effects and handlers in step.
 */
#include "activities/soap_cutting/rewards.h"

#include <cmath>

#include "engine/core/routine.h"
#include "engine/core/timing.h"
#include "engine/storage/store.h"
#include "engine/ui/box.h"

namespace kk::soap_cutting {

// The ball.

void LevelComplete::OnStart() { ShowFill(ReadStoredFloat("LASTFILL", 0, 0, 1)); }

// The image's fill amount is also the working copy of the progress: Fill reads it back as its
// starting point and stores it at the end.
void LevelComplete::ShowFill(float fill) {
  if (ballFill) ballFill->SetFillAmount(fill);
  if (fillPercentText) fillPercentText->SetText(fmt::format("{:.0f}%", fill * 100));
}

// The next button stays away until Fill has stored the new progress and brings it back.
void LevelComplete::FillBall() {
  HideNextButton();
  Start(Fill());
}

// Raises the ball by 12 to 17 points over one second. Coins are paid by frames, not by time: at a
// steady 60 frames a second a fill that does not reach the top pays about 61.
Routine LevelComplete::Fill() {
  if (!ballFill) co_return;
  const float start = ballFill->fillAmount();
  const float target = start + rng::Range(0.12f, 0.17f);
  float t = 0;
  // A coin for every frame of the fill, the one that reaches the target too, but not the one that fills the
  // ball. Each fill ends after its last step, so two at once both end, and neither pays for ever.
  while (true) {
    // Capping t at 1 lands the last step exactly on the target. A start of 0.9 with a target of
    // 1.05 is clamped to 1 and ends after about two thirds of a second.
    const float fill = glm::clamp(start + (target - start) * std::min(t, 1.f), 0.f, 1.f);
    ShowFill(fill);
    if (fill >= 1) break;
    GameControllerSoap::COINS += 1;
    if (gameController) gameController->UpdateCoins();
    if (t >= 1) break;
    t += timing::Delta();
    co_await NextFrame();
  }
  // A full ball starts again from zero before it is stored, so what would have gone past the top
  // is not carried over.
  if (ballFill->fillAmount() >= 1) {
    if (gameController) gameController->ShowPresentStuff();
    ShowFill(0);
  }
  store::SetFloat("LASTFILL", ballFill->fillAmount());
  ShowNextButton();
}

void LevelComplete::PlayStarSound() {
  if (starSound) starSound->Play();
}

void LevelComplete::HideNextButton() {
  if (nextButton) nextButton->SetActive(false);
}

void LevelComplete::ShowNextButton() {
  if (nextButton) nextButton->SetActive(true);
}

// The present.

void PresentAnimator::OnStart() {
  for (const presentStates state :
       {presentStates::Idle, presentStates::MouseOver, presentStates::Opening, presentStates::Closing}) {
    if (FxOf(state).preload) MakeFx(state);
  }
  if (IsPreloadContainedItems) {
    for (const Template& item : ContainedItems) {
      // Items made ahead stay inactive until IsOpened switches them on.
      Node& made = Spawn(item, Vec3(0), node());
      made.SetActive(false);
      containedItemsPool.emplace_back(made);
    }
  }
  // The animator has to be known before the first state is set, since PlayAnim does nothing
  // without it.
  animator_ = node().Get<Animator>();
  SetPresentState(presentStates::Idle);
}

// Returns references to the members of one phase, so filling the pool through the result fills the
// component's own pool.
PresentAnimator::Fx PresentAnimator::FxOf(presentStates state) {
  switch (state) {
    case presentStates::Idle: return {IdleFX, IsPreLoadIdleFX, IdleFXDelay, IsIdleFXLoop, IdleFXPool};
    case presentStates::MouseOver:
      return {MouseOverFX, IsPreLoadMouseOverFX, MouseOverFXDelay, IsMouseOverFXLoop, MouseOverFXPool};
    case presentStates::Opening:
      return {ClickedFX, IsPreLoadClickedFX, ClickedFXDelay, IsClickedFXLoop, ClickedFXPool};
    case presentStates::Closing: break;
  }
  return {CloseBackFX, IsPreLoadCloseBackFX, CloseBackFXDelay, IsCloseBackFXLoop, CloseBackFXPool};
}

// One instance of each template, made once.
void PresentAnimator::MakeFx(presentStates state) {
  const Fx fx = FxOf(state);
  // A pool with something in it counts as made, which lets PlayFx call this every time without
  // making duplicates.
  if (fx.templates.empty() || !fx.pool.empty()) return;
  Node& root = FXRoot ? *FXRoot : node();
  for (const Template& effect : fx.templates) {
    if (!effect) continue;
    Node& made = Spawn(effect, root);
    made.SetLocalPosition(Vec3(0));
    made.SetLocalRotation(kNoRotation);
    if (const Ref<ParticleSystem> system = made.Get<ParticleSystem>()) {
      system->settings.loop = fx.loop;
      // Effects made ahead must stay quiet until PlayFx starts them, so automatic play is turned
      // off and anything already emitted is cleared.
      system->settings.playOnEnable = false;
      system->Stop();
      system->Clear();
    }
    fx.pool.emplace_back(made);
  }
}

void PresentAnimator::StopFx(presentStates state) {
  for (const Ref<Node>& made : FxOf(state).pool) {
    if (!made) continue;
    if (const Ref<ParticleSystem> system = made->Get<ParticleSystem>()) system->Stop();
  }
}

Routine PresentAnimator::PlayFx(presentStates state) {
  if (FxOf(state).templates.empty()) co_return;
  // Makes the effects here if they were not made at start, and does so before the delay, so that
  // only the playing is put off.
  MakeFx(state);
  if (const float delay = FxOf(state).delay; delay > 0) co_await Wait(Seconds(delay));
  for (const Ref<Node>& made : FxOf(state).pool) {
    if (!made) continue;
    if (const Ref<ParticleSystem> system = made->Get<ParticleSystem>()) system->Play();
    // Only the opening has a sound, and only while the sound setting is on. Its source is found by
    // the node name "Present Explode".
    if (state != presentStates::Opening || !SoundsButton::state) continue;
    if (const Ref<Node> sound = scenes::Active().Find("Present Explode")) {
      if (const Ref<AudioSource> source = sound->Get<AudioSource>()) source->Play();
    }
  }
}

void PresentAnimator::PlayAnim(AnimNames name, float fade) {
  // The order must follow AnimNames, whose value is the index: Open is 3 and gives "Open". The
  // strings must also match the state names given to the Animator.
  static constexpr const char* kNames[] = {"Idle", "Breath", "Jump", "Open", "Explode", "Close"};
  if (animator_) animator_->CrossFade(kNames[static_cast<int>(name)], Seconds(fade));
}

void PresentAnimator::SetPresentState(presentStates state) {
  // The state is set before the handlers run, so a handler that asks presentState() gets the new
  // one.
  state_ = state;
  const auto call = [](const std::vector<std::function<void()>>& handlers) {
    // Handlers run from a copy, so one that adds to or clears its own list does not upset the
    // loop.
    const auto snapshot = handlers;
    for (const auto& handler : snapshot) handler();
  };
  switch (state) {
    case presentStates::Idle:
      StopFx(presentStates::MouseOver);
      StopFx(presentStates::Closing);
      // Only the return to idle is blended, by default over half a second; the other states begin
      // their animation at once.
      PlayAnim(IdleAnim, MouseOverFadeOut);
      Start(PlayFx(state));
      call(IdleHandler);
      break;
    case presentStates::MouseOver:
      StopFx(presentStates::Idle);
      StopFx(presentStates::Closing);
      PlayAnim(MouseOverAnim);
      Start(PlayFx(state));
      call(MouseOverHandler);
      break;
    case presentStates::Opening:
      StopFx(presentStates::Idle);
      StopFx(presentStates::MouseOver);
      PlayAnim(ClickedAnim);
      Start(PlayFx(state));
      call(OpeningHandler);
      break;
    case presentStates::Closing:
      StopFx(presentStates::Opening);
      PlayAnim(AnimNames::Close);
      Start(PlayFx(state));
      call(ClosingHandler);
      break;
  }
}

void PresentAnimator::Hover() {
  // Called on entering and again while the pointer stays. The test for Idle makes the repeats
  // harmless, and lets a present that turns idle under a resting pointer react again.
  if (EnableMouseOver && state_ == presentStates::Idle) SetPresentState(presentStates::MouseOver);
}

void PresentAnimator::OnHoverExit() {
  // Only a hover is undone here, so a pointer that leaves during the opening does not break it
  // off.
  if (EnableMouseOver && state_ == presentStates::MouseOver) SetPresentState(presentStates::Idle);
}

void PresentAnimator::OnPress() {
  if (!EnableClick) return;
  // A press opens from any state but Opening, even from Closing. While Opening, a press closes
  // only if both close-back flags are set; with the defaults it does nothing.
  if (state_ != presentStates::Opening) {
    SetPresentState(presentStates::Opening);
  } else if (EnableCloseBack && ClickToCloseBack) {
    SetPresentState(presentStates::Closing);
  }
}

void PresentAnimator::IsOpened() {
  // The pool is empty here when the items were not made at start, so they are made now.
  if (containedItemsPool.empty()) {
    for (const Template& item : ContainedItems) containedItemsPool.emplace_back(Spawn(item, Vec3(0), node()));
  }
  for (const Ref<Node>& item : containedItemsPool) {
    if (item) item->SetActive(true);
  }
  if (EnableCloseBack && AutoCloseBack) Start(&PresentAnimator::CloseLater);
}

Routine PresentAnimator::CloseLater() {
  if (CloseBackDelay > 0) co_await Wait(Seconds(CloseBackDelay));
  SetPresentState(presentStates::Closing);
}

// The coin flight.

void ParticleControlScript::PlayControlledParticles(float x, float y, float z, Ref<ui::Box> targetUI,
                                                    bool isRewardVideo, bool lvlComplete, bool isMoreCoins) {
  rewardVideoCoins = isRewardVideo;
  isLvlComplete = lvlComplete;
  moreCoins = isMoreCoins;
  // The node moves before the flight starts, so the burst comes out at the given place.
  node().SetPosition(Vec3(x, y, z));
  Start(Flight(targetUI));
}

// Works in two parts: for one second the particle system throws the coins freely, then this loop
// steers them until the system stops playing. Without a system or a target it returns before the
// flight is counted, so flying() is unaffected.
Routine ParticleControlScript::Flight(Ref<ui::Box> target) {
  const Ref<ParticleSystem> system = node().Get<ParticleSystem>();
  if (!system || !target) co_return;
  ++flights_;
  fountainSoundPlayed = false;
  const auto count = static_cast<size_t>(std::max(coinsCount, 0));
  startPositions_.assign(count, Vec3(0));
  arrived_.assign(count, false);
  if (releaseCoinsSound) releaseCoinsSound->Play();
  // Kept so that the end of the flight can put it back; the same system serves the next burst.
  const float gravity = system->settings.gravity;
  system->Play();
  co_await Wait(1s);
  // From here on the flight alone moves the coins.
  system->settings.gravity = 0;

  {
    const std::span<Particle> particles = system->particles();
    // Coins past the count have no place in the flight, and are left alone.
    for (size_t k = 0; k < std::min(count, particles.size()); ++k) startPositions_[k] = particles[k].position;
  }
  while (system->playing()) {
    // Read anew each frame, so the coins follow a counter that moves.
    const Vec3 aim = target->node().position();
    const std::span<Particle> particles = system->particles();
    for (size_t k = 0; k < std::min(count, particles.size()); ++k) {
      Particle& coin = particles[k];
      const Vec2 before(coin.position);
      // Speed is set by each coin's distance at the start, so near and far coins take the same
      // time: with pTime at 0.6, a coin 6 units away flies at 10 units a second and one 3 units
      // away at 5.
      const float step = glm::distance(Vec2(startPositions_[k]), Vec2(aim)) / pTime * timing::Delta();
      const Vec2 toAim = Vec2(aim) - before;
      const float left = glm::length(toAim);
      // Landing on the aim when a step would reach it prevents overshoot, and also avoids dividing
      // by zero for a coin already there.
      const Vec2 now = left <= step ? Vec2(aim) : before + toAim / left * step;
      coin.position = Vec3(now, 0);
      coin.velocity = Vec3(0);
      // Tests the position from before this frame's step, so a coin that lands now is hidden and
      // counted in the next frame. The arrived mark keeps it from being paid again while it waits
      // out its life.
      if (glm::all(glm::lessThanEqual(glm::abs(before - Vec2(aim)), Vec2(0.05f)))) {
        coin.color.a = 0;
        if (!arrived_[k]) {
          arrived_[k] = true;
          GameControllerSoap::COINS += 1;
          if (gameController) gameController->UpdateCoins();
          if (coinSound && !fountainSoundPlayed) {
            fountainSoundPlayed = true;
            coinSound->Play();
          }
        }
      }
    }
    // The timer runs at half speed, so it passes 0.5 after about one second of steering, and the
    // system is told to stop. The loop goes on for as long as the system still reports playing.
    timer += timing::Delta() * 0.5f;
    if (timer > 0.5f && system->emitting()) {
      system->Stop();
      if (gameController) gameController->UpdateCoins();
      if (isLvlComplete) Log("Open");
    }
    co_await NextFrame();
  }
  system->settings.gravity = gravity;
  if (gameController) gameController->UpdateCoins();
  timer = 0;
  Log("Finished");
  // Lowered before the controller is called, so flying() no longer counts this flight by then.
  --flights_;
  if (gameController) gameController->HidePresentStuff();
}

void ParticleControl::PlayControlParticles(float x, float y, Ref<ui::Box> targetUI) {
  if (const Ref<ParticleControlScript> coins = scenes::Active().FindFirst<ParticleControlScript>()) {
    coins->PlayControlledParticles(x, y, 0, targetUI, false, false, false);
  }
}

void ControlledParticles::OnTriggerEnter(const Contact& other) {
  if (!other.node || other.node->tag() != "Coin") return;
  const Vec3 at = other.node->position();
  ParticleControl::PlayControlParticles(at.x, at.y, targetForParticles);
}

void CallbackShowcase::OnStart() {
  const Ref<PresentAnimator> present = node().Get<PresentAnimator>();
  if (!present) return;
  // The node's name is copied into each handler, so the handlers do not need this component to
  // log. An idle entered before they are added is not logged.
  const auto says = [name = node().name()](const char* what) {
    return [name, what] { Log("{}{}", name, what); };
  };
  present->IdleHandler.push_back(says(" idling."));
  present->MouseOverHandler.push_back(says(" mouse over."));
  present->OpeningHandler.push_back(says(" opening."));
  present->ClosingHandler.push_back(says(" closing."));
}

}  // namespace kk::soap_cutting
