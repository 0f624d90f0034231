#include "shell/behaviours/toy_pieces.h"

#include "engine/core/scene.h"
#include "engine/core/timing.h"
#include "shell/persistence.h"

namespace kk::shell {

void FishMove::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  current = node();
}

// From this object's own place, so that a `current` elsewhere is put on the fish's path, never past its end.
void FishMove::OnFrame() {
  if (current)
    current->SetLocalPosition(MoveTowards(node().localPosition(), endValue, endTime * timing::Delta()));
}

void DestroyFish::OnStart() {
  constexpr Seconds kLife = 3s;
  node().Destroy(kLife);
}

void CompleteLevel::OnCollisionEnter(const Contact& other) {
  if (other.node->tag() == "1") ++objenter;
}

// Asked once: the count stays reached until the scene goes, and one reload is enough.
void CompleteLevel::OnFrame() {
  constexpr Seconds kDelay = 1s;
  if (reloading_ || !Tree || objenter != Tree->childCount()) return;
  reloading_ = true;
  After(kDelay, [] { scenes::Reload(); });
}

}  // namespace kk::shell
