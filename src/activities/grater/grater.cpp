/*
 * Takes one vegetable after another through the same cycle: it slides in, is picked, is rubbed
 * along the teeth until used up, and makes way for the next. GraterCut turns a press into a Drag2
 * on the same node. Drag2 adds up the wear and, when it passes the limit, asks GraterNewController
 * for a new copy before destroying its own node. The parts meet through static instances and
 * through node names looked up in the active scene.
 */
#include "activities/grater/grater.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::grater {
namespace {

// The grater's teeth: a vegetable rubs along them at one height.
constexpr float kLeftmost = -0.6f;
constexpr float kRightmost = 1.4f;
constexpr float kTeethHeight = -1.76f;

/// Each drag event grates this much, and a vegetable is gone a little past 3.4.
constexpr float kPerEvent = 0.01f;
constexpr float kUsedUp = 3.4f;

// Wear past `after` selects entry `picture` of the vegetable's Changes and scales the pile to
// `pile`. The entries must stand in rising order, because OnDrag applies every one that is passed
// and the last wins.
struct Stage {
  float after;
  int picture;
  float pile;
};
constexpr Stage kStages[] = {{1, 0, 0.3f}, {2, 1, 0.6f}, {3, 2, 1}};
constexpr int kLeftover = 3;

/// A vegetable slides in to here along the board.
constexpr float kServedX = 0.12f;
constexpr Seconds kServe = 1s;
/// Every second vegetable from the third on brings an ad.
constexpr int kVegetablesPerAd = 2;

constexpr Vec3 kGravity{0, -9.8f, 0};
constexpr Seconds kCalloutIn = 0.2s;

void Play(const Ref<Node>& holder) {
  if (!holder) return;
  if (const Ref<AudioSource> sound = holder->Get<AudioSource>()) sound->Play();
}

Ref<AudioSource> GratingSound() {
  const Ref<GameManagerGrater> grater = GameManagerGrater::instance;
  return grater && grater->CR ? grater->CR->Get<AudioSource>() : nullptr;
}

// A missing node or picture gives -1, so that it is not mistaken for a marker faded to 0.
float Alpha(const Ref<Node>& marker) {
  const Ref<SpriteRenderer> picture = marker ? marker->Get<SpriteRenderer>() : nullptr;
  return picture ? picture->color().a : -1;
}

}  // namespace

void GameManagerGrater::OnCreate() { shell::RegisterFirst(instance, *this); }

void GameManagerGrater::PlayPick() const { Play(Cl); }

void GameManagerGrater::LockBucket(bool locked) const {
  if (!bucket) return;
  for (Node& waiting : bucket->children()) {
    if (const Ref<BoxCollider3D> box = waiting.Get<BoxCollider3D>()) box->SetEnabled(!locked);
  }
}

void GraterCut::OnPress() {
  if (const Ref<GameManagerGrater> grater = GameManagerGrater::instance) {
    grater->PlayPick();
    grater->LockBucket(true);
  }
  const std::string& tag = node().tag();
  if (tag == "1" || tag == "2") {
    if (const Ref<SpriteRenderer> picture = node().Get<SpriteRenderer>()) picture->SetColor(kWhite);
    // Taken while it still slides in, it stops where it is and follows the finger alone.
    tween::Kill(node());
    node().With<BoxCollider3D>();
    // Drag2 joins a press already under way: its OnCreate finds the pointer held and runs its own
    // OnPress, which sets Name.
    node().With<Drag2>();
  }
  // A vegetable is picked once.
  Destroy();
}

void Drag2::OnCreate() {
  // Picked by this very press, it takes the finger at once.
  if (input::PointerHeld()) OnPress();
}

void Drag2::OnPress() {
  shell::OffsetDrag::OnPress();
  Name = node().name();
}

void Drag2::OnDrag() {
  // The axes "Mouse X" and "Mouse Y": the finger's movement in this frame.
  if (input::MouseX() != 0 || input::MouseY() != 0) {
    shell::Vibrate();
    // Stays set until the release, so drag events from a finger that pauses midway still grate.
    moving = true;
  } else if (!moving) {
    return;
  }
  if (const Ref<AudioSource> rasp = GratingSound()) rasp->PlayIfSilent();

  shell::OffsetDrag::OnDrag();
  // The base class drags first and the result is then forced onto the teeth: a drag to x = 2 ends
  // at 1.4, whatever the finger's height.
  Vec3 at = node().position();
  at.x = std::clamp(at.x, kLeftmost, kRightmost);
  at.y = kTeethHeight;
  at.z = 0;
  node().SetPosition(at);

  x += kPerEvent;
  Gratings(true);
  const Ref<Sprites> pictures = node().Get<Sprites>();
  const Ref<SpriteRenderer> picture = node().Get<SpriteRenderer>();
  // At x = 2.5 two stages are passed, which leaves picture 1 and a pile of 0.6. If a picture is
  // missing from the list, the pile still grows.
  for (const Stage& stage : kStages) {
    if (x <= stage.after) continue;
    if (pictures && picture && std::ssize(pictures->Changes) > stage.picture)
      picture->SetSprite(pictures->Changes[static_cast<std::size_t>(stage.picture)]);
    SetPile(stage.pile);
  }
  if (x > kUsedUp) UsedUp();
}

// Clears up without waiting for a release, since the sound and the gratings live on other nodes
// and would outlast this one. It also lifts the lock that GraterCut put on the basket.
void Drag2::UsedUp() {
  const Ref<GameManagerGrater> grater = GameManagerGrater::instance;
  if (grater) ++grater->count;
  SetPile(0);
  if (const Ref<SpriteRenderer> picture = node().Get<SpriteRenderer>()) {
    picture->SetColor(Color(0, 0, 0, 0));
    const Ref<Sprites> pictures = node().Get<Sprites>();
    if (pictures && std::ssize(pictures->Changes) > kLeftover)
      picture->SetSprite(pictures->Changes[kLeftover]);
  }
  x = 0;
  if (grater) grater->LockBucket(false);
  Gratings(false);
  if (const Ref<AudioSource> rasp = GratingSound(); rasp && rasp->playing()) rasp->Stop();
  if (grater) grater->PlayPick();

  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  if (const Ref<GraterNewController> supply = GraterNewController::Instantce) supply->InstantiateObjects();
  node().Destroy();
}

void Drag2::OnRelease() {
  shell::OffsetDrag::OnRelease();
  if (const Ref<AudioSource> rasp = GratingSound()) rasp->Stop();
  Gratings(false);
  moving = false;
}

void Drag2::Gratings(bool on) const {
  const Ref<Node> falling = scenes::Active().Find(Name + "11");
  const Ref<ParticleSystem> gratings = falling ? falling->Get<ParticleSystem>() : nullptr;
  if (!gratings) return;
  // Called on every grating drag event, so a system that is already emitting is left to run on.
  if (!on) {
    gratings->Stop();
  } else if (!gratings->emitting()) {
    gratings->Play();
  }
}

void Drag2::SetPile(float scale) const {
  if (const Ref<Node> pile = scenes::Active().Find(Name + "2")) pile->SetLocalScale(Vec3(scale, scale, 0));
}

void GraterNewController::OnCreate() { shell::RegisterFirst(Instantce, *this); }

void GraterNewController::InstantiateObjects() {
  // Tested before the count goes up: the first two calls bring it to 1 and 2, the third asks for
  // an ad and leaves it at 1.
  if (vegetableCount == kVegetablesPerAd) {
    shell::AskForAd();
    vegetableCount = 0;
  }
  ++vegetableCount;
  if (MainObj.empty()) return;
  Node& vegetable = Spawn(MainObj[static_cast<std::size_t>(rng::Range(0, static_cast<int>(MainObj.size())))]);
  InstantiatedObj = vegetable;
  // Moves x alone, so the template must already place the copy at the height of the teeth.
  tween::MoveLocalX(vegetable, kServedX, kServe).Ease(Ease::Linear);
}

void GraterScene::OnCreate() {
  one = false;
  physics3d::SetGravity(kGravity);
}

void GraterScene::OnFrame() {
  if (one) return;
  const Scene& scene = scenes::Active();
  const Ref<Node> bucket = scene.Find("bucket");
  if (!bucket || bucket->childCount() != 0) return;
  // The markers are sought in the whole scene, since they have left the bucket by the time it is
  // empty.
  if (Alpha(scene.Find("Red1")) != 0 || Alpha(scene.Find("Red")) != 0) return;
  if (const Ref<Node> callout = scene.Find("Callout")) {
    if (const Ref<ui::Box> box = callout->Get<ui::Box>()) {
      tween::MoveAnchoredX(*box, 0, kCalloutIn);
    } else {
      tween::MoveX(callout, 0, kCalloutIn);
    }
  }
  one = true;
}

}  // namespace kk::grater
