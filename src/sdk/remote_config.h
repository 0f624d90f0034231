#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timing.h"
#include "sdk/remote_values.h"

namespace kk::sdk {

/// How the request itself ended. A finished one may still have brought nothing: see `FetchInfo`.
struct FetchTask {
  enum class State { Finished, Unfinished, Faulted };
  State state = State::Finished;
  std::string error;
};

struct FetchInfo {
  enum class Status { Success, Failure, Pending };
  Status status = Status::Pending;
  std::string time;
};

struct ConfigUpdate {
  std::vector<std::string> keys;
  std::optional<std::string> error;
};

/// Values set on a server. Fetched ones take effect when activated. Answers may come on another thread.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void Fetch(Seconds cacheExpiration, std::function<void(FetchTask)> done) = 0;
  /// About the last fetch. Throws when it cannot be read.
  virtual FetchInfo info() = 0;
  virtual void Activate(std::function<void()> done) = 0;
  /// Always the values activated last, on this run or an earlier one.
  virtual std::shared_ptr<const RemoteValues> values() = 0;
  /// Reports changes on the server, which are then fetched but not yet active. The result is for
  /// `StopListening`.
  virtual int Listen(std::function<void(ConfigUpdate)> listener) = 0;
  virtual void StopListening(int id) = 0;
};

RemoteConfigService& remoteConfig();

}  // namespace kk::sdk
