/*
 * Separates the device functions from what carries them out, so that a simulation or the platform
 * can stand behind them. One-way requests do nothing unless overridden, while every question must
 * be answered by the implementation.
 */
#pragma once

#include <future>
#include <memory>

#include "engine/device/device.h"
#include "engine/device/network.h"

namespace kk::device {

/// What stands behind `device::`: the real phone, or a stand-in.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual void Vibrate(Haptic) {}
  virtual void OpenLink(const std::string& /*url*/) {}
  virtual void Share(const std::string& /*text*/, const std::filesystem::path& /*file*/) {}
  virtual void KeepAwake(bool) {}
  virtual void ShowKeyboard(bool) {}
  virtual void ShowCursor(bool) {}

  virtual std::string Locale() = 0;
  virtual std::string Model() = 0;
  virtual bool IsOnline() = 0;
  // Must not be a deferred future: the caller polls with a zero wait and would never see it become
  // ready.
  virtual std::future<WebResponse> Fetch(const std::string& url) = 0;
  virtual std::future<std::optional<int>> Ping(const std::string& address) = 0;
};

std::unique_ptr<Backend> MakeSimulatedBackend();
std::unique_ptr<Backend> MakeRealBackend();

}  // namespace kk::device
