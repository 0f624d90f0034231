#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/ref.h"

namespace kk {

/// What to call when an ad has ended. Ads outlive scenes, so the call is dropped once its owner is destroyed.
/// The function may take a status text, or nothing.
///
///     ads->ShowRewardAd({*this, &Shop::Unlock});
///     ads->ShowInterstitial({*this, [] { scenes::Reload(); }});
class AdCallback {
 public:
  /// No callback.
  AdCallback() = default;

  template <std::derived_from<Object> Owner, class Callable>
  AdCallback(Owner& owner, Callable call)
      : owner_(owner), call_(BindTo<const std::string&>(owner, std::move(call))) {}

  void operator()(const std::string& status) const {
    if (owner_) call_(status);
  }

 private:
  Ref<Object> owner_;
  std::function<void(const std::string&)> call_;
};

/// What a provider is given with each full-screen ad, and keeps until the ad has ended.
struct AdCallbacks {
  AdCallback onCompleteCallBack = {};
  AdCallback onSkippedCallBack = {};
  /// When the ad fails to open.
  AdCallback onFailedCallBack = {};
};

}  // namespace kk
