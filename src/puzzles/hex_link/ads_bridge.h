#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/per_run.h"

namespace kk::hex_link {

/// The remote ads data of the game's own ad link. Nothing fills it in this app, so it keeps these values.
struct AdData {
  bool busyAd = false;
  bool isReview = false;
  int reviewTim = 1;
  int ngsCount = 3;
  int minNgsTim = 60;
  int ngsTim = 240;
  bool banner = false;
  int rankScope = 0;
  int gameAdLevel = 99999;
  int randomPauseAd = -1;
  int gameExtraLevel = 0;
  int gameStartTipDeltaTime = 31;
  int gameAddTipDeltaTime = 30;
  int gameMaxTipDeltaTime = 180;
  bool refreshDaily = false;
  bool tipAv = false;
};

/// Paces the game's interstitial requests by time and by count. One for the whole run, so that the pacing of
/// an earlier visit to the scene still counts.
class BrennicAdsInstance {
 public:
  /// Made on first use, with the clock started then.
  static BrennicAdsInstance& Instance();

  AdData adData;
  /// Unix seconds of the last granted request.
  std::int64_t ngsTim = 0;
  /// Requests left before the normal interval stops counting.
  int ngsCount = 2;

  /// Whether an interstitial is due; every request counts, granted or not.
  bool ShowNGS(bool isForce);
  void ResetNgsCount();

 private:
  static inline std::optional<BrennicAdsInstance>& instance_ = PerRun<std::optional<BrennicAdsInstance>>();
};

}  // namespace kk::hex_link
