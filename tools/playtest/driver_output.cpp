/*
 * Turns what the game shows and plays into files, pictures as PNG and sound as WAV. Both go
 * through one writer, which makes missing parent folders and throws if the bytes do not get out. A
 * recording spans two calls, and the path kept between them doubles as the sign that one is
 * running.
 */
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/render/render.h"
#include "playtest/driver.h"

namespace kk::playtest {
namespace {

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Flushing here brings a late failure, such as a full disk, into the test; the stream's
  // destructor would swallow it.
  if (!(out << bytes << std::flush)) throw Error(fmt::format("cannot write {}", file.string()));
}

}  // namespace

int Driver::Draw() {
  render::DrawOffscreen(options_.size.x, options_.size.y);
  return render::stats().drawCalls;
}

Bitmap Driver::Picture() { return render::Capture(options_.size.x, options_.size.y); }

void Driver::Shot(const std::filesystem::path& file) { WriteFile(file, Picture().EncodePng()); }

void Driver::Record(const std::filesystem::path& file, Seconds duration) {
  BeginRecording(file);
  Wait(duration);
  EndRecording();
}

void Driver::BeginRecording(const std::filesystem::path& file) {
  if (recording_) throw Error(fmt::format("already recording into {}", recording_->string()));
  audio::BeginRecording();
  recording_ = file;
}

void Driver::EndRecording() {
  if (!recording_) throw Error("nothing is being recorded");
  // The path is cleared before the write, so a failed write still leaves the driver free to begin
  // another recording.
  const std::filesystem::path file = *std::exchange(recording_, std::nullopt);
  WriteFile(file, audio::EndRecording().ToWav());
}

}  // namespace kk::playtest
