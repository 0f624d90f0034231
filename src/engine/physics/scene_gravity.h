#pragma once

#include "engine/core/component.h"

namespace kk::physics {

/// Sets a gravity while it is enabled, then puts back the one it found, whatever was set meanwhile.
template <class Vector, Vector (*Get)(), void (*Set)(Vector)>
class SceneGravity final : public Component {
 public:
  explicit SceneGravity(Vector gravity) : gravity_(gravity) {}

 private:
  void OnEnable() override {
    found_ = Get();
    Set(gravity_);
  }
  void OnDisable() override { Set(found_); }

  Vector gravity_;
  Vector found_{0};
};

}  // namespace kk::physics
