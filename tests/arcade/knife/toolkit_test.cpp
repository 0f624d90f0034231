/*
 * Exercises the helpers that the knife game is built on: delayed tasks, text and number
 * conversion, the currency, stored action times, the clock label, and the sound and music players.
 * Where a helper needs an owner or a component, the test opens a small scene with just that.
 * Callbacks write to locals of the test, so these have to outlive whatever may still call them.
 */
#include "arcade/knife/framework.h"
#include "arcade/knife/players.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "support/play_test.h"

namespace kk::knife {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Does nothing itself; it gives tasks and listeners a component to belong to.
class Keeper final : public Component {};

using KnifeToolkitTest = PlayTest;

TEST_F(KnifeToolkitTest, AScheduledTaskRunsOnlyIfItsObjectStaysOnAndAlive) {
  Open("Timers", [](Scene& scene) {
    for (const char* name : {"Kept", "Paused", "Gone"}) scene.Add(name).With<Keeper>();
  });
  std::vector<std::string> ran;
  std::vector<Ref<Node>> nodes;
  for (const char* name : {"Kept", "Paused", "Gone"}) {
    nodes.emplace_back(Find(name));
    // lifetime: the list outlives the scene's every task within this test.
    Timer::Schedule(*nodes.back()->Get<Keeper>(), 0.5s, [&ran, name] { ran.emplace_back(name); });
  }
  Wait(0.2s);
  // Off at 0.2 s and on again at about 0.3 s, well before the task is due at 0.5 s. It still must
  // not run: switching the object off cancels the task and does not merely suspend it.
  nodes[1]->SetActive(false);
  nodes[2]->Destroy();
  Wait(0.1s);
  nodes[1]->SetActive(true);
  Wait(1s);
  EXPECT_THAT(ran, ElementsAre("Kept"));
}

TEST_F(KnifeToolkitTest, OrdinalsWrappedLinesAndStoredNumbers) {
  // 11, 12, 13 and 112 take "th" in spite of their last digit, so the last two digits decide
  // before the last one does.
  const std::vector<std::pair<int, std::string>> ordinals = {{1, "st"},   {2, "nd"},  {3, "rd"},  {4, "th"},
                                                             {11, "th"},  {12, "th"}, {13, "th"}, {21, "st"},
                                                             {102, "nd"}, {112, "th"}};
  for (const auto& [value, suffix] : ordinals)
    EXPECT_EQ(MSExtentionMethos::ToOrdinal(value), suffix) << value;

  // Each word keeps a space behind it, and that space counts: "the quick " fills all 10 places. A
  // word longer than the line, as in the next case, gets a line to itself and is not split.
  EXPECT_EQ(MSExtentionMethos::WrapText("the quick brown fox", 10), "the quick \nbrown fox ");
  EXPECT_EQ(MSExtentionMethos::WrapText("a extraordinarily b", 5), "a \nextraordinarily \nb ");

  for (const double value : {0.1, -123.456, 1e300, 1.0 / 3}) {
    // Exact equality, so the text has to carry every digit a double needs; 1.0 / 3 would not
    // survive being cut to 15 digits.
    EXPECT_EQ(CUtils::StringToDouble(CUtils::DoubleToString(value)), value);
  }
  EXPECT_EQ(CUtils::StringToDouble(""), 0);
  EXPECT_EQ(CUtils::StringToDouble("soon"), 0);

  // The first layer is the bottom one. Red at alpha 128 over opaque blue gives red 255 * 128 / 255
  // = 128 and leaves blue 255 * 127 / 255 = 127.
  std::vector<Bitmap> layers = {Bitmap(1, 1, {0, 0, 255, 255}), Bitmap(1, 1, {255, 0, 0, 128})};
  const Rgba8 blended = MSExtentionMethos::AlphaBlend(layers).At(0, 0);
  EXPECT_EQ(blended, (Rgba8{128, 0, 127, 255}));
}

TEST_F(KnifeToolkitTest, RubiesRatingsLikesAndActionTimesAreKept) {
  Open("Owner", [](Scene& scene) { scene.Add("Owner").With<Keeper>(); });
  Keeper& owner = *Find("Owner").Get<Keeper>();
  int changes = 0;
  std::vector<int> increases;
  CurrencyController::onBalanceChanged.Add(owner, [&changes] { ++changes; });
  CurrencyController::onBallanceIncreased.Add(owner,
                                              [&increases](int amount) { increases.push_back(amount); });

  EXPECT_EQ(CurrencyController::GetBalance(), 10);
  CurrencyController::CreditBalance(5);
  // A debit above the balance is refused whole: 15 stays 15 and no listener is called, so only the
  // credit and the later debit count as changes.
  EXPECT_FALSE(CurrencyController::DebitBalance(20));
  EXPECT_EQ(CurrencyController::GetBalance(), 15);
  EXPECT_TRUE(CurrencyController::DebitBalance(15));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store::GetInt("ruby", -1), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_THAT(increases, ElementsAre(5));

  EXPECT_FALSE(CUtils::IsGameRated());
  CUtils::SetRateGame();
  EXPECT_EQ(store::GetInt("rate_game"), 1);
  CUtils::LikeFacebookPage("42");
  EXPECT_THAT(Logged("link"), Contains("fb://page/42"));
  EXPECT_TRUE(CUtils::IsLikedFbPage("42"));
  EXPECT_FALSE(CUtils::IsLikedFbPage("43"));

  // An action with no recorded time gives 0, not the time since some early date.
  EXPECT_EQ(CUtils::GetActionDeltaTime("spin"), 0);
  CUtils::SetActionTime("spin");
  Wait(2s);
  EXPECT_NEAR(CUtils::GetActionDeltaTime("spin"), 2, 0.1);
}

TEST_F(KnifeToolkitTest, TheClockLabelCountsDownToItsEndOnce) {
  int ended = 0;
  Open("Clock", [](Scene& scene) {
    auto& label = ui::AddText(ui::AddCanvas(scene), "Clock", "");
    auto& clock = label.node().With<TimerText>();
    clock.countUp = false;
    clock.timeValue = 2;
    clock.runOnStart = true;
  });
  TimerText& clock = *Find("Clock").Get<TimerText>();
  // lifetime: the counter outlives the scene.
  clock.onCountDownComplete = [&ended] { ++ended; };
  EXPECT_EQ(TextOf("Clock"), "00:02");
  Wait(1.05s);
  EXPECT_EQ(TextOf("Clock"), "00:01");
  Wait(2s);
  EXPECT_EQ(TextOf("Clock"), "00:00");
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(clock.isRunning);

  clock.showHour = true;
  // 3725 is 3600 + 2 * 60 + 5. Adding 60 below makes 3785, or 01:03:05, of which only hours and
  // minutes remain once the seconds are hidden.
  clock.SetTime(3725);
  EXPECT_EQ(TextOf("Clock"), "01:02:05");
  clock.showSecond = false;
  clock.AddTime(60);
  EXPECT_EQ(TextOf("Clock"), "01:03");
  clock.SetTime(-5);
  clock.Run();
  // The counter still holds the 1 from the first run, so this Run called back exactly once.
  EXPECT_EQ(ended, 2) << "nothing to count ends at once";
}

TEST_F(KnifeToolkitTest, SoundAndMusicAnswerTheirOwnStoredSwitches) {
  // Stored before the scene opens, because the players take their mute from it as they start.
  store::SetInt("sound_enabled", 0);
  Open("Players", [](Scene& scene) {
    Node& node = scene.Add("Players");
    auto& sound = node.With<Sound>();
    sound.audioSource = node.With<AudioSource>();
    sound.loopAudioSource = node.With<AudioSource>();
    sound.buttonClips = {"kit/click"};
    auto& music = node.With<Music>();
    music.audioSource = node.With<AudioSource>();
    music.musicClips = {"", "kit/win"};
  });
  Sound& sound = *Sound::instance;
  EXPECT_TRUE(sound.audioSource->mute);
  EXPECT_TRUE(sound.loopAudioSource->mute);
  sound.SetEnabled(true);
  EXPECT_FALSE(sound.audioSource->mute);
  EXPECT_EQ(store::GetInt("sound_enabled"), 1);
  ClearLog();
  sound.PlayButton(Sound::Button::Default);
  Step();
  EXPECT_THAT(Logged("sound"), Contains("kit/click"));

  Music& music = *Music::instance;
  music.Play(Music::Type::MainMusic);
  Wait(0.7s);
  EXPECT_EQ(music.currentType, Music::Type::MainMusic);
  EXPECT_TRUE(music.audioSource->playing());
  EXPECT_EQ(music.audioSource->volume(), 1);
  music.SetEnabled(false, true);
  EXPECT_FALSE(music.audioSource->playing());
  EXPECT_TRUE(Music::IsMuted());
  // As with the sound, the switch has to write its setting to the store; -1 would mean that
  // nothing was written.
  EXPECT_EQ(store::GetInt("music_enabled", -1), 0);
}

}  // namespace
}  // namespace kk::knife
