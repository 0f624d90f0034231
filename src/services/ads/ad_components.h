#pragma once

#include "engine/core/component.h"

namespace kk {

/// Shows the medium rectangle for as long as it is enabled.
class RectBanner final : public Component {
 public:
  /// The one enabled last; none once any is disabled.
  static Ref<RectBanner>& Instance;

  void ShowRectBanner();
  void HideRectBanner();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Goes on the offline panel, and hides it as soon as the network is back or the remote switch is off.
class InternetConnectivity final : public Component {
  void OnFrame() override;
};

class GameUpdate final : public Component {
 public:
  /// Opens this app's page in the store.
  void OnUpdateButtonPressed();
};

class ATTConsent final : public Component {
 public:
  /// This platform has no tracking prompt of its own.
  void ShowIOSNativeConsent() {}
};

}  // namespace kk
