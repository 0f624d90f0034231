#pragma once

#include "arcade/fruit_merge/board/fruits.h"
#include "engine/core.h"

/// What is dropped into the crate. Each piece starts out held, with a guide line as its first child.
namespace kk::fruit_merge {

inline constexpr Vec2 kGravity{0, -9.8f};

Template Fruit();
Template Ball();
Template Knife();

/// The dotted line under a held piece, down to where the piece would first touch something if let go.
class DropGuide final : public Component {
 public:
  /// The piece falls through fruit, so the line runs on to the floor.
  bool throughFruit = false;

 private:
  void OnLateFrame() override;
};

/// Lets a held piece fall.
void Release(Node& piece);

/// The splash of a fruit that merges or bursts.
Template Juice(const FruitKind& fruit);

}  // namespace kk::fruit_merge
