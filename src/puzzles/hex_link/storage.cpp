/*
 * Keeps the game's settings, player record, tip stocks and score in the key-value store. Storage
 * writes each setting with a salted digest and reads it back only if the two agree; GameUser
 * passes through it as JSON. Tips and score are plain ints, checked for range on reading.
 * Storage::Init should run before other settings are used, since it changes the salt.
 */
#include "puzzles/hex_link/storage.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/storage/json.h"
#include "engine/storage/json_record.h"
#include "engine/storage/md5.h"
#include "engine/storage/store.h"

namespace kk::hex_link {
namespace {

// Keep equal to the default of GameUser::version, or each new record is stamped and saved again
// when first read.
constexpr int kRecordVersion = 2;
/// Stocks beyond this were not earned in play.
constexpr int kMostTips = 100'000;

// A failure is logged and gives an empty text, which FixedText then keeps until the process ends.
std::string ReadFixedText() {
  try {
    return Json::Parse(assets::Read("hex_link/storage.json"))["salt"].AsString();
  } catch (const std::exception& error) {
    LogError("The hex puzzle's storage settings cannot be read: {}", error.what());
    return {};
  }
}

int StoredTips(const char* key) {
  const int count = store::GetInt(key);
  if (count >= 0 && count <= kMostTips) return count;
  LogWarning("Ignoring {} tips stored under \"{}\"", count, key);
  // Resetting the stored count keeps the warning from repeating: 100000 is accepted, 100001 and -1
  // become 0.
  store::SetInt(key, 0);
  return 0;
}

}  // namespace

const std::string& Storage::FixedText() {
  static const std::string text = ReadFixedText();
  return text;
}

void Storage::Init(const std::string& iemi) {
  salt_ = iemi + FixedText();
  // The salt must be set first, as both calls use it. "null" never equals the current version, so
  // a missing or mismatched entry is written anew.
  if (ReadConfig(kVersion, "null") != CurVersion) WriteConfig(kVersion, CurVersion);
}

std::string Storage::md5(const std::string& input) { return Md5Hex(input); }

void Storage::WriteConfig(const std::string& type, const std::string& value) {
  // ReadConfig must choose the salt and build the digest in exactly this way, or no stored value
  // is accepted.
  const std::string& salt = salt_.empty() ? FixedText() : salt_;
  store::SetString("key_" + type, value);
  store::SetString("key_" + type + "_s", md5(salt + value + salt));
}

std::string Storage::ReadConfig(const std::string& type, const std::string& defaultValue) {
  const std::string key = "key_" + type;
  if (!store::Has(key)) return defaultValue;
  const std::string& salt = salt_.empty() ? FixedText() : salt_;
  const std::string value = store::GetString(key, defaultValue);
  const std::string tag = store::GetString(key + "_s");
  if (tag == md5(salt + value + salt)) return value;
  LogWarning("The stored \"{}\" does not match its tag; using the default", type);
  return defaultValue;
}

void Storage::SaveConfig() { store::Save(); }

void GameUser::Save() const { Storage::WriteConfig(Storage::kUseInfo, ToJson(*this).Dump()); }

bool GameUser::ReadFromLocal() {
  const std::string json = Storage::ReadConfig(Storage::kUseInfo, "");
  if (json.empty()) return false;
  const auto parsed = Json::TryParse(json);
  GameUser read;
  std::vector<std::string> bad;
  if (parsed) ReadJsonKeeping(*parsed, read, bad);
  // An empty first place means that the record as a whole has the wrong kind, not just one field.
  if (!parsed || (!bad.empty() && bad.front().empty())) {
    LogWarning("The hex puzzle's player record cannot be read; starting afresh");
    return false;
  }
  // One field of another kind costs that field only.
  if (!bad.empty())
    LogWarning("The hex puzzle's player record has {} of another kind; using defaults", NamePlaces(bad));
  *this = std::move(read);
  // Comes after the assignment because it may save this object.
  CheckCompatible();
  return true;
}

void GameUser::CheckCompatible() {
  if (version == kRecordVersion) return;
  version = kRecordVersion;
  Save();
}

// Changes memory only; call Save to store it. Best score, theme and guide progress stay.
void GameUser::ClearLastGameData() {
  lastTipTimes = 0;
  lastTipTimeCount = 0;
  lastTime = 0;
  lastGames.clear();
  isNewGame = true;
  lastRecord = 0;
}

int RewardScriptableObject::tipLightCount() { return StoredTips("LightTip"); }
int RewardScriptableObject::tipRemoveCount() { return StoredTips("RemoveTip"); }
int RewardScriptableObject::tipUndoCount() { return StoredTips("UndoTip"); }
void RewardScriptableObject::SetTipLightCount(int count) { store::SetInt("LightTip", count); }
void RewardScriptableObject::SetTipRemoveCount(int count) { store::SetInt("RemoveTip", count); }
void RewardScriptableObject::SetTipUndoCount(int count) { store::SetInt("UndoTip", count); }

std::int64_t StoredScore() {
  const int score = store::GetInt(kScoreKey);
  if (score >= 0) return score;
  LogWarning("Ignoring the score {} stored under \"{}\"", score, kScoreKey);
  store::Delete(kScoreKey);
  return 0;
}

}  // namespace kk::hex_link
