#include "puzzles/water_sort/fixture.h"
#include "puzzles/water_sort/sound.h"
#include "shell/links.h"
#include "shell/sound/sound_switch.h"

namespace kk::water_sort {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

TEST_F(WaterSortTest, TheDrawerSwitchesMusicAndEffectsApartAndOpensTheGamesPages) {
  OpenLevel(5);
  const auto openDrawer = [this] {
    Tap("Settings");
    Wait(1.1s);
  };
  const auto closeDrawer = [this] {
    Tap("Cross");
    Wait(1.1s);
  };
  const auto musicPlays = [] { return Find("Sounds/Bg").Get<AudioSource>()->playing(); };
  const auto musicSwitches = [&] {
    Tap("MusicOn");
    EXPECT_FALSE(musicPlays());
    Tap("MusicOff");
    EXPECT_TRUE(musicPlays());
  };
  // Taps a tube up and down again, and tells whether it clinked.
  const auto tubeClinks = [this] {
    ClearLog();
    TapTube(0);
    Wait(0.2s);
    const bool clinked = testing::Value(Logged("sound"), Contains("water_sort/clink"));
    TapTube(0);
    return clinked;
  };
  EXPECT_TRUE(musicPlays());

  openDrawer();
  musicSwitches();

  // Effects off: silent at once, and the tubes with them, but not the music.
  ClearLog();
  Tap("EffectsOn");
  Wait(0.1s);
  EXPECT_THAT(Logged("sound"), Not(Contains("kit/click")));
  closeDrawer();
  EXPECT_FALSE(tubeClinks());
  EXPECT_TRUE(musicPlays());
  openDrawer();
  musicSwitches();

  // Back on: the click is the first thing heard, and the tubes sound again.
  ClearLog();
  Tap("EffectsOff");
  Wait(0.1s);
  EXPECT_THAT(Logged("sound"), Contains("kit/click"));
  closeDrawer();
  EXPECT_TRUE(tubeClinks());

  // The app's own sound switch stays the master; the game's music switch brings it back when thrown on.
  openDrawer();
  Tap("MusicOn");
  Tap("SoundOn");
  EXPECT_FALSE(shell::SoundOn());
  Tap("MusicOff");
  EXPECT_TRUE(shell::SoundOn());
  EXPECT_TRUE(IsShowing("SoundOn"));
  EXPECT_TRUE(musicPlays());

  ClearLog();
  Tap("Privacy Policy");
  Tap("Rate Us");
  Tap("More Games");
  EXPECT_THAT(Logged("link"),
              ElementsAre(shell::links::kPrivacyPolicy, shell::links::StorePage(), shell::links::kMoreGames));
  closeDrawer();
  // Drawn up out of its window whole, however tall the game's rows have made it.
  const Node& drawer = Find("Settings Panel");
  EXPECT_GE(drawer.localPosition().y, drawer.Get<ui::Box>()->size().y);

  // The way to the tube skins makes no click of its own.
  openDrawer();
  ClearLog();
  Tap("Skins Row/Skins");
  Wait(0.5s);
  EXPECT_TRUE(IsShowing("Tubes Tab"));
  EXPECT_THAT(Logged("sound"), Not(Contains("kit/click")));
}

}  // namespace
}  // namespace kk::water_sort

namespace kk::water_sort {
namespace {

TEST_F(WaterSortTest, TheSoundTableIsByNameAndQuietingTheEffectsLeavesTheMusic) {
  OpenLevel(5);
  AudioManagerWaterSort& sounds = *AudioManagerWaterSort::instance;
  ClearLog();
  sounds.Play("Trumpet");
  EXPECT_THAT(Logged("error"), Contains("Sound Trumpet not found"));
  EXPECT_TRUE(Logged("sound").empty());

  const auto playing = [](const char* name) {
    return Find(fmt::format("Sounds/{}", name)).Get<AudioSource>()->playing();
  };
  Sounds::Play(Sound::Pour);
  Sounds::Play(Sound::TubeComplete);
  EXPECT_TRUE(playing("Water Pouring"));
  sounds.KillAllSounds();
  EXPECT_FALSE(playing("Water Pouring"));
  EXPECT_FALSE(playing("Tube Complete"));
  EXPECT_TRUE(playing("Bg"));

  // Muted, it plays nothing but still stops, and the music still follows its switch.
  sounds.SetSoundMute(true);
  Sounds::Play(Sound::Pour);
  EXPECT_FALSE(playing("Water Pouring"));
  sounds.BgController(false);
  EXPECT_FALSE(playing("Bg"));
  sounds.BgController(true);
  EXPECT_TRUE(playing("Bg"));
}

}  // namespace
}  // namespace kk::water_sort
