#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"

/// The scratch pad: the player picks the colour of the coat, then scratches it off with a stylus to bare
/// the rainbow underneath.
namespace kk::drawing {

/// Lays down the pad in the picked colour and brings in the drawing scene.
class ScratchPadManager final : public Component {
 public:
  /// The pad's pictures, one for each colour button.
  std::vector<Sprite> BGColors;
  /// The drawing scene: the pad, what it uncovers and the strokes. Hidden until a colour is picked.
  Ref<Node> scENE;
  /// The pad, whose sprite takes the picked colour.
  Ref<Node> black1;
  /// The colour picker.
  Ref<Node> Can;
  /// Carries the stylus.
  Ref<Node> Toolparent;

  /// Where the stylus comes to rest, under its parent's parent.
  static constexpr Vec3 kStylusPlace{-1.56f, 1.3f, 0};

  /// For the colour buttons, each with its own index.
  void PadColor(int color);
};

/// The pad's entrance once the picker has gone: it settles on the desk, and then the stylus may draw.
class PadIntro final : public Component {
 public:
  Ref<Node> pad;
  /// Shown together with the pad.
  Ref<Node> freshPad;
  /// Raised when the pad has settled and takes strokes.
  Event<> settled;

 private:
  void OnEnable() override;
  void Settle();
};

}  // namespace kk::drawing
