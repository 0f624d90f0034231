#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"
#include "engine/render/bitmap.h"
#include "engine/tween/animator.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"

/// The knife game's small toolkit: stored flags and times, store links, delayed calls and the screen fader.
namespace kk::knife {

/// The store's page of an app, less the app's package id, which follows it.
inline constexpr char kStoreAppPage[] = "https://play.google.com/store/apps/details?id=";

/// Ad units by platform and kind. The toolkit shows no ads of its own: the app's ads service does.
struct Admob {
  std::string androidInterstitial;
  std::string iosInterstitial;
  std::string androidBanner;
  std::string iosBanner;
  std::string androidRewarded;
  std::string iosRewarded;
};

class GameConfig final : public Component {
 public:
  static inline Ref<GameConfig> instance;

  Admob admob;
  /// Seconds between the ads that the toolkit would show, had it any to show.
  int adPeriod = 120;
  int rewardedVideoPeriod = 0;
  int rewardedVideoAmount = 0;
  std::string androidPackageID;
  std::string iosAppID;
  std::string storeAppPage = kStoreAppPage;

 private:
  void OnCreate() override { instance = this; }
};

class CUtils {
 public:
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  /// The shortest text that reads back as the same number.
  static std::string DoubleToString(double target);
  /// 0 for an empty or unreadable text.
  static double StringToDouble(std::string_view target);
  static void SetDouble(std::string_view key, double value);
  /// 0 for an empty or unreadable text.
  static double GetDouble(std::string_view key, double defaultValue = 0);

  /// Seconds since 1970 by the device's clock, as it reads in its own zone.
  static double GetCurrentTime();
  static double GetCurrentTimeInDays() { return GetCurrentTime() / 86400; }
  static double GetCurrentTimeInMills() { return GetCurrentTime() * 1000; }
  static void SetActionTime(std::string_view action);
  static void SetActionTime(std::string_view action, double time);
  static double GetActionTime(std::string_view action);
  /// Seconds since the action was marked; 0 if it never was.
  static double GetActionDeltaTime(std::string_view action);
  /// Whether `time` seconds have passed since the action was last marked. An action never marked is available
  /// if `availableFirstTime`; otherwise the clock starts now.
  static bool IsActionAvailable(std::string_view action, int time, bool availableFirstTime = true);
  /// Asks whether an ad is due, and shows none: the app's own pacing decides its ads.
  static void ShowInterstitialAd();

  static void OpenStore();
  /// The store's page of the app with that package id, as the scene's GameConfig gives it.
  static void OpenStore(std::string_view id);
  static void SetRateGame();
  static bool IsGameRated();
  /// Opens the page in the social network's app, and counts it as liked.
  static void LikeFacebookPage(std::string_view faceID);
  static void SetLikeFbPage(std::string_view id);
  static bool IsLikedFbPage(std::string_view id);

  /// Behind the scene's fader, if asked and there is one.
  static void LoadScene(int sceneIndex, bool useScreenFader);
  static void ReloadScene(bool useScreenFader);

  template <class T>
  static const T& GetRandom(const std::vector<T>& arr) {
    return rng::Pick(arr);
  }
};

/// Calls later, on a component's clock: the call is dropped if the component goes first, or its object is
/// switched off meanwhile.
class Timer {
 public:
  using Task = std::function<void()>;
  /// What ran the last task scheduled.
  static inline Ref<Component>& behaviour = PerRun<Ref<Component>>();
  static void Schedule(Component& behaviour, Seconds delay, Task task);
};

/// Darkens the screen before a scene changes, and lightens the next one if it came in dark.
class ScreenFader final : public Component {
 public:
  static inline Ref<ScreenFader> instance;
  static constexpr Seconds kFadeTime = 0.37s;
  /// The state of a dark screen.
  static constexpr char kOutState[] = "ScreenFader_Out";

  /// Covers the screen.
  Ref<ui::Image> image;

  void FadeOut(std::function<void()> onComplete = {});
  void FadeIn(std::function<void()> onComplete = {});
  void GotoScene(int sceneIndex);
  void GotoScene(std::string_view sceneName);

 private:
  void OnAttach() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnSceneLoaded();

  Ref<Animator> anim_;
  /// Whether the screen was left dark by the scene before.
  static inline bool& leftDark_ = PerRun(false);
};

/// The one start-up object of the knife scenes, which the first of their controllers brings along.
class GameMaster final : public Component {
 public:
  static inline Ref<GameMaster> instance;

 private:
  void OnCreate() override;
};

/// Where the knife scenes announce themselves. Nothing of this app listens: the hooks are for a scene's
/// controls.
class JobWorker final : public Component {
 public:
  static inline Ref<JobWorker> instance;

  Event<const std::string&> onEnterScene;
  Event<> onLink2Store;
  Event<> onDailyGiftReceived;
  Event<> onShowBanner;
  Event<> onCloseBanner;
  Event<> onShowFixedBanner;
  Event<> onShowInterstitial;

 private:
  void OnCreate() override { instance = this; }
};

/// What every knife scene's controller does: brings the start-up object and says which scene began.
class BaseController : public Component {
 public:
  /// Holds a GameMaster.
  Template gameMaster;
  std::string sceneName;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  /// Saves the store every 5 s, for a scene that starts it.
  Routine SavePrefs();
};

class HomeController final : public BaseController {};
class KnifeGameController final : public BaseController {};

/// A marker with nothing in it.
class SellReadMe final : public Component {};

/// The knife game's own currency, which no scene of this app spends.
class CurrencyController {
 public:
  static inline Event<>& onBalanceChanged = PerRun<Event<>>();
  static inline Event<int>& onBallanceIncreased = PerRun<Event<int>>();

  static int GetBalance();
  /// Written to disk at once.
  static void SetBalance(int value);
  static void CreditBalance(int value);
  /// False, and nothing taken, when the balance falls short.
  static bool DebitBalance(int value);
};

/// Helpers for interface boxes, numbers, texts and pictures.
class MSExtentionMethos {
 public:
  /// From the top left corner of the screen, in pixels.
  struct WorldRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WorldRect&) const = default;
  };

  /// The box's place on an overlay canvas, its size scaled as the box is.
  static WorldRect getWorldRect(const ui::Box& transform);
  /// "st", "nd", "rd" or "th".
  static std::string ToOrdinal(int value);
  /// Breaks the sentence into lines of at most `columnWidth` characters where it can; a longer word keeps
  /// a line of its own.
  static std::string WrapText(std::string_view sentence, int columnWidth);
  /// Lays every later picture over the first, which it returns.
  static Bitmap& AlphaBlend(std::vector<Bitmap>& aBottom);
};

}  // namespace kk::knife
