#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ad_types.h"

namespace kk::sdk {

/// What one impression earned.
struct AdValue {
  std::int64_t micros = 0;
  std::string currency;
};

/// What happens to one ad. Any handler may be left empty, and any may be called on another thread.
struct AdEvents {
  std::function<void()> loaded;                 ///< Banner views only.
  std::function<void(std::string)> loadFailed;  ///< Banner views only.
  std::function<void(AdValue)> paid;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(std::string)> failedToOpen;
};

/// How the network filled a request.
struct AdResponse {
  std::string summary;
  std::string sourceName;
};

class Ad {
 public:
  virtual ~Ad() = default;
  virtual void SetEvents(AdEvents events) = 0;
  /// None until an ad has arrived, and after `Destroy`.
  virtual std::optional<AdResponse> response() const = 0;
  virtual void Destroy() = 0;
};

/// A banner or rectangle. It shows itself when its ad arrives, unless it was hidden.
class BannerView : public Ad {
 public:
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

/// An interstitial, rewarded or app-open ad. It can be shown once.
class FullScreenAd : public Ad {
 public:
  virtual bool CanShow() const = 0;
  virtual void Show(std::function<void()> onReward = {}) = 0;
};

struct BannerLayout {
  AdFormat format = AdFormat::Banner;
  AdPosition position = AdPosition::Bottom;
  bool adaptive = false;  ///< As wide as the screen.
  int x = 0, y = 0;       ///< With `Custom`: the top left corner, in dp from the screen's.
};

/// Holds an ad, an error, or (from a misbehaving network) neither.
struct AdLoad {
  std::shared_ptr<FullScreenAd> ad;
  std::optional<std::string> error;
};

/// An ad network that hands out an object for every ad.
class DirectAds {
 public:
  struct Options {
    bool pauseAppInBackground = false;
    bool raiseEventsOnMainThread = false;
  };

  virtual ~DirectAds() = default;
  virtual void Initialize(Options options, std::function<void(bool succeeded)> done) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unit, BannerLayout layout) = 0;
  virtual void Load(AdFormat format, const std::string& unit, std::function<void(AdLoad)> done) = 0;
};

DirectAds& directAds();

}  // namespace kk::sdk
