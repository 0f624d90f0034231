#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/core/per_run.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"

/// Make-up toys: a lipstick on a pair of lips and a polish brush on a nail. The tool is held under the
/// finger; while it is held its painter lays the colour on through the picture of what is painted, and a
/// second brush lays the sheen over it.
namespace kk::makeup {

/// What both make-up toys do every frame: a press on the tool (tagged "Player") takes it up and switches
/// its painter on; the camera leans a little the way the stroke goes; letting go sends the tool and the
/// camera back. `Self` gives `MainCamera`, the four `move` latches, `tool()` and `painter()`, and may hear
/// of the up and down leans.
template <class Self>
class ToolPainting : public Component {
 public:
  /// The camera glides back to its place.
  void ResetCam();

 protected:
  /// On a screen wider than this many of its own pixels, the camera shows less around the toy.
  static constexpr int kWideScreen = 1284;
  static constexpr float kWideScreenSize = 7.5f;

  void ZoomOnWideScreens();
  void OnFrame() override;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  void Lean();
};

/// The lipstick on the lips. A new colour on every pick, an ad after every fifth pick by hand.
class LipArtController final : public ToolPainting<LipArtController> {
 public:
  static constexpr float kLean = 0.48f;

  Ref<Camera> MainCamera;
  std::vector<Color> LipstickColors;
  Ref<Node> Lipstick;
  /// Carries the brush; on only while painting.
  Ref<Node> LipstickPainter;
  Ref<SpriteRenderer> LipstickTipColor;
  Ref<Node> LipPaintParent;
  bool moveUp = true, moveDown = true, moveLeft = true, moveRight = true;
  int CurrentColor = 0;
  Brush blendMode;
  /// The lips' own shape and creases, which the colour goes through.
  Texture LipsTexture;
  Ref<Node> CurrentLips;
  /// Bare lips: a `Paintable` with a child "Gloss" that the sheen is painted on.
  Template SpawnableLips;
  /// Picks by hand since the last ad, over every visit.
  static inline int& clickCount = PerRun(0);
  bool FirstSpawn = true;
  /// Raised with each new colour, for what else in the scene wears it.
  Event<Color> colorChosen;

  /// A new colour; the first call in a scene also brings the lips.
  void LipstickActivation();
  /// Fresh lips in place of the painted ones.
  void DestroyLipPaint();

  Ref<Node> tool() const { return Lipstick; }
  Ref<Node> painter() const { return LipstickPainter; }
  /// The colour in use.
  Color color() const;

 private:
  friend class ToolPainting<LipArtController>;

  void OnCreate() override { ZoomOnWideScreens(); }
  void OnStart() override { LipstickActivation(); }
  void SetBrush();
  void SpawnLips();
  void LeanedUp() {}
  void LeanedDown() {}
};

/// The polish brush on a nail: a new colour or a new shape of nail at a button.
class NailArtController final : public ToolPainting<NailArtController> {
 public:
  static constexpr float kLean = 0.48f;
  /// The colour change that brings the one ad of the run, the start of the scene counted.
  static constexpr int kColorChangesToAd = 5;
  static constexpr int kShapeChangesPerAd = 3;

  Ref<Camera> MainCamera;
  std::vector<Color> NailColors;
  /// One paintable nail for each shape; each is a `Paintable` with a child "Gloss".
  std::vector<Template> allNails;
  std::vector<Texture> NailShapesTextures;
  std::vector<Sprite> NailDetailShapes;
  Ref<SpriteRenderer> DetailNail;
  Ref<Node> NailPaint;
  Ref<SpriteRenderer> NailPaintTipColor;
  Ref<Node> NailSpawnerParent;
  int previousNail = 0;
  Ref<Node> currentNail;
  Brush blendMode;
  Ref<Node> NailPainter;
  int CurrentShape = 0;
  int CurrentColor = 0;
  Ref<SpriteRenderer> NailTip, NailTipDetail;
  /// The tip and its detail after an upward stroke, then after a downward one.
  std::vector<Sprite> BrushSprites;
  bool moveUp = true, moveDown = true, moveLeft = true, moveRight = true;
  static inline int& colorClickCount = PerRun(0);
  static inline int& shapeClickCount = PerRun(0);

  /// Raised with each new nail, for what else in the scene takes its shape.
  Event<int> shapeChanged;

  void NailColorChange();
  void NailShapeChange();

  Ref<Node> tool() const { return NailPaint; }
  Ref<Node> painter() const { return NailPainter; }
  Color color() const;

 private:
  friend class ToolPainting<NailArtController>;

  void OnCreate() override;
  void OnStart() override { NailColorChange(); }
  void SetBrush();
  void LeanedUp();
  void LeanedDown();
  void ShowBrush(int first);
};

/// A tool's tip that is heard, and felt, while it lies on a surface tagged "1" with the finger down. Its
/// sound stops as it leaves the surface and as the finger lifts.
class TipFeel : public Component, public ContactListener {
 public:
  static constexpr char kSurfaceTag[] = "1";

  Ref<AudioSource> Audio;

 protected:
  /// In every physics step on the surface with the finger down, before the sound.
  virtual void Touching() = 0;

 private:
  void OnFrame() override;
  void OnTriggerStay(const Contact& other) override;
  void OnTriggerExit(const Contact& other) override;
};

/// On the lipstick's tip: a light pulse and the glide while it is on the lips, and now and then a shimmer.
class LipstickVibrationcontroller final : public TipFeel {
 public:
  static constexpr Seconds kShimmerAfter = 4s;
  static constexpr Seconds kShimmerFor = 3s;

  /// Made at its own place.
  Template Particles;
  Ref<Node> currentParticles;
  bool oneTime = true;

 private:
  void Touching() override;
  Routine Shimmer();
};

/// On the polish brush's tip: the brush is heard and felt while it is on the nail.
class nailvibrationcollider final : public TipFeel {
  void Touching() override;
};

/// Wipes the polish drawn with a stroke tool and refills its brush.
class nailController final : public Component {
 public:
  /// The full brush, then the polish picked.
  std::vector<Sprite> Jam;

  void NailFunction();
};

/// On the clear layer over a painted surface: the shine that the sheen brush lays on it, in its shape.
class GlossLayer final : public Component {
 public:
  Texture shine;
};

/// What the jam and cream tools do when another jam is picked: the strokes of the scene's `GameManagerJam`
/// go, its spoon shows `jam[0]` and `S1` shows `jam[1]`, its tool goes back to the start and its
/// `TaskParticles` sound.
void RefillJamTool(const std::vector<Sprite>& jam);

}  // namespace kk::makeup
