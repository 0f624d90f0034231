#include <fstream>

#include "engine/audio/audio.h"
#include "playtest/driver.h"

namespace kk::playtest {
namespace {

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (!(out << bytes << std::flush)) throw Error(fmt::format("cannot write {}", file.string()));
}

}  // namespace

int Driver::Draw() { return 0; }

void Driver::Shot(const std::filesystem::path&) { throw Error("this build cannot draw"); }

void Driver::Record(const std::filesystem::path& file, Seconds duration) {
  audio::BeginRecording();
  Wait(duration);
  WriteFile(file, audio::EndRecording().ToWav());
}

}  // namespace kk::playtest
