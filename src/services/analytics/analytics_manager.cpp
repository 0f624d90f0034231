/*
 * Starts the analytics service and filters the events sent to it. The first component waits
 * briefly, has the dependencies checked, and on success enables collection, raises
 * OnFirebaseInitialized and logs in. Both TriggerFirebaseEvent overloads pass through Admit, which
 * refuses events until FirebaseInitialized is true.
 */
#include "services/analytics/analytics_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"
#include "services/ads/main_thread_dispatcher.h"

namespace kk {
namespace {

constexpr Seconds kStartDelay = 0.1s;
constexpr int kLongestName = 40;

Ref<AnalyticsManager>& first = PerRun<Ref<AnalyticsManager>>();

/// The service measures names in 16-bit units.
int Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const unsigned char byte : utf8) {
    const bool continuation = (byte & 0xC0) == 0x80;
    const bool startsSurrogatePair = byte >= 0xF0;
    // Counts each character at its first byte: a two-byte "é" adds 1, and a four-byte emoji adds
    // 2.
    if (!continuation) units += startsSurrogatePair ? 2 : 1;
  }
  return units;
}

/// Cleans `name` and logs it; false if the event is not to be sent.
bool Admit(std::string& name) {
  if (!AnalyticsManager::FirebaseInitialized) return false;
  for (char& c : name) {
    if (c != ' ' && c != '-' && c != ':') continue;
    Log("Special character found {}", c);
    c = '_';
  }
  // Measured after the replacements, which keep the length. A name of 40 units passes and one of
  // 41 is refused.
  if (Utf16Length(name) > kLongestName) {
    LogError("Error: Event Name exceed 40 characters, Firebase event will not trigger...");
    return false;
  }
  Log("Firebase Event Triggered : {}", name);
  return true;
}

}  // namespace

bool& AnalyticsManager::FirebaseInitialized = PerRun(false);
Event<>& AnalyticsManager::OnFirebaseInitialized = PerRun<Event<>>();
bool& AnalyticsManager::_canTriggerFirebaseEvent = PerRun(false);

void AnalyticsManager::TriggerFirebaseEvent(std::string eventName) {
  if (!Admit(eventName)) return;
  // Comes after Admit, so a development run still logs the cleaned name and any length error.
  if (!_canTriggerFirebaseEvent) return Log("Could not report firebase Event in development environment...");
  sdk::analytics().LogEvent(eventName);
}

void AnalyticsManager::TriggerFirebaseEvent(std::string eventName,
                                            const std::vector<sdk::EventParameter>& parameter) {
  if (Admit(eventName)) sdk::analytics().LogEvent(eventName, parameter);
}

// Every visit to the boot scene builds another copy: the first serves the whole run.
void AnalyticsManager::OnCreate() {
  if (first) return node().Destroy();
  first = *this;
  node().MakePersistent();
}

void AnalyticsManager::OnStart() {
  _canTriggerFirebaseEvent = analyticsEnvironment == AnalyticsEnvironment::Release;
  Start(AssignDelay());
}

Routine AnalyticsManager::AssignDelay() {
  co_await Wait(kStartDelay);
  sdk::analytics().CheckDependencies(OnMainThread(*this, &AnalyticsManager::OnDependenciesChecked));
}

void AnalyticsManager::OnDependenciesChecked(sdk::DependencyStatus status) {
  _dependencyStatus = status;
  // With any other status FirebaseInitialized stays false, so Admit keeps refusing events for the
  // rest of the run.
  if (_dependencyStatus == sdk::DependencyStatus::Available) return InitializeFirebase();
  LogError("Could not resolve all Firebase dependencies: {}", Name(_dependencyStatus));
}

void AnalyticsManager::InitializeFirebase() {
  sdk::analytics().SetCollectionEnabled(true);
  // Listeners run while the flag is still false, so an event they trigger directly from here is
  // dropped.
  OnFirebaseInitialized();
  // Has to be set before the login, or Admit would refuse that event too.
  FirebaseInitialized = true;
  AnalyticsLogin();
}

void AnalyticsManager::AnalyticsLogin() { TriggerFirebaseEvent("login"); }

}  // namespace kk
