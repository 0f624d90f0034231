#include "engine/physics3d/collider.h"
#include "shell/scene_names.h"
#include "shell/settings/game_setting.h"
#include "shell/settings/settings_controller.h"
#include "shell/shell_test.h"
#include "shell/sound/sound_manager.h"
#include "shell/sound/sound_players.h"

namespace kk::shell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SettingsTest = ShellTest;
using ShellSoundTest = ShellTest;

TEST_F(SettingsTest, SoundOffSilencesEverythingUntilTheNextScene) {
  OpenToy();
  Tap("Sound");
  ClearLog();
  AudioManager::instance->clickSound();
  scene().Add("Late").With<AudioSource>("kit/coin").Play();
  Tap("Settings");
  Wait(1s);
  EXPECT_THAT(Logged("sound"), IsEmpty());
  EXPECT_TRUE(IsShowing("SoundOff"));
  Tap("SoundOff");
  EXPECT_THAT(Logged("sound"), ElementsAre("kit/click")) << "turning it on again is heard, once";

  Tap("Replay");
  ClearLog();
  AudioManager::instance->clickSound();
  Step();
  EXPECT_THAT(Logged("sound"), ElementsAre("kit/click"));
}

TEST_F(SettingsTest, VibrationStaysOffForTheRunAndNoLonger) {
  const auto openDrawer = [this] {
    Tap("Settings");
    Wait(1.1s);
  };
  OpenToy();
  openDrawer();
  EXPECT_FLOAT_EQ(Find("Settings Panel").localPosition().y, -6);
  Tap("VibrationOn");
  Open(kBootScene);
  OpenToy();
  Vibrate();
  LightVibrate();
  EXPECT_THAT(Logged("haptic"), IsEmpty());
  openDrawer();
  EXPECT_TRUE(IsShowing("VibrationOff"));

  Restart();
  OpenToy();
  Vibrate();
  LightVibrate();
  EXPECT_THAT(Logged("haptic"), ElementsAre("medium", "light"));
}

TEST_F(SettingsTest, TheOpenDrawerKeepsTouchesFromTheToy) {
  OpenToy([this](const Frame&) {
    Node& toy = scene().Add("Clicker");
    toy.With<AudioSource>("kit/coin");
    toy.With<PlaySoundOnFire1>();
  });
  Tap("Settings");
  Wait(1s);
  ClearLog();
  Tap({540, 400});
  EXPECT_EQ(Count("sound", "kit/coin"), 0);
  Tap({540, 400});
  EXPECT_EQ(Count("sound", "kit/coin"), 1);
}

TEST_F(SettingsTest, TheBackKeyClosesTheOpenDrawerAndStaysInTheToy) {
  OpenToy();
  Tap("Settings");
  Wait(1.1s);
  Press(Key::Back);
  Wait(1.1s);
  EXPECT_FALSE(IsShowing("Outside"));
  EXPECT_GT(Find("Settings Panel").localPosition().y, 400);
  EXPECT_FALSE(Logged("scene").size() > 1);
  Press(Key::Back);
  WaitForScene(kMenuScene);
}

// A control that moved the drawer by other means says so; the next press of Settings then goes the other way.
TEST_F(SettingsTest, TheDrawerCanBeToldWhichWayTheNextPressGoes) {
  OpenToy();
  SettingsController& drawer = *scene().FindFirst<SettingsController>(Search::All);
  drawer.BoolFalse();
  Tap("Settings");
  Wait(1.1s);
  EXPECT_GT(Find("Settings Panel").localPosition().y, 400) << "told it was open, the press closes it";
  drawer.BoolTrue();
  Tap("Settings");
  Wait(1.1s);
  EXPECT_FLOAT_EQ(Find("Settings Panel").localPosition().y, -6);
  EXPECT_TRUE(IsShowing("Outside"));
}

TEST_F(SettingsTest, AGamesOwnPanelFlipsAndSavesItsSwitches) {
  const auto openPanel = [this] {
    OpenToy([this](const Frame&) { AddGameSetting(scene()).ShowSettingPanel(); });
  };
  openPanel();
  Tap("Sound Slider");
  EXPECT_EQ(store::GetInt("Sound"), 1);

  Restart();
  openPanel();
  EXPECT_EQ(audio::GroupDecibels(MixerGroup::Sound), -80);
  EXPECT_EQ(audio::GroupDecibels(MixerGroup::Music), 0);
  Tap("Sound Slider");
  EXPECT_EQ(store::GetInt("Sound"), 2);
  EXPECT_EQ(audio::GroupDecibels(MixerGroup::Sound), 0);
}

TEST_F(ShellSoundTest, TheManagerPlaysByNameAndWarnsOfWhatIsMissing) {
  OpenToy();
  SoundManager::PlaySfx("coin");
  AddSoundManager(scene(), {"kit/coin"});
  SoundManager::PlaySfx("purr");
  SoundManager::PlaySfx("coin");
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    SoundManager::PlaySfxInDrag("kit/win");
  }
  EXPECT_THAT(Logged("sound"), ElementsAre("kit/coin"));
  EXPECT_THAT(Logged("warning"), ElementsAre("Attempt to play a sound with no SoundManager in the scene",
                                             "No sound clip found with name purr"));
}

TEST_F(ShellSoundTest, MusicFadesOutInRealTime) {
  OpenToy();
  const auto music = AddSoundManager(scene(), {}, {"kit/music"}).node().GetAll<AudioSource>().back();
  SoundManager::PlayMusic("music");
  timing::SetScale(0);
  SoundManager::PauseMusic(2s);
  Wait(1s);
  EXPECT_NEAR(music->volume(), 0.3f, 0.02f);
  Wait(1.1s);
  EXPECT_FALSE(music->playing());
  SoundManager::UnpauseMusic();
  EXPECT_TRUE(music->playing());
}

TEST_F(ShellSoundTest, APressPlayerSoundsOnlyWhileHeld) {
  Ref<AudioSource> source;
  OpenToy([&](const Frame&) {
    Node& pad = scene().Add("Pad");
    pad.With<BoxCollider3D>(Vec3(2));
    pad.With<soundplay>();
    source = pad.With<AudioSource>("kit/music");
  });
  Down(0, "Pad");
  EXPECT_TRUE(source->playing());
  Up(0);
  EXPECT_FALSE(source->playing());
}

}  // namespace
}  // namespace kk::shell
