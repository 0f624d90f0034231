#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "services/ads/ad_callback.h"

namespace kk {

/// What the ads manager asks of an ad network. A provider that is not selected for a type of ad answers false
/// to that type's check and ignores its other operations, so the manager can tell every provider the same
/// thing.
class IAdsProvider : public Component {
 public:
  /// Starts the network and returns at once; the first loads follow when it is ready.
  virtual void Initialize() = 0;

  // Each tells whether an ad was put on the screen. Banners never call back.
  virtual bool ShowBannerAd(const AdCallbacks& callbacks) = 0;
  virtual bool ShowInterstitialAd(const AdCallbacks& callbacks) = 0;
  /// The kind of interstitial that can take the place of an app-open ad.
  virtual bool ShowStaticInterstitialAd(const AdCallbacks& callbacks) = 0;
  virtual bool ShowRewardedAd(const AdCallbacks& callbacks) = 0;

  virtual void LoadBannerAD() = 0;
  virtual void LoadInterstitialAD() = 0;
  virtual void LoadRewardedAD() = 0;
  virtual void LoadAppOpenAD() = 0;

  virtual bool CheckRewardIsAvailable() const = 0;
  virtual bool CheckInterstitialIsAvailable() const = 0;
  virtual bool CheckStaticInterstitialIsAvailable() const = 0;
  virtual bool CheckBannerIsAvailable() const = 0;

  virtual void HideBanner() = 0;
  /// Shows a hidden banner again, without a new load.
  virtual void ShowHideBanner() = 0;
  virtual void DestroyBanner() = 0;

  virtual void LoadRectBanner() = 0;
  virtual void ShowRectBanner() = 0;
  virtual void HideRectBanner() = 0;

  /// For the log.
  virtual std::string_view providerName() const = 0;
};

}  // namespace kk
