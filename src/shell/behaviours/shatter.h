#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/mesh/shatterable.h"
#include "engine/physics/contact.h"

namespace kk::shell {

/// On a picture with a 2D trigger: whatever comes into it breaks it into shards, with a sound and a point,
/// and a blast scatters the shards, which go soon after.
class ExplodeOnClick final : public Component, public ContactListener {
 public:
  /// Taken from the node as it starts.
  Ref<Shatterable> _shatterable;
  Ref<AudioSource> Play;
  /// Where the shards gather, and from where they are cleared.
  Ref<Node> Main;

 private:
  void OnStart() override;
  void OnTriggerEnter(const Contact& other) override;

  /// It breaks once, though two things come in at the same step. A picture with nothing to break into
  /// sounds and scores at every touch.
  bool broken_ = false;
};

}  // namespace kk::shell
