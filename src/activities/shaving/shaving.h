#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"

namespace kk::shaving {

/// Brings one bearded face after another: when the razor has cleared a face, a cheer, perhaps an ad,
/// and the next face.
class Shaving final : public Component {
 public:
  /// A face; its first child wears the beard.
  Template Prefab;
  Ref<Node> myObj1;
  Ref<Node> TaskParticle;
  /// The razor's strokes.
  Ref<Node> LineParent;
  /// The checkpoints of the beard.
  Ref<Node> CompleteCheck;
  std::vector<Sprite> HairSprites;

  /// Raised by MaskingComplete and by OPEN, for the scene's sounds.
  Event<> faceShaved, faceArrived;

  void MaskingComplete();
  /// Sends the shaved face away and brings the next.
  void OPEN();
};

}  // namespace kk::shaving
