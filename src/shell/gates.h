#pragma once

#include "engine/core/per_run.h"

/// What a toy asks before it reads the pointer.
///
///   void OnFrame() override {
///     if (!shell::CanPlay() || !input::PointerHeld()) return;
///     ...
///   }
namespace kk::shell {

struct StaticScript {
  /// False while the countdown overlay of SceneAdManager is up.
  static inline bool& canTouchItem = PerRun(true);
  /// False while the offline panel is up.
  static inline bool& InternetCheck = PerRun(true);
};

/// Whether both gates of StaticScript are open.
inline bool GatesOpen() { return StaticScript::canTouchItem && StaticScript::InternetCheck; }

/// Whether the countdown panel of ShowAd has paused play.
bool PausedForAd();

/// Whether the pointer lies on a button, a panel or another part of the interface.
bool IsPointerOverUIObject();

/// All three tests in one.
inline bool CanPlay() { return GatesOpen() && !PausedForAd() && !IsPointerOverUIObject(); }

}  // namespace kk::shell
