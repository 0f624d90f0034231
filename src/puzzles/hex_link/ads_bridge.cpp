#include "puzzles/hex_link/ads_bridge.h"

#include "engine/core/calendar.h"

namespace kk::hex_link {

std::int64_t CurrentSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(calendar::Now().time_since_epoch()).count();
}

BrennicAdsInstance& BrennicAdsInstance::Instance() {
  if (!instance_) {
    instance_.emplace();
    instance_->ngsTim = CurrentSeconds();
    instance_->adData.isReview = true;
    instance_->ngsCount = 2;
  }
  return *instance_;
}

bool BrennicAdsInstance::ShowNGS(bool isForce) {
  const std::int64_t now = CurrentSeconds();
  --ngsCount;
  if (now - ngsTim < adData.minNgsTim) return false;
  if (!isForce && now - ngsTim < adData.ngsTim && ngsCount > 0) return false;
  ResetNgsCount();
  return true;
}

void BrennicAdsInstance::ResetNgsCount() {
  ngsTim = CurrentSeconds();
  ngsCount = adData.ngsCount;
}

}  // namespace kk::hex_link
