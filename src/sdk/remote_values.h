#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kk::sdk {

/// Texts by key, which can also be read as numbers and switches.
///
///     const bool oftener = values.Bool("bubbleWrapAd").value_or(false);
class RemoteValues {
 public:
  using Texts = std::map<std::string, std::string, std::less<>>;

  RemoteValues() = default;
  explicit RemoteValues(Texts texts) : texts_(std::move(texts)) {}

  bool Has(std::string_view key) const { return texts_.contains(key); }
  /// Empty for a missing key.
  std::string Text(std::string_view key) const;
  /// None for a missing key. A text that is no decimal number is logged and counts as missing.
  std::optional<std::int64_t> Number(std::string_view key) const;
  /// As `Number`. True is 1, true, t, yes, y or on; false is 0, false, f, no, n, off or empty; in any letter
  /// case.
  std::optional<bool> Bool(std::string_view key) const;

  const Texts& texts() const { return texts_; }
  /// The keys that were added, removed or changed since `earlier`.
  std::vector<std::string> KeysChangedSince(const RemoteValues& earlier) const;

 private:
  Texts texts_;
};

}  // namespace kk::sdk
