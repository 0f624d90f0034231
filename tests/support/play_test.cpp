/*
 * Drives the whole app for a test and judges it when the test ends. The destructor turns faults
 * into test failures, and any failure prints the last log lines and saves a picture. The other
 * helpers count log entries, leave a game under a held finger and save pictures.
 */
#include "support/play_test.h"

#include "app/catalogue.h"
#include "platform/system.h"
#include "shell/scene_names.h"

namespace kk {
namespace {

constexpr std::size_t kLogLinesShown = 20;

std::filesystem::path FailurePicture() {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  std::string name = fmt::format("{}.{}.png", test.test_suite_name(), test.name());
  // A parameterised test has slashes in its name, which would otherwise be taken for folders.
  std::ranges::replace(name, '/', '_');
  return platform::AssetFolder().parent_path() / "failures" / name;
}

}  // namespace

std::string FirstGame() {
  const std::vector<CatalogueEntry> games = BuiltInScenes();
  if (games.empty()) throw std::logic_error("this build has no game");
  return games.front().listing == Listing::Embedded ? shell::kMenuScene : std::string(games.front().name);
}

PlayTest::PlayTest(playtest::Options options) : Driver(std::move(options)) {}

PlayTest::~PlayTest() {
  const auto expectNoFaults = [this] {
    const std::vector<std::string> faults = TakeFaults();
    // The set reports a fault that came back in many frames only once.
    for (const std::string& fault : std::set(faults.begin(), faults.end()))
      ADD_FAILURE() << "Fault: " << fault;
  };
  // Faults are checked while the app still runs, so that one of them alone still gets its log and
  // picture. The second check is for what Quit itself raises.
  expectNoFaults();
  if (HasFailure()) ExplainFailure();
  Quit();
  expectNoFaults();
}

int PlayTest::Count(std::string_view channel, std::string_view text) const {
  return static_cast<int>(std::ranges::count(Logged(channel), text));
}

void PlayTest::LeaveHolding(bool byHome) {
  if (byHome) {
    Up(0);
    Tap("Home");
  } else {
    Press(Key::Back);
    Up(0);
  }
  WaitForScene("NewSelectionMenu");
  ClearLog();
}

std::vector<std::string> PlayTest::SoundsBesideMusic() const {
  auto sounds = Logged("sound");
  std::erase(sounds, "kit/music");
  return sounds;
}

void PlayTest::Exhibit(std::string_view name) {
  Shot(platform::AssetFolder().parent_path() / "showroom" / fmt::format("{}.png", name));
}

void PlayTest::ExplainFailure() {
  fmt::print("The log ended, at frame {}:\n", timing::Frame());
  // The smaller of the two counts is taken because last() must not ask for more than the log
  // holds.
  for (const LogRecord& record : std::span(log()).last(std::min(log().size(), kLogLinesShown))) {
    fmt::print("  {}\n", Format(record));
  }
  // This runs inside the destructor, where an escaping exception would end the whole test program.
  try {
    Shot(FailurePicture());
    fmt::print("The screen: {}\n", FailurePicture().string());
  } catch (const std::exception& error) {
    fmt::print("No screenshot: {}\n", error.what());
  }
}

}  // namespace kk
