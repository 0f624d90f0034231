#include <algorithm>
#include <cctype>

#include "engine/core.h"
#include "engine/device/device.h"
#include "engine/device/native_bridge.h"
#include "engine/storage/data_files.h"
#include "engine/storage/json_record.h"
#include "services/ads/cross_promotion/cross_promotion_manager.h"
#include "services/saver/string_stream.h"

namespace kk {
namespace {

constexpr int kMostAttempts = 10;
constexpr Seconds kRetryDelay = 2s;
constexpr char kListFile[] = "CommonLink.save";

/// How the log and the cache call a kind of picture.
struct Wording {
  std::string_view name;
  std::string_view inSentence;
  std::string_view whenDownloaded;
};
constexpr Wording kWordings[] = {{"Interstitial", "Interstitial", "Image"},
                                 {"Banner", "banner", "CrossPromotion: Banner Image"}};

const Wording& WordingOf(auto kind) { return kWordings[static_cast<int>(kind)]; }

const std::string& ImageAddress(const PromotedGame& game) {
  return screen::Height() >= screen::kWidth ? game.portraitImagePath : game.landscapeImagePath;
}

bool IsWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

bool IsPackageName(std::string_view id) {
  return !id.empty() &&
         std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}

}  // namespace

std::string CrossPromotionManager::CacheFile(std::string_view name) const {
  return fmt::format("CrossPromotionData/{}/{}", accountName, name);
}

std::string CrossPromotionManager::PictureFile(const Gallery& gallery) const {
  return CacheFile(fmt::format("{}{}.png", WordingOf(gallery.kind).name, gallery.counter));
}

bool CrossPromotionManager::ParseList(std::string_view text) {
  try {
    crossPromotionData_ = FromJson<CrossPromotionData>(Json::Parse(text));
  } catch (const FormatError& error) {
    LogError("{}{}", kError, error.what());
    crossPromotionData_.reset();
  }
  return crossPromotionData_.has_value();
}

void CrossPromotionManager::LoadDataFileFromLocal() {
  const auto bytes = files::Read(CacheFile(kListFile));
  if (!bytes) return LogError("{}cannot open {}", kError, CacheFile(kListFile));

  if (const auto text = ReadStringStream(*bytes); text && ParseList(*text)) {
    LoadFromCache(interstitials_);
    if (LoadFromCache(banners_)) return;
  }
  Log("CrossPromotion: <color=Red>Error while opening CommonLink.plist file locally!</color>");
  DownloadList();
}

void CrossPromotionManager::DownloadList() {
  Log("CrossPromotion: Loading Data from server...");
  device::Fetch(*this, plistLink,
                [this](const device::WebResponse& response) { OnListDownloaded(response); });
}

void CrossPromotionManager::OnListDownloaded(const device::WebResponse& response) {
  if (!response.ok()) {
    Log("CrossPromotion: Unable to Load Cross promotion! Check your URL!");
    if (++loadingTries_ < kMostAttempts) After(kRetryDelay, &CrossPromotionManager::DownloadList);
    return;
  }
  Log("The Web request string: {}", response.body);
  if (!ParseList(response.body)) return;
  Log("CrossPromotion: Data loaded in object....");
  // A disk that refuses the cache has warned, and the file is still read back for the rest of the run.
  files::Write(CacheFile(kListFile), WriteStringStream(response.body));
  Log("Cross promotion data loaded from server successfully...");
  if (crossPromotionData_->interstitialGamesList.interstitialDataList.empty()) return;
  Log("CrossPromotion: Interstitial Data found! Loading started..");
  LoadFromServer(interstitials_);
}

const PromotedGame* CrossPromotionManager::NextGame(Gallery& gallery) const {
  const auto& games = gallery.kind == Kind::Banner
                          ? crossPromotionData_->bannerGamesList.bannerDataList
                          : crossPromotionData_->interstitialGamesList.interstitialDataList;
  for (; gallery.counter < games.size(); ++gallery.counter) {
    const PromotedGame& game = games[gallery.counter];
    if (!IsPackageName(game.bundleID) || !IsWebAddress(ImageAddress(game))) {
      LogError("{}item {} has an unsafe id or address", kError, gallery.counter);
    } else if (game.bundleID != device::kAppId && !device::IsAppInstalled(game.bundleID)) {
      return &game;
    }
  }
  return nullptr;
}

bool CrossPromotionManager::LoadFromCache(Gallery& gallery) {
  const Wording& wording = WordingOf(gallery.kind);
  while (const PromotedGame* game = NextGame(gallery)) {
    Log("CrossPromotion: Reading {} AD Image from local...", wording.inSentence);
    auto bitmap = Bitmap::Decode(files::Read(PictureFile(gallery)).value_or(""));
    if (!bitmap) {
      LogError("{}cannot read {}", kError, PictureFile(gallery));
      return false;
    }
    gallery.pictures.push_back({Sprite(Texture(*std::move(bitmap))), game->bundleID});
    Log("CrossPromotion: {} Image {} Loaded Successfully.", wording.name, gallery.counter++);
  }
  Finish(gallery, "Local");
  return true;
}

void CrossPromotionManager::LoadFromServer(Gallery& gallery) {
  if (!crossPromotionData_) return LogError("{}there is no list of games", kError);
  const PromotedGame* game = NextGame(gallery);
  if (!game) return Finish(gallery, "Server");

  Log("CrossPromotion: Reading {} AD Image from Server...", WordingOf(gallery.kind).name);
  device::Fetch(*this, ImageAddress(*game),
                [this, &gallery, id = game->bundleID](const device::WebResponse& response) {
                  OnPictureDownloaded(gallery, id, response);
                });
}

void CrossPromotionManager::OnPictureDownloaded(Gallery& gallery, const std::string& storeId,
                                                const device::WebResponse& response) {
  const Wording& wording = WordingOf(gallery.kind);
  auto bitmap = response.ok() ? Bitmap::Decode(response.body) : std::nullopt;
  if (!bitmap) {
    Log("CrossPromotion: Unable to load {} image from server!", wording.inSentence);
    if (++gallery.failedRequests < kMostAttempts)
      After(kRetryDelay, [this, &gallery] { LoadFromServer(gallery); });
    return;
  }
  files::Write(PictureFile(gallery), bitmap->EncodePng());  // Kept for the run, if not on disk.
  gallery.pictures.push_back({Sprite(Texture(*std::move(bitmap))), storeId});
  Log("{} {} Loaded Successfully.", wording.whenDownloaded, gallery.counter++);
  LoadFromServer(gallery);
}

void CrossPromotionManager::Finish(Gallery& gallery, std::string_view source) {
  Log("CrossPromotion: All {} AD Images Loaded From {}!", WordingOf(gallery.kind).name, source);
  gallery.ready = !gallery.pictures.empty();
  if (gallery.kind != Kind::Banner) return;
  if (OtherNetworkHasBanner()) return Log("CrossPromotion: Banner from other network is already loaded...");
  ShowCrossPromotionBannerAD();
}

}  // namespace kk
