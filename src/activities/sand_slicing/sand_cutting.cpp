#include "activities/sand_slicing/sand_cutting.h"

#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::sand_slicing {
namespace {

/// How a cut-off piece leaves the row: tipped away from the blade, so that it lies down on the board.
constexpr Vec3 kTipSpin{-170, 0, 0};
constexpr Vec3 kTipPush{0, 0, -0.7f};
/// A fallen piece crumbles away over this long before it is gone.
constexpr Seconds kCrumble = 0.25s;

}  // namespace

// Slicing the row.

void SandCutting::OnEnable() {
  if (SandCuttingSound) sandCuttingSound = SandCuttingSound->Get<AudioSource>();
}

void SandCutting::OnPress() {
  if (piece >= static_cast<int>(SandPiece.size())) return;
  click = true;
  if (sandCuttingSound) sandCuttingSound->Play();
}

void SandCutting::OnFrame() {
  if (input::PointerUp()) {
    if (sandCuttingSound && sandCuttingSound->playing()) sandCuttingSound->Stop();
    if (piece < static_cast<int>(SandPiece.size())) {
      click = false;
      if (move <= kBottom) {
        move = kTop;
        ++piece;
        weight = 0;
        chk -= kPieceSpacing;
        if (Knife) Knife->SetPosition(Vec3(Knife->position().x, kRest, Knife->position().z));
        if (Sand) posSand = Sand->position();
        StartLoading();
        if (piece == static_cast<int>(SandPiece.size())) rowCut();
      }
    } else {
      Start(&SandCutting::Ending);
    }
  }
  if (!click) return;
  if (move > kBottom) {
    weight += kWeightStep;
    move -= kSinkStep;
    if (const Ref<Node>& current = SandPiece[static_cast<size_t>(piece)]) {
      if (const Ref<MeshRenderer> mesh = current->Get<MeshRenderer>()) mesh->SetBlendShapeWeight(0, weight);
    }
    if (Knife) Knife->SetPosition(Vec3(Knife->position().x, move, Knife->position().z));
    shell::Vibrate();
    if (crumbs) crumbs->Emit(1);
  } else {
    Drop();
  }
}

void SandCutting::Drop() {
  click = false;
  if (const Ref<Node> current = SandPiece[static_cast<size_t>(piece)]) {
    // It leaves the row, so that the row slides on without it.
    current->SetParent({}, Keep::WorldPose);
    Body3D& body = current->Ensure<Body3D>();
    // As the piece stands at rest, not as the cut has bent it, so that it tips over about its foot.
    const Ref<MeshRenderer> mesh = current->Get<MeshRenderer>();
    if (!current->Get<BoxCollider3D>()) {
      if (mesh) {
        current->With<BoxCollider3D>(mesh->mesh().bounds().size()).offset = mesh->mesh().bounds().center();
      } else {
        current->With<BoxCollider3D>();
      }
    }
    body.SetAngularVelocity(kTipSpin);
    body.SetVelocity(kTipPush);
  }
  if (Knife) Knife->SetPosition(Vec3(Knife->position().x, kRest, Knife->position().z));
  if (Tabletuk) {
    if (const Ref<AudioSource> knock = Tabletuk->Get<AudioSource>()) knock->Play();
  }
  if (sandCuttingSound) sandCuttingSound->Stop();
  // The first two go as soon as they have fallen; after that each waits on the board until the next one
  // falls, and the last one stays.
  const int gone = piece <= 1 ? piece : piece - 1;
  After(1s - kCrumble, [this, gone] {
    if (const Ref<Node>& fallen = SandPiece[static_cast<size_t>(gone)]) tween::Scale(fallen, 0.f, kCrumble);
  });
  After(1s, [this, gone] { Remove(gone); });
}

void SandCutting::Remove(int index) {
  const Ref<Node>& fallen = SandPiece[static_cast<size_t>(index)];
  if (!fallen) return;
  if (puff) {
    puff->node().SetPosition(fallen->position());
    puff->Emit(40);
  }
  fallen->Destroy();
}

void SandCutting::StartLoading() {
  loadValue = posSand.z;
  slide_.Kill();
  slide_ = tween::Value(*this, loadValue, chk, 0.5s, [this](float value) {
             OnUpdateValue(value);
           }).Ease(Ease::Linear);
}

void SandCutting::OnUpdateValue(float value) {
  loadValue = value;
  if (Sand) Sand->SetPosition(Vec3(posSand.x, posSand.y, loadValue));
}

Routine SandCutting::Ending() {
  co_await Wait(0.1s);
  if (confeti) {
    if (const Ref<ParticleSystem> particles = confeti->Get<ParticleSystem>()) particles->Play();
    if (const Ref<AudioSource> cheer = confeti->Get<AudioSource>()) cheer->Play();
  }
  co_await Wait(0.5s);
  scenes::Reload();
}

// Carving one cut.

void SandCuttingNew::OnFrame() {
  if (input::PointerHeld() && input::MouseY() < 0) {
    BlendWeight += kWeightStep;
    if (!Sands.empty() && Sands[0]) {
      if (const Ref<MeshRenderer> mesh = Sands[0]->Get<MeshRenderer>())
        mesh->SetBlendShapeWeight(0, BlendWeight);
    }
    SetKnifeMoving(true);
    if (carving) carving->Rub(-input::MouseY());
    if (crumbs) crumbs->Emit(1);
  }
  if (input::PointerUp()) {
    SetKnifeMoving(false);
    if (carving) carving->Release();
  }
}

void SandCuttingNew::SetKnifeMoving(bool moving) {
  if (!Knife) return;
  if (const Ref<TweenPreset> player = Knife->Get<TweenPreset>()) player->SetEnabled(moving);
}

}  // namespace kk::sand_slicing
