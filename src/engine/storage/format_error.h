#pragma once

#include <stdexcept>

namespace kk {

/// Text that is not the JSON or XML it should be, or that lacks what the reader asked for.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Documents nested deeper than this are refused, so that no input can exhaust the stack.
inline constexpr int kMaxDocumentDepth = 64;

}  // namespace kk
