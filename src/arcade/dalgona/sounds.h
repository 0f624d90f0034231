#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"

namespace kk::dalgona {

/// The candy's own sounds: the needle or handle scratching sugar glass, and the disc snapping. Both candy
/// games use it; the handle game calls `Rubbing` on every few frames of its drag.
class DalgonaSounds final : public Component {
 public:
  static inline Ref<DalgonaSounds> Instance;

  /// The scratch player: the node's own source, taken on the first frame.
  Ref<AudioSource> MainSound;
  /// A whole-candy snap, kept for scenes that want it; the break itself plays from `BreakSound`.
  AudioClip biscuitsBreak;
  /// Scratches, one drawn at random for each stroke.
  std::vector<AudioClip> RubSound;
  /// A node with the crack's audio source.
  Ref<Node> BreakSound;

  /// Starts a random scratch unless one is still sounding.
  void Rubbing();
  /// Plays the crack, every time.
  void Breaking();

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;
};

/// Builds the sounds' node under `parent`, with its scratches and its crack.
DalgonaSounds& AddDalgonaSounds(Node& parent, std::string_view name = "DalgonaSounds");

}  // namespace kk::dalgona
