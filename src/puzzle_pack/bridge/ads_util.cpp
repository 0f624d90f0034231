/*
 * Shows, loads and checks ads for the puzzle pack through two Java helper classes, and shares
 * through one of them. The public methods only pick a class and a method name; the helpers above
 * them hold the rules for each platform. Android asks Java, an iPhone gets no ad, and elsewhere
 * Utils::ShowWinAds stands in. Callbacks are left on the JavaInvokeCShape instance and are not
 * called from here.
 */
#include "puzzle_pack/bridge/ads_util.h"

#include "puzzle_pack/bridge/java.h"
#include "puzzle_pack/bridge/java_invoke.h"
#include "puzzle_pack/core/utils.h"
#include "services/ads/ads_manager.h"

namespace kk::puzzle_pack {
namespace {

constexpr char kFacebook[] = "FacebookHelper";
constexpr char kIronsource[] = "IronsourceHelper";

// The names travel as text and nothing here checks them, so they must keep the spelling the Java
// side uses. The output starts as 0 or false, which is the answer if the call does not set it.
template <class T>
T Java(std::string_view className, std::string_view methodName) {
  T output{};
  Utils::CallAndroiSDKdFunc(className, methodName, output);
  return output;
}

// Replaces both handlers, even with empty ones, so only the latest ad's pair is kept.
void KeepAdCallbacks(std::function<void()> finish, std::function<void()> cancel) {
  const Ref<JavaInvokeCShape> receiver = JavaInvokeCShape::GetInstance();
  receiver->OnAdsComplateHandle = std::move(finish);
  receiver->OnAdsCancelHandle = std::move(cancel);
}

// The result is Java's on Android and 0 elsewhere. On an iPhone nothing is shown, yet the
// callbacks are still stored.
int Show(std::string_view className, std::string_view methodName, std::function<void()> finish,
         std::function<void()> cancel) {
  int result = 0;
  if (PackPlatform::OnAndroid()) {
    result = Java<int>(className, methodName);
  } else if (!PackPlatform::OnIPhone()) {
    Utils::ShowWinAds();
  }
  KeepAdCallbacks(std::move(finish), std::move(cancel));
  return result;
}

// Off the phones the answer is always yes, as the simulated ad needs no loading.
bool InterstitialLoaded(std::string_view className) {
  if (PackPlatform::OnAndroid()) return Java<bool>(className, "isInsertAdLoaded");
  return !PackPlatform::OnIPhone();
}

/// Off the phones, the app's ads manager says whether a rewarded ad could be had; a simulated one always can
/// when the app runs without one.
bool RewardLoaded(std::string_view className) {
  if (PackPlatform::OnAndroid()) return Java<bool>(className, "isRewardVedioAdLoaded");
  if (PackPlatform::OnIPhone()) return false;
  const Ref<AdsManager> ads = AdsManager::Instance;
  return !ads || ads->CheckRewardIsAvailable();
}

void Load(std::string_view className, std::string_view methodName) {
  if (!PackPlatform::OnAndroid()) return;
  // Java needs some type for its output, and monostate stands for a method with no result.
  Java<std::monostate>(className, methodName);
}

}  // namespace

// Interstitial and rewarded ads of both helper classes share one pair of handlers, so showing any
// of them replaces the callbacks of the one before.
int AdsUtil::showInsertAds(std::function<void()> finish, std::function<void()> cancel) {
  return Show(kFacebook, "showInsertAds", std::move(finish), std::move(cancel));
}

bool AdsUtil::isInsertAdsLoaded() { return InterstitialLoaded(kFacebook); }

void AdsUtil::LoadInsertAds() { Load(kFacebook, "loadInsertAds"); }

int AdsUtil::showRewardAds(std::function<void()> finish, std::function<void()> cancel) {
  return Show(kFacebook, "showRewardVideoAds", std::move(finish), std::move(cancel));
}

bool AdsUtil::isRewardAdsLoaded() { return RewardLoaded(kFacebook); }

void AdsUtil::LoadRewardAds() { Load(kFacebook, "loadRewardVedioAds"); }

int AdsUtil::showInsertISAds(std::function<void()> finish, std::function<void()> cancel) {
  return Show(kIronsource, "showInsertAds", std::move(finish), std::move(cancel));
}

bool AdsUtil::isInsertISAdsLoaded() { return InterstitialLoaded(kIronsource); }

int AdsUtil::showRewardISAds(std::function<void()> finish, std::function<void()> cancel) {
  return Show(kIronsource, "showRewardVideoAds", std::move(finish), std::move(cancel));
}

bool AdsUtil::isRewardISAdsLoaded() { return RewardLoaded(kIronsource); }

// Only `finish` is kept, in a handler apart from those for ads; `cancel` is ignored. Off Android
// nothing is shared and the result is 0.
int FacebookUtil::Share(std::function<void()> finish, std::function<void()> /*cancel*/) {
  const int result = PackPlatform::OnAndroid() ? Java<int>(kFacebook, "share") : 0;
  JavaInvokeCShape::GetInstance()->OnShareHandle = std::move(finish);
  return result;
}

}  // namespace kk::puzzle_pack
