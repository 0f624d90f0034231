/*
 * Keeps every value in a map in memory and writes changes to a database on another thread. Setters
 * note a key in `changed_`; in the Output phase of a due frame those keys, with copies of their
 * values, move to `saving_`, and a background task commits them. One save runs at a time, and its
 * outcome is collected before the next begins. The free functions at the end all work on the one
 * Store that `Use<Store>()` gives.
 */
#include "engine/storage/store.h"

#include <bit>
#include <future>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/per_run.h"
#include "engine/core/system.h"
#include "engine/core/timing.h"
#include "engine/math/scalar.h"
#include "engine/storage/detail/store_database.h"
#include "engine/storage/unwritable.h"

namespace kk::store {
namespace {

namespace fs = std::filesystem;
using Kind = Value::Kind;

constexpr const char* kFileName = "store.db";
// Counted from the start of a save: after one begun at frame 100, the next may begin at frame 145.
constexpr int kFramesBetweenSaves = 45;

/// Renames a damaged store to a name that is not taken, in case someone wants to rescue it.
fs::path SetAside(const fs::path& file) {
  fs::path aside = fs::path(file) += ".damaged";
  for (int n = 2; fs::exists(aside); ++n) aside = fs::path(file) += fmt::format(".damaged{}", n);
  fs::rename(file, aside);
  return aside;
}

/// Every value lives in memory; changed keys are written behind, a batch at a time, on another thread.
class Store final : public System {
 public:
  Store() {
    // Without a folder `database_` stays empty: values still work in memory, and BeginSave returns
    // at once.
    if (DataFolder().empty()) return;
    try {
      fs::create_directories(DataFolder());
      OpenOrReplace(DataFolder() / kFileName);
    } catch (const std::exception& error) {
      // Saving over values that could not be read would lose them.
      database_.reset();
      detail::WarnUnwritable(error.what());
    }
  }

  ~Store() override { Flush(); }

  const Values& values() const { return values_; }

  const Value* Find(std::string_view key, Kind kind) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.kind == kind ? &found->second : nullptr;
  }

  void Set(std::string_view key, Kind kind, std::int32_t bits, std::string_view text = {}) {
    const Value* old = Find(key, kind);
    // Setting the same value on every frame queues no write. Floats are compared by their bits,
    // and a key held as another kind is not found here, so it is replaced.
    if (old && old->bits == bits && old->text == text) return;
    values_[std::string(key)] = {kind, bits, std::string(text)};
    changed_.emplace(key);
  }

  void Delete(const std::string& key) {
    // The key is gone from `values_` but noted as changed, which is how BeginSave knows to record
    // a deletion.
    if (values_.erase(key)) changed_.insert(key);
  }

  void SaveSoon() { nextSave_ = 0; }

  void Flush() {
    // A save already running may lack the latest changes, or may fail and put its keys back, so it
    // is finished first; the second save then takes everything that is left.
    FinishSave();
    BeginSave();
    FinishSave();
  }

  void Run(Phase phase) override {
    if (phase != Phase::Output) return;
    // Asks without waiting, so a slow disk delays the next save and not the frame.
    if (save_.valid() && save_.wait_for(0s) != std::future_status::ready) return;
    FinishSave();
    if (timing::Frame() >= nextSave_) BeginSave();
  }

  void OnPause(bool paused) override {
    if (paused) Flush();
  }

 private:
  void OpenOrReplace(const fs::path& file) {
    try {
      values_ = database_.emplace(file).Load();
    } catch (const DatabaseError& error) {
      // Only damage justifies starting a new file. Any other failure goes on to the constructor,
      // which gives up saving and leaves the file as it is.
      if (!error.damaged) throw;
      database_.reset();
      const fs::path aside = SetAside(file);
      values_ = Salvage(aside);
      LogWarning("The saved data is damaged ({}); kept as {}, going on with the {} values that could be read",
                 error.what(), aside.string(), values_.size());
      database_.emplace(file);
      // The new file is empty, so every rescued value must be written again.
      for (const auto& [key, value] : values_) changed_.insert(key);
    }
  }

  void BeginSave() {
    if (!database_ || changed_.empty()) return;
    detail::WriteWaitingFiles();
    // `changed_` is emptied before the task starts, so keys set during the save gather for the
    // next one. The values are copied because the game may go on changing `values_` meanwhile.
    for (const std::string& key : std::exchange(changed_, {})) {
      const auto found = values_.find(key);
      saving_[key] = found == values_.end() ? std::nullopt : std::optional(found->second);
    }
    save_ = std::async(std::launch::async, [this] { database_->Commit(saving_); });
    nextSave_ = timing::Frame() + kFramesBetweenSaves;
  }

  void FinishSave() {
    if (!save_.valid()) return;
    try {
      // An error thrown in the task comes out here, on the calling thread. Only keys are put back,
      // so the retry takes their values as they are then.
      save_.get();
    } catch (const DatabaseError& error) {
      detail::WarnUnwritable(error.what());
      // Tried again with the next batch: a full disk may not stay full.
      for (const auto& [key, value] : saving_) changed_.insert(key);
    }
    saving_.clear();
  }

  Values values_;
  std::set<std::string> changed_;
  std::int64_t nextSave_ = kFramesBetweenSaves;
  // While `save_` runs, the other thread owns these two.
  std::optional<Database> database_;
  Changes saving_;
  // Declared last and so destroyed first: a future from `std::async` waits for its task, which
  // still uses the two members above.
  std::future<void> save_;
};

}  // namespace

int GetInt(std::string_view key, int fallback) {
  const Value* value = Use<Store>().Find(key, Kind::Int);
  return value ? value->bits : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  const Value* value = Use<Store>().Find(key, Kind::Float);
  // A float is kept as its 32 bits in the same field as an int, so it comes back exactly.
  return value ? std::bit_cast<float>(value->bits) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const Value* value = Use<Store>().Find(key, Kind::Text);
  return value ? value->text : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Use<Store>().Set(key, Kind::Int, value); }
void SetFloat(std::string_view key, float value) {
  Use<Store>().Set(key, Kind::Float, std::bit_cast<std::int32_t>(value));
}
void SetString(std::string_view key, std::string_view value) { Use<Store>().Set(key, Kind::Text, 0, value); }

int AddInt(std::string_view key, int amount, int fallback) {
  // A missing key counts from the fallback: with fallback 10 and amount 5, 15 is stored.
  const int sum = AddSaturated(GetInt(key, fallback), amount);
  SetInt(key, sum);
  return sum;
}

int GetIntWithin(std::string_view key, int low, int high, int fallback) {
  const int value = GetInt(key, fallback);
  // `std::clamp` needs low <= high. With low 0 and high -1, as for the last index of an empty
  // list, the range becomes 0 to 0.
  const int clamped = std::clamp(value, low, std::max(low, high));
  // Once a key and run: a game may read it on every frame.
  static auto& warned = PerRun<std::set<std::string, std::less<>>>();
  if (clamped != value && warned.emplace(key).second)
    LogWarning("\"{}\" holds {}, beyond {} to {}; using {}", key, value, low, high, clamped);
  return clamped;
}

bool Has(std::string_view key) { return Use<Store>().values().contains(key); }
void Delete(std::string_view key) { Use<Store>().Delete(std::string(key)); }

void DeleteAll() {
  // Keys() returns copies, so deleting does not disturb the loop.
  for (const std::string& key : Keys()) Delete(key);
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : Use<Store>().values()) keys.push_back(key);
  return keys;
}

void Save() { Use<Store>().SaveSoon(); }
void Flush() { Use<Store>().Flush(); }

}  // namespace kk::store
