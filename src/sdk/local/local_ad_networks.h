#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/consent.h"
#include "sdk/direct_ads.h"
#include "sdk/local/local_ad.h"
#include "sdk/mediated_ads.h"

namespace kk::sdk {

/// A load scripted `Empty` answers with neither an ad nor an error.
class LocalDirectAds final : public DirectAds, public LocalAdNetwork {
 public:
  void Initialize(Options options, std::function<void(bool)> done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unit, BannerLayout layout) override;
  void Load(AdFormat format, const std::string& unit, std::function<void(AdLoad)> done) override;
};

/// Further calls: "set parameter", "show debugger". Requests for a view that was never created are ignored.
class LocalMediatedAds final : public MediatedAds, public LocalAdNetwork {
 public:
  void Initialize(const std::string& key, std::function<void()> initialized) override;
  void Subscribe(AdFormat format, MediationEvents events) override {
    subscribers_[format] = std::move(events);
  }
  std::string countryCode() const override { return "US"; }
  void ShowDebugger() override { Record("show debugger"); }

  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit) override;

  void CreateView(AdFormat format, const std::string& unit, ViewPosition position) override;
  void SetViewBackground(const std::string& unit, Color color) override;
  void SetViewParameter(const std::string& unit, const std::string& name, const std::string& value) override;
  void ShowView(const std::string& unit) override;
  void HideView(const std::string& unit) override;
  void DestroyView(const std::string& unit) override;

 private:
  /// Handlers that pass one ad's events on to the subscriber of its format.
  AdEvents Forwarded(AdFormat format, const std::string& unit);
  LocalBannerView* FindView(const std::string& unit);

  std::map<AdFormat, MediationEvents> subscribers_;
  std::map<std::pair<AdFormat, std::string>, std::shared_ptr<LocalFullScreenAd>> ads_;
  std::map<std::string, std::shared_ptr<LocalBannerView>> views_;
};

/// Calls: "update", "show form". The form is required only when the remote setting "consentRequired" is 1,
/// and only until the player has answered it once.
class LocalConsent final : public Consent, public StandIn {
 public:
  void UpdateInformation(bool underAgeOfConsent, Done done) override;
  void ShowFormIfRequired(Done done) override;
  bool CanRequestAds() const override;
};

}  // namespace kk::sdk
