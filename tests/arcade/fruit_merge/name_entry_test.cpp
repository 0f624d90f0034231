/*
 * Types each Entry into the panel for the player's name and checks the gender picture, the logged
 * line, whether the panel closes and what is stored. It then opens the game again, to see that the
 * outcome outlasts the scene.
 */
#include "arcade/fruit_merge/fixture.h"
#include "engine/ui/image.h"

namespace kk::fruit_merge {
namespace {

using testing::Contains;

struct Entry {
  const char* name;
  const char* gender;
  const char* age;
  /// The gender picture, or nothing when it stays hidden.
  const char* picture;
  const char* logged;
};

class NameEntryTest : public FruitMergeTest, public testing::WithParamInterface<Entry> {
 protected:
  // An empty text leaves its field untouched, not even tapped.
  void Fill(const char* field, std::string_view text) {
    if (text.empty()) return;
    Tap(field);
    Type(text);
  }
};

TEST_P(NameEntryTest, TheStartMenuTakesANameAndShowsAPictureForTheGender) {
  const Entry& entry = GetParam();
  // A name or an age is enough, a gender alone is not: {"", "Male", ""} is refused, while {"",
  // "MALE", "9"} goes in with an empty name and logs " Entered".
  const bool accepted = *entry.name || *entry.age;
  Open(kEndless);
  Tap("Start Menu/Player");
  Wait(0.5s);
  Fill("Card/Name", entry.name);
  Fill("Gender", entry.gender);
  Fill("Card/Age", entry.age);
  ASSERT_EQ(IsShowing("Profile"), *entry.picture != 0);
  if (*entry.picture) {
    EXPECT_EQ(Find("Profile").Get<ui::Image>()->sprite().name(), entry.picture);
  }

  Tap("Card/Enter");
  Wait(0.5s);
  EXPECT_THAT(Logged("log"), Contains(entry.logged));
  EXPECT_EQ(IsShowing("Name Entry"), !accepted);
  EXPECT_EQ(store::GetInt("StartName"), accepted ? 1 : 0);
  // The default tells a stored empty name from no stored name.
  EXPECT_EQ(store::GetString("PlayerName", "none"), accepted ? entry.name : "none");
  if (!accepted) {
    Tap("Card/Close");
    Wait(0.5s);
    EXPECT_FALSE(IsShowing("Name Entry"));
  }
  // The way to the panel stays only while no name is in, also in the next game.
  EXPECT_EQ(IsShowing("Start Menu/Player"), !accepted);
  Open(kEndless);
  EXPECT_EQ(IsShowing("Start Menu/Player"), !accepted);
}

INSTANTIATE_TEST_SUITE_P(FruitMerge, NameEntryTest,
                         testing::Values(Entry{"Mina", "female", "", "profile_female", "Mina Entered"},
                                         Entry{"", "Male", "", "profile_male", "Plz Enter your Name...."},
                                         Entry{"", "MALE", "9", "", " Entered"}));

}  // namespace
}  // namespace kk::fruit_merge
