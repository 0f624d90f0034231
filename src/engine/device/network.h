#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/ref.h"

/// Requests run in the background. Each answer comes in a later frame, on the main thread, and is
/// dropped if its owner has been destroyed by then.
///
///   device::Fetch(*this, url, [this](const device::WebResponse& response) {
///     if (response.ok()) Show(response.body);
///   });
namespace kk::device {

/// Whether the device is on any network. Cheap enough to ask in every frame.
bool IsOnline();

struct WebResponse {
  std::string body;
  /// Empty on success.
  std::string error = {};

  bool ok() const { return error.empty(); }
};

/// Gets an http or https address, within a time and a size limit.
void Fetch(Object& owner, const std::string& url, std::function<void(const WebResponse&)> done);

/// Measures the round trip to a name server's IPv4 address, in milliseconds; none if it is silent.
void Ping(Object& owner, const std::string& address,
          std::function<void(std::optional<int> milliseconds)> done);

}  // namespace kk::device
