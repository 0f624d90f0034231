/*
 * Forwards banner and interstitial requests to the cross-promotion manager and keeps no state of
 * its own. Rewarded ads are reported as unavailable, while static interstitials and rectangles
 * throw std::logic_error. Forwarded calls dereference the manager's Instance, so that component
 * must have been created first.
 */
#pragma once

#include <stdexcept>

#include "engine/core/log.h"
#include "services/ads/ads_provider.h"
#include "services/ads/cross_promotion/cross_promotion_manager.h"

namespace kk {

/// Offers `CrossPromotionManager` as a provider. The ads manager does not add it.
class CrossPromotionAdsProvider final : public IAdsProvider {
 public:
  std::string_view providerName() const override { return "CrossPromotionAdsProvider"; }
  void Initialize() override {}

  // Starts no download: it only tries to show a picture that the manager has already loaded.
  void LoadBannerAD() override { ShowBannerAd({}); }
  bool ShowBannerAd(const AdCallbacks&) override { return promotion().ShowCrossPromotionBannerAD(); }
  void ShowHideBanner() override { ShowBannerAd({}); }
  void HideBanner() override { promotion().HideCrossPromotionBanner(); }
  // Only hides the image; the manager keeps its sprites, so the banner can be shown again.
  void DestroyBanner() override { HideBanner(); }
  bool CheckBannerIsAvailable() const override { return promotion().IsCrossPromotionBannerIsLoaded(); }

  void LoadInterstitialAD() override {}
  bool CheckInterstitialIsAvailable() const override {
    return promotion().IsCrossPromotionInterstitialIsLoaded();
  }
  bool ShowInterstitialAd(const AdCallbacks& callbacks) override {
    return promotion().ShowCrossPromotionInterstitialAD(callbacks);
  }

  void LoadRewardedAD() override {}
  bool CheckRewardIsAvailable() const override { return false; }
  bool ShowRewardedAd(const AdCallbacks&) override {
    Log("This is the log from cross promotion reward call.");
    return false;
  }

  void LoadAppOpenAD() override {}

  // Unsupported is [[noreturn]], which lets the bool methods here end without a return value.
  bool ShowStaticInterstitialAd(const AdCallbacks&) override { Unsupported(); }
  bool CheckStaticInterstitialIsAvailable() const override { Unsupported(); }
  void LoadRectBanner() override { Unsupported(); }
  void ShowRectBanner() override { Unsupported(); }
  void HideRectBanner() override { Unsupported(); }

 private:
  static CrossPromotionManager& promotion() { return *CrossPromotionManager::Instance; }
  [[noreturn]] static void Unsupported() { throw std::logic_error("not implemented for cross-promotion"); }
};

}  // namespace kk
