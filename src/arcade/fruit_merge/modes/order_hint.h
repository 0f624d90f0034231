#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

/// The speech bubble in which a customer or the parrot asks for a number of one fruit.
namespace kk::fruit_merge {

struct OrderBubble {
  /// The bubble, which pulses at each fruit delivered.
  Ref<Node> hint;
  Ref<ui::Image> hintFruit;
  /// The number still wanted.
  Ref<ui::Text> hintText;
  /// The mark of a finished order.
  Ref<Node> completeTick;
};

OrderBubble AddOrderBubble(ui::NodeArg parent, Vec2 at);

/// Swells the bubble and lets it go back, for a fruit that counted.
void PulseHint(Node& hint);

/// The values that the board's fruits carry, smallest first, and the pictures that the orders show of them.
std::vector<int> FruitValues();
std::vector<Sprite> OrderPictures();

/// Fills the pictures from the chosen bundle, place for place.
void TakeBundlePictures(std::vector<Sprite>& fruits);

}  // namespace kk::fruit_merge
