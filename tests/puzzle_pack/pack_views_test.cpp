#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "puzzle_pack/colour_connect/dialogs.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/toast.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

class PackViewsTest : public EngineTest {
 protected:
  PackViewsTest() { EXPECT_TRUE(Configs::LoadConfig()); }
  ui::Canvas& canvas = ui::AddCanvas(scene(), "Canvas");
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

}  // namespace
}  // namespace kk::puzzle_pack
