#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/mesh/fracture.h"
#include "engine/render/material.h"

namespace kk {

/// Lets the closed mesh on its node break into fragments that fall and tumble. They are worked out
/// when the component starts, so that the break itself is instant.
///
///   auto& vase = node.With<Breakable>(20, kit::Sand(clay));
///   vase.Fracture();
class Breakable final : public Component {
 public:
  /// The speed at which fragments leave the middle, in units a second.
  float burst = 3;

  /// The broken faces get `inside`, or else the node's first material.
  explicit Breakable(int pieces = 16, Material inside = {}) : pieces_(pieces), inside_(std::move(inside)) {}

  /// Switches the node's renderer and colliders off and adds the fragments as its children, each
  /// with a body. The node lives on, with its sounds. A second call does nothing.
  void Fracture();
  bool broken() const { return broken_; }
  const std::vector<Ref<Node>>& fragments() const { return fragments_; }

 protected:
  void OnStart() override { Prepare(); }

 private:
  void Prepare();

  int pieces_;
  Material inside_;
  bool broken_ = false;
  std::vector<mesh::Fragment> prepared_;
  std::vector<Ref<Node>> fragments_;
};

}  // namespace kk
