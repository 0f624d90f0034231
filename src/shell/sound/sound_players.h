#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"

// Small players for toy objects. Unless one has a field for it, it plays the AudioSource of its own node.
namespace kk::shell {

/// For a button: `button.OnClick(sound, &UiSound::PlaySound)`.
class UiSound final : public Component {
 public:
  Ref<AudioSource> PressSound;

  void PlaySound() { PressSound->Play(); }
};

/// Sounds for as long as its collider is pressed.
class soundplay final : public Component, public PointerListener {
 private:
  void OnPress() override;
  void OnRelease() override;
};

/// Plays one of its clips for as long as the screen is pressed.
class RandomSoundPlayer final : public Component {
 public:
  Ref<AudioSource> AudioCo;
  std::vector<AudioClip> myClip;

 private:
  void OnFrame() override;
};

/// Gives its idle source another clip twice a second, for some other component to play.
class RandomSounds final : public Component {
 public:
  std::vector<AudioClip> Rand;

 private:
  void OnStart() override;
};

/// Chimes and pulses at each collision.
class PlaySoundOnCollision final : public Component, public ContactListener {
 public:
  AudioClip chimeSound;

 private:
  void OnStart() override;
  void OnCollisionEnter(const Contact&) override;
};

/// Sounds and pulses at each press of the screen.
class PlaySoundOnFire1 final : public Component {
 private:
  void OnFrame() override;
};

/// Pulses when something tagged "Player" hits it, and plays that thing's source.
class BallsSoundPlay final : public Component, public ContactListener {
 private:
  void OnCollisionEnter(const Contact& other) override;
};

}  // namespace kk::shell
