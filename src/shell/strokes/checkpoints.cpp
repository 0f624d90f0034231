/*
 * Counts checkpoint boxes as a tool enters them and acts when the count reaches the number of the
 * parent's children less a few spared ones.
 */
#include "shell/strokes/checkpoints.h"

#include "engine/core/scene.h"
#include "engine/physics2d/collider.h"
#include "shell/ads/scene_ad_manager.h"

namespace kk::shell {
namespace {

constexpr Seconds kSwitchDelay = 1.5s;

/// Switches off the entering object's box and says whether it had one.
bool TakeCheckpoint(const Contact& other) {
  const Ref<BoxCollider2D> box = other.node ? other.node->Get<BoxCollider2D>() : nullptr;
  if (!box) return false;
  box->SetEnabled(false);
  return true;
}

int CheckpointCount(const Ref<Node>& parent) { return parent ? parent->childCount() : 0; }

}  // namespace

void CompleteCheck::OnTriggerEnter(const Contact& other) {
  if (!other.node || other.node->tag() != kCheckpointTag) return;
  if (!TakeCheckpoint(other)) return;
  // With 40 checkpoints this passes at the 35th. Comparing for equality keeps the 36th and later
  // ones from raising the event and asking for the ad again.
  if (++triggeredObjs != CheckpointCount(completeCheckGO) - kSpared) return;
  completed();
  if (!SceneAdManager::instance) return;
  Log("MyLog:SceneAdManager");
  SceneAdManager::instance->ShowAd(false);
}

Routine CompleteCheck::SwitchScene() {
  co_await Wait(kSwitchDelay);
  scenes::Reload();
}

void CompleteCheck1::OnTriggerEnter(const Contact& other) {
  if (!TakeCheckpoint(other)) return;
  if (++triggeredObjs != CheckpointCount(completeCheckGO) - 1) return;
  // Cleared before the event, so that a handler which brings the next surface finds the count
  // already at zero.
  triggeredObjs = 0;
  if (nextObj) nextEvent();
}

void RearmCheckpoints(Node& parent) {
  for (Node& checkpoint : parent.children()) {
    if (const Ref<BoxCollider2D> box = checkpoint.Get<BoxCollider2D>()) box->SetEnabled(true);
  }
}

}  // namespace kk::shell
