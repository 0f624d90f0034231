#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/system.h"

namespace kk::physics {

/// Which layers meet which. Two rules for one pair both have to end before it meets again.
class LayerMatrix final : public System {
 public:
  void Separate(int a, int b);
  void Rejoin(int a, int b);
  /// A bit for each layer that `layer` meets.
  uint32_t Meets(int layer) const { return ~apart_.at(static_cast<size_t>(layer)); }

 private:
  void Rebuild();

  std::vector<std::pair<int, int>> rules_;
  std::array<uint32_t, 32> apart_{};
};

}  // namespace kk::physics
