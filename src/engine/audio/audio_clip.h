#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timing.h"

namespace kk {

struct Wave;

/// A baked sound. A cheap value, made from its name:
///
///   source.clip = "pump/burst";
///   std::vector<AudioClip> notes = {"piano/key_c", "piano/key_d"};
///
/// A clip baked with several takes gives another one each time it is played.
class AudioClip {
 public:
  /// No clip: playing it does nothing.
  AudioClip() = default;
  /// The clip "<folder>/<name>". Throws when there is none.
  AudioClip(std::string_view asset);
  AudioClip(const char* asset) : AudioClip(std::string_view(asset)) {}
  AudioClip(const std::string& asset) : AudioClip(std::string_view(asset)) {}

  static bool Exists(std::string_view asset);
  /// Every clip below a folder such as "hex" or "hex/notes", sorted by name.
  static std::vector<AudioClip> LoadAll(std::string_view folder);

  explicit operator bool() const { return wave_ != nullptr; }
  bool operator==(const AudioClip&) const = default;

  /// The asset's name without its folders.
  std::string name() const;
  /// Of the longest take.
  Seconds length() const;

  /// For the engine.
  const std::shared_ptr<Wave>& wave() const { return wave_; }

 private:
  std::shared_ptr<Wave> wave_;
};

}  // namespace kk
