/*
 * Fits a panel to the usable part of the screen, saves screenshots on a key press, shows short
 * notices and loads the settings file; the four parts share no state. A notice goes from a static
 * call through a text field of the single instance to a deferred call, which builds the toast and
 * shows it. The settings are read at the first request, and that result, good or not, serves the
 * rest of the run.
 */
#include "puzzles/water_sort/screen_utilities.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/per_run.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/storage/format_error.h"
#include "engine/storage/json_record.h"
#include "kit/dialog.h"

namespace kk::water_sort {

// --- The safe area

void SafeAreaWaterSort::OnCreate() {
  Panel = node().Get<ui::Box>();
  Refresh();
}

Rect SafeAreaWaterSort::GetSafeArea() { return screen::SafeArea(); }

void SafeAreaWaterSort::Refresh() {
  const Rect area = GetSafeArea();
  if (area != LastSafeArea) ApplySafeArea(area);
}

void SafeAreaWaterSort::ApplySafeArea(Rect area) {
  LastSafeArea = area;
  // Anchors are fractions of the screen, so pixels are divided by its size: on a screen 2400 high,
  // an edge at 120 becomes 0.05.
  if (Panel) Panel->SetAnchors(area.min / screen::Size(), area.max / screen::Size());
}

// --- The screenshot key

std::string ScreenShotManager::FileName(calendar::LocalTime now) {
  // Flooring to whole days splits the moment into a date and the time since midnight, which are
  // then formatted apart.
  const auto day = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(now - day)};
  return fmt::format("Screenshot_{:04}{:02}{:02}_{}{:02}{:02}.png", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     time.hours().count(), time.minutes().count(), time.seconds().count());
}

void ScreenShotManager::OnLateFrame() {
  if (input::KeyDown(Key::C)) Start(Capture());
}

Routine ScreenShotManager::Capture() {
  // The picture is taken once the frame is complete; a capture made straight from the key press
  // could miss what is still to be drawn.
  co_await EndOfFrame();
  const std::filesystem::path file = DataFolder().parent_path() / FileName(calendar::LocalNow());
  if (!render::Capture().Save(file.string())) {
    LogWarning("The screen could not be saved as {}", file.string());
    co_return;
  }
  // The folder is said here rather than at the start: a run's log must not change with where its data is.
  Log("{}", file.string());
  Log("Screen Shot Captured");
}

// --- The toast

namespace device_bridge {

void Activity::RunOnUiThread(Component& owner, std::function<void()> call) const {
  owner.After(0s, std::move(call));
}

Toast Toast::MakeText(const Context&, std::string text, Seconds duration) {
  Toast toast;
  toast.text_ = std::move(text);
  toast.duration_ = duration;
  return toast;
}

void Toast::Show() const { kit::Toast(text_, duration_); }

}  // namespace device_bridge

void ToastMessage::OnStart() {
  player_.emplace();
  _currentActivity = device_bridge::Player::CurrentActivity();
  // The activity must be set first, since the context is asked of it through the optional.
  _context = _currentActivity->GetApplicationContext();
}

void ToastMessage::ShowToastOnUiThread(std::string text) {
  if (!Instance) return;
  ToastMessage& toast = *Instance;
  toast._toastString = std::move(text);
  // Before its first frame there is no activity yet to ask.
  const device_bridge::Activity activity =
      toast._currentActivity.value_or(device_bridge::Player::CurrentActivity());
  // Capturing by reference is sound because the toast is also the owner of the call, which is
  // dropped if its owner goes first.
  activity.RunOnUiThread(toast, [&toast] { toast.ShowToast(); });
}

void ToastMessage::ShowToast() {
  Log("{}: Running on UI thread", node().name());
  device_bridge::Toast::MakeText(_context.value_or(device_bridge::Context{}), _toastString,
                                 device_bridge::Toast::kLengthShort)
      .Show();
}

// --- The settings file

GameSettings GameSettings::Parse(std::string_view text) {
  const std::optional<Json> json = Json::TryParse(text);
  // Valid JSON of another kind, such as a list, is refused as well as text that does not parse.
  if (!json || !json->IsObject()) throw FormatError("not a settings object");
  GameSettings settings;
  ReadJson(*json, settings);
  return settings;
}

const GameSettings& GameSettings::Default() {
  static auto& loaded = PerRun<std::optional<GameSettings>>();
  if (loaded) return *loaded;
  const std::string path = fmt::format("water_sort/{}.json", DEFAULT_NAME);
  try {
    loaded = Parse(assets::Read(path));
  } catch (const std::exception& error) {
    LogWarning("The settings {} could not be read: {}", path, error.what());
    // The defaults are stored like a loaded file, so a failed read is neither tried nor warned
    // about again in this run.
    loaded.emplace();
  }
  return *loaded;
}

}  // namespace kk::water_sort
