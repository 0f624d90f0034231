/*
 * Carries one round of the farm from the choice of a seed to the reload of the scene. The
 * controller polls the pointer each frame to move the circle and tip the tools, while contact
 * callbacks on the circle, the tools' working ends and the field do the sowing, watering, cutting
 * and counting. Those callbacks reach the controller through its Instance and open the next stage
 * when their count is full. The same spots serve all three stages: a contact switches a spot's
 * collider off so that it counts once, and the next stage switches the colliders on again.
 * soundActive links the field to the tools, which work only while it is set.
 */
#include "toys/seed_farm/farming_controller.h"

#include <algorithm>

#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::seed_farm {
namespace {

/// Where the can and the cutter rest, in the tools' own space, and how far they tip to work.
constexpr Vec3 kCanRest{2.28f, 1.79f, 0};
constexpr Vec3 kCutterRest{2.59f, 0.94f, 0};
constexpr Vec3 kTipped{0, 0, 35};
constexpr Vec3 kUpright{0, 0, 0};
/// Off the screen, to either side.
constexpr float kAwayLeft = -1500;
constexpr float kAwayRight = 1500;
constexpr float kCanGone = -30;
constexpr float kPulse = 1.2f;
// Shared by a cut plant and a filled basket, so the two end at the same scale.
constexpr float kCutScale = 0.41f;
constexpr float kJumpHeight = 5;
// Counted from the frame that sees the end flag, which leaves time for the confetti and the
// hopping baskets.
constexpr Seconds kReloadAfter = 3s;
constexpr Seconds kSnipLife = 1s;

/// The tool under the finger: what the ray from the camera meets first among the things of space.
Hit ToolUnder(Vec2 point) {
  // The field and the tools' tips carry 2D colliders, so without this filter one of them could be
  // picked in place of the tool. Seed spots are 3D too, which is why callers still check the tag.
  return PickWhere(point,
                   [](const Collider& collider) { return dynamic_cast<const Collider3D*>(&collider); });
}

void SwitchCollider(Node& node, bool on) {
  if (const Ref<Collider> collider = node.Get<Collider>()) collider->SetEnabled(on);
}

void SetActive(const Ref<Node>& node, bool on) {
  if (node) node->SetActive(on);
}

/// A button that asks to be pressed: it can be, and it swells and shrinks until it is.
void Pulse(ui::Button& icon) {
  icon.Interactable(true);
  // The tween never ends by itself, so the button's handler has to kill it before sending the icon
  // away.
  tween::Scale(icon.node(), kPulse, 0.5s).Ease(Ease::Linear).Forever(Loop::Yoyo);
}

void Deselect(const Ref<Node>& tool) {
  if (!tool) return;
  if (const Ref<Selectable> selectable = tool->Get<Selectable>()) selectable->Deselect();
}

}  // namespace

void FarmingController::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  camera_ = Camera::Main();
}

void FarmingController::OnStart() {
  if (FadePanel) TweenPreset::Restart(*FadePanel, "Start");
}

void FarmingController::SeedsActivation(int SeedsNum) {
  // A second tap while the panel slides away would sow a second field over the first.
  if (currentSeed || SeedsNum < 0 || SeedsNum >= static_cast<int>(Seeds.size())) return;
  SetActive(InifiteAnim, true);
  startingSeeding = true;
  SetActive(Circle, true);
  if (ButtonClick) ButtonClick->Play();
  // SeedGrow copies this number once, in its OnStart, so it must be set before a working end
  // starts.
  CurrentSeedSpawnNum = SeedsNum;
  if (SeedsSelection) {
    tween::MoveAnchoredX(SeedsSelection, kAwayLeft, 0.5s).Ease(Ease::Linear);
  }
  // Filling currentSeed is also what closes the guard above to further taps.
  currentSeed = Spawn(Seeds[static_cast<std::size_t>(SeedsNum)], SeedsParent);
}

void FarmingController::OnFrame() {
  // Cleared at once so that a single reload is scheduled, and handled ahead of the gate check so
  // that closed gates do not hold it back.
  if (end) {
    end = false;
    After(kReloadAfter, [] { scenes::Reload(); });
  }
  if (!shell::GatesOpen() || !camera_) return;
  if (startingSeeding && input::PointerHeld() && Circle && !shell::IsPointerOverUIObject()) {
    const Vec3 finger = camera_->ScreenToWorld(input::PointerPosition());
    // The circle hangs directly under the scene, so a world point can serve as its local position.
    // The fixed depth is the one it was placed at, from which its radius of 1 still reaches the
    // spots at depth 0.
    Circle->SetLocalPosition({finger.x, finger.y, -0.5f});
  }
  if (WaterActivated) PointWater();
  if (CutterActivated) PointCutter();
  // Also when the watering ended under the finger.
  if (input::PointerUp()) holding_ = false;
}

void FarmingController::PointWater() {
  if (input::PointerHeld()) {
    if (!holding_) {
      const Hit hit = ToolUnder(input::PointerPosition());
      // The pick is repeated on each held frame until it meets a tool, so a finger that lands
      // beside the can and slides onto it takes it as well.
      if (!hit.Tagged(kToolTag)) return;
      holding_ = true;
      waterObj = hit.node;
      // Water starts only once the can has tipped: the completion opens the stream, and the branch
      // below waits while this tween plays.
      tween::RotateLocal(waterObj, kTipped, 0.5s)
          .Ease(Ease::Linear)
          .OnComplete(*this, &FarmingController::ShowerParticlesActivation);
      if (const Ref<Selectable> selectable = waterObj->Get<Selectable>()) selectable->Select();
    } else if (waterObj && !tween::IsPlaying(waterObj)) {
      // Brought back over the field with the finger still down, the tipped can pours again.
      ShowerParticlesActivation();
    }
    if (soundActive) SetActive(WaterCollider, true);
  }
  if (input::PointerUp()) {
    SetActive(ShowerParticles, false);
    SetActive(WaterCollider, false);
    // A lift before the can was ever taken has nothing to put back.
    if (!waterObj) return;
    // A quick lift can come before the half second of tipping is over; left running, that tween
    // would finish by starting the stream after the finger has gone.
    tween::Kill(waterObj);
    tween::RotateLocal(waterObj, kUpright, 0.5s).Ease(Ease::Linear);
    tween::MoveLocal(waterObj, kCanRest, 1s).Ease(Ease::Linear);
    Deselect(waterObj);
  }
}

void FarmingController::PointCutter() {
  if (input::PointerHeld()) {
    if (!holding_) {
      const Hit hit = ToolUnder(input::PointerPosition());
      if (!hit.Tagged(kToolTag)) return;
      holding_ = true;
      CutterObj = hit.node;
      tween::RotateLocal(CutterObj, kTipped, 0.5s).Ease(Ease::Linear);
      if (const Ref<Selectable> selectable = CutterObj->Get<Selectable>()) selectable->Select();
    }
    // Carried off the field and back with the finger still down, the blade cuts again.
    if (soundActive) SetActive(CutterCollider, true);
  }
  if (input::PointerUp()) {
    // Moves the cutter itself rather than the picked node, so this runs on any lift during the
    // cutting stage, even one that never took the tool.
    if (Cutter) tween::MoveLocal(Cutter, kCutterRest, 1s).Ease(Ease::Linear);
    SetActive(CutterCollider, false);
    // A lift before the cutter was ever taken has nothing to turn back.
    if (!CutterObj) return;
    tween::RotateLocal(CutterObj, kUpright, 0.5s).Ease(Ease::Linear);
    Deselect(CutterObj);
  }
}

void FarmingController::WaterButtonActive() {
  SetActive(InifiteAnim, false);
  if (currentSeed) {
    // Sowing switched off the collider of each spot; the stream needs them back to meet the spots
    // again. They keep the ground tag, so the circle must be hidden here too, or it would sow and
    // count them a second time.
    for (Node& spot : currentSeed->children()) SwitchCollider(spot, true);
  }
  SetActive(Circle, false);
  startingSeeding = false;
  if (WaterBucketIcon) Pulse(*WaterBucketIcon);
}

void FarmingController::WaterActivation() {
  if (ButtonClick) ButtonClick->Play();
  if (WaterBucketIcon) {
    tween::Kill(WaterBucketIcon->node());
    tween::MoveAnchoredX(WaterBucketIcon, kAwayLeft, 0.5s).Ease(Ease::Linear);
    // A second tap would start the can's entrance again.
    WaterBucketIcon->Interactable(false);
  }
  if (!WaterBucket) return;
  WaterBucket->SetActive(true);
  tween::MoveLocalX(WaterBucket, kCanRest.x, 1s)
      .Ease(Ease::Linear)
      .OnComplete(*this, &FarmingController::WaterActive);
}

void FarmingController::WaterActive() {
  SetActive(InifiteAnim, true);
  WaterActivated = true;
}

void FarmingController::ShowerParticlesActivation() {
  // Called on each held frame once the can is tipped, so a stream already showing is left alone
  // and its sound is not restarted.
  if (!soundActive || !ShowerParticles || ShowerParticles->activeSelf()) return;
  ShowerParticles->SetActive(true);
  if (const Ref<AudioSource> splash = ShowerParticles->Get<AudioSource>(); splash && shell::SoundOn()) {
    splash->Play();
  }
}

void FarmingController::ShowerParticlesDeActivation() { SetActive(ShowerParticles, false); }

void FarmingController::CutterActivation() {
  if (ButtonClick) ButtonClick->Play();
  if (currentSeed) {
    for (Node& spot : currentSeed->children()) {
      SwitchCollider(spot, true);
      // The new tag sends the next contact to SeedGrow::Cut instead of Water. The colliders come
      // back on because watering had switched them off.
      spot.SetTag(kCutTag);
    }
  }
  if (CutterIcon) {
    tween::Kill(CutterIcon->node());
    tween::MoveAnchoredX(CutterIcon, kAwayRight, 0.5s).Ease(Ease::Linear);
    CutterIcon->Interactable(false);
  }
  if (!Cutter) return;
  Cutter->SetActive(true);
  tween::MoveLocalX(Cutter, kCutterRest.x, 1s)
      .Ease(Ease::Linear)
      .OnComplete(*this, &FarmingController::CutterActive);
}

void FarmingController::CutterActive() {
  SetActive(InifiteAnim, true);
  CutterActivated = true;
}

void seedFirstGrow::OnTriggerEnter(const Contact& other) {
  if (other.node->tag() != kGroundTag) return;
  shell::Vibrate();
  // Keeps the circle from counting this spot again when it passes back over it.
  if (other.collider) other.collider->SetEnabled(false);
  tween::Scale(other.node, 1, 0.15s).Ease(Ease::OutBack);
  if (seedfirstSound && !seedfirstSound->playing()) seedfirstSound->Play();
  // With 70 spots, the 70th contact brings the counter to 70, resets it to 0 and opens the
  // watering stage.
  if (++counter == kSpotsPerField) {
    counter = 0;
    if (FarmingController::Instance) FarmingController::Instance->WaterButtonActive();
  }
}

void SeedGrow::OnCreate() { shell::RegisterFirst(Instance, *this); }

void SeedGrow::OnStart() {
  const Ref<FarmingController> farm = FarmingController::Instance;
  if (!farm) return;
  CropNum = farm->CurrentSeedSpawnNum;
  WaterBucket = farm->WaterBucket;
  // Both working ends run this on the same baskets, which are still at scale 0, so the picture is
  // in place before a basket grows into view.
  if (CropNum >= static_cast<int>(MainCrop.size())) return;
  for (const Ref<Node>& basket : SeedJumpTransforms) {
    if (!basket) continue;
    if (const Ref<SpriteRenderer> look = basket->Get<SpriteRenderer>()) look->SetSprite(MainCrop[CropNum]);
  }
}

void SeedGrow::OnTriggerEnter(const Contact& other) {
  if (other.node->tag() == kGroundTag) {
    Water(*other.node);
  } else if (other.node->tag() == kCutTag) {
    Cut(*other.node);
  }
}

void SeedGrow::Water(Node& spot) {
  const Ref<FarmingController> farm = FarmingController::Instance;
  if (!farm) return;
  shell::Vibrate();
  SeedDescale.push_back(spot);
  SwitchCollider(spot, false);
  // The seed shrinks away first; SpriteAppear then swaps in the plant while the spot is too small
  // to be seen.
  tween::Scale(spot, 0, 0.5s).Ease(Ease::Linear).OnComplete(*this, &SeedGrow::SpriteAppear);

  ++Counter;
  // The two working ends each have their own SeedGrow, so this count is not mixed with the
  // cutter's.
  if (CropNum >= static_cast<int>(CropItems.size()) || Counter != CropItems[CropNum]) return;
  SetActive(farm->InifiteAnim, false);
  Counter = 0;
  // Stops PointWater while the finger may still be down. Otherwise it could switch the stream's
  // collider on again, and the lift would send the departing can back to its rest.
  farm->WaterActivated = false;
  SetActive(farm->ShowerParticles, false);
  // The can may no longer be picked up on its way out.
  if (WaterBucket) SwitchCollider(*WaterBucket, false);
  SwitchCollider(node(), false);
  if (!WaterBucket) return;
  tween::MoveLocalX(WaterBucket, kCanGone, 0.5s)
      .Ease(Ease::Linear)
      .OnComplete(*this, &SeedGrow::WateringDone);
  tween::RotateLocal(WaterBucket, kUpright, 0.5s).Ease(Ease::Linear);
  Deselect(WaterBucket);
}

void SeedGrow::SpriteAppear() {
  if (CropNum >= static_cast<int>(Crop.size())) return;
  for (const Ref<Node>& spot : SeedDescale) {
    // Each watered spot's completion walks the whole list, so plants already at full size are
    // passed over instead of being given another tween.
    if (!spot || spot->localScale() == Vec3(1)) continue;
    if (const Ref<SpriteRenderer> look = spot->Get<SpriteRenderer>()) look->SetSprite(Crop[CropNum]);
    tween::Scale(spot, 1, 0.5s).Ease(Ease::Linear);
  }
}

// Runs when the can has slid out of sight, so the cutter's button starts to pulse only after the
// can is gone.
void SeedGrow::WateringDone() {
  const Ref<FarmingController> farm = FarmingController::Instance;
  if (!farm) return;
  SetActive(farm->WaterBucket, false);
  if (farm->CutterIcon) Pulse(*farm->CutterIcon);
}

void SeedGrow::Cut(Node& spot) {
  shell::Vibrate();
  if (shell::SoundOn() && FarmingController::Instance) {
    if (const Template& sound = FarmingController::Instance->SeedInitiateSound) {
      Node& snip = Spawn(sound, spot.position());
      shell::PlaySpawnedSound(snip);
      snip.Destroy(kSnipLife);
    }
  }
  // With neither tag left, a further contact with this spot falls through OnTriggerEnter.
  spot.SetTag("Untagged");
  if (CropNum < static_cast<int>(MainCrop.size())) {
    if (const Ref<SpriteRenderer> look = spot.Get<SpriteRenderer>()) look->SetSprite(MainCrop[CropNum]);
  }
  tween::Scale(spot, kCutScale, 0.5s).Ease(Ease::Linear);
  SeedJumpList.push_back(spot);
  SwitchCollider(spot, false);

  // Taken before the basket number can advance below, so the fifth plant still jumps into, and
  // then reveals, the basket it belongs to.
  const std::size_t basket = static_cast<std::size_t>(i);
  if (basket < SeedJumpTransforms.size() && SeedJumpTransforms[basket]) {
    tween::Jump(spot, SeedJumpTransforms[basket]->position(), kJumpHeight, 1, 1s)
        .OnComplete(*this, &SeedGrow::SeedDisappear);
  }

  ++EndCounter;
  // EndCounter runs over the whole field while Counter starts afresh for each basket. The fifth
  // cut reveals basket 0 and moves on to basket 1; the 70th reveals basket 13, the last of the
  // fourteen.
  if (++Counter < kPlantsPerBasket) return;
  if (basket < SeedJumpTransforms.size() && SeedJumpTransforms[basket]) {
    tween::Scale(SeedJumpTransforms[basket], kCutScale, 0.5s)
        .Ease(Ease::Linear)
        .OnComplete(*this, &SeedGrow::CheckEnd);
  }
  Counter = 0;
  ++i;
}

void SeedGrow::SeedDisappear() {
  for (const Ref<Node>& plant : SeedJumpList) {
    if (plant && plant->localScale() != Vec3(0)) tween::Scale(plant, 0, 0.5s).Ease(Ease::Linear);
  }
}

void SeedGrow::CheckEnd() {
  const Ref<FarmingController> farm = FarmingController::Instance;
  // Asked each time a basket has finished growing; after the first basket EndCounter is normally
  // far below 70, so nothing happens yet.
  if (EndCounter < kSpotsPerField || !farm) return;
  SetActive(farm->InifiteAnim, false);
  if (farm->EndSound) farm->EndSound->Play();
  // Two baskets may still be growing when the last plant is cut. The first to finish celebrates,
  // and the zero makes the other return early.
  EndCounter = 0;
  SetActive(farm->EndParticles, true);
  for (const Ref<Node>& basket : SeedJumpTransforms) {
    // The target is the basket's own position, so it hops on the spot.
    if (basket) tween::Jump(basket, basket->position(), 1, 1, 1s);
  }
  farm->end = true;
}

void TriggerActive::OnTriggerStay(const Contact& other) {
  if (other.node->tag() != kToolTipTag || !FarmingController::Instance) return;
  FarmingController::Instance->soundActive = true;
}

void TriggerActive::OnTriggerExit(const Contact& other) {
  const Ref<FarmingController> farm = FarmingController::Instance;
  if (other.node->tag() != kToolTipTag || !farm) return;
  // The pointer code only switches the working ends on while the finger is held, so leaving the
  // field has to switch them off here; otherwise a tool would go on working outside it.
  farm->soundActive = false;
  if (farm->WaterActivated) {
    farm->ShowerParticlesDeActivation();
    SetActive(farm->WaterCollider, false);
  }
  if (farm->CutterActivated) SetActive(farm->CutterCollider, false);
}

}  // namespace kk::seed_farm
