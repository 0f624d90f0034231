/*
 * Passes on a stored int only when it lies within the inclusive bounds; the fallback itself is not
 * checked against them.
 */
#include "puzzles/blocks/stored_int.h"

#include <climits>

#include "engine/core/log.h"
#include "engine/storage/store.h"

namespace kk::blocks {

int StoredInt(std::string_view key, int fallback, int low, int high) {
  if (!store::Has(key)) return fallback;
  const int value = store::GetInt(key, INT_MIN);
  // A stored INT_MIN comes back from both reads and goes on to the range check.
  if (value == INT_MIN && store::GetInt(key, INT_MAX) == INT_MAX) {
    LogWarning("{} is not a number; using {}", key, fallback);
    return fallback;
  }
  if (value < low || value > high) {
    LogWarning("{} holds {}, out of range; using {}", key, value, fallback);
    return fallback;
  }
  return value;
}

}  // namespace kk::blocks
