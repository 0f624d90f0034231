#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/tween/animator.h"

namespace kk::presses {

/// The shark's teeth: each tooth pushed in stays in, and one of them, drawn at random, makes the jaw snap.
/// It is never the last.
class SharkController final : public Component {
 public:
  int toothNumbers = 0;
  /// The push that snaps the jaw, counted from 1.
  int trigger = 0;
  /// Teeth pushed in.
  int count = 0;
  /// Snaps on its animator's trigger "fell".
  Ref<Animator> head;

  /// The click of a tooth going in.
  Ref<AudioSource> click;

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kk::presses
