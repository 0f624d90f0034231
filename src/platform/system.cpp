/*
 * Passes small requests on to SDL: folders, vibration, links, the clipboard, the keyboard, the
 * pointer and the locale. Memory that SDL hands over goes into SdlOwned, which gives it back on
 * every path. Vibrate and QuietSoundLibraries do their setup once and remember it in a static for
 * the rest of the process.
 */
#include "platform/system.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace kk::platform {
namespace {

// SDL's memory must go back through SDL_free, as its allocator need not be the one behind delete.
template <class T>
using SdlOwned = std::unique_ptr<T, decltype([](void* memory) { SDL_free(memory); })>;

// Takes ownership of the text. Null becomes an empty path, with which AssetFolder gives the
// relative path "assets".
std::filesystem::path TakePath(char* text) {
  const SdlOwned<char> owned(text);
  return owned ? owned.get() : "";
}

// Takes the first device. SDL needs the rumble set up before it can be played.
SDL_Haptic* OpenMotor() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
  SDL_Haptic* motor = SDL_HapticOpen(0);
  return motor && SDL_HapticRumbleInit(motor) == 0 ? motor : nullptr;
}

}  // namespace

std::filesystem::path AssetFolder() { return TakePath(SDL_GetBasePath()) / "assets"; }

std::filesystem::path UserDataFolder() { return TakePath(SDL_GetPrefPath("", "knickknack")); }

void Vibrate(std::chrono::milliseconds length, float strength) {
  // Opened on the first call. A null is kept as well, so a machine without a motor is not searched
  // again.
  static SDL_Haptic* const motor = OpenMotor();
  if (motor) SDL_HapticRumblePlay(motor, strength, static_cast<Uint32>(length.count()));
}

bool OpenLink(const std::string& url) {
  // Links can come from downloaded data, and the system's opener also runs local files.
  constexpr std::array<std::string_view, 4> kSchemes{"https://", "http://", "market://", "mailto:"};
  const bool allowed = std::ranges::any_of(kSchemes, [&](auto s) { return url.starts_with(s); });
  return allowed && SDL_OpenURL(url.c_str()) == 0;
}

bool Share(const std::string& text, const std::filesystem::path& file) {
  return SDL_SetClipboardText(text.empty() ? file.c_str() : text.c_str()) == 0;
}

#if defined(__linux__) && !defined(__ANDROID__)
namespace {
void IgnoreSoundComplaint(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

void QuietSoundLibraries() {
  static bool quiet = false;  // lifetime: the libraries stay quiet for the whole process
  // The exchange returns the old value, so only the first call gets past this line.
  if (std::exchange(quiet, true)) return;
  // The last 0 keeps a level that the environment already sets.
  SDL_setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__ANDROID__)
  // The library stays loaded, as the sound library loads the same one.
  if (void* alsa = SDL_LoadObject("libasound.so.2")) {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    const auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
    if (set) set(&IgnoreSoundComplaint);
  }
#endif
}

void KeepAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

void ShowKeyboard(bool shown) { shown ? SDL_StartTextInput() : SDL_StopTextInput(); }

void ShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

std::string Locale() {
  // The list is a single block in order of preference, so one free releases it all. Its end is
  // marked by an entry without a language, which is why an empty list is caught below.
  const SdlOwned<SDL_Locale> first(SDL_GetPreferredLocales());
  if (!first || !first->language) return "en";
  const std::string language = first->language;
  return first->country ? language + "_" + first->country : language;
}

std::string DeviceModel() { return SDL_GetPlatform(); }

}  // namespace kk::platform
