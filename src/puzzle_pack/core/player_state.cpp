/*
 * Keeps the player's gems, level, scores, skins and saved game in the key-value store. Most
 * getters read the store afresh, while level, experience, game id and skin id are also held in the
 * instance and hold their defaults until Init loads them. Scores, skin statuses and unlock dates
 * are comma-joined texts: a setter reads the whole text, replaces one field and writes it all
 * back. Changes to gems, experience, records and the chosen skin are stored first and then
 * announced through GlobalEventHandle, so a listener that reads the store finds the new value.
 */
#include "puzzle_pack/core/player_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/math/scalar.h"
#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/progress.h"

namespace kk::puzzle_pack {
namespace {

// These names address data already saved on the device; under a changed key the old value is no
// longer found and the default is read.
constexpr std::string_view kScores = "LocalData_OldScore";
constexpr std::string_view kRecords = "LocalData_Record_Score";
constexpr std::string_view kThreeZeros = "0,0,0";
constexpr std::string_view kSkinData = "LocalData_SkinData";
constexpr std::string_view kSkinDataDefault = "0,1";
constexpr std::string_view kSkinFreeTime = "LocalData_SkinFreeTime";
constexpr int kSkins = 2;

// Empty fields are kept: "1,,2" gives three fields and an empty text gives one empty field, which
// the number parser then refuses. The fields are views into `text`, so it must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// The whole text must be the number: "12a", " 5", "+5", an empty text and a value too large for
// int all give none.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

/// The three decimal fields of a score text; its default, with a warning, when it is not that.
std::vector<int> ReadThree(std::string_view key) {
  const std::string text = store::GetString(key, kThreeZeros);
  std::vector<int> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const auto field = ParseInt(std::string_view(text).substr(start, comma - start));
    // One bad field discards all three: "5,x,9" reads as 0,0,0, not as 5,0,9.
    if (!field) {
      LogWarning("The stored {} \"{}\" is not three numbers; it reads as {}", key, text, kThreeZeros);
      return {0, 0, 0};
    }
    fields.push_back(*field);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Callers index fields 0 to 2 unchecked, so a shorter text such as "7,12" must not get through.
  if (fields.size() < 3) {
    LogWarning("The stored {} \"{}\" is not three numbers; it reads as {}", key, text, kThreeZeros);
    return {0, 0, 0};
  }
  return fields;
}

// Needs at least three fields, which ReadThree guarantees.
void WriteThree(std::string_view key, const std::vector<int>& fields) {
  store::SetString(key, fmt::format("{},{},{}", fields[0], fields[1], fields[2]));
}

// Each group has its own entry, so group 7 is kept under "LocalData_G003_Record_Score_7".
std::string GroupKey(int groupId) { return fmt::format("LocalData_G003_Record_Score_{}", groupId); }

}  // namespace

namespace {
// An optional, so that OnDestroy can empty it and the next GetInstance can build a fresh GM.
// References taken before the reset dangle, and the new instance needs Init again.
std::optional<GM>& TheGM() {
  static auto& instance = PerRun<std::optional<GM>>();
  return instance;
}
}  // namespace

GM& GM::GetInstance() {
  if (!TheGM()) TheGM().emplace();
  return *TheGM();
}

void GM::OnDestroy() { TheGM().reset(); }

int GM::Diamond() const {
  return store::GetIntWithin("LocalData_Diamond", 0, std::numeric_limits<int>::max(), 0);
}

// The event carries the amount added, while the return value is what the store gives back for the
// sum.
int GM::AddDiamond(int value, bool isPlayAni) {
  const int total = store::AddInt("LocalData_Diamond", value);
  GlobalEventHandle::EmitGetDiamondHandle(value, isPlayAni);
  return total;
}

void GM::ConsumeGEM(int value) {
  store::AddInt("LocalData_Diamond", -value);
  GlobalEventHandle::EmitConsumeDiamondHandle(value);
}

bool GM::Init() {
  SaveInstallTime();
  LoadLocalData();
  return true;
}

void GM::SaveInstallTime() {
  if (!store::Has("LocalData_InitTime")) store::SetString("LocalData_InitTime", DateText(TodayNumber()));
}

void GM::LoadLocalData() {
  // One large gain may have carried the level past the top; the next gain brings it back.
  lv_ = store::GetIntWithin("LocalData_Lv", 1, std::numeric_limits<int>::max(), 1);
  // A negative stored value is lifted to 0, as experience counts up from nothing within a level.
  exp_ = std::max(0, store::GetInt("LocalData_Exp", 0));
  m_gameId = GetSavedGameID();
  m_skinID = GetLocalSkinID();
}

// Experience is the progress within the current level, not a lifetime total. With goals of 100 at
// level 3 and 200 at level 4, a player at level 3 with 90 who gains 250 has 340: 100 is paid for
// level 4, 200 for level 5, and 40 remain. Reaching a goal exactly does not raise the level; it
// must be exceeded.
bool GM::AddExp(int value) {
  exp_ = AddSaturated(exp_, value);
  const TPlayer* top = Configs::TPlayers.Find(Constant::CONSTANT_MAXLV);
  // At the top level experience stops at that level's goal, so the comparison below fails and no
  // further rise is reported.
  if (lv_ >= Constant::CONSTANT_MAXLV) {
    lv_ = Constant::CONSTANT_MAXLV;
    if (top && exp_ > top->Exp) exp_ = top->Exp;
  }
  // Stored before the level check because the early return below skips the second write. A gain
  // that raises the level therefore sends two events, first false, then true.
  store::SetInt("LocalData_Exp", exp_);
  GlobalEventHandle::EmitAddExpHandle(false);
  const TPlayer* row = Configs::TPlayers.Find(lv_);
  if (!row || exp_ <= row->Exp) return false;
  // No cap inside: a level missing from the table keeps the goal of the last one found, so one large gain
  // may carry the level past the top. A goal of nothing would never end.
  while (exp_ > row->Exp) {
    if (row->Exp <= 0) {
      LogWarning("Player level {} has no experience to gather; the level stays", row->ID);
      break;
    }
    exp_ -= row->Exp;
    ++lv_;
    // Counted once per level gained, so a gain that spans two levels adds 2 to the achievement.
    AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_1, 1, true);
    if (const TPlayer* next = Configs::TPlayers.Find(lv_)) row = next;
  }
  store::SetInt("LocalData_Exp", exp_);
  store::SetInt("LocalData_Lv", lv_);
  GlobalEventHandle::EmitAddExpHandle(true);
  return true;
}

void GM::SaveGame(const std::string& map, const std::string& life, float x, float y) {
  if (!map.empty()) store::SetString("LocalData_OldGame", map);
  if (!life.empty()) store::SetString("LocalData_OldLife", life);
  // The exact comparison works because -9999999 fits a float without rounding.
  if (x != kKeepPos) store::SetFloat("LocalData_OldPosX", x);
  if (y != kKeepPos) store::SetFloat("LocalData_OldPosY", y);
}

std::string GM::GetSavedGameMap() const { return store::GetString("LocalData_OldGame"); }
std::string GM::GetSavedLife() const { return store::GetString("LocalData_OldLife"); }
std::pair<float, float> GM::GetSavedPos() const {
  return {store::GetFloat("LocalData_OldPosX"), store::GetFloat("LocalData_OldPosY")};
}

int GM::GetSavedGameID() const { return store::GetInt("LocalData_GameId", 0); }
void GM::SetSavedGameID(int value) {
  m_gameId = value;
  store::SetInt("LocalData_GameId", value);
}

void GM::SaveScore(int gameID, int score) {
  // Ids 1 to 3 map to fields 0 to 2; any other id would index outside the list, so it is ignored.
  if (gameID < 1 || gameID > 3) return;
  auto fields = ReadThree(kScores);
  fields[gameID - 1] = score;
  WriteThree(kScores, fields);
}

int GM::GetScore(int gameID) const {
  if (gameID < 1 || gameID > 3) return 0;
  return ReadThree(kScores)[gameID - 1];
}

void GM::SaveScoreRecord(int gameID, int score) {
  if (gameID < 1 || gameID > 3) return;
  auto fields = ReadThree(kRecords);
  // An equal score returns here too, so neither the store nor the listeners are touched without a
  // real rise.
  if (score <= fields[gameID - 1]) return;
  fields[gameID - 1] = score;
  WriteThree(kRecords, fields);
  GlobalEventHandle::EmitRefreshMaxScoreHandle(
      {std::to_string(fields[0]), std::to_string(fields[1]), std::to_string(fields[2])});
}

int GM::GetScoreRecord(int gameID) const {
  if (gameID < 1 || gameID > 3) return 0;
  return ReadThree(kRecords)[gameID - 1];
}

void GM::SaveG003ScoreRecord(int groupId, int checkPoint) {
  // A group with no entry, or an unreadable one, reads as -1, so even a checkpoint of 0 is a rise
  // and gets stored.
  if (GetG003ScoreRecord(groupId) < checkPoint)
    store::SetString(GroupKey(groupId), std::to_string(checkPoint));
}

int GM::GetG003ScoreRecord(int groupId) const {
  const std::string key = GroupKey(groupId);
  const std::string text = store::GetString(key, "-1");
  if (const auto value = ParseInt(text)) return *value;
  LogWarning("The stored {} \"{}\" is not a number; the group reads as locked", key, text);
  return -1;
}

// True while the count is 0 or 1, that is until SetFirstFinishGame has run twice.
bool GM::IsFirstFinishGame() const { return store::GetInt("LocalData_IsFirstFinish", 0) < 2; }
bool GM::isFirstShare() const { return store::GetInt("LocalData_FirstShare", 0) == 0; }
void GM::ResetFirstShare(int value) { store::SetInt("LocalData_FirstShare", value); }

bool GM::IsRandomStatus(int value) { return m_random.Range(1, 100) < value; }

int GM::GetInstallTime() const {
  const std::string text = store::GetString("LocalData_InitTime", "-1");
  // The "-1" read when nothing is stored falls through to today without a warning; other
  // unreadable texts are logged.
  if (const auto day = ReadDate(text)) return *day;
  if (text != "-1") LogWarning("The stored LocalData_InitTime \"{}\" is not a date; it reads as today", text);
  return TodayNumber();
}

// With no stored date the install day reads as today, so the player counts as new.
bool GM::IsNewUser() const { return TodayNumber() - GetInstallTime() < 1; }

void GM::SetFirstFinishGame() {
  const int count = store::GetInt("LocalData_IsFirstFinish", 0);
  // The count stops at 10: a stored 9 still becomes 10, and after that nothing is written.
  if (count <= 9) store::SetInt("LocalData_IsFirstFinish", count + 1);
}

int GM::GetLocalSkinID() const { return store::GetIntWithin("LocalData_SkinID", 1, kSkins, 1); }

void GM::SetLocalSkinID(int id) {
  if (id < 1 || id > kSkins) return LogWarning("There is no skin {}", id);
  // The member is set before the announcement, so elements that repaint and ask SkinID get the new
  // skin.
  m_skinID = id;
  store::SetInt("LocalData_SkinID", id);
  GlobalEventHandle::DoTransiformSkin();
}

std::vector<int> GM::GetSkinData() const {
  const std::string text = store::GetString(kSkinData, kSkinDataDefault);
  std::vector<int> fields;
  for (std::string_view field : Split(text)) {
    const auto status = ParseInt(field);
    // A single field outside 0 to 2 makes the whole text read as the default, skin 1 owned and
    // skin 2 locked.
    if (!status || *status < 0 || *status > 2) {
      LogWarning("The stored {} \"{}\" is not a skin status per skin; it reads as {}", kSkinData, text,
                 kSkinDataDefault);
      return {0, 1};
    }
    fields.push_back(*status);
  }
  if (fields.size() < kSkins) {
    LogWarning("The stored {} \"{}\" is not a skin status per skin; it reads as {}", kSkinData, text,
               kSkinDataDefault);
    return {0, 1};
  }
  return fields;
}

// `status` must be 0 to 2: it is stored unchecked, and the next GetSkinData would refuse the whole
// text over any other value.
void GM::SetSkinData(int skinID, int status) {
  std::vector<int> fields = GetSkinData();
  if (skinID < 1 || skinID > std::ssize(fields)) return;
  fields[skinID - 1] = status;
  store::SetString(kSkinData, fmt::format("{},{}", fields[0], fields[1]));
}

std::vector<int> GM::SkinFreeDays() const {
  const std::string text = store::GetString(kSkinFreeTime, "-1,-1");
  std::vector<int> days;
  for (std::string_view field : Split(text)) {
    // "-1" marks a skin without an unlock date, which is normal and so gives today without a
    // warning.
    if (field == "-1") {
      days.push_back(TodayNumber());
    } else if (const auto day = ReadDate(std::string(field))) {
      days.push_back(*day);
    } else {
      LogWarning("The stored {} \"{}\" is not a date per skin; it reads as today's", kSkinFreeTime, text);
      return std::vector<int>(kSkins, TodayNumber());
    }
  }
  return days;
}

int GM::GetSkinFreeTime(int skinID) const {
  const std::vector<int> days = SkinFreeDays();
  // The stored text may hold fewer dates than there are skins; a skin without a field reads as
  // today.
  return skinID >= 1 && skinID <= std::ssize(days) ? days[skinID - 1] : TodayNumber();
}

void GM::SetSkinFreeTime(int skinID, int day) {
  std::vector<int> days = SkinFreeDays();
  if (skinID < 1 || skinID > std::ssize(days)) return;
  days[skinID - 1] = day;
  std::string text;
  // Days are written as dates, the form SkinFreeDays parses; the comma is left out before the
  // first one.
  for (const int each : days) text += (text.empty() ? "" : ",") + DateText(each);
  store::SetString(kSkinFreeTime, text);
}

}  // namespace kk::puzzle_pack
