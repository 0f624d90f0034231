#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/device/network.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "services/ads/ad_callback.h"
#include "services/ads/cross_promotion/cross_promotion_data.h"

namespace kk {

/// Shows the publisher's own games as a full-screen picture and as a banner, from a list that is fetched from
/// a server and cached in the data folder. Nothing in the app starts it yet.
class CrossPromotionManager final : public Component {
 public:
  static Ref<CrossPromotionManager>& Instance;

  Ref<Node> interstitialPanel;
  Ref<ui::Image> interstitialADImage;
  Ref<ui::Image> bannerImage;
  std::string plistLink;    ///< The list's web address.
  std::string accountName;  ///< The cache's folder.

  // Loading: cross_promotion_loading.cpp

  /// Reads the cached list and pictures. A damaged cache is fetched anew; a missing one is not.
  void LoadDataFileFromLocal();
  void LoadCrossPromotionInterstitialADFromServer() { LoadFromServer(interstitials_); }
  void LoadCrossPromotionBannerADFromServer() { LoadFromServer(banners_); }
  bool IsCrossPromotionInterstitialIsLoaded() const { return interstitials_.ready; }
  bool IsCrossPromotionBannerIsLoaded() const { return banners_.ready; }

  // Showing: cross_promotion_manager.cpp

  /// Mutes every sound until the picture is clicked or closed; either calls `onComplete`.
  bool ShowCrossPromotionInterstitialAD(const AdCallbacks& callbacks = {});
  void OnCrossPromotionInterstitialADClicked();
  void OnCrossPromotionInterstitialADClosed();

  bool ShowCrossPromotionBannerAD();
  void RefreshCrossPromotionBannerAD();
  void OnCrossPromotionBannerClicked();
  void HideCrossPromotionBanner();

 private:
  enum class Kind { Interstitial, Banner };

  struct Picture {
    Sprite sprite;
    std::string storeId;
  };

  /// The pictures of one kind, and how far loading them has come.
  struct Gallery {
    Kind kind;
    std::vector<Picture> pictures;
    std::size_t counter = 0;  ///< The list item that is next.
    int failedRequests = 0;
    bool ready = false;
    std::string shownStoreId;
  };

  static constexpr std::string_view kError = "CrossPromotion: Exception : ";

  void OnCreate() override;

  std::string CacheFile(std::string_view name) const;
  std::string PictureFile(const Gallery& gallery) const;
  bool ParseList(std::string_view text);
  void DownloadList();
  void OnListDownloaded(const device::WebResponse& response);
  /// Moves the counter past games that are not to be promoted; null at the list's end.
  const PromotedGame* NextGame(Gallery& gallery) const;
  bool LoadFromCache(Gallery& gallery);
  void LoadFromServer(Gallery& gallery);
  void OnPictureDownloaded(Gallery& gallery, const std::string& storeId, const device::WebResponse& response);
  void Finish(Gallery& gallery, std::string_view source);

  static bool OtherNetworkHasBanner();
  static void PutRandomPicture(Gallery& gallery, ui::Image& image);
  void EndInterstitial();

  std::optional<CrossPromotionData> crossPromotionData_;
  Gallery interstitials_{Kind::Interstitial};
  Gallery banners_{Kind::Banner};
  int loadingTries_ = 0;
  AdCallback onInterstitialComplete_;
  bool isBannerAlreadyShowing_ = false;
};

}  // namespace kk
