#pragma once

#include <limits>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/slider.h"
#include "kit/sounds.h"
#include "shell/persistence.h"

/// A tool that the finger drags over a surface and that leaves strokes where it has been: a wiper, a
/// razor, a knife of jam. What the strokes uncover is the scene's business: put a `Mask` on the strokes'
/// parent and mask the dirt, the beard or the bare bread with it.
namespace kk::shell {

/// What a scene tells its stroke tool. The area's corners are the local positions of `BL` and `TR`,
/// compared with the tool's own local position, so keep them under the tool's parent.
class StrokeHolder : public Component {
 public:
  Ref<Node> BL, TR;
  /// Carries the tool, for the width controls.
  Ref<Node> ToolParent;
  Ref<Node> LineParent;
  /// Holds the sound of the stroke. Without it the tool is silent, and some tools give no pulse.
  Ref<Node> Cream_s;

  Ref<AudioSource> sound() const { return Cream_s ? Cream_s->Get<AudioSource>() : nullptr; }
};

/// A holder with an `Instance` of its own class. The first live holder keeps it.
template <class Self>
class StrokeHolderOf : public StrokeHolder {
 public:
  static inline Ref<Self> Instance;

 private:
  void OnCreate() override { shell::RegisterFirst(Instance, static_cast<Self&>(*this)); }
};

class GameManagerCleanWindow final : public StrokeHolderOf<GameManagerCleanWindow> {};
class GameManagerGrassCutter final : public StrokeHolderOf<GameManagerGrassCutter> {};

/// The holder of the jam and cream scenes, whose other objects their other tools use.
class GameManagerJam final : public StrokeHolderOf<GameManagerJam> {
 public:
  Ref<Node> Spoon11, S1, TaskParticles;
};

/// The holder of the scratch pad, which takes strokes only while `active`.
class GameManagerScratchPad final : public StrokeHolderOf<GameManagerScratchPad> {
 public:
  Ref<Node> Heart;
  bool active = false;
  bool Pad = false;
};

/// The stroke steps that every tool shares. A tool of a kind derives from it, finds its holder and says
/// what its press, drag and release do; most of that is made of the helpers below.
class StrokeVoice;

class StrokeTool : public Component, public PointerListener {
 public:
  /// One stroke; it must carry a `LineRenderer`.
  Template line;
  Ref<Node> lineParent;
  /// The tip, whose world position is recorded.
  Ref<Node> startingPoint;
  float startWidth = 1;
  float endWidth = 1;
  /// The least distance between two recorded points.
  float threshold = 0.001f;
  /// Added to the finger's point while dragging, so that the finger does not hide the tip.
  Vec3 offset{0};
  /// Sets the width through `Onex`.
  Ref<ui::Slider> sLIDE;

  // The open stroke.
  std::vector<Vec3> linePoints;
  Ref<LineRenderer> lineRenderer;
  int lineCount = 0;
  /// Kept across strokes, so that a new stroke never begins on the point where the last one ended.
  Vec3 lastPos{std::numeric_limits<float>::max()};
  Ref<Node> currLine;
  bool isDrawLine = false;
  /// A stroke has been opened in this pass through the area.
  bool initLine = false;
  Vec3 BL{0}, TR{0};

  /// The width controls, for buttons or the slider.
  void Onex();
  void Twox() { SetWidthsOnToolParent(0.03f, 0.02f); }
  void Threex() { SetWidthsOnToolParent(0.04f, 0.03f); }
  /// Destroys every stroke.
  void Clear();

  /// The world point under the finger on the plane of the tools.
  static Vec3 PointerInWorld();

  void InitLine();
  void DrawLine();
  void UpdateLine();
  void ResetLine();

 protected:
  virtual Ref<StrokeHolder> holder() const = 0;

  void OnStart() override;

  /// Moves the tool to the finger, with the offset.
  void FollowPointer();
  /// Strictly inside the area, by the tool's local position.
  bool InsideArea() const;
  /// Opens a stroke if this pass has none yet, and records the tip.
  void StrokeStep();
  /// Closes the stroke and ends the pass.
  void EndPass();
  void PlaySound() const;
  void StopSound() const;
  /// Whether the sound node is set: without it, some tools give no pulse either.
  bool HasSound() const { return static_cast<bool>(SoundNode()); }
  /// Pulses, and sounds when the tool moved; the gated tools' drag step.
  bool MovedSinceLastFrame();

  // Where the scene's objects are: the holder's, unless a tool finds them otherwise.
  virtual Ref<Node> ToolParent() const;
  virtual Ref<Node> LineParent() const;
  virtual Ref<Node> SoundNode() const;

 private:
  /// Widths for the tool of the same kind on the holder's `ToolParent` or under it.
  void SetWidthsOnToolParent(float start, float end) const;
  /// What sounds the stroke: the holder's voice, or else its plain source.
  Ref<StrokeVoice> Voice() const;
  Ref<AudioSource> Source() const;
  virtual Ref<StrokeTool> SameKindOn(const Node& node) const = 0;
};

/// A tool of one kind: finds its own kind for the width controls.
template <class Self, class Holder>
class StrokeToolOf : public StrokeTool {
 protected:
  Ref<StrokeHolder> holder() const override { return Holder::Instance; }

 private:
  Ref<StrokeTool> SameKindOn(const Node& node) const override { return node.GetInChildren<Self>(); }
};

/// The window wiper. Gated; a light pulse with each move; jumps back to its parent when let go.
class DragDrop2D final : public StrokeToolOf<DragDrop2D, GameManagerCleanWindow> {
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
};

/// The razor. Gated; a firm pulse with each move on the face; glides back to its rest when let go, and
/// sheds what it shaves while it cuts.
class shavingDragDrop final : public StrokeToolOf<shavingDragDrop, GameManagerGrassCutter> {
 public:
  /// Where it glides to when let go, under its parent.
  Vec3 restPosition{1.23f, -2.88f, 0};

 private:
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  void StartShavings() const;
  void StopShavings() const;
};

/// The lipstick: ungated and without pulses; it stays where it is let go.
class DragDropLipstick final : public StrokeToolOf<DragDropLipstick, GameManagerCleanWindow> {
  void OnPress() override { node().SetPosition(PointerInWorld()); }
  void OnDrag() override;
  void OnRelease() override;
};

/// Tools that spread: ungated, a firm pulse on every frame of the drag while they have a sound, and they
/// stay where they are let go.
template <class Self, class Holder>
class SpreadingTool : public StrokeToolOf<Self, Holder> {
  void OnPress() override { this->node().SetPosition(StrokeTool::PointerInWorld()); }
  void OnDrag() override;
  void OnRelease() override;
};

/// The jam knife.
class DragDrop2DJam final : public SpreadingTool<DragDrop2DJam, GameManagerJam> {};
/// The grass cutter dragged by hand.
class DragDrop2dGRassCutter final : public SpreadingTool<DragDrop2dGRassCutter, GameManagerGrassCutter> {};

/// The scratch pad's stylus: nothing over the interface or while the pad is not active; its sound only with
/// the app's sound on.
class DragDrop2DScratchPad final : public StrokeToolOf<DragDrop2DScratchPad, GameManagerScratchPad> {
 public:
  static inline Ref<DragDrop2DScratchPad> Instance;

  /// Lets the stylus draw, once the pad is ready.
  void activation();
  /// A fresh pad: the scene again, with its picker and a pad that takes no strokes yet.
  void ReloadScene();

 private:
  void OnCreate() override;
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  bool Takes() const;
};

/// A spreading tool with no holder: it finds "ToolParent", "LineParent" and "cream_s" by name, and its
/// area's corners are the children "BL" and "TR" of `lineDrawArea`.
class DragDrop2D2 final : public StrokeToolOf<DragDrop2D2, GameManagerJam> {
 public:
  Ref<Node> lineDrawArea;

 private:
  void OnStart() override;
  void OnPress() override { node().SetPosition(PointerInWorld()); }
  void OnDrag() override;
  void OnRelease() override;
  Ref<Node> ToolParent() const override;
  Ref<Node> LineParent() const override;
  Ref<Node> SoundNode() const override;
};

/// Follows the finger wherever it is held, and keeps the spreading sound of "cream_s" quiet meanwhile.
class FollowMouse2 final : public Component {
  void OnFrame() override;
};

/// Draws with the finger anywhere on the screen, without a tool.
class DrawLine final : public Component {
 public:
  Template line;
  Ref<Node> lineParent;
  float startWidth = 1;
  float endWidth = 1;
  float threshold = 0.001f;

 private:
  void OnCreate() override { camera_ = Camera::Main(); }
  void OnFrame() override;
  void Record(Vec3 point);

  Ref<Camera> camera_;
  Ref<LineRenderer> lineRenderer_;
  std::vector<Vec3> linePoints_;
  Vec3 lastPos_{std::numeric_limits<float>::max()};
};

/// Makes a stroke's sound follow the tool, on the holder's sound node: loud and a little higher while it
/// sweeps fast, softer while slow, on through the still moments of a slow stroke, and fading out when the
/// finger rests a while, leaves the area or lets go. It plays through a kit::RubbingSound on its node.
class StrokeVoice final : public Component {
 public:
  Ref<Node> tool;
  /// Units a second at which the sound is at its fullest, and a little higher.
  float fullSpeed = 9;

  /// For the tool: it strokes, and then rests or leaves.
  void Sweep();
  void Hush();

 private:
  void OnCreate() override;
  void OnFrame() override;

  Ref<kit::RubbingSound> sound_;
  bool sweeping_ = false;
  Vec3 last_{0};
};

/// A hand that shows where the tool is taken and which way it goes, until the first touch.
class ToolHint final : public Component {
 public:
  Ref<Node> tool;
  /// Screen pixels that the hand travels up from the tool.
  float reach = 320;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Puts a ToolHint on an overlay canvas.
ToolHint& AddToolHint(ui::NodeArg canvas, Node& tool, float reach = 320);

}  // namespace kk::shell
