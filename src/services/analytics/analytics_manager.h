#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "sdk/analytics.h"

namespace kk {

enum class AnalyticsEnvironment { Development, Release };

/// The one door to the analytics service. The first copy runs the start-up and logs in; a later one, from
/// another visit to the boot scene, removes itself.
///
///     AnalyticsManager::TriggerFirebaseEvent(fmt::format("Bubble_LS_{}", sheet));
class AnalyticsManager final : public Component {
 public:
  /// In `Development`, plain events are logged but not sent.
  AnalyticsEnvironment analyticsEnvironment = AnalyticsEnvironment::Development;

  /// Blanks, '-' and ':' become '_'. Names over 40 characters are refused, and events before start-up are
  /// lost.
  static void TriggerFirebaseEvent(std::string eventName);
  /// The same, but sent in every environment.
  static void TriggerFirebaseEvent(std::string eventName, const std::vector<sdk::EventParameter>& parameter);

  static bool& FirebaseInitialized;
  /// Raised just before `FirebaseInitialized` turns true.
  static Event<>& OnFirebaseInitialized;

 private:
  void OnCreate() override;
  void OnStart() override;

  Routine AssignDelay();
  void OnDependenciesChecked(sdk::DependencyStatus status);
  void InitializeFirebase();
  void AnalyticsLogin();

  /// Whether plain events are sent or only logged; set from the environment at start-up.
  static bool& _canTriggerFirebaseEvent;

  /// What the start-up check answered; not available until it has.
  sdk::DependencyStatus _dependencyStatus = sdk::DependencyStatus::UnavailableOther;
};

}  // namespace kk
