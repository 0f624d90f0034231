/*
 * Keeps the store's entries in one SQLite table, and recovers what it can from a damaged file.
 * `Check` turns SQLite's result codes into `DatabaseError`, and `Statement` runs the SQL. `Load`
 * tests the file before it reads the rows, `Commit` applies changes in one transaction, and
 * `Salvage` works on copies of the bytes in memory, leaving the file alone.
 */
#include "engine/storage/detail/store_database.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>

namespace kk::store {
namespace {

/// How long to wait for another copy of the app that is saving.
constexpr int kBusyMilliseconds = 2000;

// A busy or full database throws too, but is not marked as damaged.
void Check(int result) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
  // Our statements are fixed, so a plain error means that the tables are not ours.
  throw DatabaseError(sqlite3_errstr(result),
                      result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR);
}

class Statement {
 public:
  Statement(sqlite3* connection, const char* sql) {
    // If this throws, the destructor does not run, but SQLite leaves the handle null after a
    // failed prepare, so nothing leaks.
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
    // SQLite numbers its parameters from 1, so the index is raised before each bind.
    [[maybe_unused]] int index = 0;
    (Bind(++index, args), ...);
    // One step completes a statement that returns no rows, and the reset lets the next call bind
    // new values.
    NextRow();
    sqlite3_reset(handle_);
  }

  int Int(int column) const { return sqlite3_column_int(handle_, column); }
  std::int64_t Int64(int column) const { return sqlite3_column_int64(handle_, column); }
  std::string Text(int column) const {
    // Taken with its byte count, so a text with a zero byte inside comes back whole. An empty one
    // gives a null pointer and a count of 0, which makes an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, column));
    return {bytes, bytes + sqlite3_column_bytes(handle_, column)};
  }

 private:
  void Bind(int index, int value) { Check(sqlite3_bind_int(handle_, index, value)); }
  void Bind(int index, const std::string& value) {
    // SQLite borrows these bytes and does not copy them, so the string must live until the step is
    // done. `Run` steps before its arguments go.
    Check(sqlite3_bind_text64(handle_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
  }

  sqlite3_stmt* handle_ = nullptr;
};

void Write(sqlite3* connection, const Changes& changes) {
  // Repeated on every write, so a file whose first commit failed still gets its table with a later
  // one.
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

/// The rows of a database held in `bytes`, up to the first that cannot be read.
Values ReadWhatCan(std::string bytes) {
  Values values;
  sqlite3* connection = nullptr;
  // A failed open can still hand out a connection, which has to be closed.
  if (sqlite3_open(":memory:", &connection) != SQLITE_OK) return sqlite3_close(connection), values;
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(connection, sqlite3_close);
  // Comes from SQLite's own allocator because SQLite frees it: on closing, or at once if
  // deserializing fails.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) return values;
  std::memcpy(copy, bytes.data(), bytes.size());
  if (sqlite3_deserialize(connection, "main", copy, std::ssize(bytes), std::ssize(bytes),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    return values;
  }
  try {
    Statement rows(connection, "SELECT key, kind, bits, text FROM entries");
    while (rows.NextRow()) {
      const int kind = rows.Int(1);
      // A damaged row can hold any number here, and only 0 to 2 are kinds.
      if (kind < 0 || kind > static_cast<int>(Value::Kind::Text)) continue;
      values[rows.Text(0)] = {static_cast<Value::Kind>(kind), rows.Int(2), rows.Text(3)};
    }
  } catch (const DatabaseError&) {
  }
  return values;
}

}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file), connection_(nullptr, sqlite3_close) {
  std::error_code error;
  // Asked before SQLite can create the file. If the question itself fails, the file counts as an
  // old one.
  isNew_ = !std::filesystem::exists(file, error) && !error;
  sqlite3* connection = nullptr;
  const int result = sqlite3_open(file.c_str(), &connection);
  // Owned before the result is checked, so that a failed open is closed as well.
  connection_.reset(connection);
  Check(result);
  sqlite3_busy_timeout(connection, kBusyMilliseconds);
  if (!isNew_) return;
  try {
    Commit({});
  } catch (const DatabaseError&) {
    // A full disk: the first commit makes the table too.
  }
}

Values Database::Load() {
  Statement check(connection_.get(), "PRAGMA integrity_check(1)");
  if (!check.NextRow() || check.Text(0) != "ok") Check(SQLITE_CORRUPT);
  // Read after the check, which has rolled back any half-made commit.
  Statement pages(connection_.get(),
                  "SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
  pages.NextRow();
  std::error_code error;
  const auto size = std::filesystem::file_size(file_, error);
  // Three pages of 4096 bytes need a file of exactly 12288. An empty file passes only if this run
  // made it. If the size cannot be read, the test is skipped.
  if (!error && ((size == 0 && !isNew_) || size != static_cast<std::uintmax_t>(pages.Int64(0))))
    Check(SQLITE_CORRUPT);

  Values values;
  // Without a table, the query below would throw.
  if (!Statement(connection_.get(), "SELECT 1 FROM sqlite_schema").NextRow()) return values;
  Statement rows(connection_.get(), "SELECT key, kind, bits, text FROM entries");
  while (rows.NextRow())
    values[rows.Text(0)] = {static_cast<Value::Kind>(rows.Int(1)), rows.Int(2), rows.Text(3)};
  return values;
}

Values Salvage(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(stream), {}};
  constexpr size_t kHeader = 100;
  // A file that cannot be opened yields no bytes and ends here too.
  if (bytes.size() < kHeader) return {};
  // A page of 1 stands for 65536. Missing bytes are filled in, once with zeros and once with ones, so
  // that a row that reads the same both times owes nothing to them.
  const size_t field = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
  const size_t page = field == 1 ? 65536 : field;
  // A page size is a power of two: 4096 & 4095 is 0, but 1000 & 999 is not.
  if (page < 512 || (page & (page - 1)) != 0) return {};
  // Rounds up to whole pages: 10000 bytes in pages of 4096 become 12288.
  const size_t whole = (bytes.size() + page - 1) / page * page;
  std::string ones = bytes;
  bytes.resize(whole, '\0');
  ones.resize(whole, '\xff');
  Values values = ReadWhatCan(std::move(bytes));
  const Values other = ReadWhatCan(std::move(ones));
  // If no bytes were missing, both readings are of the same data.
  std::erase_if(values, [&](const auto& entry) {
    const auto found = other.find(entry.first);
    const Value& value = entry.second;
    return found == other.end() || found->second.kind != value.kind || found->second.bits != value.bits ||
           found->second.text != value.text;
  });
  return values;
}

void Database::Commit(const Changes& changes) {
  // Takes the write lock at once, so waiting for another writer happens before anything is
  // changed. It stands outside the `try` because there is nothing to roll back if it fails.
  Statement(connection_.get(), "BEGIN IMMEDIATE").Run();
  try {
    Write(connection_.get(), changes);
    Statement(connection_.get(), "COMMIT").Run();
  } catch (const DatabaseError&) {
    // The result is ignored, so that the first error is the one the caller sees.
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace kk::store
