/*
 * Drives a pond of rings, floating things and swipes. RippleSurface turns touches into Ripple
 * nodes, and RippleTimer calls the same CreateRipple by the clock, which skips Splash with its
 * sound and pulse. ObjectsSpawning lays out one of each thing at the start; when one enters an
 * edge band, ExitCollider shrinks it, asks the spawner's shared Instance for another and destroys
 * it. AddForce remembers the held thing from OnSelect to DeSelect, and only in between does a
 * swipe push it.
 */
#include "toys/aquarium/ripple_pond.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics2d/body.h"
#include "engine/physics3d/body.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "engine/ui/query.h"
#include "services/ads/ads_manager.h"
#include "shell/behaviours/contacts.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/sound/sound_switch.h"

namespace kk::aquarium {
namespace {

Vec2 SizeOf(const Node& node) {
  if (const Ref<ui::Box> box = node.Get<ui::Box>()) return box->size();
  return {0, 0};
}

}  // namespace

void RippleSurface::OnCreate() {
  constexpr float kRings = 4;
  if (AutomaticMaxSize) {
    // As many rings across as the surface is long for its width, so that the last ones reach its far ends.
    const Vec2 size = SizeOf(node());
    // The long side over the short: 1000 by 2500 gives 4 * 2.5 = 10. A surface with no box counts
    // as 0 by 0, and 0 / 0 is NaN, which the next test catches by using the node's scale instead.
    MaxSize = kRings * (size.x > size.y ? size.x / size.y : size.y / size.x);
    if (std::isnan(MaxSize)) {
      const Vec3 scale = node().localScale();
      MaxSize = kRings * std::max(scale.x, scale.y);
    }
  }
  MaxSize = std::clamp(MaxSize, 0.5f, 1000.f);
}

void RippleSurface::OnFrame() {
  for (const Touch& touch : input::Touches()) {
    if (!touch.began()) continue;
    Log("Touched");
    if (!OnUIOnly) {
      CreateRipple(touch.position);
    } else if (const std::optional<Vec2> local = ui::ScreenToLocal(node(), touch.position)) {
      const Vec2 half = SizeOf(node()) / 2.f;
      if (std::abs(local->x) <= half.x && std::abs(local->y) <= half.y) CreateRipple(touch.position);
    }
    Splash();
  }
}

// A source of its own for every touch, so that drops that fall together are all heard.
void RippleSurface::Splash() {
  constexpr Seconds kHeard = 1s;
  shell::Vibrate();
  if (!shell::SoundOn() || !audioSource) return;
  auto& drop = audioSource->With<AudioSource>(Water);
  drop.Play();
  After(kHeard, [heard = Ref<AudioSource>(drop)] {
    if (heard) heard->Destroy();
  });
}

void RippleSurface::CreateRipple(Vec2 point) {
  auto& look = ui::AddImage(node(), "Ripple", ShapeSprite);
  look.Touchable(false);
  Node& ring = look.node();
  if (!RenderOnTop) ring.MoveToFirst();
  const Vec2 at = StartAtCenter ? Vec2(0) : ui::ScreenToLocal(node(), point).value_or(Vec2(0));
  ring.SetLocalPosition(Vec3(at, 0));
  auto& ripple = ring.With<Ripple>();
  ripple.Speed = Speed;
  ripple.MaxSize = MaxSize;
  ripple.StartColor = StartColor;
  ripple.EndColor = EndColor;
  ring.With<shell::OverlapObjects>();
}

void Ripple::OnStart() {
  node().SetLocalScale(0);
  if (const Ref<ui::Image> look = node().Get<ui::Image>()) look->SetColor(StartColor.WithAlpha(1));
}

void Ripple::OnFrame() {
  // Each frame covers a share of what is left, 2% for 0.02 s at Speed 1, so the ring nears MaxSize
  // ever more slowly; this much of it counts as arrived.
  constexpr float kAllButThere = 0.995f;
  const float t = std::clamp(timing::Delta() * Speed, 0.f, 1.f);
  node().SetLocalScale(glm::mix(node().localScale(), Vec3(MaxSize), t));
  if (const Ref<ui::Image> look = node().Get<ui::Image>())
    look->SetColor(Lerp(look->color(), EndColor.WithAlpha(0), t));
  if (node().localScale().x >= kAllButThere * MaxSize) node().Destroy();
}

void RippleTimer::OnFrame() {
  const float now = static_cast<float>(timing::Now());
  if (now - T < Rate) return;
  const Ref<RippleSurface> surface = node().Get<RippleSurface>();
  if (!surface) return;
  surface->CreateRipple(Offset);
  T = now;
  // The colour is set on the surface itself, so rings from touches wear it too until the next
  // timed drop.
  if (Colors.empty()) return;
  // The colour of the ring after this one.
  surface->StartColor = surface->EndColor = Colors[ColorIndex];
  ColorIndex = (ColorIndex + 1) % static_cast<int>(Colors.size());
}

void FloaterShadow::OnLateFrame() {
  const Ref<Node> thing = node().parent();
  if (!thing) return;
  // Undo the thing's turn on the offset, as the shadow's own place is measured on the thing's turned axes.
  const float turn = glm::radians(thing->localEulerAngles().z);
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  // With the thing turned 90 degrees, the offset (10, -14) becomes (-14, -10) here, which the
  // thing's own turn brings back to (10, -14).
  node().SetLocalPosition({c * offset.x + s * offset.y, -s * offset.x + c * offset.y, 0});
}

void ObjectsSpawning::OnCreate() { shell::RegisterFirst(Instance, *this); }

void ObjectsSpawning::OnStart() {
  for (const Template& object : Objects) Place(object);
}

// Any kind may come, whichever one left, so the number afloat holds while the mix can drift.
void ObjectsSpawning::SpawnObj() {
  if (!Objects.empty()) Place(Objects[rng::Range(0, static_cast<int>(Objects.size()))]);
}

void ObjectsSpawning::Place(const Template& object) {
  Node& copy = Spawn(object, SpawnParent);
  copy.SetLocalPosition(
      {static_cast<float>(rng::Range(-572, 650)), static_cast<float>(rng::Range(-662, 1080)), 0});
}

void ExitCollider::OnTriggerEnter(const Contact& other) {
  constexpr Seconds kShrink = 0.5s;
  // The edge bands overlap at the corners, so a thing can enter two of them; without the flag each
  // would bring a replacement.
  if (leaving_ || other.node->tag() != "Respawn") return;
  leaving_ = true;
  tween::Scale(node(), 0, kShrink).Ease(Ease::OutBack).OnComplete(*this, &ExitCollider::Leave);
}

void ExitCollider::Leave() {
  Log("CheckInternetConnectivity");
  if (const auto ads = AdsManager::Instance) ads->CheckInternetConnectionStatus();
  tween::Kill(node());
  if (const Ref<ObjectsSpawning> spawning = ObjectsSpawning::Instance) spawning->SpawnObj();
  node().Destroy();
}

// The gesture library tells every selectable thing of the swipe, so each of them adds its push once more.
void AddForce::ApplyForce(const Swipe& finger) {
  // With five selectables and a multiplier of 2.5, a swipe of 10 across pushes 5 * 25 = 125 in
  // all, so the strength follows how many are in the scene.
  const size_t selectables = scenes::Active().FindAll<Selectable>().size();
  for (size_t i = 0; i < selectables && myObject; ++i) Push(Vec3(finger.delta(), 0));
}

// Needs a held object, which ApplyForce checks before each call. A 3D body must be on the object
// itself, while a 2D one may also be on a parent.
void AddForce::Push(Vec3 force) {
  Log("Force Amount: ({:.1f}, {:.1f}, {:.1f})", force.x, force.y, force.z);
  if (const Ref<Body3D> body = myObject->Get<Body3D>()) body->AddForce(force * ForceMultiplier);
  if (const Ref<Body2D> body = myObject->GetInParents<Body2D>())
    body->AddForce(Vec2(force) * ForceMultiplier);
}

}  // namespace kk::aquarium
