/*
 * Checks the sound switch, the settings drawer, vibration and the small sound players, mostly
 * through the log of sounds, pulses and warnings. Tests act by touch or through shared instances
 * such as AudioManager::instance, then compare what was logged. The log gathers entries from
 * everything in the scene, so it is cleared just before the action that matters. Open changes
 * scene within one run, while Restart begins a new run in which only stored settings carry over.
 */
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/ui.h"
#include "shell/haptics.h"
#include "shell/scene_names.h"
#include "shell/settings/game_setting.h"
#include "shell/settings/game_sfx_controller.h"
#include "shell/settings/settings_controller.h"
#include "shell/shell_test.h"
#include "shell/sound/sound_manager.h"
#include "shell/sound/sound_players.h"
#include "shell/sound/sound_switch.h"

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
  // This source is born after the switch went off, so silencing just the sources present at that
  // moment would not pass.
  scene().Add("Late").With<AudioSource>("kit/coin").Play();
  Tap("Settings");
  Wait(1s);
  EXPECT_THAT(Logged("sound"), IsEmpty());
  EXPECT_TRUE(IsShowing("SoundOff"));
  Tap("SoundOff");
  // Nothing has cleared the log since sound went off, so a single click also proves that the
  // silenced sounds were not saved up and played late.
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
  // Going through the boot scene and back stays within the run, so the choice must survive it.
  Open(kBootScene);
  OpenToy();
  Vibrate();
  LightVibrate();
  EXPECT_THAT(Logged("haptic"), IsEmpty());
  openDrawer();
  EXPECT_TRUE(IsShowing("VibrationOff"));

  // A new run starts with vibration on again: this switch lives in memory, unlike the game's own
  // panel further down, which writes to the store.
  Restart();
  OpenToy();
  Vibrate();
  LightVibrate();
  EXPECT_THAT(Logged("haptic"), ElementsAre("medium", "light"));
}

TEST_F(SettingsTest, TheHapticsServiceKeepsTheScreenAwakeAndItsFirstCopy) {
  Boot();
  Step(2);
  EXPECT_THAT(Logged("device"), ElementsAre("keep awake"));
  const Ref<VibrationManager> first = VibrationManager::instance;
  // Switching the first copy off marks it. If the second boot replaced it or reset its state,
  // isVibrate would read true at the end.
  first->OnOffVibration(false);
  Open(kBootScene);
  Step(2);
  EXPECT_EQ(VibrationManager::instance, first);
  EXPECT_EQ(scene().FindAll<VibrationManager>().size(), 1u);
  EXPECT_FALSE(first->isVibrate);
}

TEST_F(SettingsTest, TheOpenDrawerKeepsTouchesFromTheToy) {
  OpenToy([this](const Frame&) {
    Node& toy = scene().Add("Clicker");
    toy.With<AudioSource>("kit/coin");
    toy.With<PlaySoundOnFire1>();
  });
  Tap("Settings");
  Wait(1s);
  // Cleared once the drawer is open, so that whatever the opening tap set off is not counted.
  ClearLog();
  // The same point is tapped twice. The open drawer takes the first tap, and the second must reach
  // the toy, which shows that the drawer lets touches through again.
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
  // Gives the panel time to slide out; its open place is y -6, and anything above 400 counts as
  // put away.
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
  // BoolFalse makes the next press a closing one and BoolTrue makes it an opening one, whatever
  // the panel's real position. Here the drawer was never opened, yet the press must still send it
  // above 400.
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
    // The panel is added while the scene is furnished, so opening the toy after a restart builds a
    // new one that has to take its state from the store.
    OpenToy([this](const Frame&) { AddGameSetting(scene()).ShowSettingPanel(); });
  };
  openPanel();
  Tap("Sound Slider");
  // The store holds 1 for off and 2 for on. A fresh store has neither and counts as on, so the
  // first tap writes 1.
  EXPECT_EQ(store::GetInt("Sound"), 1);

  Restart();
  openPanel();
  // Read before any tap, so the stored 1 was applied on loading. Music stays at 0 decibels because
  // the switch touches only its own group.
  EXPECT_EQ(audio::GroupDecibels(MixerGroup::Sound), -80);
  EXPECT_EQ(audio::GroupDecibels(MixerGroup::Music), 0);
  Tap("Sound Slider");
  EXPECT_EQ(store::GetInt("Sound"), 2);
  EXPECT_EQ(audio::GroupDecibels(MixerGroup::Sound), 0);
}

TEST_F(SettingsTest, AGamesOwnVibrationSwitchGatesItsPulsesAndIsRememberedAsTheNumberOfItsState) {
  const auto openPanel = [this] {
    OpenToy([this](const Frame&) { AddGameSetting(scene()).ShowSettingPanel(); });
  };
  const auto pulse = [] {
    GameSfxController::Instance->LightVibration();
    GameSfxController::Instance->HeavyVibration();
  };
  openPanel();
  pulse();
  EXPECT_THAT(Logged("haptic"), ElementsAre("light", "heavy")) << "a fresh store counts as on";
  Tap("Vibration Slider");
  EXPECT_EQ(store::GetInt("Vibration"), 1);
  ClearLog();
  pulse();
  EXPECT_THAT(Logged("haptic"), IsEmpty());

  Restart();
  openPanel();
  pulse();
  EXPECT_THAT(Logged("haptic"), IsEmpty()) << "the stored setting is read before the first frame";
  // A value that is no state of the switch must throw before anything is written, which is why the
  // store is still expected to hold 1.
  EXPECT_THROW(GameSfxController::Instance->ChangeGameVibrationState(GameSfxState{7}), std::out_of_range);
  EXPECT_EQ(store::GetInt("Vibration"), 1);
  Tap("Vibration Slider");
  EXPECT_EQ(store::GetInt("Vibration"), 2);
  pulse();
  EXPECT_THAT(Logged("haptic"), ElementsAre("light", "heavy"));
}

TEST_F(ShellSoundTest, TheManagerPlaysByNameAndWarnsOfWhatIsMissing) {
  OpenToy();
  // Asked for before a manager exists, this coin gives a warning and no sound. The one after
  // AddSoundManager is the only coin heard.
  SoundManager::PlaySfx("coin");
  AddSoundManager(scene(), {"kit/coin"});
  SoundManager::PlaySfx("purr");
  SoundManager::PlaySfx("coin");
  // Five calls on five frames in a row leave neither a sound nor a warning in the log.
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
  // The manager's node carries two sources, and music plays on the last.
  const auto music = AddSoundManager(scene(), {}, {"kit/music"}).node().GetAll<AudioSource>().back();
  SoundManager::PlayMusic("music");
  // With game time stopped, a fade that ran on scaled time would never move.
  timing::SetScale(0);
  SoundManager::PauseMusic(2s);
  Wait(1s);
  // Music plays at 0.6, so one second into a two-second fade it is at 0.6 * (1 - 1/2) = 0.3. The
  // next wait brings the total to 2.1 seconds, just past the end.
  EXPECT_NEAR(music->volume(), 0.3f, 0.02f);
  Wait(1.1s);
  EXPECT_FALSE(music->playing());
  SoundManager::UnpauseMusic();
  EXPECT_TRUE(music->playing());
}

TEST_F(ShellSoundTest, ASecondManagerLeavesTheFirstItsClipsAndSources) {
  OpenToy();
  SoundManager::PlaySfx(AudioClip("kit/coin"));
  SoundManager::PlaySfxClip("kit/coin");
  // The two calls without a manager leave one warning between them.
  EXPECT_THAT(Logged("warning"), ElementsAre("Attempt to play a sound with no SoundManager in the scene"));
  SoundManager& first = AddSoundManager(scene(), {"kit/coin"}, {"kit/music"});
  ClearLog();

  scene().Add("Another").With<SoundManager>();
  Step();
  EXPECT_THAT(Logged("error"), ElementsAre("More than one SoundManager found in the scene"));
  EXPECT_FALSE(scene().Find("Another"));
  EXPECT_EQ(SoundManager::soundMan.get(), &first);
  // Checked after the extra manager is gone: it must not have added sources to the first one or
  // taken over soundMan.
  EXPECT_EQ(first.node().GetAll<AudioSource>().size(), 2u);
  SoundManager::PlaySfx("coin");
  // Given by its full path, a clip plays even though the manager's own list holds only the coin.
  SoundManager::PlaySfxClip("kit/win");
  EXPECT_THAT(Logged("sound"), ElementsAre("kit/coin", "kit/win"));
}

TEST_F(ShellSoundTest, MusicPausesAtOnceWithoutAFadeTime) {
  OpenToy();
  const auto music = AddSoundManager(scene(), {}, {"kit/music"}).node().GetAll<AudioSource>().back();
  SoundManager::PlayMusic("music");
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  SoundManager::PauseMusic(0s);
  EXPECT_FALSE(music->playing());
  // No frame passes between the call and these checks, so the pause is immediate. The volume is
  // untouched, because only a fade lowers it.
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
}

TEST_F(ShellSoundTest, SoundOffInASilentSceneStillSilencesWhatComesLater) {
  // The scene has no source to disable, so the off state must be kept by the switch itself.
  Open("Quiet", [](Scene& scene) { scene.Add("Switch").With<SoundControllerNew>(); });
  SoundControllerNew::instance->DisableSound();
  EXPECT_FALSE(SoundOn());

  Ref<AudioSource> late = scene().Add("Late").With<AudioSource>("kit/coin");
  // AddSounds brings in sources created since, and they take on the state the switch is in.
  SoundControllerNew::instance->AddSounds();
  EXPECT_FALSE(late->enabled());

  // A scene with a switch of its own starts with sound on, and gives back what was switched off.
  Open("Quiet");
  EXPECT_TRUE(SoundOn());
}

TEST_F(ShellSoundTest, TheFirstClickPlayerOutlivesAVisitToTheBoot) {
  OpenToy();
  const Ref<AudioManager> first = AudioManager::instance;
  Open(kBootScene);
  OpenToy();
  EXPECT_EQ(AudioManager::instance, first);
  ClearLog();
  // Being the same object is not enough: after two changes of scene it must still be able to play.
  AudioManager::instance->clickSound();
  Step();
  EXPECT_THAT(Logged("sound"), ElementsAre("kit/click"));
}

TEST_F(ShellSoundTest, AChimeOnContactPulsesAlwaysAndSoundsOnlyWithSoundOn) {
  // Builds the whole scene anew for each case, so neither the switch nor the bell carries anything
  // over from the drop before.
  const auto drop = [this](bool soundOn) {
    Open("Bells", [](Scene& scene) {
      scene.Add("Camera").At(0, 0, -10).With<Camera>();
      scene.Add("Switch").With<SoundControllerNew>();
      scene.Add("Floor").At(0, -3).With<BoxCollider2D>(Vec2(10, 1));
      Node& bell = scene.Add("Bell").At(0, 0);
      bell.With<Body2D>();
      bell.With<CircleCollider2D>(0.5f);
      bell.With<AudioSource>();
      bell.With<PlaySoundOnCollision>().chimeSound = "kit/coin";
    });
    if (!soundOn) {
      SoundControllerNew::instance->DisableSound();
      // With its source and the master let loose again, only the switch's flag can keep the chime quiet.
      Find("Bell").Get<AudioSource>()->SetEnabled(true);
      audio::SetGroupDecibels(MixerGroup::Master, 0);
    }
    ClearLog();
    // The pulse marks the contact, because it comes whether sound is on or off. One more frame
    // then lets a chime reach the log before it is read.
    ASSERT_TRUE(WaitUntil([this] { return !Logged("haptic").empty(); }, 2s));
    Step();
  };
  drop(true);
  EXPECT_THAT(Logged("haptic"), ElementsAre("medium"));
  EXPECT_THAT(Logged("sound"), ElementsAre("kit/coin"));
  drop(false);
  EXPECT_THAT(Logged("haptic"), ElementsAre("medium"));
  EXPECT_THAT(Logged("sound"), IsEmpty());
}

TEST_F(ShellSoundTest, APlayerBallKnocksOutItsOwnSound) {
  Open("Balls", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& block = scene.Add("Block").At(0, -3, 0);
    block.With<BoxCollider3D>(Vec3(10, 1, 2));
    block.With<BallsSoundPlay>();
    // The balls start at the same height and differ in side, tag and clip, so the log tells which
    // one sounded. A single pulse in the end means that the untagged ball gave none.
    const auto ball = [&](const char* name, float x, const char* tag, const char* clip) {
      Node& node = scene.Add(name).At(x, -1.5f, 0).Tagged(tag);
      node.With<Body3D>();
      node.With<SphereCollider3D>(0.4f);
      node.With<AudioSource>(clip);
    };
    ball("Player Ball", -2, "Player", "kit/coin");
    ball("Other Ball", 2, "Untagged", "kit/win");
  });
  Wait(1.5s);
  EXPECT_EQ(Count("sound", "kit/coin"), 1);
  EXPECT_EQ(Count("sound", "kit/win"), 0);
  EXPECT_THAT(Logged("haptic"), ElementsAre("medium"));
}

TEST_F(ShellSoundTest, RandomPlayersDrawTheirClipsFromTheirOwnList) {
  Ref<AudioSource> held, idle;
  OpenToy([&](const Frame& frame) {
    Node& pad = scenes::Active().Add("Pad");
    held = pad.With<AudioSource>();
    auto& player = pad.With<RandomSoundPlayer>();
    player.AudioCo = held;
    player.myClip = {"kit/coin", "kit/win"};
    Node& shaker = scenes::Active().Add("Shaker");
    idle = shaker.With<AudioSource>();
    shaker.With<RandomSounds>().Rand = {"kit/music"};
    auto& button = ui::AddButton(frame.canvas, "Chirp", "shell/star_empty");
    auto& sound = button.node().With<UiSound>();
    sound.PressSound = button.node().With<AudioSource>("kit/click");
    button.OnClick(sound, &UiSound::PlaySound);
  });
  // Long enough for the shaker to be handed a clip from its one-item list, which makes the random
  // choice certain.
  Wait(0.55s);
  EXPECT_EQ(idle->clip.name(), "music") << "given, not played";
  EXPECT_FALSE(idle->playing());

  // The pad has no collider and the press lands on no particular object: this player answers a
  // press anywhere, and stops on release.
  Down(0, ScreenPointOf(Vec3(3, 3, 0)));
  EXPECT_TRUE(held->playing());
  // Either clip is a correct draw. Clip names leave out the folder, so "kit/coin" reads as "coin".
  EXPECT_THAT((std::vector<std::string>{"coin", "win"}), testing::Contains(held->clip.name()));
  Up(0);
  EXPECT_FALSE(held->playing());

  ClearLog();
  Tap("Chirp");
  EXPECT_EQ(Count("sound", "kit/click"), 1);
}

TEST_F(ShellSoundTest, APressPlayerSoundsOnlyWhileHeld) {
  Ref<AudioSource> source;
  OpenToy([&](const Frame&) {
    Node& pad = scene().Add("Pad");
    // Gives the press something to land on, as this player is pressed on its own object.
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
