/*
 * Decides whether, how loud and how high the kit's sounds play. Interface sounds go through one
 * shared speaker, once the switch and the gates agree; knocks and rubs consult neither. Knocks are
 * thinned out by pair, by time and by number, while a rub only records what it wants and the frame
 * update moves the looping source towards it. Both turn strength or speed into loudness and pitch
 * in the same way, and measure time on the real clock.
 */
#include "kit/sounds.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/timing.h"
#include "engine/math/scalar.h"

namespace kk::kit {
namespace {

struct Gate {
  Ref<Object> owner;
  std::function<bool()> allowed;
};

bool& soundOn = PerRun(true);
auto& gates = PerRun<std::vector<Gate>>();
Ref<AudioSource> speaker;

// Sound runs in real time, whatever the game's time scale.
double Now() { return timing::Now(Clock::Real); }

/// Forgives the rounding of frame times that add up to a gap.
constexpr double kSlack = 1e-6;

struct Voicing {
  float volume, pitch;
};

/// How loud and how high a sound is at `at`, from the first of each pair at `low` to the second at `high`.
Voicing Voiced(float at, float low, float high, Vec2 volumes, Vec2 pitches) {
  // With the defaults of `ImpactSounds`, a strength of 2.25 lies halfway from 0.5 to 4, which
  // gives volume 0.55 and pitch 1.
  const float share = InverseLerp(low, high, at);
  return {Lerp(volumes.x, volumes.y, share), Lerp(pitches.x, pitches.y, share)};
}

bool Allowed() {
  // Gates of dead owners go first, because their functions may refer to the owner. With no gate
  // left, `all_of` is true and sound is allowed.
  std::erase_if(gates, [](const Gate& gate) { return !gate.owner; });
  return std::ranges::all_of(gates, [](const Gate& gate) { return gate.allowed(); });
}

}  // namespace

void PlaySound(const AudioClip& clip, float volume, float pitch) {
  if (!soundOn || !Allowed()) return;
  // Made on the first sound that is let through, then kept across scene loads so that a click
  // isn't cut off.
  if (!speaker) {
    speaker = scenes::Active().Add("Interface Sounds").With<AudioSource>().InGroup(MixerGroup::Sound);
    speaker->node().MakePersistent();
  }
  speaker->SetEnabled(true);
  speaker->PlayOneShot(clip, volume, pitch);
}

void SetSoundOn(bool on) { soundOn = on; }

void GateSounds(Object& owner, std::function<bool()> allowed) {
  gates.push_back({Ref<Object>(owner), std::move(allowed)});
}

void ImpactSounds::OnCreate() { source_ = node().Ensure<AudioSource>(); }

bool ImpactSounds::Hit(const Node& a, const Node& b, float strength, const Knock& knock) {
  const double now = Now();
  std::erase_if(pairs_, [&](const Pair& pair) { return now >= pair.at + pairGap.count() - kSlack; });
  // Ordering the ids gives both reports of a collision the same key: 7 with 3 and 3 with 7 are
  // both stored as 3, 7.
  const std::uint64_t first = std::min(a.id(), b.id());
  const std::uint64_t second = std::max(a.id(), b.id());
  if (std::ranges::any_of(pairs_,
                          [&](const Pair& pair) { return pair.first == first && pair.second == second; }))
    return false;
  // Only a heard knock is remembered, so one refused as too soft doesn't silence a harder one of
  // the same pair right after it.
  if (!Hit(strength, knock)) return false;
  pairs_.push_back({first, second, now});
  return true;
}

bool ImpactSounds::Hit(float strength, const Knock& knock) {
  if (!source_ || !source_->running() || strength < softest) return false;
  // A single clip leaves the game's random numbers alone.
  const AudioClip clip = knock.clip          ? knock.clip
                         : clips.size() == 1 ? clips.front()
                         : clips.empty()     ? AudioClip()
                                             : rng::Pick(clips);
  const Voicing voiced = Voiced(strength, softest, hardest, {quietest, loudest}, {softPitch, hardPitch});
  const float volume = voiced.volume * knock.volume, pitch = voiced.pitch * knock.pitch;
  // A pitch of zero or less must not get past here: the ringing time below is divided by it.
  if (!clip || volume <= 0 || pitch <= 0) return false;
  const double now = Now();
  if (now < last_ + gap.count() - kSlack || sounding() >= most) return false;
  source_->PlayOneShot(clip, volume, pitch);
  last_ = now;
  std::erase_if(ends_, [&](double end) { return end <= now; });
  // A higher pitch plays the clip faster: 0.6 s at pitch 1.5 rings for 0.4 s.
  ends_.push_back(now + clip.length().count() / pitch);
  return true;
}

int ImpactSounds::sounding() const {
  const double now = Now();
  return static_cast<int>(std::ranges::count_if(ends_, [&](double end) { return end > now; }));
}

void RubbingSound::OnCreate() {
  source_ = node().Ensure<AudioSource>();
  if (clip_) source_->clip = clip_;
  source_->loop = true;
  Apply();
}

void RubbingSound::Rub(float speed) {
  // Returning before `lastRub_` is set is what makes a slow frame count as rest.
  if (!source_ || speed <= slowest) return;
  const Voicing voiced = Voiced(speed, slowest, fastest, {quietest, loudest}, {slowPitch, fastPitch});
  wanted_ = voiced.volume;
  pitch_ = voiced.pitch;
  lastRub_ = Now();
  if (!source_->playing()) source_->Play();
}

// Puts the last rub infinitely far back, so the next frame finds the hold over and starts the
// fade.
void RubbingSound::Release() { lastRub_ = -std::numeric_limits<double>::infinity(); }

void RubbingSound::Stop() {
  // Without this, a rub still within its hold would raise the level again on the next frame.
  Release();
  level_ = 0;
  Apply();
  if (source_) source_->Stop();
}

void RubbingSound::OnFrame() {
  if (!source_) return;
  const float delta = timing::RealDelta();
  const float target = Now() < lastRub_ + hold.count() + kSlack ? wanted_ : 0;
  const Seconds time = target > level_ ? rise : fade;
  // The step is a share of full loudness: a frame of 0.03 s with a fade of 0.12 s takes off 0.25.
  // A time of zero jumps straight to the target and avoids the division.
  level_ = time.count() > 0 ? MoveTowards(level_, target, delta / time.count()) : target;
  // The pitch glides as quickly as the sound rises.
  const float glide = rise.count() > 0 ? std::min(1.f, delta / rise.count()) : 1.f;
  source_->pitch += (pitch_ - source_->pitch) * glide;
  Apply();
  if (level_ <= 0 && source_->playing()) source_->Pause();
}

void RubbingSound::Apply() {
  if (source_) source_->SetVolume(level_ * volume);
}

void KnockLoudness::OnCollisionEnter(const Contact& other) {
  const Ref<AudioSource> knock = node().Get<AudioSource>();
  if (knock && !knock->playing())
    knock->SetVolume(Clamp(InverseLerp(softest, hardest, other.speed), 0.f, 1.f));
}

}  // namespace kk::kit
