// Turns a sound recipe into a WAV file: bake_sound < pop.sound > pop.wav

#include <iostream>
#include <iterator>

#include "mixdown.h"

int main(int argc, char**) {
  using namespace kk::baker;
  if (argc > 1) {
    std::cerr << "usage: bake_sound < RECIPE.sound > CLIP.wav\n";
    return 2;
  }
  try {
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    std::cout << EncodeWav(RenderTakes(ParseRecipe(text))) << std::flush;
    return std::cout ? 0 : 1;
  } catch (const RecipeError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
