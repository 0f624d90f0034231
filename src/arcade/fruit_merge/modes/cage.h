#pragma once

#include <string>
#include <vector>

#include "arcade/fruit_merge/modes/levels.h"
#include "arcade/fruit_merge/modes/order_hint.h"
#include "engine/particles/particle_system.h"
#include "shell/behaviours/type_writer.h"

namespace kk::fruit_merge {

/// A caged parrot, which goes free once enough of one fruit has been made.
class CageLevelController final : public Component {
 public:
  static inline Ref<CageLevelController> instance;

  Ref<OrderHint> hintPanel;
  /// Perched, flying away, and arriving in the introduction.
  Ref<Node> idleParrot, flyParrot, startParrot;
  /// Carries the tween that opens it.
  Ref<Node> cageDoor;
  Ref<Node> cageParent;
  Ref<Node> sunShineRays;
  Ref<ParticleSystem> completeParticles;

  Ref<Node> chatPanel;
  Ref<shell::TypeWriter> typeWriter;
  std::vector<std::string> dialogue;
  /// Hidden during the introduction, so that the board cannot be played.
  Ref<Node> gameManager;

  void LoadLevel(const LevelInfo& level);
  void CheckFruit(int value);

 private:
  void OnCreate() override { instance = this; }

  Routine Introduce();
  /// Ends the introduction.
  void AddCallBack();
  /// The board, the fruit in hand and the start menu, all of which ask to be played.
  void ShowBoard(bool on);
  Routine SetFree();
};

}  // namespace kk::fruit_merge
