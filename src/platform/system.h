#pragma once

#include <chrono>
#include <filesystem>
#include <string>

/// Small services of the operating system.
namespace kk::platform {

/// Where the baked assets lie: beside the program, whatever the working directory.
std::filesystem::path AssetFolder();
/// The user's own folder for this app's data; empty if there is none.
std::filesystem::path UserDataFolder();

/// Runs the vibration motor, if there is one. Strength is from 0 to 1.
void Vibrate(std::chrono::milliseconds length, float strength);
/// Opens a web, mail or store link in another app. Other kinds are refused.
bool OpenLink(const std::string& url);
/// A desktop has no share sheet, so the text, or else the file's path, goes to the clipboard.
bool Share(const std::string& text, const std::filesystem::path& file);
void KeepAwake(bool awake);
/// Shows or hides the on-screen keyboard, where there is one.
void ShowKeyboard(bool shown);
/// Shows or hides the mouse pointer, where there is one.
void ShowCursor(bool shown);

/// Keeps the sound libraries from printing complaints of their own when there is no sound device; the
/// engine says that once itself. Call before opening one.
void QuietSoundLibraries();

/// The user's language and country, such as "en_GB" or "ja".
std::string Locale();
std::string DeviceModel();

}  // namespace kk::platform
