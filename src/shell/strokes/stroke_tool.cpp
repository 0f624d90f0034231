#include "shell/strokes/stroke_tool.h"

#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "shell/gates.h"
#include "shell/haptics.h"

namespace kk::shell {
namespace {

/// How far in front of the camera the tools move.
constexpr float kToolDepth = 10;

constexpr float kSliderMin = 0.03f;
constexpr float kSliderMax = 0.11f;

constexpr Seconds kGlideHome = 0.5s;

}  // namespace

void StrokeTool::OnStart() {
  if (const Ref<StrokeHolder> scene = holder()) {
    if (scene->BL) BL = scene->BL->localPosition();
    if (scene->TR) TR = scene->TR->localPosition();
  }
  if (sLIDE) sLIDE->Range(kSliderMin, kSliderMax);
}

Vec3 StrokeTool::PointerInWorld() {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(input::PointerPosition(), kToolDepth)
                : Vec3(input::PointerPosition(), 0);
}

void StrokeTool::FollowPointer() { node().SetPosition(PointerInWorld() + offset); }

bool StrokeTool::InsideArea() const {
  const Vec3 at = node().localPosition();
  return BL.x < at.x && at.x < TR.x && BL.y < at.y && at.y < TR.y;
}

void StrokeTool::StrokeStep() {
  if (!initLine) {
    InitLine();
    initLine = true;
  }
  DrawLine();
}

void StrokeTool::EndPass() {
  ResetLine();
  initLine = false;
}

void StrokeTool::PlaySound() const {
  if (const Ref<StrokeVoice> voice = Voice()) return voice->Sweep();
  if (const Ref<AudioSource> sound = Source()) sound->PlayIfSilent();
}

void StrokeTool::StopSound() const {
  if (const Ref<StrokeVoice> voice = Voice()) return voice->Hush();
  if (const Ref<AudioSource> sound = Source()) sound->Stop();
}

Ref<StrokeVoice> StrokeTool::Voice() const {
  const Ref<StrokeHolder> scene = holder();
  return scene && scene->Cream_s ? scene->Cream_s->Get<StrokeVoice>() : nullptr;
}

Ref<AudioSource> StrokeTool::Source() const {
  const Ref<StrokeHolder> scene = holder();
  return scene ? scene->sound() : nullptr;
}

void StrokeTool::InitLine() {
  Node& stroke = Spawn(line, lineParent);
  currLine = stroke;
  lineRenderer = stroke.Get<LineRenderer>();
  if (lineRenderer) {
    const Vec3 tip = startingPoint ? startingPoint->position() : node().position();
    if (lineRenderer->points.empty()) lineRenderer->points.resize(1);
    lineRenderer->points[0] = tip;
  }
  lineCount = 0;
  isDrawLine = true;
}

void StrokeTool::DrawLine() {
  const Vec3 tip = startingPoint ? startingPoint->position() : node().position();
  if (glm::distance(lastPos, tip) <= threshold) return;
  lastPos = tip;
  linePoints.push_back(tip);
  if (isDrawLine) UpdateLine();
}

void StrokeTool::UpdateLine() {
  if (!lineRenderer) return;
  lineRenderer->startWidth = startWidth;
  lineRenderer->endWidth = endWidth;
  auto& points = lineRenderer->points;
  points.resize(linePoints.size());
  for (std::size_t i = lineCount; i < linePoints.size(); ++i) points[i] = linePoints[i];
  lineCount = static_cast<int>(linePoints.size());
}

void StrokeTool::ResetLine() {
  linePoints.clear();
  isDrawLine = false;
}

void StrokeTool::Onex() {
  if (!sLIDE) return;
  const float width = sLIDE->value();
  SetWidthsOnToolParent(width, width - 0.01f);
}

void StrokeTool::SetWidthsOnToolParent(float start, float end) const {
  const Ref<StrokeHolder> scene = holder();
  if (!scene || !scene->ToolParent) return;
  if (const Ref<StrokeTool> tool = SameKindOn(*scene->ToolParent)) {
    tool->startWidth = start;
    tool->endWidth = end;
  }
}

void StrokeTool::Clear() {
  if (const Ref<StrokeHolder> scene = holder(); scene && scene->LineParent) {
    for (Node& stroke : scene->LineParent->children()) stroke.Destroy();
  }
}

void DragDrop2D::OnPress() {
  if (GatesOpen()) node().SetPosition(PointerInWorld());
}

void DragDrop2D::OnDrag() {
  if (!GatesOpen()) return;
  const Ref<StrokeHolder> scene = holder();
  const bool moved = scene && scene->Cream_s && node().changed();
  if (moved) {
    LightVibrate();
    node().ClearChanged();
  }
  FollowPointer();
  if (InsideArea()) {
    // Only here: outside the area it would be started and stopped again within the frame.
    if (moved) PlaySound();
    StrokeStep();
  } else {
    EndPass();
    StopSound();
  }
}

void DragDrop2D::OnRelease() {
  node().SetLocalPosition(Vec3(0));
  EndPass();
  StopSound();
}

void shavingDragDrop::StartShavings() const {
  if (node().childCount() == 0 || node().child(0).childCount() == 0) return;
  if (const Ref<ParticleSystem> shavings = node().child(0).child(0).Get<ParticleSystem>()) {
    if (!shavings->emitting()) shavings->Play();
  }
}

void shavingDragDrop::StopShavings() const {
  if (node().childCount() == 0 || node().child(0).childCount() == 0) return;
  if (const Ref<ParticleSystem> shavings = node().child(0).child(0).Get<ParticleSystem>()) shavings->Stop();
}

void shavingDragDrop::OnPress() {
  if (!GatesOpen()) return;
  tween::Kill(node());
  node().SetPosition(PointerInWorld());
  // Picked up off the face, it is silent until it reaches the face.
  if (InsideArea()) PlaySound();
}

void shavingDragDrop::OnDrag() {
  if (!GatesOpen()) return;
  const Ref<StrokeHolder> scene = holder();
  const bool moved = scene && scene->Cream_s && node().changed();
  if (moved) {
    node().ClearChanged();
  } else if (scene && scene->Cream_s) {
    // A razor that has not moved since the last frame sheds nothing.
    StopShavings();
  }
  FollowPointer();
  if (InsideArea()) {
    // Only here: outside the area it would be started and stopped again within the frame.
    if (moved) PlaySound();
    Vibrate();
    StartShavings();
    StrokeStep();
  } else {
    EndPass();
    StopSound();
    StopShavings();
  }
}

void shavingDragDrop::OnRelease() {
  tween::MoveLocal(node(), restPosition, kGlideHome).Ease(Ease::Linear);
  EndPass();
  const Ref<StrokeHolder> scene = holder();
  if (scene && scene->Cream_s) {
    StopSound();
    StopShavings();
  }
}

void ToolHint::OnStart() {
  const Ref<Camera> camera = Camera::Main();
  if (!tool || !camera) return;
  const Vec3 screen = camera->WorldToScreen(tool->position());
  node().SetPosition(Vec3(screen.x, screen.y, 0));
  tween::MoveY(node(), screen.y + reach, 1.1s).Ease(Ease::InOutSine).Delay(0.4s).Forever(Loop::Yoyo);
}

void ToolHint::OnFrame() {
  if (input::PointerDown()) node().SetActive(false);
}

ToolHint& AddToolHint(ui::NodeArg canvas, Node& tool, float reach) {
  auto& hint = kit::AddPointingHand(canvas, "Tool Hint").node().With<ToolHint>();
  hint.tool = tool;
  hint.reach = reach;
  return hint;
}

void StrokeVoice::OnCreate() {
  sound_ = node().Ensure<kit::RubbingSound>();
  sound_->fastest = fullSpeed;
  sound_->quietest = 0.2f;
  sound_->slowPitch = 0.9f;
  sound_->fastPitch = 1.15f;
  sound_->fade = 0.18s;
}

void StrokeVoice::Sweep() {
  // From where the tool is now: a press can put it down far from where it was.
  if (!std::exchange(sweeping_, true) && tool) last_ = tool->position();
}

void StrokeVoice::Hush() {
  sweeping_ = false;
  if (sound_) sound_->Release();
}

void StrokeVoice::OnFrame() {
  if (!tool || !sound_) return;
  const Vec3 here = tool->position();
  sound_->fastest = fullSpeed;
  if (sweeping_) sound_->Rub(glm::distance(here, last_) / timing::Delta());
  last_ = here;
}

}  // namespace kk::shell
