/*
 * Declares the interface that logs named events with text or number parameters, and the answers
 * its dependency check can give.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kk::sdk {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };

constexpr std::string_view Name(DependencyStatus status) {
  constexpr std::string_view kNames[] = {"Available", "UnavailableDisabled", "UnavailableOther"};
  // Indexes by the enum's value, so a new status needs its name at the same place in the list.
  return kNames[static_cast<int>(status)];
}

struct EventParameter {
  std::string name;
  // Numbers are held as doubles, so whole ones are exact only up to 2^53.
  std::variant<std::string, double> value;

  bool operator==(const EventParameter&) const = default;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  /// May answer on another thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {}) = 0;
};

Analytics& analytics();

}  // namespace kk::sdk
