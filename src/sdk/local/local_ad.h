#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "sdk/direct_ads.h"
#include "sdk/local/stand_in.h"

namespace kk::sdk {

/// What the two stand-in ad networks share. Their calls are "initialize", and a verb ("create", "load",
/// "show", "hide" or "destroy") with a format: "load rewarded", "show app-open". Each detail starts with the
/// unit id.
class LocalAdNetwork : public StandIn {
 public:
  /// While false, loads fail and ads already loaded cannot be shown.
  bool available = true;

  static constexpr char kSourceName[] = "Stand-in network";
  static constexpr char kNoFill[] = "NoFill";
  static constexpr char kDisplayFailed[] = "AdDisplayFailed";
  static constexpr std::int64_t kMicrosPerImpression = 15'000;

  Outcome RecordAd(std::string_view verb, AdFormat format, std::string detail);
  /// Records a load, which also fails when the device is offline.
  Outcome RecordLoad(AdFormat format, const std::string& unit);
};

/// The state common to both kinds of ad object.
template <class Interface>
class LocalAd : public Interface, public std::enable_shared_from_this<LocalAd<Interface>> {
 public:
  void SetEvents(AdEvents events) override { events_ = std::move(events); }

  std::optional<AdResponse> response() const override {
    if (!loaded_) return std::nullopt;
    return AdResponse{"test ad for " + unit_, LocalAdNetwork::kSourceName};
  }

 protected:
  LocalAd(LocalAdNetwork& network, AdFormat format, std::string unit)
      : network_(network), format_(format), unit_(std::move(unit)) {}

  Outcome Record(std::string_view verb) { return network_.RecordAd(verb, format_, unit_); }

  /// Makes `step` keep this ad alive.
  std::function<void()> Held(std::function<void()> step) {
    return [self = this->shared_from_this(), step = std::move(step)] { step(); };
  }

  void ReportImpression() {
    network_.Raise(events_.impression);
    network_.Raise(events_.paid, AdValue{LocalAdNetwork::kMicrosPerImpression, "USD"});
  }

  LocalAdNetwork& network_;
  AdFormat format_;
  std::string unit_;
  AdEvents events_;
  bool loaded_ = false;
};

class LocalBannerView final : public LocalAd<BannerView> {
 public:
  /// The record of its creation names the position as `positionName`, if one is given.
  LocalBannerView(LocalAdNetwork& network, std::string unit, BannerLayout layout, bool visible,
                  std::string_view positionName = {});

  void Load() override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

  // Both are read when the ad first appears.
  BannerLayout layout;
  Color background{1, 1, 1, 1};

 private:
  void Arrive(Outcome outcome);
  void SetVisible(bool visible);

  Ref<Node> card_;
  bool visible_;
  bool destroyed_ = false;
};

class LocalFullScreenAd final : public LocalAd<FullScreenAd> {
 public:
  LocalFullScreenAd(LocalAdNetwork& network, AdFormat format, std::string unit);

  bool CanShow() const override;
  void Show(std::function<void()> onReward = {}) override;
  void Destroy() override;

 private:
  void Open(const std::function<void()>& onReward);

  bool used_ = false;
};

}  // namespace kk::sdk
