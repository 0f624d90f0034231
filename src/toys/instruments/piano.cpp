/*
 * Turns a key's node name and its parent's octave into a recording, a label and a pitch, then
 * plays the note on touch and fades it after release. OnStart settles the clip and the semitone
 * shift once; OnPointerDown applies the shift, and OnFrame lowers the volume while the key is up.
 * The keys reach their shared pictures through the PianoManager, which registers itself on
 * creation.
 */
#include "toys/instruments/piano.h"

#include <charconv>
#include <cmath>

#include "engine/core/timing.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/sound/sound_switch.h"

namespace kk::instruments {

void PianoManager::OnCreate() { shell::RegisterFirst(Insatance, *this); }

std::string PianoKeyScript::GetOfficialNoteName(std::string_view noteName) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"C", "do"}, {"D", "re"}, {"E", "mi"}, {"F", "fa"}, {"G", "sol"}, {"A", "la"}, {"B", "si"}};
  for (const auto& [note, name] : kNames) {
    if (note == noteName) return std::string(name);
  }
  return "Error";
}

void PianoKeyScript::OnStart() {
  _audioSource = node().With<AudioSource>();

  constexpr std::string_view kOctave = "Octave_";
  if (const Ref<Node> parent = node().parent(); parent && parent->name().find(kOctave) != std::string::npos) {
    std::string rest = parent->name();
    rest.erase(rest.find(kOctave), kOctave.size());
    int octave = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    // The whole remainder must be a number: "Octave_4" gives 4, while "Octave_" or "Octave_4b"
    // keeps the octave already set.
    if (error == std::errc() && end == rest.data() + rest.size()) CurrCctaveNum = octave;
  }

  int recorded = CurrCctaveNum;
  _semitone_offset = 0;
  // Outside the recorded range the nearest octave is borrowed and shifted. With a lowest of 2,
  // octave 1 plays recording 2 at -12 semitones, which OnPointerDown turns into pitch 0.5.
  if (CurrCctaveNum < _minOctaveNum) {
    recorded = _minOctaveNum;
    _semitone_offset = static_cast<float>((CurrCctaveNum - _minOctaveNum) * 12);
  } else if (CurrCctaveNum > _maxOctaveNum) {
    recorded = _maxOctaveNum;
    _semitone_offset = static_cast<float>((CurrCctaveNum - _maxOctaveNum) * 12);
  }
  // A recording missing from the resources leaves the key silent.
  const std::string recording = std::string(kNotes) + std::to_string(recorded) + CurrNoteName();
  if (AudioClip::Exists(recording)) _audioSource->clip = recording;

  // The scene gives only white keys a "Text" child, so the "Error" that a sharp's name yields is
  // not shown.
  if (const Ref<Node> label = node().Find("Text"); _mustBeNamedOnStart && label) {
    if (const auto text = label->Get<ui::Text>()) {
      text->SetText(CurrNoteName() + std::to_string(CurrCctaveNum) + "\r\n\r\n" +
                    GetOfficialNoteName(CurrNoteName()));
    }
  }
}

void PianoKeyScript::OnPointerDown(const ui::PointerEvent& /*event*/) {
  // Undoes the fade of an earlier release, which may have left the volume near zero.
  _audioSource->SetVolume(1);
  _keyIsStillPressed = true;
  shell::Vibrate();
  _audioSource->Stop();
  _audioSource->pitch = std::exp2(_semitone_offset / 12);
  // The key's source came after the sound switch gathered the scene's: it must ask the switch itself.
  if (shell::SoundOn()) _audioSource->Play();
  ShowPicture(true);
}

void PianoKeyScript::OnPointerUp(const ui::PointerEvent& /*event*/) {
  _keyIsStillPressed = false;
  ShowPicture(false);
}

void PianoKeyScript::OnFrame() {
  constexpr float kQuiet = 0.05f;
  // At the default speed of 1, a released key fades from full volume to this threshold in about
  // 0.95 seconds.
  if (_keyIsStillPressed || !_audioSource || _audioSource->volume() < kQuiet) return;
  _audioSource->SetVolume(_audioSource->volume() - _speedOfSoundAttenuation * timing::Delta());
}

void PianoKeyScript::ShowPicture(bool pressed) {
  const Ref<PianoManager> pictures = PianoManager::Insatance;
  // Without a manager the key still sounds; just its picture stays unchanged.
  if (!pictures) return;
  if (WhiteButton) {
    if (const auto image = WhiteButton->Get<ui::Image>())
      image->SetSprite(pressed ? pictures->WhitePressed : pictures->whiteOriginal);
  } else if (BlackButton) {
    if (const auto image = BlackButton->Get<ui::Image>())
      image->SetSprite(pressed ? pictures->BlackPressed : pictures->BlackOriginal);
  }
}

}  // namespace kk::instruments
