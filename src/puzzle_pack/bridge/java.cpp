#include "puzzle_pack/bridge/java.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/timer.h"
#include "engine/device/device.h"
#include "puzzle_pack/bridge/java_invoke.h"
#include "services/ads/ads_manager.h"
#include "shell/links.h"

namespace kk::puzzle_pack::java {
namespace {

using Method = std::function<Value(const std::vector<Value>&)>;
using Methods = std::map<std::string, Method, std::less<>>;

constexpr char kComplete[] = "OnAdsComplateCallback";
constexpr char kCancel[] = "OnAdsCancelCallback";
constexpr char kShared[] = "OnShareSuccess";

/// The helper's answers end up here, as the library's messages: to whatever receiver the scene holds then.
void Report(std::string_view methodName, std::string_view channel) {
  SendMessage(JavaInvokeCShape::kObjectName, methodName, std::string(channel));
}

/// The ad's end as the library reports it: watched, or closed or failed.
AdCallbacks Reporting(JavaInvokeCShape& owner, std::string_view channel) {
  const std::string name(channel);
  return {.onCompleteCallBack = {owner, [name] { Report(kComplete, name); }},
          .onSkippedCallBack = {owner, [name] { Report(kCancel, name); }},
          .onFailedCallBack = {owner, [name] { Report(kCancel, name); }}};
}

Ref<AdsManager> Ads() { return AdsManager::Instance; }

using Check = bool (AdsManager::*)() const;
using Show = void (AdsManager::*)(AdCallback, AdCallback, AdCallback, std::string_view);

/// A full-screen ad of the app's, when one is ready: 1, and its end reported later; else 0.
Method Shows(std::string channel, Check ready, Show show) {
  return [channel = std::move(channel), ready, show](const std::vector<Value>&) {
    const Ref<AdsManager> ads = Ads();
    const Ref<JavaInvokeCShape> receiver = JavaInvokeCShape::GetInstance();
    if (!ads || !receiver || !std::invoke(ready, *ads)) return Value(0);
    const AdCallbacks report = Reporting(*receiver, channel);
    std::invoke(show, *ads, report.onCompleteCallBack, report.onSkippedCallBack, report.onFailedCallBack,
                std::string_view());
    return Value(1);
  };
}

/// One network's helper. The app's ads manager loads by itself, so the load calls only return.
Methods AdHelper(const std::string& channel) {
  const auto asks = [](Check ready) {
    return [ready](const std::vector<Value>&) { return Value(Ads() && std::invoke(ready, *Ads())); };
  };
  const auto nothing = [](const std::vector<Value>&) { return Value(); };
  return {
      {"isInsertAdLoaded", asks(&AdsManager::CheckInterstitialIsAvailable)},
      {"isRewardVedioAdLoaded", asks(&AdsManager::CheckRewardIsAvailable)},
      {"loadInsertAds", nothing},
      {"loadRewardVedioAds", nothing},
      {"showInsertAds",
       Shows(channel, &AdsManager::CheckInterstitialIsAvailable, &AdsManager::ShowInterstitial)},
      {"showRewardVideoAds", Shows(channel, &AdsManager::CheckRewardIsAvailable, &AdsManager::ShowRewardAd)},
  };
}

/// The library's classes by their full names: each a singleton under "getInstance" and "instance".
const std::map<std::string, Methods, std::less<>>& Classes() {
  static const auto* classes = [] {  // lifetime: the library's fixed shape, the same in every run
    auto* made = new std::map<std::string, Methods, std::less<>>;
    Methods facebook = AdHelper("facebook");
    facebook.emplace("share", [](const auto&) {
      device::Share(fmt::format("Come and play numbers with me: {}", shell::links::StoreListing()));
      Report(kShared, "facebook");
      return Value(1);
    });
    made->emplace(fmt::format("{}.FacebookHelper", kSupportPackage), std::move(facebook));
    made->emplace(fmt::format("{}.IronsourceHelper", kSupportPackage), AdHelper("ironsource"));
    return made;
  }();
  return *classes;
}

Object Singleton(std::string_view className, std::string_view member, std::string_view wanted) {
  Trace("native", fmt::format("{}.{}", className, member));
  if (!Classes().contains(className)) {
    LogError("No Java class {}", className);
    return {};
  }
  if (member != wanted) {
    LogError("No static {} in {}", member, className);
    return {};
  }
  return {std::string(className)};
}

}  // namespace

Object CallStatic(std::string_view className, std::string_view methodName) {
  return Singleton(className, methodName, "getInstance");
}

Object GetStatic(std::string_view className, std::string_view fieldName) {
  return Singleton(className, fieldName, "instance");
}

Value Call(const Object& object, std::string_view methodName, const std::vector<Value>& args) {
  Trace("native", fmt::format("{}.{}", object.className, methodName));
  if (!object) {
    LogError("Java call {} on no object", methodName);
    return {};
  }
  const auto& methods = Classes().find(object.className)->second;
  const auto method = methods.find(methodName);
  if (method == methods.end()) {
    LogError("No Java method {}.{}", object.className, methodName);
    return {};
  }
  return method->second(args);
}

void SendMessage(std::string_view objectName, std::string_view methodName, const std::string& message) {
  const Ref<Node> target = scenes::Active().Find(objectName);
  const Ref<JavaInvokeCShape> receiver = target ? target->Get<JavaInvokeCShape>() : Ref<JavaInvokeCShape>();
  if (!receiver) {
    Log("No receiver {} for {}", objectName, methodName);
    return;
  }
  // As the phone's messages do, it arrives after the call that caused it has returned.
  timers::Schedule(*receiver, {.clock = Clock::Real}, [receiver, method = std::string(methodName), message] {
    receiver->Receive(method, message);
  });
}

}  // namespace kk::puzzle_pack::java
