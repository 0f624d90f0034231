#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/wave.h"

namespace kk {

/// What one voice sounds like in this frame.
struct Audible {
  std::uint64_t id;
  std::shared_ptr<const Wave> wave;
  int take;
  /// Seconds into the take; used only when the output has not met `id` before.
  double position;
  float gain, pitch, pan;
  bool loops;
  /// Its last frame: it is left to ring out, and not cut, when it is missing from the next.
  bool ends;
};

/// Mixes voices for the speakers or into memory. At most one exists at a time. Internal to the audio module.
class AudioOutput {
 public:
  enum class Target { Speakers, Memory };

  /// Null when there is no such device.
  static std::unique_ptr<AudioOutput> Open(Target target);
  virtual ~AudioOutput() = default;

  /// Makes these voices, and no others, sound.
  virtual void PlayFrame(std::span<const Audible> voices) = 0;
  /// Stops mixing altogether, to spare the battery.
  virtual void SetPaused(bool paused) = 0;
  /// The stereo samples mixed into memory so far.
  virtual std::vector<float> TakeRecorded() = 0;
};

}  // namespace kk
