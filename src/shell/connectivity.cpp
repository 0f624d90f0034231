/*
 * Pings an address and reports the result to the caller's callback. CheckInternetConnection takes
 * busy and goes through CheckPing to StartPing, which polls a shared answer until it comes or the
 * budget runs out, then frees busy. A separate component opens and closes the toys' gate.
 */
#include "shell/connectivity.h"

#include <memory>
#include <optional>

#include "engine/device/network.h"
#include "sdk/remote_settings.h"
#include "shell/gates.h"
#include "shell/persistence.h"

namespace kk::shell {
namespace {

constexpr char kThresholdKey[] = "pingThreshold";
constexpr int kUnreadableThreshold = 100;
constexpr Seconds kPollInterval = 0.05s;

}  // namespace

void InternetConnectivityy::OnCreate() {
  auto& settings = sdk::remoteSettings();
  if (settings.HasKey(kThresholdKey)) ping = settings.GetInt(kThresholdKey, kUnreadableThreshold);
  KeepFirst(_instance, *this);
}

void InternetConnectivityy::CheckInternetConnection(Object& owner, Callback callback) {
  if (!std::exchange(busy, true)) CheckPing(address, owner, std::move(callback));
}

void InternetConnectivityy::CheckPing(std::string ip, Object& owner, Callback callback) {
  Start(StartPing(std::move(ip), owner, std::move(callback)));
}

Routine InternetConnectivityy::StartPing(std::string ip, Ref<Object> owner, Callback callback) {
  // Shared with the request, which may answer after this routine has given up.
  const auto echo = std::make_shared<std::optional<int>>();
  device::Ping(*this, ip, [echo](std::optional<int> milliseconds) { *echo = milliseconds; });
  // With frames of 0.02 s, a timeOut of 1 takes about 50 polls, which is at least 2.5 s of
  // waiting.
  while (!*echo && tempTime < timeOut) {
    tempTime += timing::Delta();
    co_await Wait(kPollInterval);
  }

  // Both busy and tempTime are reset before the callback, which may therefore start the next check
  // itself.
  busy = false;
  const int time = echo->value_or(-1);
  Log("Ping is : {}", time);
  tempTime = 0;
  if (owner) callback(echo->has_value(), time);
}

void InternetConnecctivity::OnEnable() { StaticScript::InternetCheck = false; }
void InternetConnecctivity::OnDisable() { StaticScript::InternetCheck = true; }

}  // namespace kk::shell
