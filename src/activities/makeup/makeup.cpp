/*
 * Plays two make-up toys on one shared frame loop: a held pointer takes up the tool, switches its
 * painter on and leans the camera, and a release undoes all three. The controllers keep the chosen
 * colour and shape as indexes and the painted object as a node. When one of these changes they
 * rebuild the brush record and aim the painters again, which has to come after the new object is
 * spawned. Beside that loop, tip components answer physics contacts with sound and vibration, and
 * a free function resets the stroke tool through the scene's shared holder.
 */
#include "activities/makeup/makeup.h"

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"
#include "shell/strokes/stroke_tool.h"

namespace kk::makeup {
namespace {

constexpr char kToolTag[] = "Player";
constexpr Vec3 kToolRest{4, 0, 0};
constexpr Vec3 kCameraHome{0, 0, -10};
constexpr Seconds kToolBack = 0.5s;
constexpr Seconds kLeanTime = 0.5s;
constexpr Seconds kCameraBack = 0.2s;
constexpr int kPicksPerAd = 5;
constexpr char kNailsScene[] = "59 Nails";
constexpr Vec3 kNailsToolStart{0.42f, -1.9f, 0};
constexpr Vec3 kJamToolStart{-1, 0.9f, 0};

/// Painted pixels take the colour through the texture, on all four channels; the radius and softness stay
/// the scene's.
void ReplaceWithColorAndTexture(Brush& record, Color color, const Texture& texture) {
  record.mode = Brush::Mode::Replace;
  record.color = color;
  record.texture = texture;
}

/// The colour brush is the painter's own; the sheen is the painter on its child "Sheen", which paints the
/// surface's child "Gloss".
void AimPainter(Node& painterNode, const Brush& record, Ref<Node> surface) {
  if (const Ref<Painter> brush = painterNode.Get<Painter>()) {
    brush->brush = record;
    brush->surface = surface ? surface->Get<Paintable>() : nullptr;
  }
  if (const Ref<Node> sheen = painterNode.Find("Sheen")) {
    const Ref<Node> gloss = surface ? surface->Find("Gloss") : nullptr;
    if (const Ref<Painter> brush = sheen->Get<Painter>()) {
      brush->surface = gloss ? gloss->Get<Paintable>() : nullptr;
      // Only the texture of the sheen's brush follows the surface; its mode, radius and softness
      // stay as the scene set them.
      if (const Ref<GlossLayer> layer = gloss ? gloss->Get<GlossLayer>() : nullptr)
        brush->brush.texture = layer->shine;
    }
  }
}

}  // namespace

void RefillJamTool(const std::vector<Sprite>& jam) {
  const Ref<shell::GameManagerJam> holder = shell::GameManagerJam::Instance;
  if (!holder) return;
  if (holder->LineParent) holder->LineParent->DestroyChildren();
  const auto show = [&](const Ref<Node>& node, std::size_t picture) {
    // A list that is too short leaves the old picture in place, so an empty jam still clears the
    // strokes and sends the tool back.
    if (!node || picture >= jam.size()) return;
    if (const Ref<SpriteRenderer> sprite = node->Get<SpriteRenderer>()) sprite->SetSprite(jam[picture]);
  };
  show(holder->Spoon11, 0);
  if (holder->ToolParent) {
    // The nails position has to agree with kPenStart in nails_scene.cpp, or the pen would settle
    // somewhere else after the first pick.
    const bool nails = scenes::Active().name() == kNailsScene;
    tween::MoveLocal(holder->ToolParent, nails ? kNailsToolStart : kJamToolStart, kToolBack);
  }
  show(holder->S1, 1);
  if (holder->TaskParticles) {
    if (const Ref<AudioSource> sound = holder->TaskParticles->Get<AudioSource>()) sound->PlayIfSilent();
  }
}

namespace {

void TintTip(Ref<SpriteRenderer> tip, Color color) {
  if (tip) tip->SetColor(color);
}

}  // namespace

template <class Self>
void ToolPainting<Self>::ZoomOnWideScreens() {
  const Ref<Camera> camera = self().MainCamera;
  if (!camera || screen::DisplaySize().x <= kWideScreen) return;
  // The camera keeps its width whatever the shape of the screen, so it is only brought in where the closer
  // view still shows the whole width, as on a tablet.
  const float width = 2 * kWideScreenSize * camera->aspect();
  if (width >= screen::kWidth / screen::kPixelsPerUnit) camera->SetOrthographic(width);
}

template <class Self>
void ToolPainting<Self>::OnFrame() {
  Self& toy = self();
  const Ref<Node> tool = toy.tool();
  if (input::PointerHeld() && tool) {
    // The pick is made on every held frame, not just on the press. A finger that slides onto the
    // tool therefore takes it up, and one that slides off stops the leaning while the tool stays
    // selected until release.
    if (const Hit hit = Pick(input::PointerPosition()); hit && hit.Tagged(kToolTag)) {
      if (const Ref<Selectable> selectable = tool->Get<Selectable>(); selectable && !selectable->selected()) {
        // Taken up as it glides home, it stays in the hand.
        tween::Kill(tool);
        selectable->Select();
      }
      if (const Ref<Node> painter = toy.painter()) painter->SetActive(true);
      Lean();
    }
  }
  if (input::PointerUp()) {
    if (tool) {
      tween::MoveLocal(tool, kToolRest, kToolBack).Ease(Ease::Linear);
      if (const Ref<Selectable> selectable = tool->Get<Selectable>()) selectable->Deselect();
    }
    if (const Ref<Node> painter = toy.painter()) painter->SetActive(false);
    // A lean lasts 0.5 s and may still be running. It is stopped first, or it would pull against
    // the 0.2 s glide home.
    if (toy.MainCamera) tween::Kill(toy.MainCamera->node());
    ResetCam();
  }
}

template <class Self>
void ToolPainting<Self>::Lean() {
  // All four latches start set, so the first movement either way leans the camera. After that the
  // two of a pair alternate: moving up clears moveUp, sets moveDown and sends the camera to y
  // 0.48, further upward frames change nothing, and the first downward frame sends it to -0.48.
  // That starts one tween per turn of direction, not one per frame.
  Self& toy = self();
  if (!toy.MainCamera) return;
  Node& camera = toy.MainCamera->node();
  // The pointer's axes "Mouse Y" and "Mouse X": how far it moved up and right in this frame.
  const float up = input::MouseY(), across = input::MouseX();
  if (toy.moveUp && up > 0) {
    toy.moveUp = false;
    toy.moveDown = true;
    tween::MoveLocalY(camera, Self::kLean, kLeanTime).Ease(Ease::Linear);
    toy.LeanedUp();
  }
  if (toy.moveDown && up < 0) {
    toy.moveDown = false;
    toy.moveUp = true;
    tween::MoveLocalY(camera, -Self::kLean, kLeanTime).Ease(Ease::Linear);
    toy.LeanedDown();
  }
  if (toy.moveLeft && across > 0) {
    toy.moveLeft = false;
    toy.moveRight = true;
    tween::MoveLocalX(camera, Self::kLean, kLeanTime).Ease(Ease::Linear);
  }
  if (toy.moveRight && across < 0) {
    toy.moveRight = false;
    toy.moveLeft = true;
    tween::MoveLocalX(camera, -Self::kLean, kLeanTime).Ease(Ease::Linear);
  }
}

template <class Self>
void ToolPainting<Self>::ResetCam() {
  if (const Ref<Camera> camera = self().MainCamera)
    tween::MoveLocal(camera->node(), kCameraHome, kCameraBack).Ease(Ease::Linear);
}

// The template's bodies are in this file, so a new toy built on it needs its own line here, or its
// uses elsewhere fail to link.
template class ToolPainting<LipArtController>;
template class ToolPainting<NailArtController>;

Color LipArtController::color() const {
  return LipstickColors.empty() ? kWhite : LipstickColors[std::size_t(CurrentColor) % LipstickColors.size()];
}

void LipArtController::LipstickActivation() {
  // The call that brings the lips is not counted as a pick. After it the count goes from 1 to 4,
  // and the fifth pick asks for an ad and starts again from 0.
  if (FirstSpawn) {
    FirstSpawn = false;
    SpawnLips();
  } else if (++clickCount == kPicksPerAd) {
    clickCount = 0;
    shell::AskForAd();
  }
  CurrentColor = rng::Range(0, static_cast<int>(LipstickColors.size()));
  TintTip(LipstickTipColor, color());
  colorChosen(color());
  if (Lipstick) tween::MoveLocal(Lipstick, kToolRest, kToolBack).Ease(Ease::Linear);
  SetBrush();
}

void LipArtController::DestroyLipPaint() {
  if (!LipPaintParent || LipPaintParent->childCount() == 0) return;
  if (CurrentLips) CurrentLips->Destroy();
  SpawnLips();
  // Until this call the painters still aim at the destroyed lips. The colour stays the same and no
  // pick is counted.
  SetBrush();
}

void LipArtController::SpawnLips() {
  if (LipPaintParent) CurrentLips = Spawn(SpawnableLips, LipPaintParent);
}

void LipArtController::SetBrush() {
  ReplaceWithColorAndTexture(blendMode, color(), LipsTexture);
  if (LipstickPainter) AimPainter(*LipstickPainter, blendMode, CurrentLips);
}

Color NailArtController::color() const {
  return NailColors.empty() ? kWhite : NailColors[std::size_t(CurrentColor) % NailColors.size()];
}

void NailArtController::OnCreate() {
  ZoomOnWideScreens();
  // The first nail is spawned here so that the colour change in OnStart already has a surface to
  // aim the painters at.
  if (!allNails.empty() && NailSpawnerParent) currentNail = Spawn(allNails[0], NailSpawnerParent);
}

void NailArtController::NailColorChange() {
  // The count is not reset, so the equality holds once in a run. On a first visit OnStart makes it
  // 1 and the fourth press makes it 5.
  if (++colorClickCount == kColorChangesToAd) shell::AskForAd();
  CurrentColor = rng::Range(0, static_cast<int>(NailColors.size()));
  TintTip(NailPaintTipColor, color());
  if (NailPaint) tween::MoveLocal(NailPaint, kToolRest, kToolBack).Ease(Ease::Linear);
  SetBrush();
}

void NailArtController::NailShapeChange() {
  if (++shapeClickCount == kShapeChangesPerAd) {
    shapeClickCount = 0;
    shell::AskForAd();
  }
  const int shapes = static_cast<int>(NailShapesTextures.size());
  // With a single shape there is no other to change to.
  if (shapes < 2) return;
  // Draws until the shape differs from the last one, which can end only because there are at least
  // two. With three shapes and 0 in use, a 0 is drawn again and a 2 is taken.
  int shape = previousNail;
  while (shape == previousNail) shape = rng::Range(0, shapes);
  CurrentShape = previousNail = shape;
  if (DetailNail && std::size_t(shape) < NailDetailShapes.size())
    DetailNail->SetSprite(NailDetailShapes[shape]);
  if (currentNail) currentNail->Destroy();
  if (std::size_t(shape) < allNails.size() && NailSpawnerParent)
    currentNail = Spawn(allNails[shape], NailSpawnerParent);
  // Comes after the spawn, to aim at the new nail, and before shapeChanged, so that listeners find
  // the brush ready.
  SetBrush();
  shapeChanged(shape);
}

void NailArtController::SetBrush() {
  const Texture shape =
      std::size_t(CurrentShape) < NailShapesTextures.size() ? NailShapesTextures[CurrentShape] : Texture();
  ReplaceWithColorAndTexture(blendMode, color(), shape);
  if (NailPainter) AimPainter(*NailPainter, blendMode, currentNail);
}

void NailArtController::ShowBrush(int first) {
  // Pictures go in pairs, 0 and 1 for up, 2 and 3 for down. An incomplete pair is skipped whole,
  // so the tip does not change without its detail.
  if (std::size_t(first + 1) >= BrushSprites.size()) return;
  if (NailTip) NailTip->SetSprite(BrushSprites[first]);
  if (NailTipDetail) NailTipDetail->SetSprite(BrushSprites[first + 1]);
}

void NailArtController::LeanedUp() { ShowBrush(0); }
void NailArtController::LeanedDown() { ShowBrush(2); }

void TipFeel::OnTriggerStay(const Contact& other) {
  if (other.node->tag() != kSurfaceTag || !input::PointerHeld()) return;
  Touching();
  if (Audio) Audio->PlayIfSilent();
}

void TipFeel::OnTriggerExit(const Contact& other) {
  if (other.node->tag() == kSurfaceTag && Audio) Audio->Stop();
}

void TipFeel::OnFrame() {
  // When the finger lifts, the tip may still lie on the surface, where OnTriggerStay merely
  // returns early, so the sound has to be stopped here.
  if (input::PointerUp() && Audio) Audio->Stop();
}

void LipstickVibrationcontroller::Touching() {
  // oneTime covers the 4 s wait, when currentParticles is still null; without it each physics step
  // would start another routine.
  if (!currentParticles && oneTime) {
    oneTime = false;
    Start(Shimmer());
  }
  shell::LightVibrate();
}

Routine LipstickVibrationcontroller::Shimmer() {
  // Once started, the routine runs its course even if the tip leaves the lips, so the next one can
  // start after 4 + 3 = 7 s at the earliest.
  co_await Wait(kShimmerAfter);
  currentParticles = Spawn(Particles);
  co_await Wait(kShimmerFor);
  if (currentParticles) currentParticles->Destroy();
  currentParticles = nullptr;
  oneTime = true;
}

void nailvibrationcollider::Touching() { shell::Vibrate(); }

void nailController::NailFunction() { RefillJamTool(Jam); }

}  // namespace kk::makeup
