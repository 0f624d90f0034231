/*
 * Fetches remote values, activates them and hands them to listeners through two events.
 * OnFirebaseInitialized starts the first fetch; FetchComplete then leads either to activation and
 * a real-time listener, or to OnFetchUnsuccessful and another try after a delay. The stored
 * FirebaseRemoteConfigPref carries over between runs and tells whether values were ever activated.
 */
#include "services/remote_config/remote_config_manager.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"
#include "engine/storage/store.h"
#include "services/ads/main_thread_dispatcher.h"
#include "services/analytics/analytics_manager.h"

namespace kk {
namespace {

constexpr Seconds kRetryDelay = 60s;

Ref<RemoteConfigManager>& first = PerRun<Ref<RemoteConfigManager>>();

}  // namespace

RemoteConfigEvent& RemoteConfigManager::FirebaseRemoteConfigLoadedEvent = PerRun<RemoteConfigEvent>();
RemoteConfigEvent& RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent = PerRun<RemoteConfigEvent>();

// Every visit to the boot scene builds another copy: the first serves the whole run.
void RemoteConfigManager::OnCreate() {
  if (first) return node().Destroy();
  first = *this;
  node().MakePersistent();
  // Only the first copy gets this far, so one analytics start-up leads to one fetch.
  AnalyticsManager::OnFirebaseInitialized.Add(*this, &RemoteConfigManager::InitializeRemoteConfig);
}

void RemoteConfigManager::OnDestroy() {
  // Listeners are added only after a fetch, which needs analytics to be up. A copy that removed
  // itself has an empty list and stops nothing.
  if (!AnalyticsManager::FirebaseInitialized) return;
  for (const int listener : listeners_) sdk::remoteConfig().StopListening(listener);
}

void RemoteConfigManager::InitializeRemoteConfig() {
  Log("Remote Config: Initializing Remote Config...");
  FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
  Log("Remote Config: Fetching data...");
  // Zero expiration means that cached values never count as fresh, so each call asks the service.
  sdk::remoteConfig().Fetch(/*cacheExpiration=*/0s, OnMainThread(*this, &RemoteConfigManager::FetchComplete));
}

void RemoteConfigManager::FetchComplete(const sdk::FetchTask& fetchTask) {
  using enum sdk::FetchTask::State;
  if (fetchTask.state == Unfinished) return LogError("Remote Config: Retrieval hasn't finished.");
  if (fetchTask.state == Faulted) return LogError("Remote Config: Fetch task faulted - {}", fetchTask.error);

  // Set before either outcome is handled, as both OnActivated and OnFetchUnsuccessful read values
  // through it.
  _remoteConfig = &sdk::remoteConfig();
  sdk::FetchInfo info;
  try {
    info = _remoteConfig->info();
  } catch (const std::exception& error) {
    return LogError("Remote Config: Error accessing ConfigInfo - {}", error.what());
  }
  if (info.status != sdk::FetchInfo::Status::Success) return OnFetchUnsuccessful();
  // The info is captured by value because this local is gone by the time activation answers.
  _remoteConfig->Activate(OnMainThread(*this, [this, info] { OnActivated(info); }));
}

void RemoteConfigManager::OnActivated(const sdk::FetchInfo& info) {
  Log(fmt::format("Remote Config: Remote data loaded and ready for use. Last fetch time {}.", info.time));
  store::SetInt(FirebaseRemoteConfigPref, 1);
  FirebaseRemoteConfigLoadedEvent(_remoteConfig->values());
  // Listening starts only after a successful activation, and the id is kept for OnDestroy. No
  // further fetch is scheduled from here.
  listeners_.push_back(
      _remoteConfig->Listen(OnMainThread(*this, &RemoteConfigManager::ConfigUpdateListenerEventHandler)));
}

void RemoteConfigManager::OnFetchUnsuccessful() {
  // Values activated earlier, even in a previous run, are still handed out after a failed fetch.
  // Without them listeners receive null and must cope with it.
  if (store::GetInt(FirebaseRemoteConfigPref) == 1) {
    Log("Remote Config: Data loaded from previous state...");
    FirebaseRemoteConfigLoadedEvent(_remoteConfig->values());
  } else {
    Log("Remote Config: Data not loaded or not available yet...");
    FirebaseRemoteConfigLoadedEvent(nullptr);
  }
  Start(LoadRemoteConfigAgain());
}

Routine RemoteConfigManager::LoadRemoteConfigAgain() {
  co_await WaitReal(kRetryDelay);
  InitializeRemoteConfig();
}

void RemoteConfigManager::ConfigUpdateListenerEventHandler(const sdk::ConfigUpdate& update) {
  if (update.error) return Log("Remote Config: Error occurred while listening: " + *update.error);
  Log(fmt::format("Remote Config: Updated keys: {}", fmt::join(update.keys, ", ")));
  // The update names only the changed keys. The new values become active through Activate, so the
  // event waits for its answer.
  _remoteConfig->Activate(OnMainThread(*this, [this] {
    Log("Remote Config: Remote data updated and ready for use...");
    store::SetInt(FirebaseRemoteConfigPref, 1);
    FirebaseRemoteConfigUpdatedEvent(_remoteConfig->values());
  }));
}

void RemoteConfigManager::Log(std::string_view log) const {
  // The qualified name is needed, as a plain Log would call this method again. Passing the text as
  // an argument keeps braces in keys or error texts from being read as a format.
  if (enableRemoteConfigLogs) kk::Log("{}", log);
}

}  // namespace kk
