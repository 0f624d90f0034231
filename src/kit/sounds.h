#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/contact.h"

namespace kk::kit {

/// Plays an interface sound, such as "kit/coin". It rings on through a scene load.
void PlaySound(const AudioClip& clip, float volume = 1, float pitch = 1);

/// Set by the shell's sound switch.
void SetSoundOn(bool on);

/// For a game with a sound setting of its own: the kit's sounds, its buttons' clicks among them, play only
/// while `allowed` says so, for as long as `owner` lives.
void GateSounds(Object& owner, std::function<bool()> allowed);

/// What a caller may add to one knock of `ImpactSounds`.
struct Knock {
  /// Scales the knock's loudness and pitch.
  float volume = 1;
  float pitch = 1;
  /// Played instead of one of the set's clips.
  AudioClip clip;
};

/// The knocks, clinks and thuds of a scene's bodies, from one place: each as loud and as bright as it is
/// hard, a pair of bodies heard once, however many of the two report it, and never more than a few at a
/// time, so that a settling pile patters instead of roaring. It plays through the AudioSource of its node,
/// which it adds if there is none; put it where the scene's sound setting reaches.
///
///   auto& knocks = scene.Add("Knocks").With<kit::ImpactSounds>(std::vector<AudioClip>{"bricks/knock"});
///   knocks.softest = 0.4f;
///   knocks.hardest = 3;
///   // In the contact of every body that knocks, both sides of a pair alike:
///   knocks.Hit(node(), *other.node, other.speed);
class ImpactSounds final : public Component {
 public:
  /// One is picked at random for each knock.
  std::vector<AudioClip> clips;
  /// Strengths, such as closing speeds: below `softest` nothing is heard, from `hardest` on all is loudest.
  float softest = 0.5f;
  float hardest = 4;
  /// Loudness and pitch at the softest and at the hardest knock, and in proportion between.
  float quietest = 0.1f;
  float loudest = 1;
  float softPitch = 0.97f;
  float hardPitch = 1.03f;
  /// The least time from one knock to the next.
  Seconds gap = 0.04s;
  /// How many knocks may sound at once; the next waits until one has rung out.
  int most = 4;
  /// A pair that knocks again this soon is taken for the same knock: both sides reporting it, or a body
  /// rattling against another.
  Seconds pairGap = 0.15s;

  explicit ImpactSounds(std::vector<AudioClip> knockClips = {}) : clips(std::move(knockClips)) {}

  /// A knock between `a` and `b`, in either order. True if it is heard.
  bool Hit(const Node& a, const Node& b, float strength, const Knock& knock = {});
  /// A knock of one thing alone, such as a chip struck off by a blade.
  bool Hit(float strength, const Knock& knock = {});

  /// Knocks still ringing.
  int sounding() const;

 private:
  struct Pair {
    std::uint64_t first;
    std::uint64_t second;
    double at;
  };

  void OnCreate() override;

  Ref<AudioSource> source_;
  std::vector<Pair> pairs_;
  /// When each knock that may still ring ends.
  std::vector<double> ends_;
  double last_ = -std::numeric_limits<double>::infinity();
};

/// Reports each collision of its node's body to the scene's `ImpactSounds`, as hard as the two met.
///
///   auto& knocker = ball.With<kit::Knocker>();
///   knocker.knocks = knocks;
///   knocker.clip = "magnets/bump";  // Or one of the set's.
class Knocker final : public Component, public ContactListener {
 public:
  Ref<ImpactSounds> knocks;
  /// Its own knock, such as its material's, in place of one of the set's clips.
  AudioClip clip;

 private:
  void OnCollisionEnter(const Contact& other) override {
    if (knocks && other.node) knocks->Hit(node(), *other.node, other.speed, {.clip = clip});
  }
};

/// Makes the knock that its node's own contact player is about to play as loud as the collision was hard:
/// put it on the node before that player. A body that rolls or settles against another then patters softly
/// rather than clattering. A knock that still rings keeps its loudness.
///
///   ball.With<kit::KnockLoudness>();
///   ball.With<shell::PlaySoundOnCollision>();
class KnockLoudness final : public Component, public ContactListener {
 public:
  /// Closing speeds from a knock that is not heard to the loudest.
  float softest = 0.5f;
  float hardest = 5;

 private:
  void OnCollisionEnter(const Contact& other) override;
};

/// A sound that goes on while something rubs, scrapes or cuts, and follows how fast it goes: feed it on
/// every frame of the rub. A rest shorter than `hold`, such as the still frames of a slow drag, does not
/// stop it; after a longer one, or on `Release`, it fades out and pauses, and the next rub resumes it. It
/// plays the AudioSource of its node, added if there is none, and makes it loop.
///
///   auto& scrape = knife.With<kit::RubbingSound>("sand/scrape");
///   scrape.fastest = 40;
///   scrape.Rub(fingerSpeed);  // On every frame of the drag.
///   scrape.Release();         // Lifted.
class RubbingSound final : public Component {
 public:
  /// Speeds, in the caller's units: at `slowest` or below a rub counts as a rest, from `fastest` on the
  /// sound is at its fullest. Between them loudness and pitch go from the first to the second.
  float slowest = 0;
  float fastest = 1;
  float quietest = 1;
  float loudest = 1;
  float slowPitch = 1;
  float fastPitch = 1;
  /// Scales it all, for a volume control of the game's.
  float volume = 1;
  /// How long a rest it sounds on through.
  Seconds hold = 0.12s;
  /// How long it takes to come up to full loudness, and to fade from it to silence.
  Seconds rise = 0.05s;
  Seconds fade = 0.12s;

  explicit RubbingSound(AudioClip clip = {}) : clip_(std::move(clip)) {}

  /// A frame of rubbing, at `speed`; without one, at full speed.
  void Rub(float speed = std::numeric_limits<float>::infinity());
  /// Fades out now, without waiting out the hold.
  void Release();
  /// Silent at once, as when the blade strikes the board.
  void Stop();

  /// While it is heard, or fading.
  bool sounding() const { return level_ > 0; }
  /// From 0 to 1, before `volume`.
  float level() const { return level_; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Apply();

  AudioClip clip_;
  Ref<AudioSource> source_;
  /// The loudness and pitch that the latest rub asked for.
  float wanted_ = 0;
  float pitch_ = 1;
  float level_ = 0;
  double lastRub_ = -std::numeric_limits<double>::infinity();
};

}  // namespace kk::kit
