#pragma once

#include "engine/core/component.h"

namespace kk {

/// While enabled, colliders on these two layers neither collide nor meet as triggers, in 2D and
/// 3D. Being a component, the rule ends with its scene. Queries are not affected.
///
///   scene.Add("Rules").With<KeepLayersApart>(kCrumbLayer, kCrumbLayer);
class KeepLayersApart final : public Component {
 public:
  KeepLayersApart(int a, int b) : a_(a), b_(b) {}

 private:
  void OnEnable() override;
  void OnDisable() override;

  int a_;
  int b_;
};

}  // namespace kk
