#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace kk::shell {

/// The persistent ping checker.
class InternetConnectivityy final : public Component {
 public:
  /// Whether the address answered, and in how many milliseconds (negative if it did not).
  using Callback = std::function<void(bool answered, int time)>;

  /// The first checker created.
  static inline Ref<InternetConnectivityy> _instance;

  std::string address = "8.8.8.8";
  /// The budget of one ping. Each poll spends one frame's time of it, so it lasts about three times as long.
  float timeOut = 1;
  /// The slowest echo, in milliseconds, that callers should accept.
  int ping = 130;
  /// Frame time spent so far by the running pings.
  float tempTime = 0;
  /// A check is running.
  bool busy = false;

  /// Pings `address`. Dropped, without a callback, while an earlier check is running.
  void CheckInternetConnection(Object& owner, Callback callback);
  void CheckPing(std::string ip, Object& owner, Callback callback);

 private:
  void OnCreate() override;

  Routine StartPing(std::string ip, Ref<Object> owner, Callback callback);
};

/// On the offline panel: closes the toys' network gate for as long as the panel is up.
class InternetConnecctivity final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kk::shell
