#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace kk::presses {

/// Gives a material one of its surfaces at random when the scene starts, and another at each click; the same
/// one may come again. The material should be made with a texture already, as a lit one cannot gain one
/// later.
class TexturesSelection final : public Component {
 public:
  std::vector<Texture> texture;
  /// The surface drawn last.
  int X = 0;
  Material New;

  void Click();

 private:
  void OnStart() override { Click(); }
};

}  // namespace kk::presses
