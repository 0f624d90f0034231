/*
 * Drives the pack's dialogs, toasts, debug readouts, video badge and back key on a live canvas,
 * and checks what a player would see. Dialogs are opened through the pack's own entry points, land
 * in one DialogManager and are reached again through its top entry. Time passes only when a test
 * steps or runs the engine, so the sums of those runs are the ages that the expectations speak of.
 * Buttons are mostly triggered by calling their handlers, whose effects are checked at once, while
 * destruction and animation need at least one step more. Some state, such as the language and the
 * saved game, sits behind shared instances and not in the fixture.
 */
#include <algorithm>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/feed.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/colour_connect/level_map.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

/// Asks about the back key every frame, as the pack's pages do.
class BackPage final : public Component {
 public:
  // Runs once a frame while set; an empty function is skipped, so the component may be added
  // before its listener is assigned.
  std::function<void()> listen;

 private:
  void OnFrame() override {
    if (listen) listen();
  }
};

class PackViewsTest : public EngineTest {
 protected:
  // The members below are built before this body runs, so the canvas and manager can be used here.
  // The stretched box becomes the parent of the dialogs' masks, and has to be set before a test
  // opens a dialog. A constructor cannot hold a fatal assertion, hence EXPECT.
  PackViewsTest() {
    EXPECT_TRUE(Configs::LoadConfig());
    auto& layer = ui::AddBox(canvas, "Dialogs").Stretch();
    manager.m_parent = layer.node();
    Step();
  }
  // Must stay declared above the manager, whose initializer adds a node to this canvas.
  ui::Canvas& canvas = ui::AddCanvas(scene(), "Canvas");
  DialogManager& manager = canvas.node().Add("Manager").With<DialogManager>();

  void PressBack() {
    input::feed::KeyDown(Key::Back);
    input::feed::KeyUp(Key::Back);
    Step(2);
  }
  // Needs an open dialog whose node holds a T: the check records a failure but does not stop the
  // dereference after it. Don't use the result once the dialog has closed and a step has passed,
  // as its node is destroyed by then.
  template <class T>
  T& Top() {
    EXPECT_TRUE(manager.Top());
    return *manager.Top()->node().Get<T>();
  }
  // Calls the handler directly, without pointer input or hit testing, so its effects are there on
  // return and no step is needed.
  static void Click(const Ref<Node>& button) { button->Get<ui::Button>()->onClick(); }
};

// The first toast is 0.6 s old at the first checks and the others 0.3 s. After 2.0 s more they are
// 2.6 s and 2.3 s old, so only the first has gone; another 0.4 s takes the others to 2.7 s.
TEST_F(PackViewsTest, ToastsStackUpwardAndEachFadesAwayAfterTwoAndAHalfSeconds) {
  ToastManager& toasts = AddToasts(canvas);
  ToastManager::Show("TXT_NO_10019", true);
  RunFor(0.3s);
  ToastManager::Show("second", false);
  ToastManager::Show("third", false);
  RunFor(0.3s);
  ASSERT_EQ(toasts.ToastList.size(), 3u);
  // The list runs newest first, so the oldest toast is at index 2. It was shown with true and a
  // text key, and reads as the translated text; the others were shown with false and keep their
  // literal words.
  EXPECT_EQ(toasts.ToastList[2]->text->text(), "Locked");
  EXPECT_EQ(toasts.ToastList[0]->text->text(), "third");
  const float height = toasts.ToastList[0]->Height();
  EXPECT_GT(height, 0);
  // The newest toast sits lowest, and older ones are pushed up by one height plus a gap of 10.
  // With a height of 60, the slots would lie at 70, 140 and 210.
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_NEAR(toasts.ToastList[slot]->node().localPosition().y,
                (height + 10) * static_cast<float>(slot + 1), 0.5f);
  }
  // The first went 2.5 s after it came; the others a little later.
  RunFor(2.0s);
  EXPECT_EQ(toasts.ToastList.size(), 2u);
  RunFor(0.4s);
  EXPECT_TRUE(toasts.ToastList.empty());
  EXPECT_FALSE(toasts.node().Find("Toast"));
}

TEST_F(PackViewsTest, DebugLinesStackDownAndBothFrameRatesWaitForTheirWindow) {
  auto& log = canvas.node().Add("Log").With<debug::Log>();
  for (const char* line : {"one", "two", "three"}) log.Add(line);
  ASSERT_EQ(log.m_texts.size(), 3u);
  EXPECT_EQ(log.m_texts[0]->node().localPosition(), Vec3(-300, 300, 0));
  // Lines may differ in height, so the offset comes from the line before and not from a fixed
  // pitch.
  for (int i = 1; i < 3; ++i) {
    const ui::Text& before = *log.m_texts[i - 1];
    EXPECT_FLOAT_EQ(log.m_texts[i]->node().localPosition().y,
                    before.node().localPosition().y - before.preferredSize().y - 10);
  }

  auto& fps = canvas.node().Add("FPS").With<debug::ShowFPS>();
  auto& label = ui::AddText(canvas, "FPS Label", "", 30);
  auto& counter = label.node().With<FPS>();
  counter.lb_fps = label;
  // The two readouts are checked on one clock: at 0.3 s neither window is over, at 0.8 s the first
  // has a rate, at 1.4 s the label is still empty, and at 1.6 s it is filled.
  RunFor(0.3s);
  EXPECT_EQ(fps.Label(), "FPS:0.00");
  RunFor(0.5s);
  EXPECT_GT(fps.fps(), 10);
  // The label's own window is a second and a half.
  RunFor(0.6s);
  EXPECT_EQ(label.text(), "");
  RunFor(0.2s);
  EXPECT_THAT(label.text(), testing::StartsWith("FPS:"));
  EXPECT_NEAR(counter.realtime(), 60, 1);
}

TEST_F(PackViewsTest, ADialogPopsFromHalfSizeWithThePacksSoundAndIsDestroyedWithItsMaskOnClose) {
  auto& audio = canvas.node().Add("Audio").With<AudioManagerConnect>();
  audio.audio_eff = audio.node().Add("Effects").With<AudioSource>();
  Utils::ShowLevelUp();
  // Refs, not plain references, because the test asks later whether the nodes still exist: a Ref
  // turns false once its node is destroyed.
  const Ref<Node> dialog = &manager.Top()->node();
  const Ref<Node> mask = dialog->parent();
  EXPECT_EQ(mask->parent(), manager.m_parent.get());
  const auto cardScale = [&] { return dialog->Find("Card")->localScale().x; };
  EXPECT_NEAR(cardScale(), 0.5f, 0.01f);
  // The card overshoots: from 0.5 to 1.1 at 0.2 s, then back to its full size by 0.35 s.
  RunFor(0.2s);
  EXPECT_NEAR(cardScale(), 1.1f, 0.03f);
  RunFor(0.15s);
  EXPECT_NEAR(cardScale(), 1.0f, 0.01f);
  const auto pops = [&] { return std::ranges::count(Logged("sound"), "kit/open"); };
  EXPECT_EQ(pops(), 1);

  manager.Close();
  Step();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(mask);
  manager.Close();  // Nothing open: nothing happens.

  // With effects switched off the next dialog opens silently, so the count stays at the one sound
  // from before.
  audio.SetEffectSwitch(Constant::SWITCH_CLOSE);
  Utils::ShowConfirm({}, "TXT_NO_10019");
  EXPECT_EQ(pops(), 1);
}

TEST_F(PackViewsTest, TheBackKeyClosesOnlyTheTopDialogAndOneThatIgnoresItHoldsTheOthers) {
  int pageBacks = 0;
  Utils::AndroidBack([&] { ++pageBacks; });
  EXPECT_EQ(pageBacks, 1);

  // The order matters: the dialog that ignores the key goes to the bottom, with two that obey it
  // above.
  Utils::ShowLevelUp();  // Ignores the back key.
  Utils::ShowSetting();
  int oks = 0;
  Utils::ShowConfirm([&] { ++oks; }, "TXT_NO_10019");
  RunFor(0.5s);
  EXPECT_EQ(manager.Count(), 3);
  const Ref<Confirm> confirm = &Top<Confirm>();
  // With a dialog open, the key closes the top one and the page's callback is not run. Closing a
  // confirm this way does not count as OK either.
  Utils::AndroidBack([&] { ++pageBacks; });
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(pageBacks, 1);
  Step();
  EXPECT_FALSE(confirm);
  PressBack();
  EXPECT_TRUE(manager.Top()->node().Get<LevelUp>());
  // However often the key is pressed, the remaining dialog stays.
  for (int i = 0; i < 3; ++i) PressBack();
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_TRUE(manager.isIgnoreBack());

  // Leaving the pack takes the lot away at once.
  Utils::ShowConfirm([&] { ++oks; }, "TXT_NO_10019");
  // Unlike the back key, this also removes the dialog that ignores it, and the confirm's action
  // does not run.
  manager.CloseAll();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(oks, 0);
}

TEST_F(PackViewsTest, AConfirmShowsTheButtonsOfItsTypeAndClosesBeforeItsAction) {
  using Type = Confirm::ConfirmType;
  // The single button is a separate one from the OK that pairs with Cancel, so type OK shows
  // neither of that pair. OkAndCancel and VIDEO2 show the same two buttons.
  const struct {
    Type type;
    bool ok, cancel, video, single;
  } cases[] = {{Type::OK, false, false, false, true},
               {Type::OkAndCancel, true, true, false, false},
               {Type::VIDEO, false, true, true, false},
               {Type::VIDEO2, true, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Utils::ShowVideoConfirm(5, "TXT_NO_50053", c.type);
    Step();
    Confirm& confirm = Top<Confirm>();
    EXPECT_EQ(confirm.m_btn_ok->activeSelf(), c.ok);
    EXPECT_EQ(confirm.m_btn_cancel->activeSelf(), c.cancel);
    EXPECT_EQ(confirm.m_btn_vedio->activeSelf(), c.video);
    EXPECT_EQ(confirm.m_btn_confirm->activeSelf(), c.single);
    EXPECT_EQ(confirm.m_txt_value->text(), "5");
    EXPECT_EQ(confirm.m_txt_content->text(), "Watch a video for free gems?");
    manager.Close();
    Step();
  }

  int oks = 0, cancels = 0;
  // The check inside the action proves the order: the dialog must already be off the manager when
  // the action runs, so that an action may open another one.
  Utils::ShowConfirm(
      [&] {
        EXPECT_FALSE(manager.IsShow());
        ++oks;
      },
      "TXT_NO_10019");
  Step();
  EXPECT_FALSE(Top<Confirm>().m_btn_cancel->activeSelf());
  EXPECT_EQ(Top<Confirm>().m_txt_content->text(), "Locked");
  Click(Top<Confirm>().m_btn_confirm);
  EXPECT_EQ(oks, 1);

  Utils::ShowConfirmOrCancel([&] { ++oks; }, [&] { ++cancels; }, "TXT_NO_10019");
  Step();
  Confirm& both = Top<Confirm>();
  EXPECT_TRUE(both.m_btn_ok->activeSelf() && both.m_btn_cancel->activeSelf());
  Click(both.m_btn_cancel);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(oks, 1);
}

TEST_F(PackViewsTest, ThePauseDialogGroupsThousandsAndRunsTheCallersActionsAsItCloses) {
  // Covers both sides of the first separator, 999 and 1,000, and a number with two separators.
  for (const auto& [score, shown] : {std::pair{999, "999"}, std::pair{1000, "1,000"},
                                     std::pair{12345, "12,345"}, std::pair{1234567, "1,234,567"}}) {
    Pause* pause = Utils::ShowPause(score, {}, {}, {});
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->m_lb_score_value->text(), shown);
    manager.Close();
  }

  int homes = 0, restarts = 0;
  Pause* pause = Utils::ShowPause(
      3, [&] { ++homes; }, [&] { ++restarts; }, {});
  // Replaces the caption above the score, not the score itself; the key is translated like other
  // texts.
  pause->SetTitle("TXT_NO_10007");
  Step();
  EXPECT_EQ(pause->m_lb_score->text(), "Level");
  Click(pause->m_btn_home);
  EXPECT_EQ(homes, 1);
  EXPECT_FALSE(manager.IsShow());
  // With its action set, Restart always acts and closes, whatever the draw.
  for (int i = 0; i < 10; ++i) {
    Click(Utils::ShowPause(3, {}, [&] { ++restarts; }, {})->m_btn_refresh);
    EXPECT_FALSE(manager.IsShow());
  }
  EXPECT_EQ(restarts, 10);
  // Without one, Continue sometimes leaves the dialog open: 49 draws in 99.
  int stayed = 0;
  for (int i = 0; i < 60; ++i) {
    Click(Utils::ShowPause(3, {}, {}, {})->m_btn_continue);
    if (manager.IsShow()) ++stayed;
    manager.CloseAll();
  }
  // Sixty draws at 49 in 99 leave about 30 dialogs open, with a standard deviation near 4. The
  // bounds lie about five deviations away on either side, so chance alone hardly ever fails this.
  EXPECT_GT(stayed, 10);
  EXPECT_LT(stayed, 50);
}

TEST_F(PackViewsTest, SettingsStoreTheSwitchesAndTheLanguageDialogMarksAndSetsTheCurrentLanguage) {
  auto& audio = canvas.node().Add("Audio").With<AudioManagerConnect>();
  auto& music = audio.node().Add("Music").With<AudioSource>("kit/music", 0.5f);
  music.loop = true;
  audio.audio_bg = music;
  audio.PlayBgMusic();
  Utils::ShowSetting();
  Step();
  Setting& setting = Top<Setting>();
  EXPECT_TRUE(setting.m_img_music_switch->isOn());
  // Setting the toggle runs the whole path: the switch is stored and the playing music stops or
  // starts with it.
  setting.m_img_music_switch->SetOn(false);
  EXPECT_EQ(store::GetInt("LocalData_Music"), 0);
  EXPECT_FALSE(music.playing());
  EXPECT_FALSE(setting.m_img_music_switch->isOn());
  setting.m_img_music_switch->SetOn(true);
  EXPECT_EQ(store::GetInt("LocalData_Music"), 1);
  EXPECT_TRUE(music.playing());
  setting.OnClickEffectBtn();
  EXPECT_EQ(store::GetInt("LocalData_Effect"), 0);
  EXPECT_FALSE(setting.m_img_effect_switch->isOn());

  Language::GetInstance().Set(40);
  setting.OnClickLanguage();
  Step();
  SettingLanguage& languages = Top<SettingLanguage>();
  ASSERT_EQ(languages.m_toggles.size(), 7u);
  // Toggle order is not id order: language 40 is the toggle at index 1, and the one at index 6
  // sets language 30.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(languages.m_toggles[i]->isOn(), i == 1) << i;
  languages.m_toggles[6]->SetOn(true);
  EXPECT_EQ(Language::GetInstance().Id(), 30);
  EXPECT_EQ(std::ranges::count_if(languages.m_toggles, [](auto& t) { return t->isOn(); }), 1);
  // Tapping the chosen one again keeps it.
  languages.m_toggles[6]->SetOn(false);
  EXPECT_TRUE(languages.m_toggles[6]->isOn());
  languages.OnClickClose();
  EXPECT_TRUE(manager.Top()->node().Get<Setting>());
  // The language lives in a shared instance, not in the fixture, so the test leaves it at 10 and
  // not at the 30 it picked.
  Language::GetInstance().Set(10);
}

TEST_F(PackViewsTest, TheContinueDialogDeclinesByItselfAfterTenSecondsAndWantsAHundredGems) {
  std::vector<int> scores;
  int continues = 0;
  // The hooks belong to the Finish class and not to one dialog, so the dialogs opened below share
  // them.
  Finish::GameHooks.showScore = [&](int game) { scores.push_back(game); };
  Finish::GameHooks.game1Continue = [&] { ++continues; };
  // Gives the saved game and its score values other than zero, so that the checks after opening
  // can tell that loading the dialog cleared them.
  GM::GetInstance().SetSavedGameID(1);
  GM::GetInstance().SaveScore(1, 300);

  // Loads the game and its score before the dialog is shown, then steps once so that the first
  // frame has run.
  const auto open = [&](int game) -> Finish& {
    Finish& finish = MakeFinish(*manager.m_parent);
    finish.Load(game, 7);
    manager.show(*finish.node().Get<kit::Dialog>());
    Step();
    return finish;
  };
  Finish& finish = open(1);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
  EXPECT_EQ(GM::GetInstance().GetScore(1), 0);
  EXPECT_EQ(finish.m_g00101->text(), "7");
  EXPECT_FALSE(finish.m_g00201->node().activeSelf());
  // A simulated video is always ready, so the ad's button is the one offered.
  EXPECT_EQ(finish.m_type, 1);
  EXPECT_TRUE(finish.m_btn_continue->activeSelf());
  EXPECT_FALSE(finish.m_btn_coins->activeSelf());
  EXPECT_NEAR(finish.m_btn_no->localScale().x, 0, 1e-3);
  // Declining is held back at first: its button starts at scale 0 and is full size by 2.3 s. The
  // dialog is still open at 2.3 + 7.5 = 9.8 s and has closed by 10.2 s, reporting game 1 to the
  // score hook.
  RunFor(2.3s);
  EXPECT_NEAR(finish.m_btn_no->localScale().x, 1, 1e-3);
  RunFor(7.5s);
  EXPECT_TRUE(manager.IsShow());
  EXPECT_TRUE(scores.empty());
  RunFor(0.4s);
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(scores, std::vector<int>{1});

  ToastManager& toasts = AddToasts(canvas);
  store::SetInt("LocalData_Diamond", 50);
  Finish& poor = open(1);
  poor.OnClickCoin();
  ASSERT_EQ(toasts.ToastList.size(), 1u);
  EXPECT_EQ(toasts.ToastList[0]->text->text(), "Not enough gems");
  EXPECT_TRUE(manager.IsShow());
  EXPECT_EQ(continues, 0);
  // Exactly 100 is enough. Continuing also puts the game's id back as the saved one, which opening
  // the dialog had reset to 0.
  store::SetInt("LocalData_Diamond", 100);
  poor.OnClickCoin();
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(store::GetInt("LocalData_Diamond"), 100);

  // An unknown game: its buttons do nothing, and declining only closes it.
  Finish& odd = open(9);
  odd.OnClickAds();
  EXPECT_TRUE(manager.IsShow());
  odd.OnClickAgain();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(scores, std::vector<int>{1});
}

TEST_F(PackViewsTest, TheSimulatedAdCountsDownFiveSecondsThenReportsItWatched) {
  int watched = 0, cancelled = 0;
  AdsUtil::showRewardAds([&] { ++watched; }, [&] { ++cancelled; });
  Step();
  ADSimulator& ad = Top<ADSimulator>();
  EXPECT_EQ(ad.m_timer->text(), "5");
  for (int left = 4; left >= 1; --left) {
    RunFor(1s);
    EXPECT_EQ(ad.m_timer->text(), std::to_string(left));
  }
  EXPECT_EQ(watched, 0);
  RunFor(1s);
  EXPECT_EQ(watched, 1);
  EXPECT_FALSE(manager.IsShow());
  // Runs on past the end to show that the reward is reported once.
  RunFor(3s);
  EXPECT_EQ(watched, 1);

  AdsUtil::showRewardAds([&] { ++watched; }, [&] { ++cancelled; });
  Step();
  Top<ADSimulator>().OnClickClose();
  // Longer than the whole countdown, so a timer that outlived the closed ad would show up as a
  // second watched report.
  RunFor(6s);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(watched, 1);
}

TEST_F(PackViewsTest, TheVideoBadgeSwellsAndTipsWhileAVideoIsOfferedAndRestsWhenNot) {
  VideoTip tip;
  tip.m_video = ui::AddBox(canvas, "Video").Size(100, 100).node();
  tip.m_videoTimer = ui::AddText(*tip.m_video, "Timer", "", 30);
  tip.m_video->SetActive(false);
  tip.OnRefreshAdsTimer("00:30", true);
  EXPECT_TRUE(tip.m_video->activeSelf());
  EXPECT_EQ(tip.m_videoTimer->text(), "00:30");
  // One cycle, by time since the refresh: swollen to 1.2 at 1 s, back to 1 at 2 s, tipped by 20
  // degrees at 2.2 s, level at 2.7 s, and swelling again at 3.2 s.
  RunFor(1s);
  EXPECT_NEAR(tip.m_video->localScale().x, 1.2f, 0.02f);
  RunFor(1s);
  EXPECT_NEAR(tip.m_video->localScale().x, 1, 0.02f);
  RunFor(0.2s);
  EXPECT_NEAR(tip.m_video->localEulerAngles().z, 20, 1);
  RunFor(0.5s);
  EXPECT_NEAR(tip.m_video->localEulerAngles().z, 0, 1);
  RunFor(0.5s);
  EXPECT_GT(tip.m_video->localScale().x, 1.05f);
  // Withdrawing the offer resets the scale at once, in mid-swell. The second run afterwards shows
  // that no animation is left to move it.
  tip.OnRefreshAdsTimer("", false);
  EXPECT_EQ(tip.m_video->localScale(), Vec3(1));
  RunFor(1s);
  EXPECT_EQ(tip.m_video->localScale(), Vec3(1));
}

TEST_F(PackViewsTest, APageHearsTheBackKeyOnlyWhileItShowsAndTheLevelMapItsVideoBadge) {
  const Ref<Node> page = ui::AddBox(canvas, "Page").node();
  int backs = 0;
  // The listener lives apart from the page, which it asks about.
  canvas.node().Add("Listener").With<BackPage>().listen = [&] {
    Utils::BackListener(page, [&] { ++backs; });
  };
  PressBack();
  EXPECT_EQ(backs, 1);
  page->SetActive(false);
  // The listener still asks on every frame, as its own node stays active; it is the hidden page
  // that keeps the callback from running.
  PressBack();
  EXPECT_EQ(backs, 1);

  Game3Manager& map = AddLevelMap(canvas);
  map.page->SetActive(true);  // It sets itself up as it first shows.
  Step();
  ASSERT_TRUE(map.videoTip.m_video);
  EXPECT_FALSE(map.videoTip.m_video->activeSelf());
  // The event reaches the map's badge through the hub, and takes effect within the call, before
  // any step.
  GlobalEventHandle::EmitAdsHandle("02:00", true);
  EXPECT_TRUE(map.videoTip.m_video->activeSelf());
  EXPECT_EQ(map.videoTip.m_videoTimer->text(), "02:00");
  RunFor(1s);
  EXPECT_GT(map.videoTip.m_video->localScale().x, 1.15f);
}

TEST_F(PackViewsTest, TheLevelUpDialogShowsTheLevelAndItsGemsAndOnlyOKTakesThem) {
  // The expected award comes from the config row of the current level, so the test holds whatever
  // the table says.
  const TPlayer* row = Configs::TPlayers.Find(GM::GetInstance().Lv());
  ASSERT_TRUE(row);
  const int gems = GM::GetInstance().Diamond();
  Utils::ShowLevelUp();
  Step();
  LevelUp& up = Top<LevelUp>();
  EXPECT_EQ(up.m_txt_lv_value->text(), fmt::format("Level {}", GM::GetInstance().Lv()));
  EXPECT_EQ(up.m_txt_awards->text(), fmt::format("+{}", row->Item));
  RunFor(1s);
  EXPECT_LT(up.m_img_cirlce->color().a, 0.05f);
  // The dialog ignores the key, which also keeps the reference above valid for the click on OK.
  PressBack();
  ASSERT_TRUE(manager.IsShow());
  up.OnClickOK();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_EQ(GM::GetInstance().Diamond(), gems + row->Item);
}

}  // namespace
}  // namespace kk::puzzle_pack
