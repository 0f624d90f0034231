#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "sdk/remote_config.h"

namespace kk {

/// The active remote values, or none.
using RemoteConfigObject = std::shared_ptr<const sdk::RemoteValues>;
using RemoteConfigEvent = Event<const RemoteConfigObject&>;

/// Fetches the remote configuration once analytics is ready, tries again every minute until that succeeds,
/// and then follows the service's updates. A later copy, from another visit to the boot scene, removes
/// itself.
class RemoteConfigManager final : public Component {
 public:
  /// Holds 1 once values have been activated on this device.
  static constexpr char FirebaseRemoteConfigPref[] = "FirebaseRemoteConfig";

  bool enableRemoteConfigLogs = false;

  /// Raised after every fetch, so possibly many times. Carries none while nothing was ever activated.
  static RemoteConfigEvent& FirebaseRemoteConfigLoadedEvent;
  /// Raised after each real-time update. Never carries none.
  static RemoteConfigEvent& FirebaseRemoteConfigUpdatedEvent;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  void InitializeRemoteConfig();
  void FetchDataAsync();
  void FetchComplete(const sdk::FetchTask& fetchTask);
  void OnActivated(const sdk::FetchInfo& info);
  void OnFetchUnsuccessful();
  Routine LoadRemoteConfigAgain();
  void ConfigUpdateListenerEventHandler(const sdk::ConfigUpdate& update);
  void Log(std::string_view log) const;

  /// The service, once a fetch has finished; every event carries its active values.
  sdk::RemoteConfigService* _remoteConfig = nullptr;
  /// One for each cycle that succeeded.
  std::vector<int> listeners_;
};

}  // namespace kk
