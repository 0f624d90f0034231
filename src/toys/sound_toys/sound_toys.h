#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/material.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "shell/behaviours/toy_pieces.h"

/// Four small toys of sound: shapes tinted by the music that plays, a mixer of calm loops, a board of
/// items that each sing the next note of a tune as a finger sweeps over them, and a computer mouse whose
/// keys click.
namespace kk::sound_toys {

/// Loops the scene's song on its own source and turns what the source plays into a colour: the low notes
/// give red, the middle ones green and the highest blue.
class MusicAnalyzer final : public Component {
 public:
  static constexpr int kBands = 128;
  /// The samples that one frame's spectrum is made from.
  static constexpr int kWindow = 2 * kBands;

  /// The first one made; a later one removes itself.
  static inline Ref<MusicAnalyzer> instance;

  Ref<AudioSource> audio;
  AudioClip Song;
  /// How strongly each frequency of the latest output sounds, from the lowest up to half the sample rate, in
  /// bands of 172 Hz.
  std::array<float, kBands> spectrum{};
  /// Given to the listener if its volume is at nought, so that there is always something to follow.
  float minVolume = 0.005f;
  float red = 0, green = 0, blue = 0;
  float multiplyRed = 1.2142857f, multiplyGreen = 0.34f, multiplyBlue = 0.54f;
  /// Undoes the source's own volume, so that a quieter song gives the same colours.
  float spectrumMultiply = 1;
  Color color{1, 1, 1, 1};

  Color GetColor() const { return color; }

  /// The spectrum of `kWindow` samples, oldest first: the square root of each band's magnitude, windowed so
  /// that a tone stays near its band. A full-scale sine gives about 1 in its own.
  static void Analyse(std::span<const float, kWindow> samples, std::span<float, kBands> bands);

  /// The colour of a spectrum, as the analyser makes it each frame.
  Color ColorOf(std::span<const float, kBands> bands, float sourceVolume);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

/// Tints its mesh with the music's colour over a base of its own.
class GetMusicColor final : public Component {
 public:
  Ref<MusicAnalyzer> analyzer;
  Material material;
  Color basicsColor{0.5f, 0.5f, 0.5f, 1};
  Color newColor{0, 0, 0, 0};
  Color color{0, 0, 0, 0};
  bool isEmissive = false;
  bool useRed = true, useGreen = true, useBlue = true;

  /// What the next frame would show for the analyser's colour `music`.
  Color Blend(Color music);

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// One sound of the mixer: a loop on this node's own source, as loud as its slider says.
class VolumeMixture final : public Component {
 public:
  Ref<ui::Slider> sLIDE;
  /// The object whose name names the sound, for the analytics.
  Ref<Node> objectName;

  /// For the slider's every change.
  void Onex();

 private:
  void OnStart() override;
};

/// Shows the mixer's whole list once as the scene opens, by gliding its scroll view from one end to the
/// other.
class volume final : public Component {
 public:
  Ref<Node> Panel1;

 private:
  void OnStart() override;
  Routine Scroll();
};

/// The colour toy: a held finger sweeps over its items, and each one it reaches for the first time wakes,
/// sparkles and sings the next note of the tune. After the last of 45 the toy starts again.
class ColorScript final : public Component {
 public:
  static constexpr int kItems = 45;
  /// Runs finished in this run of the app, plus one, up to two.
  static inline int& complete = PerRun(1);

  /// A source whose copies play the notes.
  Ref<AudioSource> MultiSoundsSource;
  Ref<Node> WrapParticles;
  Ref<shell::ColorsManager> manager;
  int randomCombinationNumber = 0;
  int soundPlay = 0;
  int counter = 0;

 private:
  void OnFrame() override;
  void Reach(Node& item);
  void PlayNote();
};

/// The computer mouse: its two keys give a bouncy press and a click, once for each time they are re-armed.
class CalculatorScript final : public Component {
 public:
  std::vector<Ref<AudioSource>> CalucaltorSound;
  Ref<AudioSource> ClickSound;
  /// Whether a key may be pressed.
  bool click = true;
  Ref<Node> clickLeft, clickRight;

  void PlaySound();
  void Home();
  void Replay();

 private:
  void OnFrame() override;
  void Increase();
  void Decrease();
};

/// The mouse's wheel: a press on it plays one of the mouse's other sounds.
class MouseWheel final : public Component, public PointerListener {
 public:
  Ref<CalculatorScript> mouse;

 private:
  void OnPress() override;
};

}  // namespace kk::sound_toys
