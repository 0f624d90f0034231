/*
 * Keeps achievements, tasks, the sign-in streak and the last day of play in the key-value store,
 * with copies of the records and of the day in memory. Progress enters through Add, which stores
 * the record at once and marks it claimable at its goal; Finish then claims it. StartRecords has
 * to run first, since Add and Finish ignore anything without a loaded record. From then on
 * GlobalTimer::Update compares today with the remembered day and, when a new one has come, resets
 * the tasks and advances the streak. Dates are held as day counts, so comparing two is a
 * subtraction.
 */
#include "puzzle_pack/core/progress.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <vector>

#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/store.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {
namespace {

/// The initial counter of each achievement kind: the player starts at level 1.
int InitialValue(int kind) { return kind == 1 ? 1 : 0; }

// Reads the first `count` integers between commas; none when there are too few, or when one is
// empty, overflows or holds other characters. With a count of 4, "3,12,7,-1" is read, while
// "3,,7,-1" and "3,12" give none.
std::optional<std::vector<int>> ReadNumbers(const std::string& text, std::size_t count) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (numbers.size() < count) {
    const std::size_t comma = text.find(',', start);
    // At the last field `comma` is npos, so the length is far too large, and substr cuts it at the
    // end of the text.
    const std::string_view field = std::string_view(text).substr(start, comma - start);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops without an error at the first character that is no digit, so "12x" is
    // refused only because `end` falls short of the field's end.
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    numbers.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

std::optional<LocalData> Convert(const std::string& text) {
  const auto fields = ReadNumbers(text, 4);
  if (!fields) return std::nullopt;
  return LocalData{(*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3]};
}

/// An absent key is no record; so is a text that is not one, or one of no kind, with a warning.
std::optional<LocalData> ReadRecord(const std::string& key) {
  const std::string text = store::GetString(key, "nil");
  if (text == "nil") return std::nullopt;
  const auto record = Convert(text);
  if (!record || record->type == 0) {
    LogWarning("The stored {} \"{}\" is not a record; it is made afresh", key, text);
    return std::nullopt;
  }
  return record;
}

// Convert reads these fields back by position, so the two orders must change together, and
// progress already stored depends on them.
void WriteRecord(const std::string& key, const LocalData& record) {
  store::SetString(key, fmt::format("{},{},{},{}", record.type, record.value, record.key, record.status));
}

void CheckAchiev() {
  if (auto dots = DotManager::GetInstance()) dots->CheckAchiev();
}
void CheckTask() {
  if (auto dots = DotManager::GetInstance()) dots->CheckTask();
}

std::string AchiveKey(int kind) { return fmt::format("LocalData_Achive_{}", kind); }
std::string TaskKey(int id) { return fmt::format("LocalData_Task_{}", id); }

template <class T>
std::optional<T>& Instance() {
  static auto& instance = PerRun<std::optional<T>>();
  return instance;
}

// After OnDestroy the next call makes a new object, whose maps stay empty until Initialize runs;
// references taken earlier no longer hold.
template <class T>
T& MadeOnFirstUse() {
  if (!Instance<T>()) Instance<T>().emplace();
  return *Instance<T>();
}

// The pointer leads into the map: it follows later counts, but does not outlive the next
// Initialize, which clears the map.
const LocalData* Find(const std::map<int, LocalData>& records, int key) {
  const auto found = records.find(key);
  return found == records.end() ? nullptr : &found->second;
}

void Count(LocalData& record, int value, bool isMerge) {
  record.value = isMerge ? record.value + value : value;
}

}  // namespace

AchiveData& AchiveData::GetInstance() { return MadeOnFirstUse<AchiveData>(); }
void AchiveData::OnDestroy() { Instance<AchiveData>().reset(); }

void AchiveData::Initialize() {
  AchiveData& data = GetInstance();
  data.achives_.clear();
  // The first stage of each kind, in the table's order; the map keeps the kinds in ascending order.
  for (const TAchive& row : Configs::TAchives.rows()) {
    // Further rows of a kind are its later stages, which Finish reaches through Next; they must
    // not replace the record.
    if (data.achives_.contains(row.Type)) continue;
    std::optional<LocalData> record = GetLocalData(row.Type);
    if (!record) {
      record = LocalData{row.Type, InitialValue(row.Type), row.ID, ACHIVE_STATUS_FINISHING};
      WriteRecord(AchiveKey(row.Type), *record);
    }
    data.achives_[row.Type] = *record;
  }
}

const LocalData* AchiveData::Get(int type) const { return Find(achives_, type); }
bool AchiveData::isFinised(int type) const {
  const LocalData* record = Get(type);
  return record && record->status == ACHIVE_STATUS_FINISHED;
}

std::string AchiveData::GetLocalKey(int kind) { return AchiveKey(kind); }
std::optional<LocalData> AchiveData::GetLocalData(int kind) { return ReadRecord(AchiveKey(kind)); }
// Writes the store alone. The record in `achives_` stays as it was until Initialize reads the
// store again, and an Add before that overwrites what was set here.
void AchiveData::SetLocalData(int type, int value, int id, int status) {
  WriteRecord(AchiveKey(type), LocalData{type, value, id, status});
}
std::optional<LocalData> AchiveData::ConvertLocalData(const std::string& text) { return Convert(text); }

// Counts in every status, so the value keeps growing while a stage waits to be claimed. Only a
// stage in progress can turn claimable: 8 of 10 plus 3 makes 11, which is enough. A lower value
// set afterwards does not turn it back.
void AchiveData::Add(int type, int value, bool isMerge) {
  const auto found = achives_.find(type);
  if (found == achives_.end()) return;
  LocalData& record = found->second;
  Count(record, value, isMerge);
  WriteRecord(AchiveKey(type), record);
  GlobalEventHandle::EmitRefreshAchiveHandle(type);
  CheckAchiev();
  if (record.status != kInProgress) return;
  const TAchive* stage = Configs::TAchives.Find(record.key);
  if (stage && record.value >= stage->Value) record.status = kClaimable;
  WriteRecord(AchiveKey(type), record);
  GlobalEventHandle::EmitRefreshAchiveHandle(type);
}

// Only moves the record on: true tells the caller that the claim was accepted, and no award is
// given here.
bool AchiveData::Finish(int type) {
  const auto found = achives_.find(type);
  if (found == achives_.end() || found->second.status != kClaimable) return false;
  LocalData& record = found->second;
  const TAchive* stage = Configs::TAchives.Find(record.key);
  // A Next of 0, or one the table does not have, ends the chain.
  const TAchive* next = stage && stage->Next != 0 ? Configs::TAchives.Find(stage->Next) : nullptr;
  if (next) {
    record.key = next->ID;
    // The value carries over from stage to stage. With 25 counted, a next goal of 20 is claimable
    // at once, while one of 50 is in progress.
    record.status = record.value < next->Value ? kInProgress : kClaimable;
  } else {
    record.status = kClaimed;
  }
  WriteRecord(AchiveKey(type), record);
  CheckAchiev();
  return true;
}

TaskData& TaskData::GetInstance() { return MadeOnFirstUse<TaskData>(); }
void TaskData::OnDestroy() { Instance<TaskData>().reset(); }

void TaskData::Initialize() {
  TaskData& data = GetInstance();
  data.tasks_.clear();
  for (const TTask& row : Configs::TTasks.rows()) {
    if (data.tasks_.contains(row.ID)) continue;
    std::optional<LocalData> record = GetLocalData(row.ID);
    if (!record) {
      // The type is -1 because ReadRecord refuses a record of type 0, which would lose the task's
      // progress at the next start.
      record = LocalData{-1, 0, row.ID, TASK_STATUS_FINISHING};
      WriteRecord(TaskKey(row.ID), *record);
    }
    data.tasks_[row.ID] = *record;
  }
}

const LocalData* TaskData::Get(int id) const { return Find(tasks_, id); }
bool TaskData::isFinised(int id) const {
  const LocalData* record = Get(id);
  return record && record->status == TASK_STATUS_FINISHED;
}

std::string TaskData::GetLocalKey(int id) { return TaskKey(id); }
std::optional<LocalData> TaskData::GetLocalData(int id) { return ReadRecord(TaskKey(id)); }
void TaskData::SetLocalData(int type, int value, int id, int status) {
  WriteRecord(TaskKey(id), LocalData{type, value, id, status});
}
std::optional<LocalData> TaskData::ConvertLocalData(const std::string& text) { return Convert(text); }

void TaskData::Add(int id, int value, bool isMerge) {
  const auto found = tasks_.find(id);
  if (found == tasks_.end()) return;
  LocalData& record = found->second;
  Count(record, value, isMerge);
  WriteRecord(TaskKey(id), record);
  GlobalEventHandle::EmitRefreshTaskHandle(id);
  if (record.status != kInProgress) return;
  const TTask* task = Configs::TTasks.Find(id);
  if (task && record.value >= task->Value) record.status = kClaimable;
  WriteRecord(TaskKey(id), record);
  CheckTask();
  GlobalEventHandle::EmitRefreshTaskHandle(id);
}

bool TaskData::Finish(int id) {
  const auto found = tasks_.find(id);
  const TTask* task = Configs::TTasks.Find(id);
  // The value is tested beside the status because an Add without `isMerge` can lower it after the
  // goal was reached: at 3 of 5 the claim is refused, though the status still says claimable. The
  // tests for a missing record and row stand before those that dereference them.
  if (found == tasks_.end() || !task || found->second.status != kClaimable ||
      found->second.value < task->Value) {
    return false;
  }
  found->second.status = kClaimed;
  WriteRecord(TaskKey(id), found->second);
  CheckTask();
  return true;
}

void TaskData::Reset() {
  // The store comes first: Initialize takes whatever is stored, so without this pass it would load
  // the old counts again.
  for (const TTask& row : Configs::TTasks.rows()) SetLocalData(-1, 0, row.ID, TASK_STATUS_FINISHING);
  Initialize();
  // The rows on screen show the fresh goals.
  for (const TTask& row : Configs::TTasks.rows()) GlobalEventHandle::EmitRefreshTaskHandle(row.ID);
  CheckTask();
}

GlobalTimer& GlobalTimer::GetInstance() { return MadeOnFirstUse<GlobalTimer>(); }
void GlobalTimer::OnDestroy() { Instance<GlobalTimer>().reset(); }

// Falling back to today makes a missing or unreadable date count as no day passed, so Update does
// not reset the tasks because of it.
int GlobalTimer::GetLocalTime() {
  const std::string text = store::GetString("LocalData_Timer", "-1");
  const auto day = ReadDate(text);
  if (!day && text != "-1")
    LogWarning("The stored LocalData_Timer \"{}\" is not a date; it reads as today", text);
  return day.value_or(TodayNumber());
}

void GlobalTimer::SaveTime() { store::SetString("LocalData_Timer", DateText(TodayNumber())); }

void GlobalTimer::Initialize() {
  GlobalTimer& timer = GetInstance();
  // Must come before SaveTime, which overwrites the stored day. With 19999 stored and today 20000,
  // the first Update sees a difference of 1 and turns the day over, although the date changed
  // while the pack was closed.
  timer.m_saveTimer = GetLocalTime();
  SaveTime();
}

void GlobalTimer::EndSkinTrials() {
  GM& gm = GM::GetInstance();
  const std::vector<int> skins = gm.GetSkinData();
  // Skins count from 1, the vector from 0. A free time of day 100 keeps the skin through day 103;
  // on day 104 the difference reaches 1 and the trial ends.
  for (int skin = 1; skin <= std::ssize(skins); ++skin) {
    // A video lends a skin for three days; it goes back once a whole day more has passed.
    if (skins[skin - 1] != 2 || TodayNumber() - (gm.GetSkinFreeTime(skin) + 3) < 1) continue;
    Log("The trial of skin {} has ended", skin);
    gm.SetSkinData(skin, 1);
    if (gm.GetLocalSkinID() == skin) gm.SetLocalSkinID(1);
  }
}

bool GlobalTimer::Update(float seconds, bool inGame) {
  m_gameTotalTime += seconds;
  if (inGame) m_gameMiniTime += seconds;
  const int today = TodayNumber();
  // A clock set back is no new day; the remembered day follows it, so that the next real one counts.
  if (today < m_saveTimer) m_saveTimer = today;
  // With day 100 remembered and the clock set back to 98, the line above makes it 98, and 99 is
  // then a new day. Several missed days still make one turn.
  if (today - m_saveTimer < 1) return false;
  Log("A new day: the tasks start afresh");
  // Both the remembered and the stored day move on, so neither the next frame nor a restart today
  // turns the day over again.
  m_saveTimer = today;
  SaveTime();
  TaskData::GetInstance().Reset();
  RefreshHandle();
  // Changes nothing when LoginData::Initialize has already advanced the streak today, since the
  // status is then 0.
  LoginData::RunSerialDay();
  if (auto dots = DotManager::GetInstance()) dots->Check();
  EndSkinTrials();
  GM::GetInstance().ResetFirstShare(0);
  return true;
}

int TodayNumber() { return std::chrono::sys_days(calendar::Today()).time_since_epoch().count(); }

// Dashes become commas so that ReadNumbers can split the text; "2024-3-1" and "2024-03-01" give
// the same day. The default "-1" turns into ",1", whose empty first field makes it no date.
std::optional<int> ReadDate(const std::string& text) {
  const auto fields = ReadNumbers(
      [&] {
        std::string commas = text;
        std::ranges::replace(commas, '-', ',');
        return commas;
      }(),
      3);
  if (!fields) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year((*fields)[0]), std::chrono::month((*fields)[1]),
                                         std::chrono::day((*fields)[2])};
  // Refuses days that no calendar has, such as 2023-02-30.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string DateText(int days) {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

LoginData& LoginData::GetInstance() { return MadeOnFirstUse<LoginData>(); }
void LoginData::OnDestroy() { Instance<LoginData>().reset(); }

void LoginData::Initialize() {
  GetInstance();
  // The first day of play gives nothing yet.
  if (GM::GetInstance().IsNewUser()) return;
  RunSerialDay();
}

int LoginData::GetSerialLoginCount() { return store::GetIntWithin("LocalData_SerialLogin", 0, 7, 0); }
void LoginData::SetSerialLoginCount(int value) { store::SetInt("LocalData_SerialLogin", value); }

void LoginData::SaveLastLoginTime(bool newUser) {
  store::SetString("LocalData_LastLogin", newUser ? "1970-1-1" : DateText(TodayNumber()));
}

int LoginData::GetLastLoginTime() {
  const std::string text = store::GetString("LocalData_LastLogin", "-1");
  const auto day = ReadDate(text);
  if (!day && text != "-1")
    LogWarning("The stored LocalData_LastLogin \"{}\" is not a date; it reads as today", text);
  return day.value_or(TodayNumber());
}

int LoginData::GetSerialStatus() {
  // Asked before the date, because GetLastLoginTime answers today when nothing is stored, and a
  // first sign-in would look already done.
  if (GetSerialLoginCount() == 0) return 1;
  const int days = TodayNumber() - GetLastLoginTime();
  return days == 0 ? 0 : days == 1 ? 1 : -1;
}

void LoginData::ResetSignData() { store::SetString("LocalData_SignData", ConvertArrayToString({})); }

std::string LoginData::ConvertArrayToString(const std::array<int, 7>& array) {
  std::string text = fmt::format("{}", fmt::join(array, ","));
  Log("{}", text);
  return text;
}

std::array<int, 7> LoginData::GetSignInData() {
  std::array<int, 7> days{};
  const std::string text = store::GetString("LocalData_SignData", "-1");
  if (text == "-1") return days;
  const auto fields = ReadNumbers(text, 7);
  if (!fields) {
    LogWarning("The stored LocalData_SignData \"{}\" is not seven days; it reads as none collected", text);
    return days;
  }
  std::ranges::copy(*fields, days.begin());
  return days;
}

// Days count from 1, and others are ignored. The whole text is rewritten: day 3 set to 2 in an
// empty week stores "0,0,2,0,0,0,0".
void LoginData::SetSignInData(int day, int value) {
  if (day < 1 || day > 7) return;
  std::array<int, 7> days = GetSignInData();
  days[day - 1] = value;
  store::SetString("LocalData_SignData", ConvertArrayToString(days));
}

// Advances the streak at most once a day: `begin` stores today as the last login, so a second call
// finds status 0 and leaves.
void LoginData::RunSerialDay() {
  const auto begin = [](int day) {
    SetSerialLoginCount(day);
    SaveLastLoginTime(false);
    SetSignInData(day, 1);
  };
  switch (GetSerialStatus()) {
    case 1: {
      const auto days = GetSignInData();
      // An award still waiting holds the streak; neither the count nor the stored date moves.
      if (std::ranges::find(days, 1) != days.end()) return;
      int day = GetSerialLoginCount() + 1;
      // After day 7 the week starts over. Its old marks are cleared first, as `begin` writes only
      // its own day.
      if (day == 8) {
        ResetSignData();
        day = 1;
      }
      return begin(day);
    }
    case -1: ResetSignData(); return begin(1);
    default: return;
  }
}

void StartRecords() {
  // Comes first because LoginData::Initialize asks GM whether the player is new.
  GM::GetInstance().Init();
  AchiveData::Initialize();
  TaskData::Initialize();
  LoginData::Initialize();
  GlobalTimer::Initialize();
}

// Records need no saving here, as each change was stored when it was made; the play times counted
// by GlobalTimer are dropped.
void EndRecords() {
  GM::OnDestroy();
  AchiveData::OnDestroy();
  TaskData::OnDestroy();
  LoginData::OnDestroy();
  GlobalTimer::OnDestroy();
}

}  // namespace kk::puzzle_pack
