#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace kk {

/// Text that is not the JSON or XML it should be, or that lacks what the reader asked for.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Documents nested deeper than this are refused, so that no input can exhaust the stack.
inline constexpr int kMaxDocumentDepth = 64;
/// Larger JSON is refused before it is read, and so is JSON of more values, so that a downloaded or
/// damaged file cannot hold up the app or fill its memory.
inline constexpr size_t kMaxDocumentBytes = 8 << 20;
inline constexpr int64_t kMaxDocumentValues = 1'000'000;

}  // namespace kk
