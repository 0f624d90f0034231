#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The key-value store: settings and progress that outlive the app.
///
///     store::SetInt("Coins", store::GetInt("Coins") + 5);
///
/// Keys are case-sensitive. A key holds one int, float or text; reading it as another kind gives
/// the fallback. Reads and writes touch only memory, so they are fine on every frame: changes are
/// saved in the background within a second, and before the app pauses or quits.
namespace kk::store {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

/// Adds to a stored count and returns the new one. It stops at the limits of an int instead of wrapping,
/// whatever the store held.
int AddInt(std::string_view key, int amount, int fallback = 0);
/// The int under `key`, or `fallback` when there is none; one outside [low, high] is clamped, with a warning.
/// For counts, sizes and indexes, which the game must be able to show.
int GetIntWithin(std::string_view key, int low, int high, int fallback);

bool Has(std::string_view key);
void Delete(std::string_view key);
void DeleteAll();
/// Every key, sorted.
std::vector<std::string> Keys();

/// Starts saving the changes at this frame's end. Never waits, so it is fine on every frame too.
void Save();
/// Returns once every change is on disk. Games do not need it.
void Flush();

}  // namespace kk::store
