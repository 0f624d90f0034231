#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/sprite.h"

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

}  // namespace kk::makeup
