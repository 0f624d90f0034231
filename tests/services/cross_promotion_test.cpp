/*
 * Tests the promotion of other games by picture: CrossPromotionManager reads a list of games,
 * downloads their pictures, stores both under the account's folder and shows one through the ads
 * provider. The fixture serves list and picture from simulated pages and damages the stored list
 * to start a download. The music is silent while the picture is up; a tap or the close button ends
 * it, reports completion and restores the sound.
 */
#include "engine/audio/audio_source.h"
#include "engine/device/simulated_device.h"
#include "engine/storage/data_files.h"
#include "engine/storage/json_record.h"
#include "engine/ui/ui.h"
#include "services/ads/cross_promotion/cross_promotion_ads_provider.h"
#include "services/services_test.h"
#include "support/full_disk.h"

namespace kk {
namespace {

using namespace testing;

constexpr char kList[] = "https://games.test/list";
constexpr char kImage[] = "https://games.test/image";
// The folder is named after the account set in OpenPromotion, so the two have to change together.
constexpr char kCachedList[] = "CrossPromotionData/us/CommonLink.save";

class CrossPromotionTest : public ServicesTest {
 protected:
  void OpenPromotion() {
    Launch();
    Open("Promotion", [this](Scene& scene) {
      Node& root = scene.Add("Promotion");
      auto& promotion = root.With<CrossPromotionManager>();
      auto& canvas = ui::AddCanvas(root);
      auto& picture = ui::AddImage(canvas, "Picture").Size(800, 800).Hidden();
      // The whole picture is the button that leads to the store, and the close button is its
      // child, so hiding the picture hides both.
      picture.With<ui::Button>().OnClick(promotion,
                                         &CrossPromotionManager::OnCrossPromotionInterstitialADClicked);
      ui::AddButton(picture, "Close")
          .Size(100, 100)
          .Anchor(ui::TopRight)
          .OnClick(promotion, &CrossPromotionManager::OnCrossPromotionInterstitialADClosed);
      promotion.interstitialPanel = picture.node();
      promotion.interstitialADImage = picture;
      promotion.bannerImage = ui::AddImage(canvas, "Strip").Size(800, 100).Anchor(ui::Bottom).Hidden();
      promotion._plistLink = kList;
      promotion._accountName = "us";
      provider = root.With<CrossPromotionAdsProvider>();
      music = scene.Add("Music").With<AudioSource>();
    });
  }

  /// A damaged cache is what starts a download.
  void Download(const std::vector<PromotedGame>& games) {
    device::Simulated().pages[kList] = ToJson(CrossPromotionData{{games}, {.bannerDataList = games}}).Dump();
    device::Simulated().pages[kImage] = Bitmap(4, 4, Rgba8::White()).EncodePng();
    files::Write(kCachedList, "damaged");
    promotion().LoadDataFileFromLocal();
    Wait(1s);
  }

  static CrossPromotionManager& promotion() { return *CrossPromotionManager::Instance; }

  Ref<IAdsProvider> provider;
  Ref<AudioSource> music;
};

TEST_F(CrossPromotionTest, DownloadsSafeItemsAndShowsThemFromTheCacheNextTime) {
  OpenPromotion();
  // Of the four entries the last alone is usable, and it keeps its place in the list, index 3. The
  // id becomes part of the store link, so one that carries more query text is left out, and so is
  // a picture that is a local file.
  Download({{"app.knickknack", kImage},
            {"a.b&referrer=x", kImage},
            {"a.local", "file:///etc/passwd"},
            {"a.good", kImage}});
  promotion().LoadCrossPromotionBannerADFromServer();
  Wait(1s);
  EXPECT_THAT(
      Lines("Loaded Successfully."),
      ElementsAre("Image 3 Loaded Successfully.", "CrossPromotion: Banner Image 3 Loaded Successfully."));
  EXPECT_THAT(Lines("image from server!"), IsEmpty());
  // Skipped items leave gaps in the file names, not in the lists.
  EXPECT_TRUE(files::Exists("CrossPromotionData/us/Interstitial3.png"));
  EXPECT_TRUE(files::Exists("CrossPromotionData/us/Banner3.png"));
  EXPECT_FALSE(files::Exists("CrossPromotionData/us/Interstitial0.png"));
  EXPECT_THAT(promotion().interstitialStoreID, ElementsAre("a.good"));
  EXPECT_THAT(promotion().interstitialSprites, SizeIs(1));

  Restart();
  OpenPromotion();
  // The strip is visible as soon as this call returns, with no time for a download, so its picture
  // comes from the files of the earlier run.
  promotion().LoadDataFileFromLocal();
  EXPECT_TRUE(IsShowing("Strip"));
  ASSERT_TRUE(provider->ShowInterstitialAd({Note("complete")}));
  EXPECT_EQ(music->volume(), 0);
  Tap("Picture");
  EXPECT_THAT(Logged("link"), ElementsAre("market://details?id=a.good"));
  EXPECT_THAT(heard, ElementsAre("complete: Cross-promotion Interstitial"));
  EXPECT_EQ(music->volume(), 1);
  EXPECT_FALSE(IsShowing("Picture"));
}

TEST_F(CrossPromotionTest, ClosingAlsoCompletesAndGivesBackTheSound) {
  OpenPromotion();
  Download({{"a.good", kImage}});
  ASSERT_TRUE(provider->ShowInterstitialAd({Note("complete")}));
  EXPECT_EQ(music->volume(), 0);
  Tap("Close");
  EXPECT_THAT(heard, ElementsAre("complete: Cross-promotion Interstitial"));
  EXPECT_THAT(Logged("link"), IsEmpty());
  EXPECT_EQ(music->volume(), 1);
  EXPECT_FALSE(IsShowing("Picture"));
  EXPECT_EQ(Count("log", "CrossPromotion: Closing interstitial AD CP"), 1);
}

TEST_F(CrossPromotionTest, ACacheTheDiskRefusesStillShowsForTheRun) {
  OpenPromotion();
  {
    // The block limits the full disk to the downloads. The picture shown afterwards could not be
    // saved, so it comes from memory.
    const FullDisk full;
    // The second time round the disk has refused these files already, and says so at once.
    for (int round = 0; round < 2; ++round) {
      Download({{"a.good", kImage}});
      Wait(1s);
    }
  }
  EXPECT_THAT(Lines("Loaded Successfully."), Contains("Image 0 Loaded Successfully."));
  EXPECT_THAT(Logged("error"), IsEmpty());
  EXPECT_THAT(Logged("warning"), ElementsAre(HasSubstr("Cannot save")));
  ASSERT_TRUE(provider->ShowInterstitialAd({Note("complete")}));
  Tap("Picture");
  EXPECT_THAT(Logged("link"), ElementsAre("market://details?id=a.good"));
}

TEST_F(CrossPromotionTest, IsNotReadyWithoutAPicture) {
  OpenPromotion();
  Download({{"app.knickknack", kImage}});
  // Loading ends normally even when the entry was skipped, so this message does not mean that
  // there is a picture to show.
  EXPECT_EQ(Count("log", "CrossPromotion: All Interstitial AD Images Loaded From Server!"), 1);
  EXPECT_FALSE(provider->CheckInterstitialIsAvailable() || provider->ShowInterstitialAd({}));
  // A refused show must leave the music alone, since no closing would follow to restore it.
  EXPECT_EQ(music->volume(), 1);
}

TEST_F(CrossPromotionTest, GivesUpAfterTenRequests) {
  OpenPromotion();
  promotion().LoadDataFileFromLocal();
  EXPECT_THAT(Lines("from server"), IsEmpty()) << "a missing cache starts no download";

  // The list arrives but its picture does not exist, so the picture request is the one repeated,
  // ten times in all.
  Download({{"a.good", "https://games.test/missing"}});
  Wait(40s);
  EXPECT_EQ(Count("log", "CrossPromotion: Unable to load Interstitial image from server!"), 10);

  // Now the list itself is out of reach: Download still fills the usual page, but the manager asks
  // for another.
  promotion()._plistLink = "https://games.test/missing";
  Download({});
  Wait(40s);
  EXPECT_EQ(Count("log", "CrossPromotion: Unable to Load Cross promotion! Check your URL!"), 10);
}

}  // namespace
}  // namespace kk
