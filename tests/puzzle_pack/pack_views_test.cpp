#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/feed.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/colour_connect/dialogs.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/toast.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

class PackViewsTest : public EngineTest {
 protected:
  PackViewsTest() { EXPECT_TRUE(Configs::LoadConfig()); }
  ui::Canvas& canvas = ui::AddCanvas(scene(), "Canvas");

  void PressBack() {
    input::feed::KeyDown(Key::Back);
    input::feed::KeyUp(Key::Back);
    Step(2);
  }
};

TEST_F(PackViewsTest, ToastsStackUpwardAndEachFadesAwayAfterTwoAndAHalfSeconds) {
  ToastManager& toasts = AddToasts(canvas);
  ToastManager::Show("TXT_NO_10019", true);
  RunFor(0.3s);
  ToastManager::Show("second", false);
  ToastManager::Show("third", false);
  RunFor(0.3s);
  ASSERT_EQ(toasts.ToastList.size(), 3u);
  EXPECT_EQ(toasts.ToastList[2]->text->text(), "Locked");
  EXPECT_EQ(toasts.ToastList[0]->text->text(), "third");
  const float height = toasts.ToastList[0]->Height();
  EXPECT_GT(height, 0);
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

TEST_F(PackViewsTest, DebugLinesStackDownFromTheTopAndTheFrameRateWaitsHalfASecond) {
  auto& log = canvas.node().Add("Log").With<debug::Log>();
  for (const char* line : {"one", "two", "three"}) log.Add(line);
  ASSERT_EQ(log.m_texts.size(), 3u);
  EXPECT_EQ(log.m_texts[0]->node().localPosition(), Vec3(-300, 300, 0));
  for (int i = 1; i < 3; ++i) {
    const ui::Text& before = *log.m_texts[i - 1];
    EXPECT_FLOAT_EQ(log.m_texts[i]->node().localPosition().y,
                    before.node().localPosition().y - before.preferredSize().y - 10);
  }

  auto& fps = canvas.node().Add("FPS").With<debug::ShowFPS>();
  RunFor(0.3s);
  EXPECT_EQ(fps.Label(), "FPS:0.00");
  RunFor(0.5s);
  EXPECT_GT(fps.fps(), 10);
}

TEST_F(PackViewsTest, AConfirmClosesBeforeItsActionAndShowsCancelOnlyWithOne) {
  PackDialogs& dialogs = AddPackDialogs(canvas);
  int oks = 0, cancels = 0;
  dialogs.ShowConfirm("TXT_NO_10019", [&] {
    EXPECT_FALSE(dialogs.confirm->open());
    ++oks;
  });
  RunFor(0.5s);
  EXPECT_TRUE(dialogs.confirm->open());
  EXPECT_FALSE(dialogs.confirmCancel->node().activeSelf());
  EXPECT_EQ(dialogs.confirmText->text(), "Locked");
  dialogs.OnClickConfirmOk();
  EXPECT_EQ(oks, 1);

  dialogs.ShowConfirm(
      "TXT_NO_10019", [&] { ++oks; }, [&] { ++cancels; });
  RunFor(0.5s);
  EXPECT_TRUE(dialogs.confirmCancel->node().activeSelf());
  dialogs.OnClickConfirmCancel();
  dialogs.OnClickConfirmOk();  // Closed already: nothing more runs.
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(PackViewsTest, ADialogPopsFromHalfSizePastFullWithThePacksSoundWhichItsSwitchSilences) {
  auto& audio = canvas.node().Add("Audio").With<AudioManagerConnect>();
  audio.audio_eff = audio.node().Add("Effects").With<AudioSource>();
  PackDialogs& dialogs = AddPackDialogs(canvas);
  const auto cardScale = [&] { return dialogs.levelUp->node().Find("Card")->localScale().x; };
  dialogs.manager->show(*dialogs.levelUp);
  EXPECT_NEAR(cardScale(), 0.5f, 0.01f);
  EXPECT_EQ(std::ranges::count(Logged("sound"), "kit/open"), 1);
  RunFor(0.2s);
  EXPECT_NEAR(cardScale(), 1.1f, 0.03f);
  RunFor(0.15s);
  EXPECT_NEAR(cardScale(), 1.0f, 0.01f);

  audio.SetEffectSwitch(Constant::SWITCH_CLOSE);
  dialogs.manager->show(*dialogs.win);
  EXPECT_EQ(std::ranges::count(Logged("sound"), "kit/open"), 1);
}

TEST_F(PackViewsTest, DialogsStackWithOneOnTopAndTheBackKeyClosesOnlyThatOne) {
  PackDialogs& dialogs = AddPackDialogs(canvas);
  DialogManager& manager = *dialogs.manager;
  EXPECT_EQ(DialogManager::GetInstance().get(), &manager);
  manager.Close();  // Nothing open: nothing happens.
  EXPECT_FALSE(manager.IsShow());

  // A dialog that ignores the back key, with two more over it.
  manager.show(*dialogs.win, true);
  manager.show(*dialogs.levelUp);
  int oks = 0;
  dialogs.ShowConfirm("TXT_NO_10019", [&] { ++oks; });
  RunFor(0.5s);
  EXPECT_EQ(manager.Count(), 3);
  EXPECT_EQ(manager.Top(), dialogs.confirm.get());
  // The newest is drawn over the others.
  EXPECT_GT(dialogs.confirm->node().siblingIndex(), dialogs.levelUp->node().siblingIndex());
  EXPECT_GT(dialogs.levelUp->node().siblingIndex(), dialogs.win->node().siblingIndex());
  // The pause and settings dialogs wait until the stack is empty.
  dialogs.ShowPause(3);
  dialogs.ShowSettings();
  EXPECT_EQ(manager.Count(), 3);
  EXPECT_FALSE(dialogs.pause->open() || dialogs.settings->open());

  PressBack();
  EXPECT_EQ(oks, 0);
  EXPECT_FALSE(dialogs.confirm->open());
  EXPECT_TRUE(dialogs.levelUp->open() && dialogs.win->open());
  EXPECT_EQ(manager.Top(), dialogs.levelUp.get());
  PressBack();
  EXPECT_EQ(manager.Top(), dialogs.win.get());
  for (int i = 0; i < 3; ++i) PressBack();
  EXPECT_TRUE(dialogs.win->open());
  EXPECT_TRUE(manager.isIgnoreBack());

  // Leaving the pack takes the lot away at once.
  dialogs.ShowConfirm("TXT_NO_10019", [&] { ++oks; });
  dialogs.CloseAll();
  EXPECT_FALSE(manager.IsShow());
  for (const Ref<kit::Dialog>& dialog : {dialogs.win, dialogs.confirm})
    EXPECT_FALSE(dialog->node().activeSelf());
  EXPECT_EQ(oks, 0);
}

TEST_F(PackViewsTest, ADialogClosedByItsOwnCrossLeavesTheStackAndTheBackKeyLeavesTheOthersToTheirPage) {
  PackDialogs& dialogs = AddPackDialogs(canvas);
  DialogManager& manager = *dialogs.manager;
  int pageBacks = 0;
  manager.AndroidBack([&] { ++pageBacks; });
  EXPECT_EQ(pageBacks, 1);

  dialogs.ShowSettings();
  RunFor(0.5s);
  ASSERT_EQ(manager.Top(), dialogs.settings.get());
  manager.AndroidBack([&] { ++pageBacks; });
  EXPECT_EQ(pageBacks, 1);
  EXPECT_FALSE(manager.IsShow());

  dialogs.ShowSettings();
  RunFor(0.5s);
  Ref<Node> cross = dialogs.settings->node().Find("Card/Close");
  ASSERT_TRUE(cross);
  cross->Get<ui::Button>()->onClick();
  RunFor(0.5s);
  EXPECT_FALSE(manager.IsShow());
  // With the stack empty the pause dialog opens again.
  dialogs.ShowPause(2);
  EXPECT_EQ(manager.Top(), dialogs.pause.get());
  dialogs.OnPauseContinue();
  EXPECT_FALSE(manager.IsShow());
}

}  // namespace
}  // namespace kk::puzzle_pack
