#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/core/event.h"

/// The pack's achievements, tasks and seven-day sign-in. Each record is a text in the key-value store; one
/// that does not parse reads as no record, with a warning, and is made afresh.
namespace kk::puzzle_pack {

/// Status codes of a record.
enum : int { kInProgress = -1, kClaimable = -2, kClaimed = -3 };

struct LocalData {
  int type = 0;
  int value = 0;
  int key = 0;
  int status = kInProgress;
};

/// Six running counters, each with a chain of stages in the achievement table.
class AchiveData {
 public:
  static AchiveData& GetInstance();
  static void Initialize();
  /// Counts progress of a kind: added when `isMerge`, else set.
  void Add(int type, int value, bool isMerge);
  /// Claims a stage that has reached its goal; the next stage begins.
  bool Finish(int type);
  const std::map<int, LocalData>& achives() const { return achives_; }

 private:
  std::map<int, LocalData> achives_;
};

/// One-off goals from the task table, each claimed once.
class TaskData {
 public:
  static TaskData& GetInstance();
  static void Initialize();
  void Add(int id, int value, bool isMerge);
  bool Finish(int id);
  /// Every task afresh: a new day's goals.
  void Reset();
  const std::map<int, LocalData>& tasks() const { return tasks_; }

 private:
  std::map<int, LocalData> tasks_;
};

/// Which of the seven days the player has reached, and which day's award waits.
class LoginData {
 public:
  /// At the pack's start, unless it is the player's first day: advances the streak.
  static void Initialize();
  /// 1 a new day in a row, 0 already today, -1 the streak is broken.
  static int GetSerialStatus();
  static void RunSerialDay();
  static int GetSerialLoginCount();
  /// Seven states, day 1 first: 0 nothing, 1 ready, 2 collected.
  static std::array<int, 7> GetSignInData();
  static void SetSignInData(int day, int value);
};

/// Remembers the day of the pack's last start, and turns the day over while the pack runs: fresh tasks, the
/// next day of the sign-in, and the first-share award again.
class GlobalTimer {
 public:
  static GlobalTimer& GetInstance();
  /// At the pack's start: the remembered day is the stored one, and today is stored.
  static void Initialize();
  /// Days since the epoch of the day the pack last started or turned over.
  int SaveDay() const { return m_saveTimer; }
  float GameTotalTime() const { return m_gameTotalTime; }
  /// Each frame while the pack is up. True when it turned the day over.
  bool Update(float seconds, bool inGame);

  /// Raised after the day turned over.
  Event<> RefreshHandle;

 private:
  int m_saveTimer = 0;
  float m_gameTotalTime = 0, m_gameMiniTime = 0;
};

/// At the pack's start, after its tables: the date of the first start, the records, the sign-in streak and
/// the date of this start.
void StartRecords();

/// Stored dates, "yyyy-MM-dd", as days since the epoch; none when the text is not a date.
std::optional<int> ReadDate(const std::string& text);
std::string DateText(int days);
int TodayNumber();

}  // namespace kk::puzzle_pack
