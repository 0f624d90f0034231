#pragma once

#include <functional>

namespace kk::puzzle_pack {

/// The pack's ads. On Android each call goes to the support library's helper of its network; on an iPhone
/// nothing is shown and nothing is ready. Elsewhere every show opens the simulated ad, and whether a rewarded
/// ad is ready is the app's ads manager's answer (always, when the app has none).
///
/// Every show, on any platform, leaves `finish` and `cancel` for the next ad message, replacing the last
/// pair.
struct AdsUtil {
  static int showInsertAds(std::function<void()> finish, std::function<void()> cancel);
  static bool isInsertAdsLoaded();
  static void LoadInsertAds();
  static int showRewardAds(std::function<void()> finish, std::function<void()> cancel);
  static bool isRewardAdsLoaded();
  static void LoadRewardAds();
  static int showInsertISAds(std::function<void()> finish, std::function<void()> cancel);
  static bool isInsertISAdsLoaded();
  static int showRewardISAds(std::function<void()> finish, std::function<void()> cancel);
  static bool isRewardISAdsLoaded();
};

/// Sharing through the support library; only on Android.
struct FacebookUtil {
  /// The library's answer on Android, else 0. `finish` runs when the share is sent; `cancel` is not kept.
  static int Share(std::function<void()> finish, std::function<void()> cancel);
};

}  // namespace kk::puzzle_pack
