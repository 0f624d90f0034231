/*
 * Steps a bare engine frame by frame and gathers what it logs in one list, which outlives a
 * Restart and which the destructor searches for faults.
 */
#include "support/engine_test.h"

namespace kk {

EngineTest::EngineTest() { Restart(); }

EngineTest::~EngineTest() {
  // Ending the engine first puts any fault of its shutdown into the list before the check below.
  engine_.reset();
  EXPECT_THAT(Logged("fault"), testing::IsEmpty());
}

void EngineTest::Restart(std::filesystem::path dataFolder) {
  // The old engine is destroyed before the next one is built.
  engine_.emplace(EngineOptions{
      .assetFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets",
      .dataFolder = std::move(dataFolder),
      .logSink = [this](const LogRecord& record) { records_.push_back(record); },
  });
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

// At 60 frames a second, 0.25 s makes 15 steps.
void EngineTest::RunFor(Seconds duration) { Step(RoundToInt(duration.count() * 60)); }

std::vector<std::string> EngineTest::Logged(std::string_view channel) const {
  std::vector<std::string> texts;
  for (const LogRecord& record : records_) {
    if (record.channel == channel) texts.push_back(record.text);
  }
  return texts;
}

std::vector<std::string> EngineTest::TakeFaults() {
  std::vector<std::string> faults = Logged("fault");
  std::erase_if(records_, [](const LogRecord& record) { return record.kind == LogKind::Fault; });
  return faults;
}

}  // namespace kk
