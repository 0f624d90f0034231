#pragma once

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace kk::puzzle_pack {

/// Starts the pack's records when the pack's objects come up, turns the pack's day over while they live,
/// and lets the records go with them.
class Main final : public Component {
 private:
  /// The tables (unless the pack's builder has loaded them already), then the player state, the
  /// achievements, the tasks, the sign-in and the day timer, in this order.
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
};

/// The pack's own splash for a start of its own: two logos fade in while "MainScene" loads behind them, and
/// the pack's scene comes once it is loaded and the first fade has ended.
class SplashConnect final : public Component {
 public:
  static constexpr char kScene[] = "MainScene";

  Ref<ui::Image> m_logo, m_logo2;
  bool m_isComplateAni = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine WaitForLoad();

  Ref<scenes::BackgroundLoad> load_;
};

}  // namespace kk::puzzle_pack
