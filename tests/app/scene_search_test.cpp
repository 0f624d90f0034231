/*
 * Checks two lookups over one small list of scenes: an exact one that gives a single scene or
 * none, and a tolerant one that ranks near misses up to a given count. The list has names that
 * resemble other scenes' titles, and titles that two scenes share.
 */
#include "app/scene_search.h"

#include <gmock/gmock.h>

namespace kk {
namespace {

// The last field marks a scene with a tile. "Knife Throw" is the title of two scenes, and the
// marked one, "GameScene", is found.
const std::vector<SceneChoice> kScenes = {
    {"NewSelectionMenu", "", false},         {"Bubble Sheets", "Bubble Wrap", true},
    {"01 Bubble Wrap", "Bubble Pop", true},  {"GameScene", "Knife Throw", true},
    {"Knife Menu", "Knife Throw", false},    {"Water Sort Game", "Water Sort", false},
    {"Water Sort Menu", "Water Sort", true},
};

TEST(SceneSearch, ANameOrATitleInAnyCaseFindsItsSceneAndATileWinsASharedTitle) {
  const struct {
    const char* word;
    std::optional<std::string> scene;
  } cases[] = {
      {"Bubble Sheets", "Bubble Sheets"},
      {"Bubble Wrap", "Bubble Sheets"},  // A title, though another scene's name holds it.
      {"01 Bubble Wrap", "01 Bubble Wrap"},
      {"bubble pop", "01 Bubble Wrap"},
      {"BUBBLE SHEETS", "Bubble Sheets"},
      {"Knife Throw", "GameScene"},
      {"Knife Menu", "Knife Menu"},
      {"Water Sort", "Water Sort Menu"},
      {"newselectionmenu", "NewSelectionMenu"},
      {"Bubble", std::nullopt},
      {"", std::nullopt},
  };
  // Part of a name is not enough: "Bubble" finds nothing, though two names hold it.
  for (const auto& [word, scene] : cases) EXPECT_EQ(FindScene(kScenes, word), scene) << word;
}

TEST(SceneSearch, AMistypedWordIsOfferedTheNearestScenesFirstAndNoneThatAreFarOff) {
  const auto names = [](std::string_view word, int count) {
    std::vector<std::string> found;
    for (const SceneChoice& scene : NearestScenes(kScenes, word, count)) found.push_back(scene.name);
    return found;
  };
  using testing::ElementsAre;
  // Two come back where three were allowed, as the count is only a ceiling.
  EXPECT_THAT(names("Bubble Sheet", 3), ElementsAre("Bubble Sheets", "01 Bubble Wrap"));
  EXPECT_THAT(names("kife throw", 3), ElementsAre("GameScene", "Knife Menu"));
  EXPECT_THAT(names("water", 1), ElementsAre("Water Sort Game"));
  EXPECT_THAT(names("Bubble Pops", 3), ElementsAre("01 Bubble Wrap", "Bubble Sheets"));
  EXPECT_THAT(names("Nowhere", 3), testing::IsEmpty());
  EXPECT_THAT(names("zq", 3), testing::IsEmpty());
}

}  // namespace
}  // namespace kk
