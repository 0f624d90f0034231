#pragma once

#include <string>
#include <vector>

namespace kk {

/// One of the publisher's other games. All of it is the server's text, so it is checked before use.
struct PromotedGame {
  std::string bundleID;
  std::string portraitImagePath;
  std::string landscapeImagePath;

  void Fields(auto&& field) {
    field("bundleID", bundleID);
    field("portraitImagePath", portraitImagePath);
    field("landscapeImagePath", landscapeImagePath);
  }
};

using InterstitialData = PromotedGame;
using BannerData = PromotedGame;

struct InterstitialGamesList {
  std::vector<InterstitialData> interstitialDataList;

  void Fields(auto&& field) { field("interstitialDataList", interstitialDataList); }
};

struct BannerGamesList {
  int bannerRefreshTime = 10;  ///< Seconds. Banners are not refreshed yet.
  std::vector<BannerData> bannerDataList;

  void Fields(auto&& field) {
    field("bannerRefreshTime", bannerRefreshTime);
    field("bannerDataList", bannerDataList);
  }
};

struct CrossPromotionData {
  InterstitialGamesList interstitialGamesList;
  BannerGamesList bannerGamesList;

  void Fields(auto&& field) {
    field("interstitialGamesList", interstitialGamesList);
    field("bannerGamesList", bannerGamesList);
  }
};

}  // namespace kk
