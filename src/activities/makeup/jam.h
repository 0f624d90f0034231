#pragma once

#include <vector>

#include "activities/makeup/makeup.h"
#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"

/// The jam tools: picking a jam for the spreading knife, and the knife itself.
namespace kk::makeup {

/// A jar, or a bottle of polish, that is pressed to pick its jam: the strokes so far go, the spoon is
/// filled again with it and the tool comes back to its start.
class JamClick final : public Component, public PointerListener {
 public:
  /// The full spoon, then the picture for `S1`.
  std::vector<Sprite> Jam;
  /// Raised after the pick, for the scene's strokes to take the jam's colour.
  Event<> picked;

 private:
  void OnPress() override;
};

/// Jam on a slice of bread: a press on the bread (tagged "Player") takes up the knife under the finger and
/// spreads the chosen jam where its blade goes; letting go lays the knife back beside the bread.
class BreadJamController final : public Component {
 public:
  /// Where the knife lies between spreads.
  static constexpr Vec3 kKnifeRest{0.42f, 0.9f, 0};

  /// Each jam as it looks spread, by jam number.
  std::vector<Texture> JamTextures;
  /// The bread, and the picture that it starts from on every visit.
  Ref<Paintable> JamStartingMat;
  Sprite JamStartingTexture;
  /// Carries the brush; on only while the knife is on the bread.
  Ref<Node> KnifePainter;
  Brush blendMode;
  /// Each jam's dollop on the knife, by jam number.
  std::vector<Sprite> JamUpperSprites;
  Ref<SpriteRenderer> UpperLayer;
  Ref<Node> Knife;

  void JamSelection(int num);

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// On the knife's tip: a light pulse and the sound of spreading while the knife is on the jam's surface.
class BreadJamVibrationController final : public TipFeel {
  void Touching() override;
};

/// Keeps a knife inside the right edge, and puts it back at its rest when the finger lifts.
class Knife final : public Component {
 public:
  static constexpr float kRightEdge = 2.4f;
  static constexpr float kInside = 2.2f;
  static constexpr Vec3 kRest{0.42f, 0.9f, 0};

 private:
  void OnFrame() override;
};

}  // namespace kk::makeup
