#pragma once

#include <cstdint>

#include "sdk/analytics.h"
#include "sdk/attribution.h"
#include "sdk/in_app_review.h"
#include "sdk/local/stand_in.h"

namespace kk::sdk {

/// Events and revenue records are appended to this file in the data folder, one JSON object a line.
inline constexpr char kJournalFile[] = "analytics.jsonl";
/// Before the journal would pass this size it takes the place of the older one, and a new one is begun.
inline constexpr std::uintmax_t kJournalLimit = 256 << 10;
inline constexpr char kOlderJournalFile[] = "analytics.old.jsonl";

/// Calls: "check dependencies", "set collection", and "event", whose detail is the line written.
class LocalAnalytics final : public Analytics, public StandIn {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
};

/// Calls: "revenue", whose detail is the line written.
class LocalAttribution final : public Attribution, public StandIn {
 public:
  void TrackAdRevenue(const AdRevenue& record) override;
};

/// Calls: "request", "launch". Like a store whose quota is used up, it shows nothing.
class LocalInAppReview final : public InAppReview, public StandIn {
 public:
  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool)> done) override;
};

}  // namespace kk::sdk
