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

std::optional<std::vector<int>> ReadNumbers(const std::string& text, std::size_t count) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (numbers.size() < count) {
    const std::size_t comma = text.find(',', start);
    const std::string_view field = std::string_view(text).substr(start, comma - start);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    numbers.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

std::optional<LocalData> ReadRecord(const std::string& key) {
  if (!store::Has(key)) return std::nullopt;
  const std::string text = store::GetString(key);
  const auto fields = ReadNumbers(text, 4);
  if (!fields || (*fields)[0] == 0) {
    LogWarning("The stored {} \"{}\" is not a record; it is made afresh", key, text);
    return std::nullopt;
  }
  return LocalData{(*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3]};
}

void WriteRecord(const std::string& key, const LocalData& record) {
  store::SetString(key, fmt::format("{},{},{},{}", record.type, record.value, record.key, record.status));
}

void CheckDots() {
  if (auto dots = DotManager::GetInstance()) dots->Check();
}

std::string AchiveKey(int kind) { return fmt::format("LocalData_Achive_{}", kind); }
std::string TaskKey(int id) { return fmt::format("LocalData_Task_{}", id); }

void Count(LocalData& record, int value, bool isMerge) {
  record.value = isMerge ? record.value + value : value;
}

}  // namespace

AchiveData& AchiveData::GetInstance() {
  static auto& instance = PerRun<AchiveData>();
  return instance;
}

void AchiveData::Initialize() {
  AchiveData& data = GetInstance();
  data.achives_.clear();
  // The first stage of each kind, in the table's order.
  for (const TAchive& row : Configs::TAchives.rows()) {
    if (data.achives_.contains(row.Type)) continue;
    LocalData record =
        ReadRecord(AchiveKey(row.Type)).value_or(LocalData{row.Type, InitialValue(row.Type), row.ID});
    WriteRecord(AchiveKey(row.Type), record);
    data.achives_[row.Type] = record;
  }
}

void AchiveData::Add(int type, int value, bool isMerge) {
  const auto found = achives_.find(type);
  if (found == achives_.end()) return;
  LocalData& record = found->second;
  Count(record, value, isMerge);
  WriteRecord(AchiveKey(type), record);
  GlobalEventHandle::OnRefreshAchiveHandle(type);
  CheckDots();
  if (record.status != kInProgress) return;
  const TAchive* stage = Configs::TAchives.Find(record.key);
  if (stage && record.value >= stage->Value) record.status = kClaimable;
  WriteRecord(AchiveKey(type), record);
  GlobalEventHandle::OnRefreshAchiveHandle(type);
  CheckDots();
}

bool AchiveData::Finish(int type) {
  const auto found = achives_.find(type);
  if (found == achives_.end() || found->second.status != kClaimable) return false;
  LocalData& record = found->second;
  const TAchive* stage = Configs::TAchives.Find(record.key);
  const TAchive* next = stage && stage->Next != 0 ? Configs::TAchives.Find(stage->Next) : nullptr;
  if (next) {
    record.key = next->ID;
    record.status = record.value < next->Value ? kInProgress : kClaimable;
  } else {
    record.status = kClaimed;
  }
  WriteRecord(AchiveKey(type), record);
  CheckDots();
  return true;
}

TaskData& TaskData::GetInstance() {
  static auto& instance = PerRun<TaskData>();
  return instance;
}

void TaskData::Initialize() {
  TaskData& data = GetInstance();
  data.tasks_.clear();
  for (const TTask& row : Configs::TTasks.rows()) {
    LocalData record = ReadRecord(TaskKey(row.ID)).value_or(LocalData{-1, 0, row.ID});
    WriteRecord(TaskKey(row.ID), record);
    data.tasks_[row.ID] = record;
  }
}

void TaskData::Add(int id, int value, bool isMerge) {
  const auto found = tasks_.find(id);
  if (found == tasks_.end()) return;
  LocalData& record = found->second;
  Count(record, value, isMerge);
  WriteRecord(TaskKey(id), record);
  GlobalEventHandle::OnRefreshTaskHandle(id);
  if (record.status != kInProgress) return;
  const TTask* task = Configs::TTasks.Find(id);
  if (task && record.value >= task->Value) record.status = kClaimable;
  WriteRecord(TaskKey(id), record);
  CheckDots();
  GlobalEventHandle::OnRefreshTaskHandle(id);
}

bool TaskData::Finish(int id) {
  const auto found = tasks_.find(id);
  const TTask* task = Configs::TTasks.Find(id);
  if (found == tasks_.end() || !task || found->second.status != kClaimable ||
      found->second.value < task->Value) {
    return false;
  }
  found->second.status = kClaimed;
  WriteRecord(TaskKey(id), found->second);
  CheckDots();
  return true;
}

void TaskData::Reset() {
  for (const TTask& row : Configs::TTasks.rows()) WriteRecord(TaskKey(row.ID), LocalData{-1, 0, row.ID});
  Initialize();
  for (const TTask& row : Configs::TTasks.rows()) GlobalEventHandle::OnRefreshTaskHandle(row.ID);
  CheckDots();
}

GlobalTimer& GlobalTimer::GetInstance() {
  static auto& instance = PerRun<GlobalTimer>();
  return instance;
}

void GlobalTimer::Initialize() {
  GlobalTimer& timer = GetInstance();
  const std::string text = store::GetString("LocalData_Timer", "-1");
  const auto day = ReadDate(text);
  if (!day && text != "-1")
    LogWarning("The stored LocalData_Timer \"{}\" is not a date; it reads as today", text);
  timer.m_saveTimer = day.value_or(TodayNumber());
  store::SetString("LocalData_Timer", DateText(TodayNumber()));
}

bool GlobalTimer::Update(float seconds, bool inGame) {
  m_gameTotalTime += seconds;
  if (inGame) m_gameMiniTime += seconds;
  const int today = TodayNumber();
  // A clock set back is no new day; the remembered day follows it, so that the next real one counts.
  if (today < m_saveTimer) m_saveTimer = today;
  if (today - m_saveTimer < 1) return false;
  Log("A new day: the tasks start afresh");
  m_saveTimer = today;
  store::SetString("LocalData_Timer", DateText(today));
  TaskData::GetInstance().Reset();
  RefreshHandle();
  LoginData::RunSerialDay();
  GM::GetInstance().ResetFirstShare(0);
  return true;
}

int TodayNumber() { return std::chrono::sys_days(calendar::Today()).time_since_epoch().count(); }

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
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days(date).time_since_epoch().count();
}

std::string DateText(int days) {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

void LoginData::Initialize() {
  // The first day of play gives nothing yet.
  const auto installed = ReadDate(store::GetString("LocalData_InitTime", "-1"));
  if (installed && TodayNumber() - *installed < 1) return;
  RunSerialDay();
}

int LoginData::GetSerialLoginCount() { return store::GetIntWithin("LocalData_SerialLogin", 0, 7, 0); }

int LoginData::GetSerialStatus() {
  if (GetSerialLoginCount() == 0) return 1;
  const auto last = ReadDate(store::GetString("LocalData_LastLogin", "-1"));
  const int days = TodayNumber() - last.value_or(TodayNumber());
  return days == 0 ? 0 : days == 1 ? 1 : -1;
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

void LoginData::SetSignInData(int day, int value) {
  if (day < 1 || day > 7) return;
  std::array<int, 7> days = GetSignInData();
  days[day - 1] = value;
  store::SetString("LocalData_SignData", fmt::format("{}", fmt::join(days, ",")));
}

void LoginData::RunSerialDay() {
  const auto begin = [](int day) {
    store::SetInt("LocalData_SerialLogin", day);
    store::SetString("LocalData_LastLogin", DateText(TodayNumber()));
    SetSignInData(day, 1);
  };
  switch (GetSerialStatus()) {
    case 1: {
      const auto days = GetSignInData();
      if (std::ranges::find(days, 1) != days.end()) return;
      int day = GetSerialLoginCount() + 1;
      if (day == 8) {
        store::SetString("LocalData_SignData", "0,0,0,0,0,0,0");
        day = 1;
      }
      return begin(day);
    }
    case -1: store::SetString("LocalData_SignData", "0,0,0,0,0,0,0"); return begin(1);
    default: return;
  }
}

void StartRecords() {
  GM::GetInstance().Init();
  AchiveData::Initialize();
  TaskData::Initialize();
  LoginData::Initialize();
  GlobalTimer::Initialize();
}

}  // namespace kk::puzzle_pack
