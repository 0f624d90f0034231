#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core.h"

namespace kk {
class AudioSource;
}

namespace kk::hex_link {

/// The names of the game's table and effects.
struct Res {
  /// The templates of a dot and of a link line, by the names that the pools give their pieces.
  static constexpr char GAME_DOT[] = "Dot";
  static constexpr char GAME_LINE[] = "Line";
  static constexpr char DATA_LOCALIZATION[] = "binaryData/localization";
  /// The folder of every clip, beside the table in the game's resources.
  static constexpr char MUSIC_FOLDER[] = "music/";
  /// Where the game's resources lie among the app's assets.
  static std::string Path(std::string_view resPath) { return "hex_link/" + std::string(resPath); }
  /// The finished board's picture, kept for the share button.
  static constexpr char SNAPSHOT_FILE[] = "share.png";
  static constexpr char SFX_BTN[] = "btn";
  static constexpr char SFX_LEVEL_COMPLETE[] = "levelcomplete";
  static constexpr char SFX_SCORE[] = "sfx_score";
  /// The shutter of the share button.
  static constexpr char SFX_CAMERA[] = "camera";
  /// The chain's steps, followed by 1 to 14.
  static constexpr char SFX_DOT_HEAD[] = "p";
  static constexpr char SFX_NEW_LEVEL[] = "newlevel";
  static constexpr char SFX_PAGE_FLIP[] = "pageflip";
  static constexpr char SFX_PAGE_FLIP_MORE[] = "pageflip_more";
};

/// The game's effects by name, and its sound switch, which it keeps with the player's record. Each effect
/// plays on an object of its own, which lasts twice the clip's length.
class AudioSystem {
 public:
  static inline bool& isSound = PerRun(true);
  /// The game's clips by effect name: "btn", "p1" to "p14", "pageflip", ...
  static inline std::map<std::string, AudioClip>& allMusic = PerRun<std::map<std::string, AudioClip>>();
  /// The parent of the effects' objects, and those that play.
  static inline Ref<Node> sfxGo;
  static inline std::vector<Ref<Node>>& sfxs = PerRun<std::vector<Ref<Node>>>();

  /// Loads the clips and reads the stored switch.
  static void Init();
  /// Also turns the scene's own switch.
  static void SwitchSound(bool open);
  /// Nothing while sound is off; a name without a clip plays nothing.
  static void PlayOneShotEffect(std::string_view sound);
  static void playEffect(std::string_view sound) { PlayOneShotEffect(sound); }
  static void RemoveEffect(const Node& go);
  /// Holds and goes on with every effect that sounds.
  static void PauseSound();
  static void ResumeSound();
};

/// One effect: plays its clip and removes itself when twice its length has passed.
class sfxCtrl final : public Component {
 public:
  AudioClip sfx;
  float totalTime = 0, curTime = 0;
  bool isPause = false;
  Ref<kk::AudioSource> AS;

  void PauseSfx();
  void ResumeSfx();

 private:
  void OnStart() override;
  void OnFrame() override;
  void Remove();
};

/// The scene's parent of effects, named "sfx". It follows the shell's switch, so that the top bar's button
/// and the game's own switches agree, and holds the effects while the app is away.
class SfxPlayer final : public Component {
 public:
  static inline Ref<SfxPlayer> instance;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool paused) override;
};

}  // namespace kk::hex_link
