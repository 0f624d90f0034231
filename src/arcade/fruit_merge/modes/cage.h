#pragma once

#include <string>
#include <vector>

#include "arcade/fruit_merge/modes/levels.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "shell/behaviours/type_writer.h"

namespace kk::fruit_merge {

/// A caged parrot, which goes free once enough of one fruit has been made.
class CageLevelController final : public Component {
 public:
  static inline Ref<CageLevelController> instance;

  /// Place by place, the values of `fruits`.
  std::vector<int> fruitValues;
  /// Replaced by the chosen bundle's pictures on the first frame.
  std::vector<Sprite> fruits;
  // The level's target.
  Sprite fruit;
  int fruitValue = 0;
  int fruitCount = 0;
  /// Fruits of the target made so far.
  int count = 0;

  Ref<ui::Image> hintFruit;
  /// The number still to make.
  Ref<ui::Text> hintText;
  Ref<Node> completeTick;
  /// Perched, flying away, and arriving in the introduction.
  Ref<Node> idleParrot, flyParrot, startParrot;
  /// Carries the tween that opens it.
  Ref<Node> cageDoor;
  Ref<Node> cageParent;
  Ref<Node> sunShineRays;
  Ref<ParticleSystem> completeParticles;
  /// Pulses at each hit.
  Ref<Node> hintPanel;

  Ref<Node> chatPanel;
  Ref<shell::TypeWriter> typeWriter;
  std::vector<std::string> dialogue;
  /// Hidden during the introduction, so that the board cannot be played.
  Ref<Node> gameManager;
  Ref<AudioSource> audioSource;
  AudioClip simplePop;
  AudioClip endPop;

  void LoadLevel(int fruitIndex, int target);
  /// Counts a fruit that the board has made, if it is the target.
  void CheckFruit(int value);
  /// Ends the introduction.
  void AddCallBack();

 private:
  void OnCreate() override { instance = this; }
  void OnStart() override;

  Routine Introduce();
  /// The board, the fruit in hand and the start menu, all of which ask to be played.
  void ShowBoard(bool on);
  Routine SetFree();
};

}  // namespace kk::fruit_merge
