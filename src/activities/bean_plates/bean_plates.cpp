/*
 * Each frame with the pointer held, picks what lies under it and, if that is an unused bean, hands
 * it to the plate's own Use, which counts it and says whether the plate is done. A full count
 * swaps the plate, and picking stops until the new one has slid in and StartX runs.
 */
#include "activities/bean_plates/bean_plates.h"

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "shell/haptics.h"

namespace kk::bean_plates {
namespace {

constexpr float kReach = 100;

// Without a main camera the result is the world's origin.
Vec3 PointerInWorld(float depth) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(input::PointerPosition(), depth) : Vec3(0);
}

}  // namespace

void BeanPlate::OnStart() {
  hitcouter = 0;
  raycastNow = true;
}

void BeanPlate::OnFrame() {
  if (!input::PointerHeld() || !raycastNow) return;
  const Hit hit = Pick(input::PointerPosition(), kReach);
  if (!hit.Tagged(kBeanTag)) return;
  offset = PointerInWorld(screenPoint.z);
  Node& bean = *hit.node;
  if (Use(bean)) ChangePlate();
  // A used bean can linger, for 0.4s in RaycastCheck2, and the new tag keeps a held finger from
  // counting it again.
  bean.SetTag(kUsedTag);
}

// Picking stays off while the plate rises from y -8 to kPlateY, so no bean is used on the way.
void BeanPlate::ChangePlate() {
  raycastNow = false;
  if (myObj1) myObj1->Destroy();
  Node& plate = Spawn(Prefab, kPlateStart, Quat(1, 0, 0, 0));
  myObj1 = plate;
  tween::MoveY(plate, kPlateY, 1s).OnComplete(*this, &BeanPlate::StartX);
  hitcouter = 0;
}

bool RaycastCheck1::Use(Node& bean) {
  auto& body = bean.With<Body3D>();
  // With its collider off, a flying bean no longer catches the pointer meant for those behind it.
  if (const Ref<SphereCollider3D> collider = bean.Get<SphereCollider3D>()) collider->SetEnabled(false);
  shell::Vibrate();
  body.AddForce(Vec3(0, 100, 0));
  if (const Ref<SpriteRenderer> picture = bean.Get<SpriteRenderer>()) picture->sortingOrder = 3;
  ++hitcouter;
  if (Sound) Sound->Play();
  return hitcouter >= kBeans;
}

bool RaycastCheck2::Use(Node& bean) {
  const Ref<Juice> juice = bean.Get<Juice>();
  if (const Ref<SpriteRenderer> picture = bean.Get<SpriteRenderer>()) {
    picture->SetSprite(New);
    if (juice) picture->SetColor(juice->color);
  }
  if (Hammer && PopParticles) {
    // Parented to the bean for a moment, so that the local positions below are measured from it.
    Hammer->SetParent(bean);
    PopParticles->SetParent(bean);
    Hammer->SetLocalPosition(kHammerAt);
    PopParticles->SetLocalPosition(Vec3(0));
    if (const Ref<Animator> strike = Hammer->Get<Animator>()) strike->Play("Strike");
    tween::Move(Hammer, Vec3(10, 10, 0), 0s).Delay(0.5s);
    if (const Ref<ParticleSystem> burst = PopParticles->Get<ParticleSystem>()) {
      if (juice) burst->SetColor(juice->color);
      burst->Play();
    }
    // Handed back with their world pose kept before the bean is destroyed, so that they stay in
    // place and do not go with it.
    Hammer->SetParent(node(), Keep::WorldPose);
    PopParticles->SetParent(node(), Keep::WorldPose);
  }
  tween::Scale(bean, Vec3(1.4f, 1.4f, 0), 0s);
  ++hitcouter;
  bean.Destroy(0.4s);
  if (Sound) Sound->Play();
  return hitcouter >= kBeans;
}

void RaycastCheck::OnFrame() {
  if (!input::PointerHeld()) return;
  const Hit hit = Pick(input::PointerPosition(), kReach);
  if (!hit) return;
  Log("{} {} Racaset", hit.node->name(), hit.node->tag());
  if (circle) {
    const Vec3 at = PointerInWorld(screenPoint.z);
    // The mark lies at z 0, whatever depth was used to find its x and y.
    Spawn(circle, Vec3(at.x, at.y, 0));
  }
  Log("{}", hit.node->tag());
}

}  // namespace kk::bean_plates
