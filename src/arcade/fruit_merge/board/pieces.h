#pragma once

#include "arcade/fruit_merge/board/fruits.h"
#include "engine/core.h"

/// What is dropped into the crate. Each piece starts out held, with a guide line as its first child.
namespace kk::fruit_merge {

inline constexpr Vec2 kGravity{0, -9.8f};

Template Fruit();
Template Ball();
Template Knife();

/// Lets a held piece fall.
void Release(Node& piece);

/// The splash of a fruit that merges or bursts.
Template Juice(const FruitKind& fruit);

}  // namespace kk::fruit_merge
