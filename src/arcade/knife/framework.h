#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core.h"
#include "engine/ui/image.h"

/// The knife game's small toolkit: stored flags and times, store links, delayed calls and the screen fader.
namespace kk::knife {

/// The store's page of an app, less the app's package id, which follows it.
inline constexpr char kStoreAppPage[] = "https://play.google.com/store/apps/details?id=";

class GameConfig final : public Component {
 public:
  static inline Ref<GameConfig> instance;

  /// Seconds between the ads that the toolkit would show, had it any to show.
  int adPeriod = 120;
  std::string androidPackageID;
  std::string storeAppPage = kStoreAppPage;

 private:
  void OnCreate() override { instance = this; }
};

class CUtils {
 public:
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetDouble(std::string_view key, double value);
  /// 0 for an empty or unreadable text.
  static double GetDouble(std::string_view key, double defaultValue = 0);

  /// Seconds since 1970 by the device's clock, as it reads in its own zone.
  static double GetCurrentTime();
  static void SetActionTime(std::string_view action);
  static void SetActionTime(std::string_view action, double time);
  static double GetActionTime(std::string_view action);
  /// Whether `time` seconds have passed since the action was last marked. An action never marked is available
  /// if `availableFirstTime`; otherwise the clock starts now.
  static bool IsActionAvailable(std::string_view action, int time, bool availableFirstTime = true);

  static void OpenStore();
  /// The store's page of the app with that package id, as the scene's GameConfig gives it.
  static void OpenStore(std::string_view id);
};

/// Calls later, on a component's clock: the call is dropped if the component goes first.
class Timer {
 public:
  using Task = std::function<void()>;
  static void Schedule(Component& behaviour, Seconds delay, Task task);
};

/// Darkens the screen before a scene changes, and lightens the next one if it came in dark.
class ScreenFader final : public Component {
 public:
  static inline Ref<ScreenFader> instance;
  static constexpr Seconds kFadeTime = 0.37s;

  /// Covers the screen.
  Ref<ui::Image> image;

  void FadeOut(std::function<void()> onComplete = {});
  void FadeIn(std::function<void()> onComplete = {});
  void GotoScene(std::string_view sceneName);

 private:
  void OnCreate() override;
  void OnStart() override;

  /// Whether the screen was left dark by the scene before.
  static inline bool& leftDark_ = PerRun(false);
};

}  // namespace kk::knife
