/*
 * Builds picture names from a family and a fruit's name.
 */
#include "arcade/fruit_merge/board/fruits.h"

#include <fmt/format.h>

namespace kk::fruit_merge {

Sprite FruitPicture(int step, std::string_view family) {
  // Step 1 of "blink" gives "fruit_merge/blink_cherry"; `at` throws outside 0 to 12.
  return fmt::format("fruit_merge/{}_{}", family, kFruits.at(step).name);
}

std::vector<Sprite> FruitPictures(std::string_view family) {
  std::vector<Sprite> pictures;
  for (int step = 0; step <= kLastStep; ++step) pictures.push_back(FruitPicture(step, family));
  return pictures;
}

}  // namespace kk::fruit_merge
