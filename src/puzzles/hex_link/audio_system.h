#pragma once

#include <string_view>

#include "engine/core.h"

namespace kk::hex_link {

/// The game's effects by name, and its sound switch, which it keeps with the player's record.
class AudioSystem {
 public:
  static inline bool& isSound = PerRun(true);

  /// Reads the stored switch.
  static void Init();
  /// Also turns the scene's own switch.
  static void SwitchSound(bool open);
  /// A clip of the game, "hex_link/" followed by the name; nothing while sound is off.
  static void PlayEffect(std::string_view sound);
};

/// The scene's player of effects. It follows the shell's switch, so that the top bar's button and the game's
/// own switches agree.
class SfxPlayer final : public Component {
 public:
  static inline Ref<SfxPlayer> instance;
  void Play(std::string_view sound);

 private:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace kk::hex_link
