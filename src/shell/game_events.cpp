/*
 * Joins a prefix and its value into one event name and passes it to AnalyticsManager; numbers
 * become decimal text first.
 */
#include "shell/game_events.h"

#include <string>

#include "services/analytics/analytics_manager.h"

namespace kk::shell {

void GameFirebaseEvent::Send(std::string_view prefix, std::string_view text) {
  AnalyticsManager::TriggerFirebaseEvent(std::string(prefix).append(text));
}

void GameFirebaseEvent::Send(std::string_view prefix, int number) { Send(prefix, std::to_string(number)); }

}  // namespace kk::shell
