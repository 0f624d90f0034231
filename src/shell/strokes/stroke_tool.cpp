/*
 * Turns drags into line strokes. A tool follows the finger, and while it is inside its area each
 * drag step goes through StrokeStep, which spawns a line at the start of a pass and then adds the
 * tip's positions to it. Leaving the area or letting go calls EndPass, so the next step begins a
 * new line. Sound goes to a node that the tool looks up, through its StrokeVoice if it has one and
 * otherwise its AudioSource. DrawLine draws from the pointer by itself, without a tool.
 */
#include "shell/strokes/stroke_tool.h"

#include "engine/core/scene.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/sound/sound_switch.h"

namespace kk::shell {
namespace {

/// How far in front of the camera the tools move.
constexpr float kToolDepth = 10;

constexpr float kSliderMin = 0.03f;
constexpr float kSliderMax = 0.11f;

constexpr Seconds kGlideHome = 0.5s;

}  // namespace

void StrokeTool::OnStart() {
  // Corners given by the scene's holder replace the tool's own BL and TR. InsideArea compares them
  // with the tool's local position, so corners and tool must share one local space.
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
  // The edges themselves are outside, and depth is ignored: with BL at (-2, -3) and TR at (2, 3),
  // a tool at x = 1.9 is inside and one at x = 2 is not.
  return BL.x < at.x && at.x < TR.x && BL.y < at.y && at.y < TR.y;
}

void StrokeTool::StrokeStep() {
  // True from the first step of a pass until EndPass, so one pass makes one line.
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
  // A StrokeVoice takes over completely: the node's plain source is left alone when there is one.
  if (const Ref<StrokeVoice> voice = Voice()) return voice->Sweep();
  if (const Ref<AudioSource> sound = Source()) sound->PlayIfSilent();
}

void StrokeTool::StopSound() const {
  if (const Ref<StrokeVoice> voice = Voice()) return voice->Hush();
  if (const Ref<AudioSource> sound = Source()) sound->Stop();
}

Ref<Node> StrokeTool::ToolParent() const {
  const Ref<StrokeHolder> scene = holder();
  return scene ? scene->ToolParent : nullptr;
}

Ref<Node> StrokeTool::LineParent() const {
  const Ref<StrokeHolder> scene = holder();
  return scene ? scene->LineParent : nullptr;
}

Ref<Node> StrokeTool::SoundNode() const {
  const Ref<StrokeHolder> scene = holder();
  return scene ? scene->Cream_s : nullptr;
}

bool StrokeTool::MovedSinceLastFrame() {
  // Every write of the tool's place counts, the finger's own included: so, while it drags, every frame.
  const bool moved = HasSound() && node().changed();
  // Reading the mark uses it up, so ask once per frame and keep the answer, as the drag handlers
  // do. Without a sound the mark is neither read nor cleared and the answer is false.
  if (moved) node().ClearChanged();
  return moved;
}

Ref<StrokeVoice> StrokeTool::Voice() const {
  const Ref<Node> sound = SoundNode();
  return sound ? sound->Get<StrokeVoice>() : nullptr;
}

Ref<AudioSource> StrokeTool::Source() const {
  const Ref<Node> sound = SoundNode();
  return sound ? sound->Get<AudioSource>() : nullptr;
}

void StrokeTool::InitLine() {
  Node& stroke = Spawn(line, lineParent);
  currLine = stroke;
  lineRenderer = stroke.Get<LineRenderer>();
  if (lineRenderer) {
    const Vec3 tip = startingPoint ? startingPoint->position() : node().position();
    if (lineRenderer->points.empty()) lineRenderer->points.resize(1);
    // Gives the new line a place at the tip until UpdateLine fills it from linePoints.
    lineRenderer->points[0] = tip;
  }
  // The new line has received no points yet, so UpdateLine has to copy from index 0.
  lineCount = 0;
  isDrawLine = true;
}

void StrokeTool::DrawLine() {
  const Vec3 tip = startingPoint ? startingPoint->position() : node().position();
  // Drops points too close to the last one, so a resting finger does not lengthen the line.
  // `lastPos` outlives the pass: a new one that starts near the old end records nothing until the
  // tip has moved beyond the threshold.
  if (glm::distance(lastPos, tip) <= threshold) return;
  lastPos = tip;
  linePoints.push_back(tip);
  if (isDrawLine) UpdateLine();
}

void StrokeTool::UpdateLine() {
  if (!lineRenderer) return;
  // Set again at each update, so a changed width applies to the whole of the line in progress,
  // while finished lines keep theirs.
  lineRenderer->startWidth = startWidth;
  lineRenderer->endWidth = endWidth;
  auto& points = lineRenderer->points;
  points.resize(linePoints.size());
  // Copies just the points the renderer lacks: with lineCount 3 and four points collected, index 3
  // alone is written.
  for (std::size_t i = lineCount; i < linePoints.size(); ++i) points[i] = linePoints[i];
  lineCount = static_cast<int>(linePoints.size());
}

// Forgets the points but leaves the drawn line in the scene. `isDrawLine` stays off until InitLine
// has a new renderer, so the old line is not overwritten.
void StrokeTool::ResetLine() {
  linePoints.clear();
  isDrawLine = false;
}

void StrokeTool::Onex() {
  if (!sLIDE) return;
  const float width = sLIDE->value();
  // The far end is 0.01 narrower: the slider's range of 0.03 to 0.11 gives end widths of 0.02 to
  // 0.10, which stay above zero.
  SetWidthsOnToolParent(width, width - 0.01f);
}

void StrokeTool::SetWidthsOnToolParent(float start, float end) const {
  const Ref<Node> toolParent = ToolParent();
  if (!toolParent) return;
  // The widths go to the tool of the same kind on the holder's ToolParent, which need not be the
  // component that the slider calls.
  if (const Ref<StrokeTool> tool = SameKindOn(*toolParent)) {
    tool->startWidth = start;
    tool->endWidth = end;
  }
}

void StrokeTool::Clear() {
  // Clears the holder's LineParent, whereas InitLine spawns under the tool's own `lineParent`;
  // strokes are found here only if both are the same node.
  if (const Ref<Node> strokes = LineParent()) {
    for (Node& stroke : strokes->children()) stroke.Destroy();
  }
}

void DragDrop2D::OnPress() {
  if (GatesOpen()) node().SetPosition(PointerInWorld());
}

void DragDrop2D::OnDrag() {
  if (!GatesOpen()) return;
  const bool moved = MovedSinceLastFrame();
  if (moved) LightVibrate();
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

// Does not ask the gates, so a drag during which they closed still ends its stroke and its sound.
void DragDrop2D::OnRelease() {
  node().SetLocalPosition(Vec3(0));
  EndPass();
  StopSound();
}

// Needs no open gate, and OnRelease leaves the tool where the finger let go.
void DragDropLipstick::OnDrag() {
  const bool moved = MovedSinceLastFrame();
  FollowPointer();
  if (InsideArea()) {
    if (moved) PlaySound();
    StrokeStep();
  } else {
    EndPass();
    StopSound();
  }
}

void DragDropLipstick::OnRelease() {
  EndPass();
  StopSound();
}

template <class Self, class Holder>
void SpreadingTool<Self, Holder>::OnDrag() {
  // Pulses at every drag step, inside the area or not, and whether or not the tool has moved.
  if (this->HasSound()) Vibrate();
  const bool moved = this->MovedSinceLastFrame();
  this->FollowPointer();
  if (this->InsideArea()) {
    if (moved) this->PlaySound();
    this->StrokeStep();
  } else {
    this->EndPass();
    this->StopSound();
  }
}

template <class Self, class Holder>
void SpreadingTool<Self, Holder>::OnRelease() {
  this->EndPass();
  this->StopSound();
}

// The template's bodies are in this source file, so a further tool built on SpreadingTool needs
// its own instantiation here, or its handlers will not link.
template class SpreadingTool<DragDrop2DJam, GameManagerJam>;
template class SpreadingTool<DragDrop2dGRassCutter, GameManagerGrassCutter>;

void DragDrop2DScratchPad::OnCreate() { shell::RegisterFirst(Instance, *this); }

void DragDrop2DScratchPad::activation() {
  if (const Ref<GameManagerScratchPad> pad = GameManagerScratchPad::Instance) pad->active = true;
}

void DragDrop2DScratchPad::ReloadScene() { scenes::Reload(); }

bool DragDrop2DScratchPad::Takes() const {
  const Ref<GameManagerScratchPad> pad = GameManagerScratchPad::Instance;
  return pad && pad->active && !IsPointerOverUIObject();
}

void DragDrop2DScratchPad::OnPress() {
  if (Takes()) node().SetPosition(PointerInWorld());
}

void DragDrop2DScratchPad::OnDrag() {
  // Over a UI element the tool stays where it is and the pass stays open, so the same line goes on
  // when the finger comes back.
  if (!Takes()) return;
  const bool moved = MovedSinceLastFrame();
  if (moved) Vibrate();
  FollowPointer();
  if (InsideArea()) {
    if (moved && SoundOn()) PlaySound();
    StrokeStep();
  } else {
    EndPass();
    StopSound();
  }
}

// Asks whether the pad is active but not whether the finger is over the UI: letting go on top of a
// button must still end the pass.
void DragDrop2DScratchPad::OnRelease() {
  const Ref<GameManagerScratchPad> pad = GameManagerScratchPad::Instance;
  if (!pad || !pad->active) return;
  EndPass();
  StopSound();
}

void DragDrop2D2::OnStart() {
  if (lineDrawArea) {
    if (const Ref<Node> corner = lineDrawArea->Find("BL")) BL = corner->localPosition();
    if (const Ref<Node> corner = lineDrawArea->Find("TR")) TR = corner->localPosition();
  }
  // Runs last, so corners from a holder win over those found under `lineDrawArea`.
  StrokeTool::OnStart();
}

// These three search the active scene by name at each call, so the nodes must keep exactly these
// names. The callers skip their work when the result is null.
Ref<Node> DragDrop2D2::ToolParent() const { return scenes::Active().Find("ToolParent"); }
Ref<Node> DragDrop2D2::LineParent() const { return scenes::Active().Find("LineParent"); }
Ref<Node> DragDrop2D2::SoundNode() const { return scenes::Active().Find("cream_s"); }

void DragDrop2D2::OnDrag() {
  if (MovedSinceLastFrame()) {
    PlaySound();
  } else {
    StopSound();
  }
  FollowPointer();
  if (InsideArea()) {
    StrokeStep();
  } else {
    EndPass();
    StopSound();
  }
}

void DragDrop2D2::OnRelease() {
  EndPass();
  StopSound();
}

void FollowMouse2::OnFrame() {
  const bool held = input::PointerHeld();
  if (!held && !input::PointerUp()) return;
  // On the frame of release the node keeps its last held place, and only the sound is stopped.
  if (held) node().SetPosition(StrokeTool::PointerInWorld());
  if (const Ref<Node> cream = scenes::Active().Find("cream_s")) {
    if (const Ref<AudioSource> sound = cream->Get<AudioSource>()) sound->Stop();
  }
}

void DrawLine::OnFrame() {
  if (!camera_) return;
  if (input::PointerDown()) {
    Node& stroke = Spawn(line, lineParent);
    lineRenderer_ = stroke.Get<LineRenderer>();
    linePoints_.clear();
    if (lineRenderer_) {
      lineRenderer_->points.resize(1);
      // Holds until Record accepts a point, which replaces the renderer's whole list.
      lineRenderer_->points[0] = camera_->ScreenToWorld(input::PointerPosition(), 0);
    }
    // The stroke begins where the finger lands, not where it has got to by the next frame: a quick flick
    // would otherwise lose its first stretch.
    Record(camera_->ScreenToWorld(input::PointerPosition(), camera_->nearClip));
  } else if (input::PointerHeld()) {
    Record(camera_->ScreenToWorld(input::PointerPosition(), camera_->nearClip));
  } else if (input::PointerUp()) {
    // Lets go of the line without destroying it; the next press spawns another.
    lineRenderer_ = nullptr;
    linePoints_.clear();
  }
}

void DrawLine::Record(Vec3 point) {
  if (glm::distance(lastPos_, point) <= threshold) return;
  lastPos_ = point;
  linePoints_.push_back(point);
  Log("{} {} {}", point.x, point.y, point.z);
  if (!lineRenderer_) return;
  lineRenderer_->startWidth = startWidth;
  lineRenderer_->endWidth = endWidth;
  lineRenderer_->points = linePoints_;
}

void shavingDragDrop::StartShavings() const {
  // The particle system is expected on the first child of the first child. Both counts are checked
  // before child(0) is asked for.
  if (node().childCount() == 0 || node().child(0).childCount() == 0) return;
  if (const Ref<ParticleSystem> shavings = node().child(0).child(0).Get<ParticleSystem>()) {
    // Called at every drag step inside the area, so a system that is already emitting is left to
    // run on.
    if (!shavings->emitting()) shavings->Play();
  }
}

void shavingDragDrop::StopShavings() const {
  if (node().childCount() == 0 || node().child(0).childCount() == 0) return;
  if (const Ref<ParticleSystem> shavings = node().child(0).child(0).Get<ParticleSystem>()) shavings->Stop();
}

void shavingDragDrop::OnPress() {
  if (!GatesOpen()) return;
  // The razor may be caught while it is still gliding home; the tween would otherwise go on
  // pulling it away from the finger.
  tween::Kill(node());
  node().SetPosition(PointerInWorld());
  // Picked up off the face, it is silent until it reaches the face.
  if (InsideArea()) PlaySound();
}

void shavingDragDrop::OnDrag() {
  if (!GatesOpen()) return;
  const bool moved = MovedSinceLastFrame();
  if (!moved && HasSound()) {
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
  // The glide leaves no line, because strokes advance only in OnDrag.
  tween::MoveLocal(node(), restPosition, kGlideHome).Ease(Ease::Linear);
  EndPass();
  if (HasSound()) {
    StopSound();
    StopShavings();
  }
}

void ToolHint::OnStart() {
  const Ref<Camera> camera = Camera::Main();
  if (!tool || !camera) return;
  const Vec3 screen = camera->WorldToScreen(tool->position());
  // The hand is placed by screen coordinates, with the depth dropped, although the tool is in the
  // world.
  node().SetPosition(Vec3(screen.x, screen.y, 0));
  // With the tool at a screen height of 400 and a reach of 60, the hand waits 0.4 s and then
  // swings between 400 and 460, taking 1.1 s each way.
  tween::MoveY(node(), screen.y + reach, 1.1s).Ease(Ease::InOutSine).Delay(0.4s).Forever(Loop::Yoyo);
}

void ToolHint::OnFrame() {
  // A press anywhere dismisses the hint, not just one on the tool.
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
  // Makes the next Sweep take a fresh starting point, so the way travelled in between does not
  // count as speed.
  sweeping_ = false;
  if (sound_) sound_->Release();
}

void StrokeVoice::OnFrame() {
  if (!tool || !sound_) return;
  const Vec3 here = tool->position();
  // Copied every frame, so a change to `fullSpeed` during play takes effect at once.
  sound_->fastest = fullSpeed;
  // Speed is distance over frame time: 0.2 units in a frame of 0.02 s gives 10 units per second.
  if (sweeping_) sound_->Rub(glm::distance(here, last_) / timing::Delta());
  last_ = here;
}

}  // namespace kk::shell
