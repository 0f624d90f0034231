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
inline constexpr int ACHIVE_STATUS_FINISHING = kInProgress, ACHIVE_STATUS_FINISHED = kClaimable,
                     ACHIVE_STATUS_RECEIVED = kClaimed;
inline constexpr int TASK_STATUS_FINISHING = kInProgress, TASK_STATUS_FINISHED = kClaimable,
                     TASK_STATUS_RECEIVED = kClaimed;

/// One achievement kind's or one task's progress, stored as "type,value,key,status".
struct LocalData {
  /// The achievement kind; -1 for a task.
  int type = 0;
  int value = 0;
  /// The current stage's row of an achievement; the task's own id.
  int key = 0;
  int status = kInProgress;
};

/// Six running counters, each with a chain of stages in the achievement table.
class AchiveData {
 public:
  /// Made on first use; `OnDestroy` forgets it.
  static AchiveData& GetInstance();
  /// Reads the record of every kind in the table, making the missing ones.
  static void Initialize();
  static void OnDestroy();
  /// Counts progress of a kind: added when `isMerge`, else set.
  void Add(int type, int value, bool isMerge);
  /// Claims a stage that has reached its goal; the next stage begins.
  bool Finish(int type);
  /// None for a kind without a record.
  const LocalData* Get(int type) const;
  /// Its stage's goal is reached and not claimed.
  bool isFinised(int type) const;
  const std::map<int, LocalData>& achives() const { return achives_; }

  static std::string GetLocalKey(int kind);
  /// None when nothing, or nothing readable, is stored.
  static std::optional<LocalData> GetLocalData(int kind);
  static void SetLocalData(int type, int value, int id, int status);
  /// "type,value,key,status"; none when the text is not four numbers.
  static std::optional<LocalData> ConvertLocalData(const std::string& text);

 private:
  std::map<int, LocalData> achives_;
};

/// One-off goals from the task table, each claimed once.
class TaskData {
 public:
  static TaskData& GetInstance();
  static void Initialize();
  static void OnDestroy();
  void Add(int id, int value, bool isMerge);
  bool Finish(int id);
  const LocalData* Get(int id) const;
  bool isFinised(int id) const;
  /// Every task afresh: a new day's goals.
  void Reset();
  const std::map<int, LocalData>& tasks() const { return tasks_; }

  static std::string GetLocalKey(int id);
  static std::optional<LocalData> GetLocalData(int id);
  /// Stored under the key of `id`.
  static void SetLocalData(int type, int value, int id, int status);
  static std::optional<LocalData> ConvertLocalData(const std::string& text);

 private:
  std::map<int, LocalData> tasks_;
};

/// Which of the seven days the player has reached, and which day's award waits. All of it is in the store.
class LoginData {
 public:
  static LoginData& GetInstance();
  /// At the pack's start, unless it is the player's first day: advances the streak.
  static void Initialize();
  static void OnDestroy();
  /// 1 a new day in a row, 0 already today, -1 the streak is broken.
  static int GetSerialStatus();
  static void RunSerialDay();
  /// The streak day reached, 1 to 7; 0 never signed in.
  static int GetSerialLoginCount();
  static void SetSerialLoginCount(int value);
  /// Seven states, day 1 first: 0 nothing, 1 ready, 2 collected.
  static std::array<int, 7> GetSignInData();
  static void SetSignInData(int day, int value);
  static void ResetSignData();
  /// The states joined by ","; also logged.
  static std::string ConvertArrayToString(const std::array<int, 7>& array);
  /// Today, or the epoch's first day for a new player.
  static void SaveLastLoginTime(bool newUser);
  /// The day the streak last advanced; today when none is stored.
  static int GetLastLoginTime();
};

/// Remembers the day of the pack's last start, and turns the day over while the pack runs: fresh tasks, the
/// next day of the sign-in, the red dots, skin trials that have run out, and the first-share award again.
class GlobalTimer {
 public:
  static GlobalTimer& GetInstance();
  /// At the pack's start: the remembered day is the stored one, and today is stored.
  static void Initialize();
  static void OnDestroy();
  /// Days since the epoch of the day the pack last started or turned over.
  int SaveDay() const { return m_saveTimer; }
  float GameTotalTime() const { return m_gameTotalTime; }
  float GameMiniTime() const { return m_gameMiniTime; }
  /// The day of the last start that is stored; today when none is.
  static int GetLocalTime();
  /// Stores today as the day of the last start.
  static void SaveTime();
  /// Each frame while the pack is up. True when it turned the day over.
  bool Update(float seconds, bool inGame);

  /// Raised after the day turned over.
  Event<> RefreshHandle;

 private:
  void EndSkinTrials();

  int m_saveTimer = 0;
  float m_gameTotalTime = 0, m_gameMiniTime = 0;
};

/// At the pack's start, after its tables: the date of the first start, the records, the sign-in streak and
/// the date of this start, in that order.
void StartRecords();
/// As the pack's start-up object goes: each record forgets its instance.
void EndRecords();

/// Stored dates, "yyyy-MM-dd", as days since the epoch; none when the text is not a date.
std::optional<int> ReadDate(const std::string& text);
std::string DateText(int days);
int TodayNumber();

}  // namespace kk::puzzle_pack
