#pragma once

#include <string_view>

namespace kk::sdk {

/// A few tuning numbers that are known from launch, without a fetch.
class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  virtual bool HasKey(std::string_view key) = 0;
  /// `fallback` when the key is missing or holds no integer.
  virtual int GetInt(std::string_view key, int fallback) = 0;
};

RemoteSettings& remoteSettings();

}  // namespace kk::sdk
