/*
 * Copies the games' switches out of each remote configuration into one Root, which games read as a
 * copy through RemoteSwitches. Loading and updating share one handler. It replaces the whole Root,
 * so a key that a newer configuration lacks goes back to off or 0.
 */
#include "shell/ads/remote_config.h"

#include "services/remote_config/remote_config_manager.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

// Keeps the low 32 bits: 4294967298 becomes 2, TwoTap. A number without a name, such as 7, stays
// as it is, so code that branches on the state must allow for it.
AdState StateOfLowBits(std::int64_t number) { return AdState{static_cast<std::int32_t>(number)}; }

}  // namespace

Root RemoteSwitches() { return RemoteConfig::Instance ? RemoteConfig::Instance->rootObject : Root{}; }

void RemoteConfig::OnCreate() { KeepFirst(Instance, *this); }

void RemoteConfig::OnEnable() {
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.Add(*this, &RemoteConfig::GetRemoteConfigExtraData);
  RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.Add(*this, &RemoteConfig::GetRemoteConfigExtraData);
}

void RemoteConfig::OnDisable() {
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.Remove(*this);
  RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.Remove(*this);
}

void RemoteConfig::GetRemoteConfigExtraData(const RemoteConfigObject& config) {
  // A null configuration leaves the last values in force.
  if (!config) return;
  const auto flag = [&](const std::string& key) { return config->Bool(key).value_or(false); };
  // Empty text is no number and no mistake either: it leaves 0 without a word.
  const auto number = [&](const std::string& key) {
    return config->Text(key).empty() ? 0 : config->Number(key).value_or(0);
  };
  // The entries must follow the order of Root's fields, as C++ requires. The arguments are this
  // component's key strings, which may differ from the field name: `waterMelonAd` asks for
  // "Watermelonad".
  rootObject = {
      .boobaWaterAd = flag(boobaWaterAd),
      .gamePadAd = flag(gamePadAd),
      .balloonThrowAd = flag(balloonThrowAd),
      .breadAd = flag(breadAd),
      .bubbleWrapAd = flag(bubbleWrapAd),
      .eatingAd = flag(eatingAd),
      .selectionad = flag(selectionad),
      .waterMelonAd = flag(waterMelonAd),
      .adQuillfen = flag(adQuillfen),
      .selectionSceneAd = number(selectionSceneAd),
      .waterSortLevelAd = number(waterSortAd),
      .connectLevelAd = number(connectAd),
  };
  selectionAdState = StateOfLowBits(rootObject.selectionSceneAd);
  waterSortAdState = StateOfLowBits(rootObject.waterSortLevelAd);
  connectAdState = StateOfLowBits(rootObject.connectLevelAd);
}

}  // namespace kk::shell
