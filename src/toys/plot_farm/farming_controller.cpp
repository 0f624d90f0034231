/*
 * Turns a held finger into farm work. FarmingControllerNew picks the plot under the finger on each
 * frame and plants, waters or cuts by its two tool flags; a plot that has reacted gets its
 * collider switched off, so later picks pass it by until a button arms the plots again. The
 * buttons set the flags and the chosen crop. ToolInHand and ToolMarks read that state through
 * Instance on each frame, one to move the stream and the sickle, the other to show the rings.
 */
#include "toys/plot_farm/farming_controller.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "shell/behaviours/contacts.h"
#include "shell/shell.h"

namespace kk::plot_farm {
namespace {

using shell::CanBeWaterd;
using shell::ParticlesSpawning;
using ItemType = FarmingControllerNew::ItemType;

constexpr char kPlotTag[] = "Player";
constexpr Seconds kPanelSlide = 0.3s;
constexpr Vec3 kPanelOpen{0, -7, 0};
constexpr Vec3 kPanelClosed{0, -500, 0};
/// Where a choice sends the panel: further down than a plain close.
constexpr Vec3 kPanelPutAway{0, -704, 0};
/// Out of sight, where the stream waits for the next drag.
constexpr float kStreamAway = 100;

// The collider is the plot's once-only latch: with it off, Pick no longer finds the plot, so a
// finger resting there does not repeat the work on each frame.
void SetCollider(Node& plot, bool on) {
  if (const Ref<Collider> collider = plot.Get<Collider>()) collider->SetEnabled(on);
}

/// What grows on a plot, or none.
Ref<Node> CropOn(const Node& plot) { return plot.childCount() > 0 ? Ref<Node>(plot.child(0)) : Ref<Node>(); }

void Play(const Ref<AudioSource>& source) {
  if (source) source->Play();
}

void SlidePanel(const Ref<Node>& panel, Vec3 to) {
  if (!panel) return;
  // Ends a slide still under way, or two tweens would pull the panel to different places.
  tween::Kill(panel);
  tween::MoveLocal(panel, to, kPanelSlide).Ease(Ease::Linear);
}

}  // namespace

bool FarmingControllerNew::IsPointerOverUIObject() { return shell::IsPointerOverUIObject(); }

void FarmingControllerNew::OnCreate() {
  if (!Instance) Instance = this;
}

void FarmingControllerNew::OnFrame() {
  // The stream stops with the finger wherever it lifts, over the panel too: else it would pour on by itself.
  if (input::PointerUp() && WaterParticles) {
    WaterParticles->SetActive(false);
    const Vec3 at = WaterParticles->localPosition();
    WaterParticles->SetLocalPosition({kStreamAway, at.y, at.z});
  }
  if (IsPointerOverUIObject() || !input::PointerHeld()) return;
  const Hit hit = Pick(input::PointerPosition());
  if (!hit.Tagged(kPlotTag)) return;
  Node& plot = *hit.node;
  if (Watering) {
    Water(plot);
  } else if (Cutting) {
    Cut(plot, hit.point);
  } else {
    Plant(plot);
  }
}

void FarmingControllerNew::Plant(Node& plot) {
  const Ref<CropType> kind = plot.Get<CropType>();
  if (!kind) return;
  // The same crop is left standing, ripe or not: wheat on wheat gives only the sound. Default is
  // kept out of this test so that clearing with nothing chosen goes on to the code below.
  if (kind->itemType != ItemType::Default && kind->itemType == currentSelectedItemType) {
    Play(PlantingSound);
    SetCollider(plot, false);
    return;
  }
  if (const Ref<Node> old = CropOn(plot)) old->Destroy();
  shell::Vibrate();
  if (CurrentObject) {
    Spawn(CurrentObject, plot.localPosition(), kNoRotation, plot);
    kind->itemType = currentSelectedItemType;
  } else {
    // With nothing chosen the plot is only cleared, and must read as empty so that any crop takes again.
    kind->itemType = ItemType::Default;
  }
  Play(PlantingSound);
  SetCollider(plot, false);
}

void FarmingControllerNew::Water(Node& plot) {
  if (WaterParticles) {
    WaterParticles->SetActive(true);
    // Over a bare plot Water runs on each frame; without this test the sound would start over
    // every time.
    if (const Ref<AudioSource> stream = WaterParticles->Get<AudioSource>(); stream && !stream->playing()) {
      stream->Play();
    }
  }
  const Ref<Node> crop = CropOn(plot);
  const Ref<CanBeWaterd> thirst = crop ? crop->Get<CanBeWaterd>() : Ref<CanBeWaterd>();
  // A plot with no crop to water returns here still armed, unlike in Cut, which disarms bare plots
  // too.
  if (!thirst) return;
  thirst->IsWatered = true;
  shell::Vibrate();
  // The crop's last child holds its ripe look, so the order of children in the scene's crop
  // matters.
  if (crop->childCount() > 0) crop->child(crop->childCount() - 1).SetActive(true);
  SetCollider(plot, false);
}

void FarmingControllerNew::Cut(Node& plot, Vec3 at) {
  const Ref<Node> crop = CropOn(plot);
  if (const Ref<ParticlesSpawning> spawning =
          crop ? crop->Get<ParticlesSpawning>() : Ref<ParticlesSpawning>()) {
    if (spawning->GrassParticles) Spawn(spawning->GrassParticles, at, kNoRotation);
    const Ref<CanBeWaterd> thirst = crop->Get<CanBeWaterd>();
    if (spawning->ObjectParticles && thirst && thirst->IsWatered) {
      Spawn(spawning->ObjectParticles, at, kNoRotation);
    }
    shell::Vibrate();
    // Without this the plot would still read as wheat after a cut, and Plant would refuse to put
    // wheat there again.
    if (const Ref<CropType> kind = plot.Get<CropType>()) kind->itemType = ItemType::Default;
    Play(CuttingSound);
    crop->Destroy();
  }
  SetCollider(plot, false);
}

void FarmingControllerNew::FieldSelectionButton() {
  Play(BtnSound);
  const bool wasOpen = isClicked;
  isClicked = !isClicked;
  SlidePanel(fieldButton, wasOpen ? kPanelClosed : kPanelOpen);
}

void FarmingControllerNew::EnumChange(int number) {
  shell::Vibrate();
  // The panel goes down here whatever its state, so the flag must say closed, or the next press on
  // its button would send it down instead of up.
  isClicked = false;
  SlidePanel(fieldButton, kPanelPutAway);
  Watering = false;
  Cutting = false;
  ArmPlots();
  if (number >= 0 && number <= 2) {
    // A 1 gives Wheat and Crops[1]. Where Crops is too short the template stays empty, and
    // planting then clears the plot.
    currentSelectedItemType = static_cast<ItemType>(number);
    const auto index = static_cast<std::size_t>(number);
    CurrentObject = index < Crops.size() ? Crops[index] : Template();
  } else if (number == 3) {
    CurrentObject = {};
    currentSelectedItemType = ItemType::Default;
  }
}

void FarmingControllerNew::WateringActivation() {
  Play(BtnSound);
  shell::Vibrate();
  if (WaterParticles) WaterParticles->SetActive(true);
  // The two flags are set together so that they are not both true: OnFrame tests Watering first
  // and would not reach Cut.
  Watering = true;
  Cutting = false;
  ArmPlots();
}

void FarmingControllerNew::CuttingActivation() {
  Play(BtnSound);
  shell::Vibrate();
  Cutting = true;
  Watering = false;
  ArmPlots();
}

void FarmingControllerNew::ArmPlots() {
  for (const Ref<Node>& plot : AllColliders) {
    if (plot) SetCollider(*plot, true);
  }
}

void ToolInHand::OnFrame() {
  const Ref<FarmingControllerNew> farm = FarmingControllerNew::Instance;
  const Ref<Camera> camera = Camera::Main();
  const bool held = farm && camera && input::PointerHeld() && !shell::IsPointerOverUIObject();
  const Vec3 finger = held ? camera->ScreenToWorld(input::PointerPosition()) : Vec3(0);
  if (held && farm->Watering && farm->WaterParticles) {
    const Vec3 at = farm->WaterParticles->position();
    farm->WaterParticles->SetPosition({finger.x, finger.y, at.z});
  }
  if (!sickle) return;
  const bool cutting = held && farm->Cutting;
  sickle->SetActive(cutting);
  if (!cutting) return;
  // It leans into the stroke, as a blade swung across the stalks.
  const float swing = std::clamp((finger.x - last_.x) * 60.f, -35.f, 35.f);
  sickle->SetPosition({finger.x, finger.y, sickle->position().z});
  // A move of 0.25 units to the right since the last position gives 0.25 * 60 = 15, so the blade
  // tilts by -15 degrees; from about 0.58 units on, the tilt stays at 35.
  sickle->SetLocalEulerAngles({0, 0, -swing});
  last_ = finger;
}

void ToolMarks::OnFrame() {
  const Ref<FarmingControllerNew> farm = FarmingControllerNew::Instance;
  if (!farm) return;
  const bool planting = !farm->Watering && !farm->Cutting;
  if (cropsRing) cropsRing->SetActive(planting);
  if (waterRing) waterRing->SetActive(farm->Watering);
  if (cutRing) cutRing->SetActive(farm->Cutting);
  const auto kind = static_cast<std::size_t>(farm->currentSelectedItemType);
  if (cropsPicture && kind < cropPictures.size()) {
    if (const Ref<ui::Image> picture = cropsPicture->Get<ui::Image>();
        picture && picture->sprite() != cropPictures[kind]) {
      picture->SetSprite(cropPictures[kind]);
    }
  }
}

void GrowIn::OnEnable() {
  // Takes its target from the node itself, so the scale set in the scene is kept: from 1 it drops
  // to 0.6, overshoots a little and settles at 1.
  const Vec3 full = node().localScale();
  node().SetLocalScale(full * 0.6f);
  tween::Scale(node(), full, 0.35s).Ease(Ease::OutBack);
}

}  // namespace kk::plot_farm
