/*
 * Checks the helpers around the water sort screens: sliding panels, safe area, screenshots, toasts
 * and the settings file. The slides are stepped frame by frame on plain boxes, and arrival times
 * are compared with the expected schedule. The safe area, screenshot and toast tests change the
 * screen, press a key or ask for a text, then step a few frames, since the effect comes with a
 * later frame. The settings are parsed from literal text as well as from the file that the game
 * ships.
 */
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <optional>

#include "engine/core/calendar.h"
#include "engine/core/screen.h"
#include "engine/storage/format_error.h"
#include "engine/ui/canvas.h"
#include "playtest/process.h"
#include "puzzles/water_sort/game_play_animation.h"
#include "puzzles/water_sort/screen_utilities.h"
#include "shell/links.h"
#include "support/play_test.h"

namespace kk::water_sort {
namespace {

using namespace std::chrono;

// Boxes are named by their index, so a test can find box i again at any time without keeping
// references from the build function.
class WaterSortScreens : public PlayTest {
 protected:
  /// A canvas with boxes named "0", "1", ..., each at (0, 0).
  void OpenBoxes(int count) {
    Open("Boxes", [count](Scene& scene) {
      auto& canvas = ui::AddCanvas(scene);
      for (int i = 0; i < count; ++i) ui::AddBox(canvas, std::to_string(i)).Size(100, 100);
    });
  }
  static Ref<ui::Box> Box(int i) { return Find(std::to_string(i)).Get<ui::Box>(); }

  /// Frames until each box is at its target, while `done` is not set; the times in seconds.
  template <std::size_t N>
  std::array<float, N> ArrivalTimes(const std::array<Vec2, N>& targets, const bool& done, float& doneAt) {
    // -1 means not yet arrived, so only the first frame at the target is recorded, even if the box
    // stays there or moves on.
    std::array<float, N> arrived;
    arrived.fill(-1);
    // All 90 frames are run, 1.5 seconds at 60 a second, which is well beyond the longest slide of
    // 0.6 seconds.
    for (int frame = 1; frame <= 90; ++frame) {
      Step();
      for (std::size_t i = 0; i < N; ++i) {
        if (arrived[i] < 0 && glm::distance(Box(static_cast<int>(i))->anchoredPosition(), targets[i]) < 0.01f)
          arrived[i] = frame / 60.f;
      }
      // The flag is taken by reference because the callback sets it during Step; a copy would stay
      // false here.
      if (done && doneAt < 0) doneAt = frame / 60.f;
    }
    return arrived;
  }
};

TEST_F(WaterSortScreens, TheSkinScreenSlidesItsSixPartsInTurnAndTheSettingsPanelInAQuarterSecond) {
  OpenBoxes(6);
  ShopPanelAnimation shop;
  const std::array<Vec2, 6> open{Vec2(0, 173), Vec2(0, 0),     Vec2(0, 0),
                                 Vec2(0, 227), Vec2(-200, 46), Vec2(200, 46)};
  const std::array<Vec2, 6> close{Vec2(-1359, 173), Vec2(-757, 0),    Vec2(477, 0),
                                  Vec2(0, -482),    Vec2(-200, -764), Vec2(200, -764)};
  SlidingElement* parts[] = {&shop.shopPanel, &shop.coins,        &shop.crossButton,
                             &shop.bottomBar, &shop.bottleButton, &shop.themesButton};
  // Each part gets its box, its open place and its closed place. The boxes start closed, so that
  // opening has a way to go.
  for (int i = 0; i < 6; ++i) {
    *parts[i] = {Box(i), open[i], close[i]};
    Box(i)->SetAnchoredPosition(close[i]);
  }

  // Opening comes first and leaves the boxes at their open places, where closing has to start.
  for (const bool opening : {true, false}) {
    bool done = false;
    float doneAt = -1;
    if (opening) {
      shop.OpenShopPanelAnimation([&done] { done = true; });
    } else {
      shop.CloseShopPanelAnimation([&done] { done = true; });
    }
    const auto arrived = ArrivalTimes(opening ? open : close, done, doneAt);
    // The panel first, then each part a tenth of a second after the one before, and the end with the last.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(arrived[i], 0.1f * (i + 1), 0.02f) << i << opening;
    EXPECT_NEAR(doneAt, 0.6f, 0.02f);
  }

  SettingPanelAnimation settings{{Box(0), Vec2(0, 0), Vec2(1325, 0)}};
  // Box 0 was left at the shop's closed place, so it is put back to the start of the settings
  // slide.
  Box(0)->SetAnchoredPosition(Vec2(0));
  bool done = false;
  float doneAt = -1;
  settings.CloseSettingPanelAnimation([&done] { done = true; });
  // The slide lasts 15 frames; after 8 of them the box should be near 1325 * 8 / 15, about 707.
  Step(8);
  // Linear: a third of the way after a third of the time.
  EXPECT_NEAR(Box(0)->anchoredPosition().x, 1325 * 8 / 15.f, 30);
  // Counting starts again at frame 1 here, so the 8 frames already stepped are added back: 7 more
  // make 15, or 0.25 seconds.
  const auto arrived = ArrivalTimes(std::array<Vec2, 1>{Vec2(1325, 0)}, done, doneAt);
  EXPECT_NEAR(arrived[0] + 8 / 60.f, 0.25f, 0.02f);
  EXPECT_NEAR(doneAt + 8 / 60.f, 0.25f, 0.02f);
}

// The lost part and the four never set take up no time. The coins alone need 0.1 seconds, so all
// is done within 0.15; a slot kept for the lost part would make it 0.2.
TEST_F(WaterSortScreens, ASlideThatLosesAPartGoesOnWithTheRest) {
  OpenBoxes(2);
  ShopPanelAnimation shop;
  shop.shopPanel = {Box(0), Vec2(0), Vec2(0)};
  shop.coins = {Box(1), Vec2(300, 0), Vec2(0)};
  Box(0)->node().Destroy();
  Step();
  bool done = false;
  shop.OpenShopPanelAnimation([&done] { done = true; });
  Wait(0.15s);
  EXPECT_EQ(Box(1)->anchoredPosition(), Vec2(300, 0));
  EXPECT_TRUE(done);
}

TEST_F(WaterSortScreens, TheSafeAreaIsAppliedWhenItChangesAndOnlyThen) {
  const IVec2 display = options().size;
  Open("Notch", [](Scene& scene) {
    auto& canvas = ui::AddCanvas(scene);
    ui::AddBox(canvas, "Panel").Stretch().With<SafeAreaWaterSort>();
  });
  const Ref<SafeAreaWaterSort> fitter = Find("Panel").Get<SafeAreaWaterSort>();
  // The test never assigns Panel; the component finds the box on its own node.
  EXPECT_EQ(fitter->Panel, Find("Panel").Get<ui::Box>());
  EXPECT_EQ(fitter->LastSafeArea, screen::SafeArea());

  // A notch of 120 pixels at the top and a bar of 60 at the bottom.
  screen::Fit(display, 120, 60);
  Step();
  // Screen y grows upwards, so the bar of 60 raises min.y and the notch lowers max.y to height -
  // 120.
  const float height = screen::Height();
  EXPECT_EQ(fitter->LastSafeArea, screen::SafeArea());
  EXPECT_THAT(ScreenRectOf(Find("Panel")).min.y, testing::FloatNear(60, 1));
  EXPECT_THAT(ScreenRectOf(Find("Panel")).max.y, testing::FloatNear(height - 120, 1));

  // Unchanged, it is not written again: anchors set in between stay.
  fitter->Panel->SetAnchors(Vec2(0), Vec2(0.5f));
  Step(3);
  // The right edge set by the 0.5 anchor is still there after three frames. The next Fit changes
  // the area, and only then are the anchors written again.
  EXPECT_THAT(ScreenRectOf(Find("Panel")).max.x, testing::FloatNear(540, 1));
  screen::Fit(display);
  Step();
  EXPECT_THAT(ScreenRectOf(Find("Panel")).max.y, testing::FloatNear(height, 1));
}

// Only the hour goes without a leading zero: 09:05:12 gives 90512 and midnight 00000. Fractions of
// a second are dropped.
TEST_F(WaterSortScreens, ScreenshotsAreNamedByTheLocalTimeWithAnHourOfOneDigitBeforeTen) {
  using calendar::LocalTime;
  const auto day = local_days{year{2026} / 12 / 29};
  EXPECT_EQ(ScreenShotManager::FileName(LocalTime(day + 9h + 5min + 12s + 700ms)),
            "Screenshot_20261229_90512.png");
  EXPECT_EQ(ScreenShotManager::FileName(LocalTime(day + 23h + 59min + 59s)),
            "Screenshot_20261229_235959.png");
  EXPECT_EQ(ScreenShotManager::FileName(LocalTime(day)), "Screenshot_20261229_00000.png");
}

class WaterSortScreenShot : public PlayTest {
 protected:
  WaterSortScreenShot() : PlayTest({.dataFolder = folder_.path() / "data"}) {}

  // Static because the base class is constructed before any ordinary member, and its options
  // already need the folder's path.
  static inline playtest::TemporaryFolder folder_;
};

TEST_F(WaterSortScreenShot, TheKeyCSavesTheScreenBesideTheDataFolder) {
  Open("Water Sort Game");
  // Taken before the key press, so the seconds may differ from the saved name. Only the first 20
  // characters are compared, which end after the date and its underscore.
  const std::string expected = ScreenShotManager::FileName(calendar::LocalNow());
  Press(Key::C);
  Step(2);
  EXPECT_EQ(Count("log", "Screen Shot Captured"), 1);
  std::vector<std::string> saved;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    if (entry.path().extension() == ".png") saved.push_back(entry.path().filename().string());
  // Checked with ASSERT because the lines below index saved[0].
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_THAT(Logged("log"), testing::Contains((folder_.path() / saved[0]).string()));
  // Within the second or the next.
  EXPECT_EQ(saved[0].substr(0, 20), expected.substr(0, 20));
  EXPECT_GT(std::filesystem::file_size(folder_.path() / saved[0]), 1000u);
  // Other keys take no picture.
  Press(Key::D);
  Step(2);
  EXPECT_EQ(Count("log", "Screen Shot Captured"), 1);
}

TEST_F(WaterSortScreens, AToastAskedForIsShownOnTheNextFrameForTwoSeconds) {
  // Without the game's toaster nothing is shown, and nothing fails.
  Open("Plain", [](Scene& scene) { ui::AddCanvas(scene); });
  ToastMessage::ShowToastOnUiThread("Nobody hears this");
  Step(2);
  EXPECT_FALSE(IsShowing("Toast"));

  Open("Water Sort Game");
  ClearLog();
  ToastMessage::ShowToastOnUiThread("Tube unlocked");
  // The call only stores the text; the toast itself appears when a later frame picks it up.
  EXPECT_EQ(ToastMessage::Instance->_toastString, "Tube unlocked");
  EXPECT_FALSE(IsShowing("Toast"));
  Step(2);
  EXPECT_EQ(Count("log", "ToastMessage: Running on UI thread"), 1);
  EXPECT_THAT(ShownTexts(), testing::Contains("Tube unlocked"));
  Wait(3s);
  EXPECT_FALSE(IsShowing("Toast"));
}

TEST(WaterSortSettingsFile, TheShippedFileAndTheFieldNamesAgree) {
  const GameSettings shipped =
      GameSettings::Parse(R"({"_iosAppId": "1234", "_privatePolicySetting": {"enable": true, "url": "u"},
                              "_adsSettings": {"androidAdmobSetting": {"enable": true, "bannerId": "b"},
                                               "minAndMaxGameOversBetweenInterstitialAds": {"x": 2, "y": 5}}})");
  EXPECT_EQ(shipped.IosAppId(), "1234");
  EXPECT_TRUE(shipped.PrivatePolicySetting().enable);
  EXPECT_EQ(shipped.PrivatePolicySetting().url, "u");
  EXPECT_TRUE(shipped.AndroidAdmobSetting().enable);
  EXPECT_EQ(shipped.AndroidAdmobSetting().bannerId, "b");
  // The iOS block is absent from the text above, so it stays disabled by default.
  EXPECT_FALSE(shipped.IosAdmobSetting().enable);
  EXPECT_EQ(shipped.AdsSettings().minAndMaxGameOversBetweenInterstitialAds.y, 5);

  // What is missing keeps its default; a value of another kind, or no object at all, is refused.
  EXPECT_EQ(GameSettings::Parse("{}").IosAppId(), "");
  // A number is not turned into a string, and broken JSON raises the same FormatError as a wrong
  // type, so a caller has one type to catch.
  EXPECT_THROW(GameSettings::Parse(R"({"_iosAppId": 5})"), FormatError);
  EXPECT_THROW(GameSettings::Parse("[1]"), FormatError);
  EXPECT_THROW(GameSettings::Parse("{"), FormatError);
}

TEST_F(WaterSortScreens, TheGameShipsItsSettingsFile) {
  Open("Water Sort Game");
  const GameSettings& settings = GameSettings::Default();
  // The same address twice: the settings are loaded once and shared.
  EXPECT_EQ(&settings, &GameSettings::Default());
  EXPECT_TRUE(settings.PrivatePolicySetting().enable);
  // The address stands in both the settings file and the shell's links; this fails when only one
  // of them is changed.
  EXPECT_EQ(settings.PrivatePolicySetting().url, shell::links::kPrivacyPolicy);
  // x is the lower and y the upper end of a range, so they must not be swapped in the file.
  EXPECT_LE(settings.AdsSettings().minAndMaxGameOversBetweenInterstitialAds.x,
            settings.AdsSettings().minAndMaxGameOversBetweenInterstitialAds.y);
  EXPECT_TRUE(Logged("warning").empty());
}

}  // namespace
}  // namespace kk::water_sort
