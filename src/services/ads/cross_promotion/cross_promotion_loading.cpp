/*
 * Fills the sprites and store ids of both picture kinds from the cached list and files, or from
 * the server. The list is parsed into crossPromotionData, then a counter for each kind walks its
 * games and skips those not to be promoted. Server loading is a chain: each stored picture starts
 * the request for the next, until NextGame returns null and AllImagesLoaded settles whether the
 * kind is ready. The counters outlive the calls, so a load goes on from the item where the last
 * one stopped.
 */
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core.h"
#include "engine/device/device.h"
#include "engine/device/native_bridge.h"
#include "engine/storage/data_files.h"
#include "engine/storage/json_record.h"
#include "services/ads/cross_promotion/cross_promotion_manager.h"
#include "services/saver/string_stream.h"

namespace kk {

namespace {

using Texts = detail::CrossPromotionTexts;

// Compared with a failure count that is raised first: failures 1 to 9 each schedule another try
// after 2 seconds, and the tenth schedules none.
constexpr int kMostAttempts = 10;
constexpr Seconds kRetryDelay = 2s;

// Names in the data folder, which the file layer keeps them inside.
constexpr std::string_view kCacheFolder = "CrossPromotionData/";
constexpr std::string_view kListFile = "/CommonLink.save";

constexpr Texts kInterstitialTexts{
    .imageFile = "CrossPromotionData/{0}/Interstitial{1}.png",
    .allFromLocal = "CrossPromotion: All Interstitial AD Images Loaded From Local!",
    .allFromServer = "CrossPromotion: All Interstitial AD Images Loaded From Server!",
    .readingFromLocal = "CrossPromotion: Reading Interstitial AD Image from local...",
    .loadedFromLocal = "CrossPromotion: Interstitial Image {0} Loaded Successfully.",
    .readingFromServer = "CrossPromotion: Reading Interstitial AD Image from Server...",
    .loadedFromServer = "Image {0} Loaded Successfully.",
    .unableFromServer = "CrossPromotion: Unable to load Interstitial image from server!",
};
constexpr Texts kBannerTexts{
    .imageFile = "CrossPromotionData/{0}/Banner{1}.png",
    .allFromLocal = "CrossPromotion: All Banner AD Images Loaded From Local!",
    .allFromServer = "CrossPromotion: All Banner AD Images Loaded From Server!",
    .readingFromLocal = "CrossPromotion: Reading banner AD Image from local...",
    .loadedFromLocal = "CrossPromotion: Banner Image {0} Loaded Successfully.",
    .readingFromServer = "CrossPromotion: Reading Banner AD Image from Server...",
    .loadedFromServer = "CrossPromotion: Banner Image {0} Loaded Successfully.",
    .unableFromServer = "CrossPromotion: Unable to load banner image from server!",
};

// The format comes from a table at run time, so fmt cannot check it while compiling; a placeholder
// without an argument throws instead.
std::string Formatted(std::string_view format, const auto&... args) {
  return fmt::format(fmt::runtime(format), args...);
}

// A square screen counts as portrait. NextGame checks the address chosen here, so the other
// orientation's address may be bad without the game being skipped.
const std::string& ImageAddress(const PromotedGame& game) {
  return screen::Height() >= screen::kWidth ? game.portraitImagePath : game.landscapeImagePath;
}

// The list is the server's text: it may only point at web pictures and name store pages.
bool IsWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// The id ends up in a store link, so characters such as '&', '?' or '/' that would change the link
// are refused. "com.example.game_2" passes. Taking unsigned char matters, as std::isalnum is
// undefined for negative values.
bool IsPackageName(std::string_view id) {
  return !id.empty() &&
         std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}

}  // namespace

const detail::CrossPromotionTexts& CrossPromotionManager::TextsOf(Kind kind) {
  return kind == Kind::Banner ? kBannerTexts : kInterstitialTexts;
}

// The members are references to this object's fields, so even a const Loader moves the real
// counter and fills the real vectors.
CrossPromotionManager::Loader CrossPromotionManager::LoaderOf(Kind kind) {
  if (kind == Kind::Banner) {
    return {kBannerTexts,        _bannerADCounter, bannerSprites, bannerStoreID, _isCrossPromotionBannerReady,
            bannerImageRequests_};
  }
  return {kInterstitialTexts,
          _interstitialADCounter,
          interstitialSprites,
          interstitialStoreID,
          _isCrossPromotionInterstitialReady,
          interstitialImageRequests_};
}

// The exception is a std::runtime_error because that is the type both image loaders catch and turn
// into a log line.
const std::vector<PromotedGame>& CrossPromotionManager::Games(Kind kind) const {
  if (!crossPromotionData) throw std::runtime_error("there is no list of games");
  return kind == Kind::Banner ? crossPromotionData->bannerGamesList.bannerDataList
                              : crossPromotionData->interstitialGamesList.interstitialDataList;
}

// The index is the place in the list, not in the sprite vector. If item 1 of three is skipped, the
// files are numbered 0 and 2 while the sprites sit at 0 and 1.
std::string CrossPromotionManager::ImageFile(Kind kind, std::size_t index) const {
  return Formatted(TextsOf(kind).imageFile, _accountName, index);
}

// Text that cannot be parsed also drops the list held before, so a failed parse never leaves an
// older list in use.
bool CrossPromotionManager::ParseList(std::string_view text) {
  try {
    crossPromotionData = FromJson<CrossPromotionData>(Json::Parse(text));
  } catch (const FormatError& error) {
    LogError("{}{}", kError, error.what());
    crossPromotionData.reset();
  }
  return crossPromotionData.has_value();
}

void CrossPromotionManager::LoadDataFileFromLocal() {
  _crossPromotionCommonLinkPath = fmt::format("{}{}{}", kCacheFolder, _accountName, kListFile);
  const auto bytes = files::Read(_crossPromotionCommonLinkPath);
  if (!bytes) return LogError("{}cannot open {}", kError, _crossPromotionCommonLinkPath);

  if (const auto text = ReadStringStream(*bytes)) {
    // The result needs no check: without a list Games throws inside the loads, the banner load
    // returns false, and control falls through to DownloadList.
    ParseList(*text);
    LoadImagesFromLocal(Kind::Interstitial);
    if (LoadImagesFromLocal(Kind::Banner)) return;
  }
  Log("CrossPromotion: <color=Red>Error while opening CommonLink.plist file locally!</color>");
  DownloadList();
}

void CrossPromotionManager::DownloadList() {
  Log("CrossPromotion: Loading Data from server...");
  device::Fetch(*this, _plistLink,
                [this](const device::WebResponse& response) { OnListDownloaded(response); });
}

void CrossPromotionManager::OnListDownloaded(const device::WebResponse& response) {
  if (!response.ok()) {
    Log("CrossPromotion: Unable to Load Cross promotion! Check your URL!");
    if (++_loadingTries < kMostAttempts) After(kRetryDelay, &CrossPromotionManager::DownloadList);
    return;
  }
  Log("The Web request string: {}", response.body);
  // An unreadable answer ends here: it is not requested again, and the cached file is left as it
  // was.
  if (!ParseList(response.body)) return;
  Log("CrossPromotion: Data loaded in object....");
  _crossPromotionCommonLinkPath = fmt::format("{}{}{}", kCacheFolder, _accountName, kListFile);
  // A disk that refuses the cache has warned, and the file is still read back for the rest of the run; only
  // a name outside the data folder leaves nothing behind.
  if (!files::Write(_crossPromotionCommonLinkPath, WriteStringStream(response.body)) &&
      !files::Exists(_crossPromotionCommonLinkPath)) {
    return LogError("{}cannot write {}", kError, _crossPromotionCommonLinkPath);
  }
  Log("Cross promotion data loaded from server successfully...");
  if (crossPromotionData->interstitialGamesList.interstitialDataList.empty()) return;
  Log("CrossPromotion: Interstitial Data found! Loading started..");
  LoadImagesFromServer(Kind::Interstitial);
}

void CrossPromotionManager::LoadCrossPromotionInterstitialADFromServer() {
  LoadImagesFromServer(Kind::Interstitial);
}

void CrossPromotionManager::LoadCrossPromotionBannerADFromServer() { LoadImagesFromServer(Kind::Banner); }

// The counter stays on the returned game, and the caller moves it on only after storing the
// picture, so a retry finds the same item. Skipped are games with a bad id or address, this app
// itself and games already installed. The pointer leads into crossPromotionData and is valid only
// until the list is replaced.
const PromotedGame* CrossPromotionManager::NextGame(Kind kind, std::size_t& counter) const {
  const auto& games = Games(kind);
  for (; counter < games.size(); ++counter) {
    const PromotedGame& game = games[counter];
    if (!IsPackageName(game.bundleID) || !IsWebAddress(ImageAddress(game))) {
      LogError("{}item {} has an unsafe id or address", kError, counter);
    } else if (game.bundleID != device::kAppId && !device::IsAppInstalled(game.bundleID)) {
      return &game;
    }
  }
  return nullptr;
}

bool CrossPromotionManager::LoadImagesFromLocal(Kind kind) {
  const Loader loader = LoaderOf(kind);
  try {
    while (const PromotedGame* game = NextGame(kind, loader.counter)) {
      Log("{}", loader.texts.readingFromLocal);
      const std::string file = ImageFile(kind, loader.counter);
      auto bitmap = Bitmap::Decode(files::Read(file).value_or(""));
      // Thrown before either vector grows, so sprites and storeIds stay in step and the counter
      // remains on this item. Pictures loaded before it are kept.
      if (!bitmap) throw std::runtime_error("cannot read " + file);
      loader.sprites.push_back(Sprite(Texture(*std::move(bitmap))));
      loader.storeIds.push_back(game->bundleID);
      // The log gets the item's place before the increment: after item 0 it prints 0 and leaves
      // the counter at 1.
      Log("{}", Formatted(loader.texts.loadedFromLocal, loader.counter++));
    }
  } catch (const std::runtime_error& error) {
    LogError("{}{}", kError, error.what());
    return false;
  }
  AllImagesLoaded(kind, loader.texts.allFromLocal);
  return true;
}

// Requests one picture and returns; the rest of the work happens in OnImageDownloaded. Having no
// list is logged, while reaching the list's end finishes the kind.
void CrossPromotionManager::LoadImagesFromServer(Kind kind) {
  const Loader loader = LoaderOf(kind);
  const PromotedGame* game = nullptr;
  try {
    game = NextGame(kind, loader.counter);
  } catch (const std::runtime_error& error) {
    return LogError("{}{}", kError, error.what());
  }
  if (!game) return AllImagesLoaded(kind, loader.texts.allFromServer);

  Log("{}", loader.texts.readingFromServer);
  device::Fetch(*this, ImageAddress(*game),
                [this, kind, id = game->bundleID](const device::WebResponse& response) {
                  OnImageDownloaded(kind, id, response);
                });
}

void CrossPromotionManager::OnImageDownloaded(Kind kind, const std::string& storeId,
                                              const device::WebResponse& response) {
  const Loader loader = LoaderOf(kind);
  // A failed request and a body that is no picture both give an empty bitmap, and so share the
  // retry below.
  auto bitmap = response.ok() ? Bitmap::Decode(response.body) : std::nullopt;
  if (!bitmap) {
    // The count belongs to the kind, not to the picture, and success does not reset it: six
    // failures on one picture leave three retries for all that follow.
    Log("{}", loader.texts.unableFromServer);
    // The same item again, a moment later, and not for ever.
    if (++loader.imageRequests < kMostAttempts)
      After(kRetryDelay, [this, kind] { LoadImagesFromServer(kind); });
    return;
  }
  // Must be written before the bitmap is moved into the texture below. It is encoded anew, so the
  // cache holds PNG whatever format was sent.
  const std::string file = ImageFile(kind, loader.counter);
  // As with the list, only a name outside the data folder is an error; a refusing disk keeps it for the run.
  if (!files::Write(file, bitmap->EncodePng()) && !files::Exists(file)) {
    return LogError("Exception : cannot write {}", file);
  }
  loader.sprites.push_back(Sprite(Texture(*std::move(bitmap))));
  loader.storeIds.push_back(storeId);
  Log("{}", Formatted(loader.texts.loadedFromServer, loader.counter++));
  // Goes on with the chain; the counter has just moved, so the next request is for a later item.
  LoadImagesFromServer(kind);
}

// Also reached when every game was skipped, which leaves the kind not ready. Interstitials then
// wait for a show call, while a banner is put up at once unless another network has one.
void CrossPromotionManager::AllImagesLoaded(Kind kind, std::string_view line) {
  const Loader loader = LoaderOf(kind);
  Log("{}", line);
  // Without a picture there is nothing to show.
  loader.ready = !loader.sprites.empty();
  if (kind != Kind::Banner) return;
  if (OtherNetworkHasBanner()) return Log("CrossPromotion: Banner from other network is already loaded...");
  ShowCrossPromotionBannerAD();
}

}  // namespace kk
