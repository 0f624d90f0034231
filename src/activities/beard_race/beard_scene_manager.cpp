/*
 * Runs one round of a tapping race. StartX arms the round and starts Clock; from then on OnFrame
 * turns taps into steps of the beard while Clock counts down, and the two meet only in the flags.
 * OnFrame sets successs and Clock reads it when time is up, so an early win is celebrated only
 * then.
 */
#include "activities/beard_race/beard_scene_manager.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace kk::beard_race {
namespace {

Ref<Node> Named(std::string_view name) { return scenes::Active().Find(name); }

/// A zero-length tween, so that it lands in the frame's tween step like any other.
void SetScale(std::string_view name, float scale) {
  if (const Ref<Node> node = Named(name)) tween::Scale(node, scale, 0s);
}

void PlaySoundOf(std::string_view name) {
  if (const Ref<Node> node = Named(name)) {
    if (const Ref<AudioSource> sound = node->Get<AudioSource>()) sound->Play();
  }
}

}  // namespace

void BeardSceneManager::StartX() {
  tapppStart = true;
  startRelease_ = input::PointerUp();
  Start(&BeardSceneManager::Clock);
  tapping = true;
}

void BeardSceneManager::OnFrame() {
  // The exchange uses up the release that pressed Start, so it moves nothing. From 3.1 in steps of
  // 0.035, the 89th tap brings post to about -0.015 and the 90th wins.
  if (input::PointerUp() && tapppStart && !std::exchange(startRelease_, false)) {
    Log("Fire1");
    // The tap that brings the beard all the way down is not yet the win: the next one is.
    if (post > 0) {
      if (!successs && tapping) {
        post -= kStep;
        if (const Ref<Node> beard = Named("Beard")) beard->SetPosition(Vec3(0, post, 0));
        PlaySoundOf("Click2");
      }
    } else if (!successs) {
      Log("Won");
      SetScale("Beard-Lines", 0);
      successs = true;
      tapping = false;
    }
  }
  if (input::PointerDown()) Log("Fire1 down");
  startRelease_ = false;
}

Routine BeardSceneManager::Clock() {
  co_await Wait(0s);
  for (int i = static_cast<int>(Digits.size()); i >= 1; --i) {
    Log("I {}", i);
    if (const Ref<Node> clock = Named("0 (1)")) {
      if (const Ref<SpriteRenderer> face = clock->Get<SpriteRenderer>())
        face->SetSprite(Digits[static_cast<size_t>(i - 1)]);
    }
    PlaySoundOf("0 (1)");
    co_await Wait(1s);
  }
  // The last picture stays for one more second, in which taps still count: with 15 pictures the
  // verdict comes about 16 seconds after the start.
  co_await Wait(1s);
  if (successs) {
    Log("won");
    tapping = false;
    if (const Ref<Node> party = Named("dpp"); party && party->childCount() > 0)
      party->child(0).SetActive(true);
    SetScale("Beard-Lines", 0);
  } else {
    Log("Lost");
    SetScale("PanelLOST", 1);
    PlaySoundOf("PanelLOST");
    SetScale("Beard-Lines", 0);
    tapping = false;
  }
}

}  // namespace kk::beard_race
