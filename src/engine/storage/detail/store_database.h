#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace kk::store {

struct Value {
  /// The numbers are stored.
  enum class Kind { Int = 0, Float = 1, Text = 2 };

  Kind kind = Kind::Int;
  /// An int, or a float's bits: SQLite's own reals would lose NaN and the sign of zero.
  std::int32_t bits = 0;
  std::string text;
};

using Values = std::map<std::string, Value, std::less<>>;
/// A key with no value is deleted.
using Changes = std::map<std::string, std::optional<Value>>;

struct DatabaseError : std::runtime_error {
  DatabaseError(const char* message, bool fileIsDamaged) : runtime_error(message), damaged(fileIsDamaged) {}

  /// The file's content is at fault, and not the disk or its permissions.
  bool damaged;
};

/// The store's SQLite file. Everything throws `DatabaseError`. One thread at a time; internal to the store.
class Database {
 public:
  /// A new file is given its table at once, so that an empty file is known to be damaged.
  explicit Database(const std::filesystem::path& file);

  /// Also refuses a file cut short, which SQLite reads as though the rest were zeros.
  Values Load();
  /// All or nothing, and on the disk when it returns.
  void Commit(const Changes& changes);

 private:
  std::filesystem::path file_;
  /// Made by this run, and so perhaps still empty on a full disk.
  bool isNew_ = false;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

/// The values of a damaged store that do not depend on its damage. Throws nothing.
Values Salvage(const std::filesystem::path& file);

}  // namespace kk::store
