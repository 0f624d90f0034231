#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core.h"
#include "engine/core/calendar.h"
#include "engine/ui/box.h"
#include "puzzles/water_sort/shared_bases.h"

/// Small pieces around the game's screens: a fitter for notched screens, a developer's screenshot key, a
/// short notice for the player, and the game's settings file.
namespace kk::water_sort {

/// Keeps its rectangle, whose parent covers the screen, on the part that no notch or bar covers. The
/// anchors are written only when that part has changed, so a layout may move them in between.
class SafeAreaWaterSort final : public Component {
 public:
  Ref<ui::Box> Panel;
  /// In screen pixels; empty until the first is applied.
  Rect LastSafeArea{};

  void Refresh();
  void ApplySafeArea(Rect area);
  static Rect GetSafeArea();

 private:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }
};

/// For the developer: the key C saves the screen beside the app's data folder, and says where.
class ScreenShotManager final : public SingletonWater<ScreenShotManager> {
 public:
  /// "Screenshot_20261229_90512.png" at 09:05:12: the hour has no leading zero.
  static std::string FileName(calendar::LocalTime now);

 private:
  void OnLateFrame() override;
  Routine Capture();
};

/// What a toast needs of the device: a context to make it in and a way onto the thread that draws the
/// interface. This platform draws on the game's own thread, so a call sent there runs in the next frame,
/// and a toast is the kit's notice.
namespace device_bridge {

struct Context {};

class Activity {
 public:
  /// Runs `call` in the next frame, for as long as `owner` lives.
  void RunOnUiThread(Component& owner, std::function<void()> call) const;
  Context GetApplicationContext() const { return {}; }
};

/// The app's player: the activity it runs in.
struct Player {
  static Activity CurrentActivity() { return {}; }
};

class Toast {
 public:
  static constexpr Seconds kLengthShort = 2s;

  static Toast MakeText(const Context& context, std::string text, Seconds duration);
  void Show() const;

 private:
  std::string text_;
  Seconds duration_{};
};

}  // namespace device_bridge

/// A short notice for the player, shown from the interface's thread.
class ToastMessage final : public SingletonWater<ToastMessage> {
 public:
  std::string _toastString;

  /// Nothing without an instance.
  static void ShowToastOnUiThread(std::string text);
  void ShowToast();

 private:
  void OnStart() override;

  std::optional<device_bridge::Player> player_;
  std::optional<device_bridge::Activity> _currentActivity;
  std::optional<device_bridge::Context> _context;
};

/// The game's settings file: its store identifier on the other platform, its ad units and its privacy
/// page. The game itself reads none of it.
struct GameSettings {
  static constexpr char DEFAULT_NAME[] = "GameSettings";
  static constexpr char IOS_APP_ID[] = "_iosAppId";
  static constexpr char ADS_SETTINGS[] = "_adsSettings";
  static constexpr char PRIVATE_POLICY_SETTING[] = "_privatePolicySetting";

  struct AdmobSetting {
    bool enable = false;
    std::string bannerId, interstitialId, admobRewardedId;

    void Fields(auto&& field) {
      field("enable", enable);
      field("bannerId", bannerId);
      field("interstitialId", interstitialId);
      field("admobRewardedId", admobRewardedId);
    }
  };
  /// Two whole numbers, the smaller first.
  struct IntPair {
    int x = 0, y = 0;

    void Fields(auto&& field) {
      field("x", x);
      field("y", y);
    }
  };
  struct AdsSettings {
    AdmobSetting iosAdmobSetting, androidAdmobSetting;
    IntPair minAndMaxGameOversBetweenInterstitialAds;

    void Fields(auto&& field) {
      field("iosAdmobSetting", iosAdmobSetting);
      field("androidAdmobSetting", androidAdmobSetting);
      field("minAndMaxGameOversBetweenInterstitialAds", minAndMaxGameOversBetweenInterstitialAds);
    }
  };
  struct PrivatePolicySetting {
    bool enable = false;
    std::string url;

    void Fields(auto&& field) {
      field("enable", enable);
      field("url", url);
    }
  };

  /// The shipped file, read once a run. A file that is missing or does not parse gives the defaults, and
  /// a warning.
  static const GameSettings& Default();
  /// Reads a settings text; throws `FormatError` when it is not one.
  static GameSettings Parse(std::string_view text);

  const std::string& IosAppId() const { return _iosAppId; }
  const struct AdsSettings& AdsSettings() const { return _adsSettings; }
  const AdmobSetting& IosAdmobSetting() const { return _adsSettings.iosAdmobSetting; }
  const AdmobSetting& AndroidAdmobSetting() const { return _adsSettings.androidAdmobSetting; }
  const struct PrivatePolicySetting& PrivatePolicySetting() const { return _privatePolicySetting; }

  std::string _iosAppId;
  struct AdsSettings _adsSettings;
  struct PrivatePolicySetting _privatePolicySetting;

  void Fields(auto&& field) {
    field(IOS_APP_ID, _iosAppId);
    field(ADS_SETTINGS, _adsSettings);
    field(PRIVATE_POLICY_SETTING, _privatePolicySetting);
  }
};

}  // namespace kk::water_sort
