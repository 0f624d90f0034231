#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace kk::hex_link {

/// The remote ads data of the game's own ad link, as JSON with these names. Nothing answers in this app, so
/// it keeps these values.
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

  void Fields(auto&& field) {
    field("busyAd", busyAd);
    field("isReview", isReview);
    field("reviewTim", reviewTim);
    field("ngsCount", ngsCount);
    field("minNgsTim", minNgsTim);
    field("ngsTim", ngsTim);
    field("banner", banner);
    field("rankScope", rankScope);
    field("gameAdLevel", gameAdLevel);
    field("randomPauseAd", randomPauseAd);
    field("gameExtraLevel", gameExtraLevel);
    field("gameStartTipDeltaTime", gameStartTipDeltaTime);
    field("gameAddTipDeltaTime", gameAddTipDeltaTime);
    field("gameMaxTipDeltaTime", gameMaxTipDeltaTime);
    field("refreshDaily", refreshDaily);
    field("tipAv", tipAv);
  }
};

/// The game's own link to the phone's ad layer: requests by number with a text, answered by a text. No such
/// layer ships with this app, so every answer is empty.
class BrennicAds {
 public:
  /// Asks for the remote ads data.
  static constexpr int kAdDataRequest = 1;

  virtual ~BrennicAds() = default;
  std::string invokeAds(int code, std::string_view msg = "");
  /// A result from the phone: 0 an interstitial finished, 1 a rewarded video ("true" when watched through).
  virtual void AdsCallback(int /*type*/, const std::string& /*msg*/) {}
  /// Where the phone's own messages would arrive; none come.
  void invokeAdsCallback(const std::string&) {}
};

/// The same link for the phone's other services, such as reminders.
class BrennicNative {
 public:
  virtual ~BrennicNative() = default;
  std::string invokeNative(int code, std::string_view msg = "");
  /// A result from the phone: 4 answers a request to send reminders ("true" when allowed).
  virtual void NativeCallback(int /*type*/, const std::string& /*msg*/) {}
  void invokeNativeCallback(const std::string&) {}
};

/// The services' link for the whole run, whose results go to whoever listens.
class BrennicNativeInstance final : public BrennicNative {
 public:
  static BrennicNativeInstance& Instance();
  Event<int, const std::string&> mCallBack;
  void NativeCallback(int type, const std::string& msg) override { mCallBack(type, msg); }

 private:
  static inline std::optional<BrennicNativeInstance>& instance_ =
      PerRun<std::optional<BrennicNativeInstance>>();
};

/// Which network showed an ad, and where.
struct AdEvents {
  enum class AdType { AdMob, AppLovin };
  enum class AdPlacement { GoToHome, GameOver };
  AdType adType = AdType::AdMob;
  AdPlacement adPlacement = AdPlacement::GoToHome;
};

/// Paces the game's interstitial requests by time and by count. One for the whole run, so that the pacing of
/// an earlier visit to the scene still counts.
class BrennicAdsInstance final : public BrennicAds {
 public:
  /// Made on first use, with the clock started then.
  static BrennicAdsInstance& Instance();

  /// The results of the phone's ad layer, for whoever listens.
  Event<int, const std::string&> mCallBack;
  AdData adData;
  /// Unix seconds of the last granted request.
  std::int64_t ngsTim = 0;
  /// Requests left before the normal interval stops counting.
  int ngsCount = 2;
  /// Seconds to the next look for the ads data, and whether it came.
  float checkTime = 0;
  bool busyAdCheck = false;

  /// While the phone is online, asks for the ads data every 5 s until an answer comes.
  void Update(float unscaledDelta);

  /// Whether an interstitial is due; every request counts, granted or not.
  bool ShowNGS(bool isForce);
  void ResetNgsCount();
  void AdsCallback(int type, const std::string& msg) override { mCallBack(type, msg); }

 private:
  static inline std::optional<BrennicAdsInstance>& instance_ = PerRun<std::optional<BrennicAdsInstance>>();
};

}  // namespace kk::hex_link
