#include "puzzles/hex_link/ads_bridge.h"

#include "puzzles/hex_link/utils.h"

namespace kk::hex_link {

BrennicAdsInstance& BrennicAdsInstance::Instance() {
  if (!instance_) {
    instance_.emplace();
    instance_->ngsTim = utils::CurrentSeconds();
    instance_->adData.isReview = true;
    instance_->ngsCount = 2;
  }
  return *instance_;
}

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
