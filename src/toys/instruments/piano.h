#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer.h"

namespace kk::instruments {

/// The piano's pictures of a key at rest and held down, shared by all its keys.
class PianoManager final : public Component {
 public:
  static inline Ref<PianoManager> Insatance;

  Sprite WhitePressed, whiteOriginal, BlackPressed, BlackOriginal;

 private:
  void OnCreate() override;
};

/// A key of the on-screen keyboard. Its object's name is its note ("C" to "B", or a black key's "C#"); its
/// parent "Octave_N" gives the octave. The note sounds while the key is held, and fades once it is let go.
class PianoKeyScript final : public Component, public ui::PressListener {
 public:
  /// Where the recordings lie: the folder, then the octave number and the note's name.
  static constexpr std::string_view kNotes = "instruments/Notes/";

  bool _mustBeNamedOnStart = true;
  /// Volume lost per second after release.
  float _speedOfSoundAttenuation = 1;
  /// The octaves that have recordings; the others shift the nearest one by whole octaves.
  int _minOctaveNum = 2;
  int _maxOctaveNum = 4;
  float _semitone_offset = 0;
  bool _keyIsStillPressed = false;
  /// The key's picture: one of the two is set.
  Ref<Node> WhiteButton, BlackButton;
  int CurrCctaveNum = 3;

  /// "do" to "si" for "C" to "B"; "Error" for any other name.
  static std::string GetOfficialNoteName(std::string_view noteName);

  const std::string& CurrNoteName() const { return node().name(); }
  Ref<AudioSource> audioSource() const { return _audioSource; }

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown(const ui::PointerEvent& event) override;
  void OnPointerUp(const ui::PointerEvent& event) override;

  void ShowPicture(bool pressed);

  Ref<AudioSource> _audioSource;
};

}  // namespace kk::instruments
