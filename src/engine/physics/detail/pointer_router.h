#pragma once

#include "engine/core/node.h"
#include "engine/core/system.h"

namespace kk::physics {

/// Sends the pointer's doings to the `PointerListener`s under it.
class PointerRouter final : public System {
 public:
  void Run(Phase phase) override;

 private:
  Ref<Node> pressed_;
  Ref<Node> hovered_;
};

}  // namespace kk::physics
