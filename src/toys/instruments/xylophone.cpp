/*
 * Polls the touches on each physics step to strike xylophone bars, and runs the choice of
 * xylophone with a timed ad offer. Xylo picks the node under each finger and passes it to Strike
 * for sound, sparkle and vibration. XylophoneOnReward keeps the chosen picture and the visible
 * instrument in step by index, at start and on a button's click.
 */
#include "toys/instruments/xylophone.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "services/ads/ads_manager.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/haptics.h"

namespace kk::instruments {

void Xylo::OnPhysicsStep() {
  if (shell::PausedForAd() || !input::PointerHeld()) return;
  constexpr float kReach = 100;
  // Each finger plays the bar under it, so that two hands can play together.
  for (const Touch& touch : input::Touches()) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    const Hit hit = Pick(touch.position, kReach);
    // With no panel set, nothing blocks the strike.
    if (hit && !(rewardPanelActive && rewardPanelActive->active()) && hit.Tagged("Bee")) Strike(*hit.node);
  }
}

void Xylo::Strike(Node& bar) const {
  // A source that still sounds is left to finish, so a resting finger does not restart the note.
  if (const auto source = bar.Get<AudioSource>(); source && !source->playing()) source->Play();
  if (bar.childCount() > 0) {
    if (const auto sparkle = bar.child(0).Get<ParticleSystem>(); sparkle && !sparkle->playing())
      sparkle->Play();
  }
  shell::Vibrate();
}

void XylophoneOnReward::OnStart() {
  if (mainObject && !mainObjectSprite.empty()) mainObject->SetSprite(mainObjectSprite.front());
  ShowOnly(0);
  constexpr Seconds kAdEvery = 60s;
  Every(kAdEvery, kAdEvery, &XylophoneOnReward::OfferAd);
}

void XylophoneOnReward::OfferAd() {
  if (AdsManager::Instance && AdsManager::Instance->CheckInterstitialIsAvailable()) {
    if (panel) panel->SetActive(true);
  } else {
    shell::GameFirebaseEvent::AdFailedToShow();
  }
}

void XylophoneOnReward::ClickOnXylophoneBtn(int value) {
  shell::GameFirebaseEvent::XylophoneSelect(value);
  if (mainObject && value < std::ssize(mainObjectSprite)) mainObject->SetSprite(mainObjectSprite[value]);
  ShowOnly(value);
}

// Hides the whole list before showing one: with three xylophones, a value of 3 leaves none on
// show.
void XylophoneOnReward::ShowOnly(int value) {
  for (const Ref<Node>& xylophone : xylophoneObject) {
    if (xylophone) xylophone->SetActive(false);
  }
  if (value < std::ssize(xylophoneObject) && xylophoneObject[value]) xylophoneObject[value]->SetActive(true);
}

}  // namespace kk::instruments
