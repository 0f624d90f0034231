/*
 * Answers touches on three plant toys and lets tweens and timers do the rest. A flicked petal adds
 * to a count that the petals share through GameManager, and the one that completes it sends the
 * flower off and spawns the next. A tapped leaf leaves the tree's node for another parent, and a
 * check on each frame reloads the scene once that node is empty. A tapped blossom locks itself,
 * falls, then grows back with the place and scale it saved.
 */
#include "toys/plants/plant_toys.h"

#include "engine/input/input.h"
#include "engine/physics2d/collider.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::plants {
namespace {

// Must equal the number of petals the scene builds into a flower: set higher, the count is never
// reached and no new flower comes.
constexpr int kPetalsPerFlower = 18;
/// Screen pixels that a finger must travel over a petal for a flick.
constexpr float kFlickTravel = 24;
constexpr Seconds kPetalFlight = 3s;
/// Where a plucked flower goes, in world x.
constexpr float kAway = -10;
/// Where a tapped leaf falls to, in world y: below the grass.
constexpr float kLeafFloor = -10;
/// Where a tapped blossom drops to, in its tree's units.
constexpr float kBlossomFloor = -2000;

}  // namespace

void AddForeInFlowerPettle::OnStart() {
  rigidbody2Dx = node().Get<Body2D>();
  shell::GameManager::Instance.Leaf = 0;
}

void AddForeInFlowerPettle::OnPress() {
  travel_ = 0;
  if (!shell::GatesOpen()) return;
  Defpos = node().position();
  dragging = false;
}

void AddForeInFlowerPettle::OnDrag() {
  // Adds up the path and not the distance from the press: 12 pixels out and 12 back make 24, which
  // is a flick.
  travel_ += glm::length(input::PointerDelta());
  if (travel_ >= kFlickTravel) dragging = true;
}

void AddForeInFlowerPettle::OnRelease() {
  if (!shell::GatesOpen() || !dragging) return;
  Flick();
}

void AddForeInFlowerPettle::Flick() {
  shell::Vibrate();
  if (rigidbody2Dx) {
    rigidbody2Dx->kinematic = false;
    rigidbody2Dx->AddForce(speed * DirectionOfForce, ForceMode::Impulse);
  }
  if (const Ref<PolygonCollider2D> outline = node().Get<PolygonCollider2D>()) outline->SetEnabled(false);
  if (Leaf::Instance && Leaf::Instance->Woosh) {
    if (const Ref<AudioSource> woosh = Leaf::Instance->Woosh->Get<AudioSource>()) woosh->Play();
  }
  node().Destroy(kPetalFlight);
  dragging = false;

  int& plucked = shell::GameManager::Instance.Leaf;
  ++plucked;
  Log("{}", plucked);
  if (plucked == kPetalsPerFlower) {
    // The wait is set on this last petal, which stays for the three seconds of kPetalFlight and so
    // outlives it.
    After(1s, &AddForeInFlowerPettle::Open);
    plucked = 0;
  }
}

void AddForeInFlowerPettle::Open() {
  shell::CountRound(3);
  const Ref<Node> petals = node().parent();
  if (const Ref<Node> flower = petals ? petals->parent() : Ref<Node>()) {
    tween::MoveX(flower, kAway, 1s);
    flower->Destroy(1s);
  }
  if (Leaf::Instance && Leaf::Instance->Open) myObj1 = Spawn(Leaf::Instance->Open, Vec3(0), kNoRotation);
}

void Drop::OnStart() {
  const Ref<GameManagerTreeLeaves> holder = GameManagerTreeLeaves::Instance;
  if (holder && holder->RustleSound) LeafAudio = holder->RustleSound->Get<AudioSource>();
  shell::GameManager::Instance.ONCE = true;
}

void Drop::OnPress() {
  shell::Vibrate();
  // Tapped again on its way down, it falls afresh from where it is.
  tween::Kill(node());
  tween::RotateBy(node(), {0, 0, static_cast<float>(rng::Range(100, 180))}, 2s, Space::World);
  tween::MoveY(node(), kLeafFloor, Seconds(rng::Range(5.f, 6.f))).Ease(Ease::Linear);
  if (LeafAudio) LeafAudio->Play();
  if (const Ref<GameManagerTreeLeaves> holder = GameManagerTreeLeaves::Instance; holder && holder->One) {
    // Leaving the tree's node is what counts the leaf as gone: TreeGame looks only at the children
    // left there.
    node().SetParent(holder->One);
  }
  if (tree) tree->SetTrigger("shakeTree");
}

void TreeGame::OnFrame() {
  if (!one) return;
  const Ref<Node> leaves = scenes::Active().Find("Tree");
  if (leaves && leaves->childCount() == 0) {
    scenes::Reload();
    one = false;
  }
}

void FlowerDrop::OnPress() {
  if (!drop) return;
  drop = false;
  if (MainAudio && !Clips.empty()) MainAudio->Play(rng::Pick(Clips));
  if (SecondaryAudio) SecondaryAudio->Play();
  shell::Vibrate();
  const Ref<Node> branch = node().parent();
  if (const Ref<Node> tree = branch ? branch->parent() : Ref<Node>()) {
    if (const Ref<Animator> shake = tree->Get<Animator>()) shake->Play("TreeShakeAnimation", 0);
  }
  // `drop` went false above and comes back only when the regrowth ends, so these are values at
  // rest and not ones caught in mid-fall.
  currentpos = node().localPosition();
  CurrentScale = node().localScale().x;
  const float punch = CurrentScale + 0.2f;
  tween::PunchScale(node(), Vec3(punch), 0.5s, {.vibrations = 6, .elasticity = 1});
  // The parent is scaled to 0.01, so -2000 here is 20 world units below the tree's foot.
  tween::MoveLocalY(node(), kBlossomFloor, 2s).Ease(Ease::Linear).OnComplete(*this, &FlowerDrop::GrowBack);
}

void FlowerDrop::GrowBack() {
  tween::Kill(node());
  node().SetLocalScale(0);
  node().SetLocalPosition(currentpos);
  tween::Scale(node(), CurrentScale, 5s).Ease(Ease::Linear).OnComplete(*this, [this] { drop = true; });
}

}  // namespace kk::plants
