#include "engine/storage/detail/store_database.h"

#include <sqlite3.h>

namespace kk::store {
namespace {

/// How long to wait for another copy of the app that is saving.
constexpr int kBusyMilliseconds = 2000;

void Check(int result) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
  // Our statements are fixed, so a plain error means that the tables are not ours.
  throw DatabaseError(sqlite3_errstr(result),
                      result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR);
}

class Statement {
 public:
  Statement(sqlite3* connection, const char* sql) {
    Check(sqlite3_prepare_v2(connection, sql, -1, &handle_, nullptr));
  }
  ~Statement() { sqlite3_finalize(handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool NextRow() {
    const int result = sqlite3_step(handle_);
    Check(result);
    return result == SQLITE_ROW;
  }

  template <class... Args>
  void Run(const Args&... args) {
    [[maybe_unused]] int index = 0;
    (Bind(++index, args), ...);
    NextRow();
    sqlite3_reset(handle_);
  }

  int Int(int column) const { return sqlite3_column_int(handle_, column); }
  std::string Text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, column));
    return {bytes, bytes + sqlite3_column_bytes(handle_, column)};
  }

 private:
  void Bind(int index, int value) { Check(sqlite3_bind_int(handle_, index, value)); }
  void Bind(int index, const std::string& value) {
    Check(sqlite3_bind_text64(handle_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
  }

  sqlite3_stmt* handle_ = nullptr;
};

void Write(sqlite3* connection, const Changes& changes) {
  Statement(connection,
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
            "bits INTEGER NOT NULL, text TEXT NOT NULL) WITHOUT ROWID")
      .Run();
  Statement replace(connection, "REPLACE INTO entries VALUES (?, ?, ?, ?)");
  Statement erase(connection, "DELETE FROM entries WHERE key = ?");
  for (const auto& [key, value] : changes) {
    if (value) {
      replace.Run(key, static_cast<int>(value->kind), value->bits, value->text);
    } else {
      erase.Run(key);
    }
  }
}

}  // namespace

Database::Database(const std::filesystem::path& file) : connection_(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(file.c_str(), &connection);
  connection_.reset(connection);
  Check(result);
  sqlite3_busy_timeout(connection, kBusyMilliseconds);
}

Values Database::Load() {
  Statement check(connection_.get(), "PRAGMA integrity_check(1)");
  if (!check.NextRow() || check.Text(0) != "ok") Check(SQLITE_CORRUPT);

  Values values;
  if (!Statement(connection_.get(), "SELECT 1 FROM sqlite_schema").NextRow()) return values;
  Statement rows(connection_.get(), "SELECT key, kind, bits, text FROM entries");
  while (rows.NextRow())
    values[rows.Text(0)] = {static_cast<Value::Kind>(rows.Int(1)), rows.Int(2), rows.Text(3)};
  return values;
}

void Database::Commit(const Changes& changes) {
  Statement(connection_.get(), "BEGIN IMMEDIATE").Run();
  try {
    Write(connection_.get(), changes);
    Statement(connection_.get(), "COMMIT").Run();
  } catch (const DatabaseError&) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace kk::store
