#pragma once

#include <string>

#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/progress.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {

/// What the tests of the number games' board models share: the pack's tables and records, and a model that
/// opens on its page as the game's scene opens it.
template <class Board>
class NumberBoardTest : public EngineTest {
 protected:
  explicit NumberBoardTest(std::string page) : page_(std::move(page)) {
    EXPECT_TRUE(Configs::LoadConfig());
    StartRecords();
  }
  ~NumberBoardTest() override { EndRecords(); }

  Board& Open() {
    auto& model = scene().Add(page_).template With<Board>();
    Step();
    return model;
  }

 private:
  std::string page_;
};

}  // namespace kk::puzzle_pack
