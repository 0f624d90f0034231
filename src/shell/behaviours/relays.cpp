/*
 * Reacts to animation cues, clicks and presses by acting on the scene. The pieces that load or
 * reload hand their sound over before asking for the load, and ObjectsOpen swaps the shown object
 * for a random one while counting clicks towards an ad.
 */
#include "shell/behaviours/relays.h"

#include "engine/core/random.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "kit/sounds.h"
#include "shell/ads/ad_pacing.h"
#include "shell/behaviours/lookup.h"

namespace kk::shell {
namespace {

/// Plays the node's own clip so that it rings on through the load that follows: its own source falls silent
/// with the scene.
void PlayAudioThroughLoad(const Node& node) {
  const Ref<AudioSource> source = node.Get<AudioSource>();
  if (source && source->enabled() && !source->mute)
    kit::PlaySound(source->clip, source->volume(), source->pitch);
}

}  // namespace

void StopAnim::End() { node().Get<Animator>()->SetEnabled(false); }

void Replay::Click() {
  PlayAudioThroughLoad(node());
  scenes::Reload();
}

void Replay::Click1() {
  const Ref<Node> callout = scenes::Active().Find("Callout");
  if (!callout) return;
  PlayAudioOf(callout->child(1));
  tween::MoveX(callout, 8, 0.2s);
}

void Current::OnPress() {
  PlayAudioThroughLoad(node());
  scenes::Reload();
}

void SceneSwitching::OnPress() {
  PlayAudioThroughLoad(node());
  scenes::Load(SceneName);
}

void ObjectsOpen::Click() {
  constexpr int kClicksPerAd = 5;
  PlayAudioOf(scenes::Active().Find("Button"));
  // Hidden before the draw, since the same index may come up again and must end up shown.
  Open[X]->SetActive(false);
  // The count is shared by every ObjectsOpen: four clicks pass, the fifth asks for an ad and sets
  // it back to 0.
  if (++clickCount == kClicksPerAd) {
    clickCount = 0;
    AskForAd();
  }
  ShowAnother();
}

void ObjectsOpen::ShowAnother() {
  X = rng::Index(Open);
  Open[X]->SetActive(true);
}

}  // namespace kk::shell
