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
namespace detail {

/// The file and log lines of one kind of cross-promotion picture.
struct CrossPromotionTexts {
  std::string_view imageFile;  ///< Takes the account and the item's place in the list.
  std::string_view allFromLocal;
  std::string_view allFromServer;
  std::string_view readingFromLocal;
  std::string_view loadedFromLocal;  ///< Takes the item's place in the list, as the next one does.
  std::string_view readingFromServer;
  std::string_view loadedFromServer;
  std::string_view unableFromServer;
};

}  // namespace detail

/// Shows the publisher's own games as a full-screen picture and as a banner, from a list that is fetched from
/// a server and cached in the data folder. Nothing in the app starts it yet.
///
/// The cache lies in "CrossPromotionData/<account>/" in the data folder: the list as "CommonLink.save", and
/// the pictures as "Interstitial<n>.png" and "Banner<n>.png", numbered by their place in the list.
class CrossPromotionManager final : public Component {
 public:
  static Ref<CrossPromotionManager>& Instance;

  Ref<Node> interstitialPanel;
  Ref<ui::Image> interstitialADImage;
  Ref<ui::Image> bannerImage;
  std::string _plistLink;    ///< The list's web address.
  std::string _accountName;  ///< The cache's folder.

  /// The list as last read; none before, or when it could not be read.
  std::optional<CrossPromotionData> crossPromotionData;
  // The pictures that have been loaded, and the games they promote, in step.
  std::vector<Sprite> interstitialSprites;
  std::vector<Sprite> bannerSprites;
  std::vector<std::string> bannerStoreID;
  std::vector<std::string> interstitialStoreID;

  // Loading: cross_promotion_loading.cpp

  /// Reads the cached list and pictures. A damaged cache is fetched anew; a missing one is not.
  void LoadDataFileFromLocal();
  void LoadCrossPromotionInterstitialADFromServer();
  void LoadCrossPromotionBannerADFromServer();
  bool IsCrossPromotionInterstitialIsLoaded() const { return _isCrossPromotionInterstitialReady; }
  bool IsCrossPromotionBannerIsLoaded() const { return _isCrossPromotionBannerReady; }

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

  /// The fields of one kind of picture, and its lines in the log.
  struct Loader {
    const detail::CrossPromotionTexts& texts;
    std::size_t& counter;  ///< The list item that is next.
    std::vector<Sprite>& sprites;
    std::vector<std::string>& storeIds;
    bool& ready;
    int& imageRequests;
  };

  static constexpr std::string_view kError = "CrossPromotion: Exception : ";

  void OnCreate() override;

  Loader LoaderOf(Kind kind);
  static const detail::CrossPromotionTexts& TextsOf(Kind kind);
  /// The games of that kind in the list; throws when there is no list.
  const std::vector<PromotedGame>& Games(Kind kind) const;
  std::string ImageFile(Kind kind, std::size_t index) const;
  bool ParseList(std::string_view text);
  void DownloadList();
  void OnListDownloaded(const device::WebResponse& response);
  /// Moves `counter` past the games that are not to be promoted; null at the list's end.
  const PromotedGame* NextGame(Kind kind, std::size_t& counter) const;
  /// False when a picture could not be read.
  bool LoadImagesFromLocal(Kind kind);
  void LoadImagesFromServer(Kind kind);
  void OnImageDownloaded(Kind kind, const std::string& storeId, const device::WebResponse& response);
  void AllImagesLoaded(Kind kind, std::string_view line);

  static bool OtherNetworkHasBanner();

  AdCallbacks interstitialCallbacks_;
  std::string _crossPromotionCommonLinkPath;
  std::size_t _interstitialADCounter = 0;
  std::size_t _currentInterstitialADIndex = 0;  ///< The picture on show.
  bool _isCrossPromotionInterstitialReady = false;
  std::size_t _bannerADCounter = 0;
  std::size_t _currentBannerADIndex = 0;
  bool _isCrossPromotionBannerReady = false;
  bool _isCrossPromotionBannerAlreadyShowing = false;
  int _loadingTries = 0;  ///< Requests for the list, for the whole run.
  // Failed picture requests, for the whole run, capped as the list's are.
  int interstitialImageRequests_ = 0;
  int bannerImageRequests_ = 0;
};

}  // namespace kk
