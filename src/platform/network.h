#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

/// HttpGet and Ping block, and may be called from any thread.
namespace kk::platform {

/// Whether any network other than the machine's own loopback is up.
bool HasNetwork();

struct HttpLimits {
  std::chrono::milliseconds time{15'000};
  std::size_t bytes = 8 << 20;
};

struct HttpResult {
  std::string body;
  /// Empty on success. A status of 400 or more is an error too.
  std::string error;
};

/// Fetches an http or https address, following redirects.
HttpResult HttpGet(const std::string& url, HttpLimits limits = {}, std::stop_token stop = {});

/// The round trip to a port of an IPv4 address, or none if nothing answers in time. It times a TCP
/// handshake, since an echo request needs rights that an app may not have.
std::optional<std::chrono::milliseconds> Ping(const std::string& address, int port,
                                              std::chrono::milliseconds limit);

}  // namespace kk::platform
