/*
 * Plays the mixer's voices on a fixed set of OpenAL sources, through the speakers or through a
 * loopback device into memory. Each frame brings the full list of audible voices: channels whose
 * voice is missing are retired first, so that they can be reused, then each voice updates its
 * channel or claims one. Voices are matched to channels by id alone, so a new id means a new
 * sound. Buffers are uploaded when a clip is first heard and deleted once its wave is gone.
 */
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>

#include "engine/audio/audio.h"
#include "engine/audio/detail/audio_output.h"
#include "engine/math/scalar.h"
#include "platform/system.h"

namespace kk {
namespace {

constexpr int kChannelCount = 64;
constexpr int kSampleRate = audio::Recording::kSampleRate;
// Adding 0.5 rounds to the nearest whole number; a frame of 1/60 s would give 735.
constexpr auto kSamplesPerFrame = static_cast<int>(kSampleRate * timing::kFrameTime + 0.5);
/// A sound that is cut is first turned down for this many frames: stopping it outright would click.
constexpr int kReleaseFrames = 4;
/// The bearing at which a sound is wholly in one speaker.
constexpr float kFullPan = Radians(60);

/// The takes of one clip, on the device.
struct Buffers {
  // Weak, so that the device copy does not keep a clip loaded; its expiry is the signal to delete
  // the buffers.
  std::weak_ptr<const Wave> wave;
  std::vector<ALuint> takes;
};

struct Channel {
  // The order matters: `Claim` compares states by it and gives up the lower ones first.
  enum class State { Free, Releasing, RingingOut, Held };

  ALuint source = 0;
  State state = State::Free;
  std::uint64_t voice = 0;
  /// Keeps its buffers on the device.
  std::shared_ptr<const Wave> wave;
  bool loops = false;
  int releaseFrames = 0;

  // Stops the source and detaches its buffer, since OpenAL refuses to delete a buffer that is
  // still attached. The assignment resets everything but the source, which also lets go of the
  // wave.
  void Free() {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    *this = {source};
  }

  bool HasStopped() const {
    ALint playback = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &playback);
    return playback == AL_STOPPED;
  }
};

class OpenAlOutput final : public AudioOutput {
 public:
  OpenAlOutput(ALCdevice* device, ALCcontext* context, Target target)
      : device_(device), context_(context), target_(target) {
    // The calls that follow act on the current context, so this comes first. Distance is switched
    // off because positions are used for direction only.
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_NONE);
    for (Channel& channel : channels_) alGenSources(1, &channel.source);
  }

  ~OpenAlOutput() override {
    // Sources go before the buffers they may still hold, and the context is made non-current
    // before it is destroyed. The device can be closed only after that.
    for (Channel& channel : channels_) alDeleteSources(1, &channel.source);
    for (Buffers& buffers : buffers_) Delete(buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void PlayFrame(std::span<const Audible> voices) override {
    for (Channel& channel : channels_) Retire(channel, voices);
    for (const Audible& voice : voices) Sound(voice);
    DropUnloadedClips();
    if (target_ == Target::Memory) Record();
  }

  void SetPaused(bool paused) override {
    // A loopback device mixes only when `Record` asks it to, so there is nothing to pause.
    if (target_ == Target::Memory) return;
    paused ? alcDevicePauseSOFT(device_) : alcDeviceResumeSOFT(device_);
  }

  std::vector<float> TakeRecorded() override { return std::move(recorded_); }

 private:
  using enum Channel::State;

  /// Moves a channel whose voice is gone towards being free.
  static void Retire(Channel& channel, std::span<const Audible> voices) {
    if (channel.state == Held && std::ranges::find(voices, channel.voice, &Audible::id) == voices.end()) {
      // The gain drops to 0 now and the source runs on silently. The count starts at 4 and falls
      // by one in each later frame, so the channel is freed four frames from here.
      alSourcef(channel.source, AL_GAIN, 0);
      channel.state = Releasing;
      channel.releaseFrames = kReleaseFrames;
    } else if (channel.state == Releasing ? --channel.releaseFrames == 0
                                          : channel.state == RingingOut && channel.HasStopped()) {
      // Reached by a releasing channel whose count has run out, or by one ringing out that has
      // played to its end.
      channel.Free();
    }
  }

  void Sound(const Audible& voice) {
    Channel* channel = std::ranges::find_if(channels_, [&](const Channel& candidate) {
      return candidate.state == Held && candidate.voice == voice.id;
    });
    const bool starts = channel == channels_.end();
    // A voice that gets no channel stays silent for this frame. While it remains audible it is
    // offered again, and then joins in at the position it has reached.
    if (starts && !(channel = Claim(voice))) return;

    // Pan 0 lies straight ahead at (0, 0, -1); pan 1 is 60 degrees to the right, about (0.87, 0,
    // -0.5).
    const float bearing = voice.pan * kFullPan;
    alSource3f(channel->source, AL_POSITION, std::sin(bearing), 0, -std::cos(bearing));
    alSourcef(channel->source, AL_GAIN, voice.gain);
    alSourcef(channel->source, AL_PITCH, voice.pitch);
    alSourcei(channel->source, AL_LOOPING, voice.loops);
    // Started only after the gain, pitch and position are set, so that the first samples already
    // have them.
    if (starts) alSourcePlay(channel->source);
    channel->loops = voice.loops;
    channel->state = voice.ends ? RingingOut : Held;
  }

  /// The channel that is missed least, loaded with the voice; null if all play loops or newer sounds.
  Channel* Claim(const Audible& voice) {
    // Free channels rank lowest, then releasing, ringing out and held ones. Among equals, loops
    // outrank other sounds, and a higher id, meaning a later start, outranks a lower one.
    const auto worth = [](const Channel& channel) {
      return std::tuple(channel.state, channel.loops, channel.voice);
    };
    Channel& channel = *std::ranges::min_element(channels_, {}, worth);
    // With every channel held, plain voice 90 may replace plain voice 12 but not loop 3, since
    // (Held, false, 12) < (Held, false, 90) < (Held, true, 3).
    if (worth(channel) > std::tuple(Held, voice.loops, voice.id)) return nullptr;
    channel.Free();
    channel.voice = voice.id;
    channel.wave = voice.wave;
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(BuffersOf(voice.wave).takes[voice.take]));
    // The offset applies to the attached buffer, so it has to be set after it.
    alSourcef(channel.source, AL_SEC_OFFSET, static_cast<float>(voice.position));
    return &channel;
  }

  // Finds the clip's buffers or uploads one for each take. The reference holds only until
  // `buffers_` next changes.
  const Buffers& BuffersOf(const std::shared_ptr<const Wave>& wave) {
    for (const Buffers& buffers : buffers_) {
      // An expired entry locks to null and so cannot match a live wave, even one at the same
      // address.
      if (buffers.wave.lock() == wave) return buffers;
    }
    Buffers& buffers = buffers_.emplace_back(Buffers{wave});
    for (std::span<const std::int16_t> take : wave->takes) {
      ALuint& buffer = buffers.takes.emplace_back();
      alGenBuffers(1, &buffer);
      alBufferData(buffer, AL_FORMAT_MONO16, take.data(), static_cast<ALsizei>(take.size_bytes()),
                   wave->sampleRate);
    }
    return buffers;
  }

  static void Delete(const Buffers& buffers) {
    alDeleteBuffers(static_cast<ALsizei>(buffers.takes.size()), buffers.takes.data());
  }

  void DropUnloadedClips() {
    std::erase_if(buffers_, [](const Buffers& buffers) {
      // A channel owns a share of its wave while it uses the buffers, so an expired wave means
      // that no source still has them attached.
      if (buffers.wave.expired()) Delete(buffers);
      return buffers.wave.expired();
    });
  }

  void Record() {
    const std::size_t start = recorded_.size();
    // Each sample frame is two floats, left and right, while the render call counts frames: 735
    // frames need 1470 floats.
    recorded_.resize(start + 2 * kSamplesPerFrame);
    alcRenderSamplesSOFT(device_, &recorded_[start], kSamplesPerFrame);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  Target target_;
  std::array<Channel, kChannelCount> channels_;
  std::vector<Buffers> buffers_;
  std::vector<float> recorded_;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(Target target) {
  const bool speakers = target == Target::Speakers;
  platform::QuietSoundLibraries();
  ALCdevice* device = speakers ? alcOpenDevice(nullptr) : alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) return nullptr;

  // The limiter keeps a pile of pops from clipping. A high refresh rate keeps the delay after a touch short.
  std::vector<ALCint> settings{ALC_FREQUENCY,           kSampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,    ALC_REFRESH,   100};
  // A loopback device has to be told the layout it renders, and this must match the stereo floats
  // that `Record` makes room for.
  if (!speakers) {
    settings.insert(settings.end(),
                    {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
  }
  // OpenAL reads the settings as key and value pairs up to a closing zero.
  settings.push_back(0);
  ALCcontext* context = alcCreateContext(device, settings.data());
  if (!context) {
    // Nothing owns the device until `OpenAlOutput` is built, so it is closed by hand here.
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlOutput>(device, context, target);
}

}  // namespace kk
