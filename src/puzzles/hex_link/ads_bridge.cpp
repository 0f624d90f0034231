/*
 * Sends numbered requests to the phone's native layer and decides when an interstitial may be
 * requested. Update fills adData, whose limits ShowNGS then applies to the time and count since
 * the last grant.
 */
#include "puzzles/hex_link/ads_bridge.h"

#include "engine/core/log.h"
#include "engine/device/native_bridge.h"
#include "engine/device/network.h"
#include "engine/storage/json_record.h"
#include "puzzles/hex_link/utils.h"

namespace kk::hex_link {

std::string BrennicAds::invokeAds(int code, std::string_view msg) {
  return device::CallNative("com.brennic.BrennicAds", "invokeAds", {std::to_string(code), msg});
}

std::string BrennicNative::invokeNative(int code, std::string_view msg) {
  return device::CallNative("com.brennic.BrennicNative", "invokeNative", {std::to_string(code), msg});
}

BrennicNativeInstance& BrennicNativeInstance::Instance() {
  if (!instance_) instance_.emplace();
  return *instance_;
}

void BrennicAdsInstance::Update(float unscaledDelta) {
  if (!device::IsOnline()) return;
  checkTime -= unscaledDelta;
  if (checkTime > 0) return;
  // Restarted before the request, so an empty or unreadable answer also waits 5 s for the next
  // try.
  checkTime = 5;
  if (busyAdCheck) return;
  const std::string answer = invokeAds(kAdDataRequest);
  if (answer.empty()) return;
  try {
    ReadJson(Json::Parse(answer), adData);
    // Reached only when the read did not throw; it ends the polling.
    busyAdCheck = true;
  } catch (const FormatError& error) {
    LogWarning("The hex game's ads data cannot be read ({}); it keeps what it had", error.what());
  }
}

BrennicAdsInstance& BrennicAdsInstance::Instance() {
  if (!instance_) {
    instance_.emplace();
    instance_->ngsTim = utils::CurrentSeconds();
    instance_->adData.isReview = true;
    instance_->ngsCount = 2;
  }
  return *instance_;
}

// `isForce` skips the normal interval but not the minimum. With the default limits, a new instance
// refuses a first request at 100 s (count 1) and grants a second at 150 s (count 0), then starts
// again from 3.
bool BrennicAdsInstance::ShowNGS(bool isForce) {
  const std::int64_t now = utils::CurrentSeconds();
  --ngsCount;
  if (now - ngsTim < adData.minNgsTim) return false;
  if (!isForce && now - ngsTim < adData.ngsTim && ngsCount > 0) return false;
  ResetNgsCount();
  return true;
}

void BrennicAdsInstance::ResetNgsCount() {
  ngsTim = utils::CurrentSeconds();
  ngsCount = adData.ngsCount;
}

}  // namespace kk::hex_link
