#pragma once

#include "engine/core.h"
#include "engine/physics/pick.h"

namespace kk::races {

/// On each bean: a press sends it jumping out of the pod, and counts it.
class JumpOut final : public Component, public PointerListener {
 public:
  void Jump();

 private:
  void OnPress() override { Jump(); }
};

/// Once per scene: when the count of jumps reaches `Check`, the scene starts afresh a second later.
class Test final : public Component {
 public:
  /// Jumps needed.
  int Check = 7;
  /// The reload has been asked for.
  bool one = false;

  void LoadAd();
  void OK() {}

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kk::races
