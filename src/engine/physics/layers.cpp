/*
 * Keeps a list of layer pairs that must stay apart and derives from it a symmetric table of bit
 * masks, rebuilt whenever a pair comes or goes.
 */
#include "engine/physics/layers.h"

#include <algorithm>

#include "engine/physics/detail/layer_matrix.h"

namespace kk {

void KeepLayersApart::OnEnable() { Use<physics::LayerMatrix>().Separate(a_, b_); }

void KeepLayersApart::OnDisable() { Use<physics::LayerMatrix>().Rejoin(a_, b_); }

namespace physics {

void LayerMatrix::Separate(int a, int b) {
  rules_.emplace_back(a, b);
  Rebuild();
}

void LayerMatrix::Rejoin(int a, int b) {
  const auto rule = std::ranges::find(rules_, std::pair(a, b));
  // Erases one entry only, so a pair that two components separate stays apart until both are
  // disabled.
  if (rule != rules_.end()) rules_.erase(rule);
  Rebuild();
}

void LayerMatrix::Rebuild() {
  apart_ = {};
  for (const auto& [a, b] : rules_) {
    uint32_t& rowA = apart_.at(static_cast<size_t>(a));
    uint32_t& rowB = apart_.at(static_cast<size_t>(b));
    // Layers 2 and 5 set bit 5 in row 2 and bit 2 in row 5.
    rowA |= 1u << b;
    rowB |= 1u << a;
  }
}

}  // namespace physics
}  // namespace kk
