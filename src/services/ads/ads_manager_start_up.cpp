/*
 * Brings advertising up, from the manager's creation to the move from the boot scene to the menu.
 * OnCreate arms the splash timer and subscribes to the remote configuration. The loaded event
 * fills in the settings, then asks for consent or adds the providers, which start one after
 * another. The menu is reached through LoadScene, run either by the timer or by the armed move
 * when the first app-open ad is over, whichever comes first.
 */
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/scene.h"
#include "engine/storage/store.h"
#include "services/ads/admob/admob_ads_provider.h"
#include "services/ads/ads_manager.h"
#include "services/ads/max/max_ads_provider.h"
#include "services/remote_config/remote_config_manager.h"

namespace kk {
namespace {

constexpr char kLaunchCountKey[] = "FirstOpen";
constexpr char kConsentKey[] = "consent";
constexpr int kBootScene = 0;
constexpr int kMenuScene = 1;
/// Keeps the networks from starting up at the same time.
constexpr Seconds kProviderStagger = 3s;

// Leaves `network` untouched when the key is missing or the number is outside 0 to 2: a 2 selects
// Applovin, while 3 or -1 keeps the present choice.
void ReadNetwork(const sdk::RemoteValues& values, const std::string& key, AdsManager::NetworkType& network) {
  const auto number = values.Number(key);
  if (number && *number >= 0 && *number <= static_cast<int>(AdsManager::NetworkType::Applovin)) {
    network = static_cast<AdsManager::NetworkType>(*number);
  }
}

}  // namespace

Ref<AdsManager>& AdsManager::Instance = PerRun<Ref<AdsManager>>();

void AdsManager::OnCreate() {
  // A second manager removes itself before the count below, so the stored number grows once per
  // run and not once per instance.
  if (Instance) return node().Destroy();
  store::AddInt(kLaunchCountKey, 1);
  Instance = *this;
  node().MakePersistent();

  // Armed before any configuration arrives, so with the splash switch enabled the menu is reached
  // even if the loaded event never comes.
  LoadMainScene();
  if (loadingPanelForAppOpenReplacement) {
    _loadingPanelForAppOpenReplacement = Spawn(loadingPanelForAppOpenReplacement, node());
  }
  RemoteConfigManager::FirebaseRemoteConfigLoadedEvent.Add(*this, &AdsManager::OnFirebaseRemoteConfigLoaded);
  RemoteConfigManager::FirebaseRemoteConfigUpdatedEvent.Add(*this,
                                                            &AdsManager::OnFirebaseRemoteConfigUpdated);
}

void AdsManager::OnFirebaseRemoteConfigLoaded(const RemoteConfigObject& config) {
  FirebaseRemoteConfigObject = config;
  SetAdNetworkValues(config.get(), /*initAds=*/true);
  InternetConnectivity(config.get());
}

void AdsManager::OnFirebaseRemoteConfigUpdated(const RemoteConfigObject& config) {
  // The values that the loaded event brought are the service's own, which an update changes; none stays none.
  if (FirebaseRemoteConfigObject) FirebaseRemoteConfigObject = config;
  SetAdNetworkValues(config.get(), /*initAds=*/false);
  InternetConnectivity(config.get());
}

void AdsManager::SetAdNetworkValues(const sdk::RemoteValues* firebaseRemoteConfig, bool initAds) {
  // A value that is no number or switch has been logged, and counts as missing.
  const sdk::RemoteValues none;
  const sdk::RemoteValues& values = firebaseRemoteConfig ? *firebaseRemoteConfig : none;
  ReadNetwork(values, bannerRemoteConfigId, bannerNetworkType);
  ReadNetwork(values, rectBannerRemoteConfigId, rectBannerNetworkType);
  ReadNetwork(values, interstitialRemoteConfigId, interstitialNetworkType);
  ReadNetwork(values, rewardRemoteConfigId, rewardedNetworkType);
  ReadNetwork(values, appOpenRemoteConfigId, appOpenNetworkType);
  // A missing key counts as off here, so an Adaptive setting falls back to Banner when the
  // configuration lacks `adaptiveBanner`. The network choices above keep their value in that case.
  bannerType =
      values.Bool(adaptiveBannerRemoteConfigId).value_or(false) ? BannerType::Adaptive : BannerType::Banner;
  canReplaceAppOpenAd = values.Bool(replaceAppOpenAdId).value_or(false);
  // Has to come last, because the providers read the settings assigned above.
  if (initAds) InitializingAds();
}

void AdsManager::InternetConnectivity(const sdk::RemoteValues* firebaseRemoteConfig) {
  if (!firebaseRemoteConfig) return;
  internetConnectivityState =
      firebaseRemoteConfig->Bool(internetConnectivity).value_or(internetConnectivityState);
}

void AdsManager::InitializingAds() {
  isReadyToShowAppOpen = true;
  // Each loaded event before the move arms it once more; one armed after it would throw the player out of
  // a game at the next app-open ad.
  if (!isSceneSwitchedForAppOpen)
    OnLoadSceneOnAppOpenCloseOnStart.Add(*this, &AdsManager::LoadSceneOnAppOpenCloseOnStart);

  // Only an accepted consent is stored, so a player who declined is asked again on the next
  // launch. Until then no provider is added and no ad can load.
  if (userConsent == UserConsent::ShowConsent && store::GetInt(kConsentKey) <= 0) {
    Spawn(consentDialogue);
  } else {
    InitializeAds();
  }
}

void AdsManager::OnConsentUser(bool consentStatus, int userAge) {
  // Without an account the consent is not stored either, although the player agreed.
  if (!consentStatus || !RequireAccount()) return;
  store::SetInt(kConsentKey, 1);
  _userAge = userAge;
  InitializeAds();
}

void AdsManager::InitializeAds() {
  // Loaded events can repeat; the flag keeps the providers from being added and started twice.
  if (_isAllAdsProviderAdded) return;
  _adsProviders.push_back(node().With<AdMobAdsProvider>());
  _adsProviders.push_back(node().With<MaxAdsProvider>());
  _isAllAdsProviderAdded = true;
  // Started only once the list is complete: the routine keeps iterating over the vector across its
  // waits, and a later push_back could invalidate its iterators.
  Start(InitializeAdEnumerator());
}

Routine AdsManager::InitializeAdEnumerator() {
  for (const auto& provider : _adsProviders) {
    provider->Initialize();
    co_await WaitReal(kProviderStagger);
  }
}

void AdsManager::LoadMainScene() {
  // The exchange sets the flag and returns its old value, so only the first call gets past this
  // line.
  if (std::exchange(_checkSceneIsAlreadyInLoading, true)) return;
  if (splashSceneSwitch == SplashSceneSwitcher::Enable) After(splashSceneSwitchTime, &AdsManager::LoadScene);
}

void AdsManager::LoadScene() {
  Log("Next Scene Loaded...");
  // A launch straight into a game has already left the boot scene.
  const bool stillBooting = scenes::Active().buildIndex() == kBootScene;
  // A size above 1 means that a scene with index 1 exists to be loaded.
  if (stillBooting && std::ssize(scenes::Names()) > kMenuScene) scenes::Load(kMenuScene);
  isSceneSwitchedForAppOpen = true;
  // Disarms the move when the timer got here first; otherwise an app-open ad closing later would
  // run LoadScene again in the middle of a game.
  OnLoadSceneOnAppOpenCloseOnStart.Clear();
  // Null while the consent dialog is still unanswered, since the provider has not been added by
  // then.
  if (auto admob = node().Get<AdMobAdsProvider>()) admob->LoadAdsPlacements();
  if (internetConnectivityPanelPrefab)
    _internetConnectivityPanel = Spawn(internetConnectivityPanelPrefab, node());
}

void AdsManager::LoadSceneOnAppOpenCloseOnStart() {
  if (splashSceneSwitch != SplashSceneSwitcher::Enable) return;
  // Without this, the splash timer would still fire and run LoadScene a second time.
  Cancel(&AdsManager::LoadScene);
  LoadScene();
}

void AdsManager::RunArmedMove() {
  // Every subscription runs, even though the first move disarms the rest.
  OnLoadSceneOnAppOpenCloseOnStart();
  OnLoadSceneOnAppOpenCloseOnStart.Clear();
}

bool AdsManager::IsAppOpenAdReplacedWithStaticInterstitial() const {
  // OnCreate has already counted this launch, so the first one gives 1 > 1, which is false, and
  // the replacement can begin with the second.
  return canReplaceAppOpenAd && store::GetInt(kLaunchCountKey) > 1;
}

}  // namespace kk
