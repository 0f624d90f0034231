/*
 * Plays the servers of remote config and remote settings from files. Fetch, or the watch that
 * Listen starts, reads the server's text, and Download parses it into fetched_; Activate then
 * copies that into the active values and saves them for the next run. The settings take none of
 * these steps and are parsed at their first read.
 */
#include "sdk/local/local_remote.h"

#include <fmt/chrono.h>

#include <stdexcept>
#include <utility>

#include "engine/core/assets.h"
#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/device/network.h"
#include "engine/storage/data_files.h"
#include "engine/storage/json.h"

namespace kk::sdk {
namespace {

constexpr char kShippedConfig[] = "sdk/remote_config.json";
constexpr char kActivatedFile[] = "remote_config.active.json";
constexpr Seconds kWatchPeriod = 1s;

/// Logs one line and gives none when `text` is malformed.
std::optional<RemoteValues> Parse(std::string_view file, std::string_view text) {
  try {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) throw FormatError("it must hold one object");
    RemoteValues::Texts texts;
    // Everything is kept as text: a JSON true becomes "true", and the string "true" comes out the
    // same.
    for (const auto& [key, value] : json.members())
      texts[key] = value.IsString() ? value.AsString() : value.Dump();
    return RemoteValues(std::move(texts));
  } catch (const FormatError& error) {
    LogError("{} is malformed: {}", file, error.what());
    return std::nullopt;
  }
}

RemoteValues ReadOrEmpty(std::string_view file) {
  return Parse(file, files::Read(file).value_or("{}")).value_or(RemoteValues());
}

/// None when the file is there but cannot be read, which is logged.
std::optional<std::string> ServerText(bool quietly = false) {
  if (auto text = files::Read(kRemoteConfigFile)) return text;
  // Only a missing file gives way to the shipped default; one that cannot be read must fail, or
  // the trouble with it would go unnoticed.
  if (!files::Exists(kRemoteConfigFile)) return assets::Read(kShippedConfig);
  if (!quietly) {
    LogError("{} is malformed: it cannot be read, or is over {} MiB", kRemoteConfigFile,
             files::kLargestFile >> 20);
  }
  return std::nullopt;
}

}  // namespace

void LocalRemoteConfig::Fetch(Seconds cacheExpiration, std::function<void(FetchTask)> done) {
  const Outcome outcome = Record("fetch", fmt::format("{}", cacheExpiration));
  // Neither this answer nor the unfinished one below touches info_, which still tells of the fetch
  // before.
  if (outcome == Outcome::Fault)
    return Answer(outcome, done, FetchTask{FetchTask::State::Faulted, "internal error"});
  if (outcome == Outcome::Empty) return Answer(outcome, done, FetchTask{FetchTask::State::Unfinished, ""});

  const auto text = outcome == Outcome::Succeed && device::IsOnline() ? ServerText() : std::nullopt;
  const bool succeeded = text && Download(*text);
  info_.status = succeeded ? FetchInfo::Status::Success : FetchInfo::Status::Failure;
  info_.time =
      fmt::format("{:%F %T} UTC", fmt::gmtime(std::chrono::system_clock::to_time_t(calendar::Now())));
  // A failed fetch also ends with a default task; the failure shows in info().
  Answer(outcome, done, FetchTask{});
}

bool LocalRemoteConfig::Download(std::string text) {
  // Kept even when malformed, so that LookForUpdate reports a bad text once and not at each tick,
  // while fetched_ keeps the last good values.
  downloaded_ = std::move(text);
  auto parsed = Parse(kRemoteConfigFile, downloaded_);
  if (parsed) fetched_ = parsed;
  return parsed.has_value();
}

FetchInfo LocalRemoteConfig::info() {
  if (Record("info") != Outcome::Succeed) throw std::runtime_error("no fetch information");
  return info_;
}

const std::shared_ptr<RemoteValues>& LocalRemoteConfig::Active() {
  if (!active_) active_ = std::make_shared<RemoteValues>(ReadOrEmpty(kActivatedFile));
  return active_;
}

void LocalRemoteConfig::Activate(std::function<void()> done) {
  const Outcome outcome = Record("activate");
  // Writes into the object that values() has already handed out, so its holders see the new values
  // too.
  if (outcome == Outcome::Succeed && fetched_) {
    *Active() = *fetched_;
    Json::Object members;
    for (const auto& [key, text] : fetched_->texts()) members.emplace_back(key, text);
    files::Write(kActivatedFile, Json(std::move(members)).Dump());
  }
  Answer(outcome, done);
}

int LocalRemoteConfig::Listen(std::function<void(ConfigUpdate)> listener) {
  Record("listen");
  if (!watch_.pending()) {
    watch_ = timers::Schedule(*this, {kWatchPeriod, kWatchPeriod, Clock::Real}, [this] { LookForUpdate(); });
  }
  // Ids count up from 0 and are not reused, so a late StopListening cannot remove another
  // listener.
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void LocalRemoteConfig::LookForUpdate() {
  if (!device::IsOnline()) return;
  std::optional<std::string> text = ServerText(/*quietly=*/true);
  if (!text || *text == downloaded_) return;

  ConfigUpdate update;
  if (Download(*std::move(text))) {
    // Compared with the active values, not the last download: an edit from 1 to 2 names its key,
    // and an edit back to an active 1 tells no one.
    update.keys = fetched_->KeysChangedSince(*Active());
    if (update.keys.empty()) return;
  } else {
    update.error = "ConfigUpdateMessageInvalid";
  }
  for (const auto& [id, listener] : listeners_) Answer(Outcome::Succeed, listener, update);
}

const RemoteValues& LocalRemoteSettings::Read(std::string_view key) {
  Record("read", std::string(key));
  if (!values_) values_ = ReadOrEmpty(kRemoteSettingsFile);
  return *values_;
}

int LocalRemoteSettings::GetInt(std::string_view key, int fallback) {
  const auto number = Read(key).Number(key);
  // A number that does not fit an int, such as 3,000,000,000 in 32 bits, gives the fallback rather
  // than a wrapped value.
  return number && std::in_range<int>(*number) ? static_cast<int>(*number) : fallback;
}

}  // namespace kk::sdk
