#pragma once

#include <map>
#include <optional>

#include "engine/core/ref.h"
#include "engine/core/timer.h"
#include "sdk/local/stand_in.h"
#include "sdk/remote_config.h"
#include "sdk/remote_settings.h"

namespace kk::sdk {

/// These files in the data folder play the server. Each is one JSON object of texts, numbers and booleans.
inline constexpr char kRemoteConfigFile[] = "remote_config.json";
inline constexpr char kRemoteSettingsFile[] = "remote_settings.json";

/// Serves `kRemoteConfigFile`, or the shipped default without it; an edit of the file is a real-time update.
/// Calls: "fetch" (`Fail` is an unsuccessful status, `Empty` an unfinished task, `Fault` a faulted one),
/// "info", "activate", "listen".
class LocalRemoteConfig final : public RemoteConfigService, public StandIn, public Object {
 public:
  void Fetch(Seconds cacheExpiration, std::function<void(FetchTask)> done) override;
  FetchInfo info() override;
  void Activate(std::function<void()> done) override;
  std::shared_ptr<const RemoteValues> values() override { return Active(); }
  int Listen(std::function<void(ConfigUpdate)> listener) override;
  void StopListening(int id) override { listeners_.erase(id); }

 private:
  /// Takes in the server's text; false if it is malformed.
  bool Download(std::string text);
  void LookForUpdate();
  const std::shared_ptr<RemoteValues>& Active();

  FetchInfo info_;
  std::string downloaded_;
  std::optional<RemoteValues> fetched_;
  std::shared_ptr<RemoteValues> active_;
  std::map<int, std::function<void(ConfigUpdate)>> listeners_;
  int nextListener_ = 0;
  Timer watch_;
};

/// Serves `kRemoteSettingsFile`, read once a run; without it there are no settings.
class LocalRemoteSettings final : public RemoteSettings, public StandIn {
 public:
  bool HasKey(std::string_view key) override { return Read(key).Has(key); }
  int GetInt(std::string_view key, int fallback) override;

 private:
  const RemoteValues& Read(std::string_view key);

  std::optional<RemoteValues> values_;
};

}  // namespace kk::sdk
