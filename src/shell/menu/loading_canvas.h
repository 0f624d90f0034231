#pragma once

#include "engine/core/per_run.h"
#include "engine/ui/image.h"

namespace kk::shell {

struct MainLoadingBoolean {
  /// True until the loading bar has run once. That first run never shows an ad.
  static inline bool& loadingscreenboolean = PerRun(true);
};

/// The menu's loading bar. It runs whenever its node is shown, may show an interstitial half-way, and ends by
/// launching what was picked or by hiding itself.
class LoadingCanvas final : public Component {
 public:
  Ref<ui::Image> fillbar;
  /// Spares the current run its interstitial.
  bool oneTimeAdShow = false;

 private:
  void OnEnable() override { Start(Run()); }
  void OnDisable() override { fillbar->SetFillAmount(0); }

  Routine Run();
  Routine Fill(float from, float to);
  void Finish();
};

}  // namespace kk::shell
