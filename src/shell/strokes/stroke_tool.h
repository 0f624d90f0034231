#pragma once

#include <limits>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/physics/pick.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/box.h"
#include "engine/ui/slider.h"
#include "kit/sounds.h"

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
  void OnCreate() override {
    if (!Instance) Instance = static_cast<Self*>(this);
  }
};

class GameManagerCleanWindow final : public StrokeHolderOf<GameManagerCleanWindow> {};
class GameManagerGrassCutter final : public StrokeHolderOf<GameManagerGrassCutter> {};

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

  void InitLine();
  void DrawLine();
  void UpdateLine();
  void ResetLine();

 protected:
  virtual Ref<StrokeHolder> holder() const = 0;

  void OnStart() override;

  /// The world point under the finger on the tool's plane.
  static Vec3 PointerInWorld();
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
