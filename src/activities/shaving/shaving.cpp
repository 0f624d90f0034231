/*
 * Runs the round for one face: MaskingComplete celebrates and, kAdmire later, calls OPEN, which
 * clears the razor's work, slides the old face out and spawns the next. Both raise an event,
 * through which the scene adds its sounds and fades.
 */
#include "activities/shaving/shaving.h"

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"
#include "shell/strokes/checkpoints.h"

namespace kk::shaving {
namespace {

constexpr Seconds kAdmire = 2s;
constexpr Seconds kLeave = 0.5s;
constexpr float kGoneX = 20;
constexpr Vec3 kFacePlace{0, -4.03f, 0};
/// An ad after every second face, counted with the other toys'.
constexpr int kFacesPerAd = 2;

}  // namespace

void Shaving::MaskingComplete() {
  if (TaskParticle) {
    if (const Ref<ParticleSystem> effect = TaskParticle->Get<ParticleSystem>()) effect->Play();
  }
  shell::CountRound(kFacesPerAd);
  faceShaved();
  After(kAdmire, &Shaving::OPEN);
}

void Shaving::OPEN() {
  // The strokes are the mask that the faces share, so they go before the next one spawns; left in
  // place, they would bring it in already shaved.
  if (LineParent) LineParent->DestroyChildren();
  if (CompleteCheck) shell::RearmCheckpoints(*CompleteCheck);
  if (myObj1) {
    myObj1->Destroy(kLeave);
    if (myObj1->childCount() > 0) myObj1->child(0).SetLocalScale(0);
    tween::MoveX(myObj1, kGoneX, kLeave);
  }
  Node& face = Spawn(Prefab, kFacePlace, kNoRotation);
  myObj1 = face;
  if (!HairSprites.empty() && face.childCount() > 0) {
    if (const Ref<SpriteRenderer> beard = face.child(0).Get<SpriteRenderer>())
      beard->SetSprite(rng::Pick(HairSprites));
  }
  faceArrived();
}

}  // namespace kk::shaving
