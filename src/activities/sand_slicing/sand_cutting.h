#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/pick.h"
#include "engine/tween/handle.h"
#include "kit/sounds.h"

namespace kk::sand_slicing {

/// Slices a row of sand one piece at a time. Holding the finger on the sand sinks the knife, a step a
/// frame, and deepens the cut, which is blend shape 0 of the piece's mesh. At the board the piece falls;
/// the next release slides the row on by one piece; the release after the last one ends the round.
class SandCutting final : public Component, public PointerListener {
 public:
  /// The row, moved along z after each piece; it carries the collider that a press must land on.
  Ref<Node> Sand;
  /// Only its height is driven.
  Ref<Node> Knife;
  /// Holds the knock of the blade on the board.
  Ref<Node> Tabletuk;
  /// Holds the sound of the blade going through the sand.
  Ref<Node> SandCuttingSound;
  /// Holds the end's particles and their sound.
  Ref<Node> confeti;
  /// In cutting order; each has a mesh whose blend shape 0 is the cut.
  std::vector<Ref<Node>> SandPiece;
  /// Where the row goes after the next piece.
  float chk = -0.0001f;
  /// A cut is under way: the finger went down on the sand.
  bool click = false;
  /// The knife's height.
  float move = 3.07f;
  int piece = 0;
  float weight = 0;
  Ref<AudioSource> sandCuttingSound;
  /// The row's position as its slide begins.
  Vec3 posSand{0};
  /// The row's z along its slide.
  float loadValue = 0;

  /// The cut ends with the knife at this height, on the board.
  static constexpr float kBottom = 1.6f;
  /// Every piece after the first starts here; between pieces the knife rests a little higher.
  static constexpr float kTop = 3;
  static constexpr float kRest = 3.06f;
  static constexpr float kPieceSpacing = 0.23f;
  /// Per frame, as is the sinking: a slower phone cuts more slowly.
  static constexpr float kWeightStep = 1.6f;
  static constexpr float kSinkStep = 0.025f;

  /// Slides the row to `chk`.
  void StartLoading();
  /// One step of the slide.
  void OnUpdateValue(float value);
  /// The confetti, then the scene again.
  Routine Ending();

  /// Grains that trickle from the cut as the blade goes down...
  Ref<ParticleSystem> crumbs;
  /// ...and those that puff up where a fallen piece crumbles away.
  Ref<ParticleSystem> puff;
  /// Raised when the last piece is off and the next release will end the round.
  Event<> rowCut;

 private:
  void OnEnable() override;
  void OnPress() override;
  void OnFrame() override;

  void Drop();
  void Remove(int index);

  Tween slide_;
};

/// The free form: each frame of a downward drag deepens one cut, without end, while the knife saws.
class SandCuttingNew final : public Component {
 public:
  /// Its own tween player saws it while enabled.
  Ref<Node> Knife;
  float BlendWeight = 0;
  /// Element 0 is the sand being cut.
  std::vector<Ref<Node>> Sands;

  /// Heard while the cut deepens.
  Ref<kit::RubbingSound> carving;
  /// Grains that spill from the cut as it deepens.
  Ref<ParticleSystem> crumbs;

  static constexpr float kWeightStep = 0.2f;

 private:
  void OnFrame() override;
  void SetKnifeMoving(bool moving);
};

}  // namespace kk::sand_slicing
