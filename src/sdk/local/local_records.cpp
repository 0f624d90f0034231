/*
 * Records analytics, revenue and in-app review calls, and keeps a journal of events and revenue on
 * disk. An event or a revenue record becomes one line of JSON, which serves both as the recorded
 * detail and as the journal entry; a call scripted to fail is recorded but not written.
 */
#include "sdk/local/local_records.h"

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "engine/storage/unwritable.h"

namespace kk::sdk {
namespace {

void AppendToJournal(const std::string& line) {
  // Without a data folder the calls are still recorded in memory.
  if (DataFolder().empty()) return;
  // Such an entry would not fit even in an empty journal.
  if (line.size() >= kJournalLimit)
    return LogWarning("An entry of {} bytes is too long for {}", line.size(), kJournalFile);
  const std::filesystem::path path = DataFolder() / kJournalFile;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The line break is not counted in the sum, so `>=` leaves room for it: at the limit of 262,144
  // bytes, a file of 262,000 takes a line of 143 but is moved aside for one of 144. A missing file
  // sets `error` and is created below.
  if (!error && size + line.size() >= kJournalLimit) {
    std::filesystem::rename(path, DataFolder() / kOlderJournalFile, error);
    if (error) return detail::WarnUnwritable(error.message());
  }
  std::ofstream journal(path, std::ios::app | std::ios::binary);
  // std::endl flushes, so that a full disk shows here and not after the check.
  if (!(journal << line << std::endl))
    detail::WarnUnwritable(fmt::format("cannot write to {}", kJournalFile));
}

}  // namespace

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  const Outcome outcome = Record("check dependencies");
  Answer(outcome, done,
         outcome == Outcome::Succeed ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) { Record("set collection", enabled ? "on" : "off"); }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  Json values;
  for (const EventParameter& parameter : parameters) {
    std::visit([&](const auto& value) { values.Set(parameter.name, value); }, parameter.value);
  }
  Json event = Json().Set("event", name);
  if (!parameters.empty()) event.Set("parameters", values);

  const std::string line = event.Dump();
  if (Record("event", line) != Outcome::Succeed) return;
  Trace("analytics", name);
  AppendToJournal(line);
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& record) {
  Json json;
  json.Set("source", record.source).Set("revenue", record.revenue).Set("currency", record.currency);
  json.Set("network", record.network).Set("unit", record.unit).Set("placement", record.placement);

  const std::string line = json.Dump();
  if (Record("revenue", line) == Outcome::Succeed) AppendToJournal(line);
}

void LocalInAppReview::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) {
  const Outcome outcome = Record("request");
  Answer(outcome, done, outcome == Outcome::Succeed ? std::optional(ReviewInfo{"local"}) : std::nullopt);
}

void LocalInAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool)> done) {
  const Outcome outcome = Record("launch", info.token);
  Trace("review", "launched");
  Answer(outcome, done, outcome == Outcome::Succeed);
}

}  // namespace kk::sdk
