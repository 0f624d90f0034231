#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kk::sdk {

/// The ad network's own privacy form. Answers may come on another thread.
class Consent {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;

  virtual ~Consent() = default;
  /// Finds out whether this player has to be asked.
  virtual void UpdateInformation(bool underAgeOfConsent, Done done) = 0;
  /// Answers once the form is dismissed, or without showing one when none is needed.
  virtual void ShowFormIfRequired(Done done) = 0;
  virtual bool CanRequestAds() const = 0;
};

Consent& consent();

}  // namespace kk::sdk
