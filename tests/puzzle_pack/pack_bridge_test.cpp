#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "puzzle_pack/bridge/ads_util.h"
#include "puzzle_pack/bridge/java.h"
#include "puzzle_pack/bridge/java_invoke.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "support/ads.h"
#include "support/engine_test.h"
#include "support/play_test.h"

namespace kk::puzzle_pack {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PackBridgeTest : public EngineTest {
 protected:
  PackBridgeTest() {
    EXPECT_TRUE(Configs::LoadConfig());
    manager.m_parent = ui::AddBox(canvas, "Dialogs").Stretch().node();
    Step();
  }
  ui::Canvas& canvas = ui::AddCanvas(scene(), "Canvas");
  DialogManager& manager = canvas.node().Add("Manager").With<DialogManager>();
  ToastManager& toasts = AddToasts(canvas);

  /// What the support library would send; it arrives in the next frame.
  void Message(std::string_view method) {
    java::SendMessage(JavaInvokeCShape::kObjectName, method, "test");
    Step();
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const auto& toast : toasts.ToastList) texts.push_back(toast->text->text());
    return texts;
  }
};

TEST_F(PackBridgeTest, OffThePhonesAShowOpensTheSimulatedAdAndTheLastPairHearsEveryMessage) {
  EXPECT_TRUE(AdsUtil::isRewardAdsLoaded());
  EXPECT_TRUE(AdsUtil::isRewardISAdsLoaded());
  EXPECT_TRUE(AdsUtil::isInsertAdsLoaded());
  std::vector<std::string> heard;
  EXPECT_EQ(
      AdsUtil::showRewardAds([&] { heard.push_back("first done"); }, [&] { heard.push_back("first off"); }),
      0);
  EXPECT_EQ(AdsUtil::showInsertISAds([&] { heard.push_back("second done"); },
                                     [&] { heard.push_back("second off"); }),
            0);
  Step();
  EXPECT_EQ(manager.Count(), 2);
  ASSERT_TRUE(manager.Top()->node().Get<ADSimulator>());

  // Only the second pair is heard, and a message leaves it in place.
  Message("OnAdsComplateCallback");
  Message("OnAdsComplateCallback");
  Message("OnAdsCancelCallback");
  EXPECT_THAT(heard, ElementsAre("second done", "second done", "second off"));

  // The simulated ad's cross reports through the same receiver.
  manager.Top()->node().Get<ADSimulator>()->OnClickClose();
  EXPECT_THAT(heard.back(), "second off");
  EXPECT_EQ(manager.Count(), 1);
  manager.CloseAll();

  // A share off Android is not made; its callback waits all the same, and the toast comes with the message.
  int shared = 0;
  EXPECT_EQ(FacebookUtil::Share([&] { ++shared; }, [&] { shared = -100; }), 0);
  EXPECT_THAT(Logged("share"), IsEmpty());
  Message("OnShareSuccess");
  EXPECT_EQ(shared, 1);
  EXPECT_THAT(Toasts(), ElementsAre("share sucess"));
}

TEST_F(PackBridgeTest, ASuccessfulShareWithoutAShareCallOnlyTellsThePlayer) {
  // The pack's start makes the receiver; without one the library's messages go nowhere.
  Message("OnShareSuccess");
  EXPECT_THAT(Toasts(), IsEmpty());
  JavaInvokeCShape::GetInstance();
  Message("OnShareSuccess");
  EXPECT_THAT(Toasts(), ElementsAre("share sucess"));
  // Nor do ad messages without a show call fail.
  Message("OnAdsComplateCallback");
  Message("OnAdsCancelCallback");
}

TEST_F(PackBridgeTest, AnIPhoneShowsNoAdAndHasNoneReadyButKeepsTheCallbacks) {
  PackPlatform::current = platform::kIPhone;
  EXPECT_FALSE(AdsUtil::isRewardAdsLoaded());
  EXPECT_FALSE(AdsUtil::isRewardISAdsLoaded());
  EXPECT_FALSE(AdsUtil::isInsertAdsLoaded());
  EXPECT_FALSE(AdsUtil::isInsertISAdsLoaded());
  int done = 0;
  EXPECT_EQ(AdsUtil::showRewardAds([&] { ++done; }, {}), 0);
  Step();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_THAT(Logged("native"), IsEmpty());
  Message("OnAdsComplateCallback");
  EXPECT_EQ(done, 1);
}

TEST_F(PackBridgeTest, OnAndroidEachCallGoesToTheHelperOfItsNetworkInTheSupportLibrary) {
  PackPlatform::current = platform::kAndroid;
  // The app runs without an ads manager here, so the helpers have nothing ready and show nothing.
  EXPECT_FALSE(AdsUtil::isRewardAdsLoaded());
  EXPECT_FALSE(AdsUtil::isRewardISAdsLoaded());
  AdsUtil::LoadRewardAds();
  EXPECT_EQ(AdsUtil::showRewardAds({}, {}), 0);
  EXPECT_EQ(AdsUtil::showInsertISAds({}, {}), 0);
  Step();
  EXPECT_FALSE(manager.IsShow());
  EXPECT_THAT(Logged("native"), ElementsAre("app.knickknack.pack.FacebookHelper.getInstance",
                                            "app.knickknack.pack.FacebookHelper.isRewardVedioAdLoaded",
                                            "app.knickknack.pack.IronsourceHelper.getInstance",
                                            "app.knickknack.pack.IronsourceHelper.isRewardVedioAdLoaded",
                                            "app.knickknack.pack.FacebookHelper.getInstance",
                                            "app.knickknack.pack.FacebookHelper.loadRewardVedioAds",
                                            "app.knickknack.pack.FacebookHelper.getInstance",
                                            "app.knickknack.pack.FacebookHelper.showRewardVideoAds",
                                            "app.knickknack.pack.IronsourceHelper.getInstance",
                                            "app.knickknack.pack.IronsourceHelper.showInsertAds"));

  // Sharing is the library's: the share sheet, then its message, which finds the callback just left.
  int shared = 0;
  EXPECT_EQ(FacebookUtil::Share([&] { ++shared; }, {}), 1);
  EXPECT_THAT(Logged("share"), Contains(HasSubstr("Come and play numbers with me")));
  EXPECT_EQ(shared, 0);
  Step();
  EXPECT_EQ(shared, 1);
  EXPECT_THAT(Toasts(), ElementsAre("share sucess"));

  // The same singleton through its static field; a class or method the library lacks answers the default.
  bool loaded = true;
  Utils::CallAndroidObjectFunc(java::kSupportPackage, "IronsourceHelper", "instance", "isInsertAdLoaded",
                               loaded);
  EXPECT_FALSE(loaded);
  int missing = 7;
  Utils::CallAndroiSDKdFunc("NoSuchHelper", "showInsertAds", missing);
  EXPECT_EQ(missing, 0);
  Utils::CallAndroiSDKdFunc("FacebookHelper", "showBanner", missing, 3, std::string("top"));
  EXPECT_THAT(Logged("error"), ElementsAre(HasSubstr("No Java class"), HasSubstr("on no object"),
                                           HasSubstr("No Java method")));
}

using PackBridgePlayTest = PlayTest;

TEST_F(PackBridgePlayTest, TheRewardedQueriesAskTheAppsAdsManagerAndAnAndroidAdReportsItsEnd) {
  Open(FirstGame());
  WaitForAds(*this);
  EXPECT_TRUE(AdsUtil::isRewardAdsLoaded());
  EXPECT_TRUE(AdsUtil::isRewardISAdsLoaded());
  SetAdsAvailable(false);
  EXPECT_FALSE(AdsUtil::isRewardAdsLoaded());
  EXPECT_FALSE(AdsUtil::isRewardISAdsLoaded());
  SetAdsAvailable(true);
  WaitForAds(*this);

  // On Android the library shows the app's own rewarded ad and reports it watched, or closed.
  PackPlatform::current = platform::kAndroid;
  EXPECT_TRUE(AdsUtil::isRewardAdsLoaded());
  int done = 0, cancelled = 0;
  EXPECT_EQ(AdsUtil::showRewardAds([&] { ++done; }, [&] { ++cancelled; }), 1);
  FinishAd(*this);
  Wait(0.1s);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 0);
  // Closed early it pays nothing; the app's ads manager tells no one of an ad left unwatched.
  EXPECT_EQ(AdsUtil::showRewardISAds([&] { ++done; }, [&] { ++cancelled; }), 1);
  CloseAd(*this);
  Wait(0.1s);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace kk::puzzle_pack
