#pragma once

#include "shell/shell.h"
#include "shell/toy_frame.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::shell {

class ShellTest : public PlayTest {
 protected:
  /// Opens the scene "Toy": an AddToyFrame frame and whatever `furnish` adds. Returns with ads loaded and an
  /// empty log.
  void OpenToy(std::function<void(const Frame&)> furnish = {}) {
    Open("Toy", [furnish](Scene& toy) {
      const Frame frame = AddToyFrame(toy, {.replay = true});
      if (furnish) furnish(frame);
    });
    WaitForAds(*this);
    ClearLog();
  }
};

}  // namespace kk::shell
