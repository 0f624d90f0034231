#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// What the phone can do for a game. Every request leaves a trace (on the channel "haptic", "link",
/// "share", "fetch", "ping", "native" or "device"), and reaches the real device only
/// in the app itself: tests get the stand-in of "engine/device/simulated_device.h".
namespace kk::device {

enum class Haptic {
  Light,
  Medium,
  Heavy,
  /// The plain, long vibration.
  Buzz,
};

/// Numbered as save data and text tables store them.
enum class Language {
  Chinese = 6,
  English = 10,
  Indonesian = 20,
  Japanese = 22,
  Portuguese = 28,
  Russian = 30,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
};

/// The name by which stores know this app.
inline constexpr std::string_view kAppId = "app.knickknack";

/// Pulses whatever the player's settings say; games go through the shell, which knows them.
void Vibrate(Haptic haptic);

/// Opens a web, mail or store link in another app.
void OpenLink(const std::string& url);
/// Offers a text, and a file such as a screenshot, to other apps.
void Share(const std::string& text, const std::string& subject = "", const std::filesystem::path& file = {});

/// Keeps the display from dimming.
void SetKeepAwake(bool awake);
/// Shows or hides the on-screen keyboard.
void ShowKeyboard(bool shown);
/// Shows or hides the mouse pointer of a desktop; a phone has none.
void SetCursorVisible(bool visible);

/// English for every language that the app has no texts in.
Language SystemLanguage();
std::string Model();

/// The most pictures drawn in a second; zero or less means no limit. Logic runs at 60 regardless.
void SetTargetFrameRate(int framesPerSecond);
int TargetFrameRate();

/// Closes the app after this frame.
void Quit();
bool QuitRequested();

}  // namespace kk::device
