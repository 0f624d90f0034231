/*
 * Checks that values saved by name come back after restarts, changed fields, refused writes,
 * damaged files and sudden kills. A value travels as JSON, then Base64, then a length-prefixed
 * string in a binary file. The first test pins that format to literal bytes; later ones build
 * their own files with FileWith or kOpening and load them. The two death tests run their work in a
 * child process, because one lowers the memory limit for good and the other kills the process.
 */
#include "services/saver/game_saver.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/storage/data_files.h"
#include "services/saver/base64.h"
#include "services/saver/string_stream.h"
#include "support/full_disk.h"
#include "support/play_test.h"

namespace kk {
namespace {

using namespace std::string_literals;
using GameSaverTest = PlayTest;

// The record most tests save. Its default of 100 coins differs from zero, so a field that kept its
// default can be told from one that was merely cleared.
struct Inventory {
  int coins = 100;
  std::string name;
  std::vector<int> skins;

  // Hands each name with a reference to its member, so one list can serve for both writing and
  // reading. The names are the JSON keys in the files; renaming one would orphan the values stored
  // under it.
  void Fields(auto&& field) {
    field("coins", coins);
    field("name", name);
    field("skins", skins);
  }
  bool operator==(const Inventory&) const = default;
};

// The trailing s is needed: a string built from a plain literal would end at the first zero byte,
// which here is the very first one.
const std::string kOpening = "\0\x01\0\0\0\xFF\xFF\xFF\xFF\x01\0\0\0\0\0\0\0\x06\x01\0\0\0"s;

std::string FileWith(std::string_view json) { return WriteStringStream(ToBase64(json)); }

TEST_F(GameSaverTest, WritesTheAgreedBytes) {
  GameSaver::Save("Five", 5);
  // The value 5 becomes the one-byte JSON text 5, then NQ== in Base64, and \x04 is the length of
  // those four characters.
  EXPECT_EQ(files::Read("Five.save"), kOpening + "\x04NQ==\x0B");

  GameSaver::Save("Long", std::string(94, 'a'));  // 128 characters of Base64.
  // The 94 letters and two quotes are 96 bytes, so 128 characters of Base64. The length is written
  // seven bits at a time, lowest first, with the top bit meaning that more follows: 128 gives
  // 0x80, then 0x01. Six bytes cover this length and the first four characters.
  EXPECT_EQ(files::Read("Long.save")->substr(kOpening.size(), 6), "\x80\x01ImFh");

  // Covers no input, a padded ending, an exact group of three bytes, and the two signs of the
  // alphabet that are neither letters nor digits.
  const std::pair<std::string, std::string> known[] = {
      {"", ""}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFB\xFF\xBF", "+/+/"}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
}

TEST_F(GameSaverTest, RecordsSurviveARestartAndAChangeOfFields) {
  // Asking for an optional tells a missing save from one that holds the defaults.
  EXPECT_EQ(GameSaver::Load<std::optional<Inventory>>("PlayerData"), std::nullopt);
  // The name needs UTF-8 and escaped quotes. The 9000 numbers make over 24,000 characters of
  // Base64, enough for a length field of three bytes.
  const Inventory rich{7, "Zoë \"Z\"", std::vector<int>(9000, 3)};
  GameSaver::Save("PlayerData", rich);
  Restart();
  EXPECT_EQ(GameSaver::Load<std::optional<Inventory>>("PlayerData"), rich);

  // This file lacks coins and skins, which take their defaults, and has a key the record does not
  // know, which is ignored.
  files::Write("PlayerData.save", FileWith(R"({"name":"Ada","retired":true})"));
  EXPECT_EQ(GameSaver::Load<Inventory>("PlayerData"), (Inventory{100, "Ada", {}}));
  // A name that leads out of the data folder throws, while a refusal by the disk, tested next,
  // does not.
  EXPECT_THROW(GameSaver::Save("../outside", 1), std::runtime_error);
}

TEST_F(GameSaverTest, ASaveTheDiskRefusesIsKeptForTheRunWithOneWarning) {
  GameSaver::Save("Coins", 1);
  std::filesystem::create_directory(DataFolder() / "Blocked.save");  // A folder where the file should be.
  {
    const FullDisk full;
    for (int coins = 2; coins <= 4; ++coins) {
      EXPECT_NO_THROW(GameSaver::Save("Coins", coins));
      EXPECT_NO_THROW(GameSaver::Save("Blocked", coins));
      Wait(1s);  // Long enough for the files to be given to the disk.
    }
  }
  EXPECT_EQ(GameSaver::Load<int>("Coins"), 4);
  // A folder still stands where this file should be, so the 4 can come only from what was kept in
  // memory.
  EXPECT_EQ(GameSaver::Load<int>("Blocked"), 4);
  // Six saves were refused, three for each of two names, yet a single warning covers the whole
  // run.
  EXPECT_EQ(
      std::ranges::count_if(Logged("warning"),
                            [](const std::string& warning) { return warning.starts_with("Cannot save"); }),
      1);
}

TEST_F(GameSaverTest, AValueOfAnotherKindKeepsItsDefaultAndTheRestIsRead) {
  using testing::HasSubstr;
  files::Write("PlayerData.save", FileWith(R"({"coins":"abc","name":"Ada","skins":[1,"two",3]})"));
  EXPECT_EQ(GameSaver::Load<Inventory>("PlayerData"), (Inventory{100, "Ada", {1, 3}}));
  files::Write("PlayerData.save", FileWith(R"({"coins":7,"skins":"none"})"));
  EXPECT_EQ(GameSaver::Load<std::optional<Inventory>>("PlayerData"), (Inventory{7, "", {}}));
  // In a list of records, a bad field takes its default in its own record, and what is no record is left out.
  files::Write("Shelf.save", FileWith(R"([{"coins":1},{"coins":-2.5,"name":"B"},5,{"coins":3}])"));
  // The second record keeps 100 coins, because -2.5 is no whole number. The 5 is dropped, so four
  // elements give three records.
  EXPECT_EQ(GameSaver::Load<std::vector<Inventory>>("Shelf"),
            (std::vector<Inventory>{{.coins = 1}, {.name = "B"}, {.coins = 3}}));
  files::Write("Shelf.save", FileWith(R"({"coins":1})"));
  EXPECT_EQ(GameSaver::Load<std::vector<Inventory>>("Shelf"), std::vector<Inventory>{});
  // Each load gives one warning that lists all misfits by path. Positions count from zero in the
  // file, not in the result: "two" is skins[1].
  EXPECT_THAT(Logged("warning"),
              testing::ElementsAre(HasSubstr("PlayerData holds values of another kind in coins, skins[1];"),
                                   HasSubstr("PlayerData holds values of another kind in skins;"),
                                   HasSubstr("Shelf holds values of another kind in [1].coins, [2];"),
                                   HasSubstr("Shelf holds a value of another shape")));
}

TEST_F(GameSaverTest, DamagedAndHostileFilesLoadAsTheDefault) {
  const std::string good = FileWith(R"({"coins":7})");
  // Each entry must load as nothing and give one warning. In the first, the text after \x07 is a
  // literal of its own because e30 are hex digits and would be read as part of the escape. The
  // last nests 200,000 lists, enough to exhaust the stack of a parser that recurses without a
  // limit.
  std::vector<std::string> damaged = {
      kOpening + "\xFF\xFF\xFF\xFF\x07" + "e30=\x0B",  // Claims two gigabytes.
      kOpening + std::string(40, '\xFF'),
      kOpening.substr(0, 17) + "\x08\x08\x05\0\0\0\x0B"s,  // A number for a root.
      WriteStringStream("e3*="),
      FileWith("{\"coins\":"),
      FileWith("5"),
      FileWith(std::string(200'000, '[') + std::string(200'000, ']')),
  };
  // Adds every shorter version of the good file, from no bytes up to all but the last one.
  for (size_t length = 0; length < good.size(); ++length) damaged.push_back(good.substr(0, length));
  for (const std::string& bytes : damaged) {
    files::Write("x.save", bytes);
    ClearLog();
    EXPECT_EQ(GameSaver::Load<std::optional<Inventory>>("x"), std::nullopt)
        << testing::PrintToString(bytes.substr(0, 50));
    EXPECT_THAT(Logged("warning"), testing::ElementsAre(testing::HasSubstr("x ")));
  }

  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string mutated = good;
      mutated[at] ^= static_cast<char>(1 << bit);
      files::Write("x.save", mutated);
      // A flipped bit may still leave a readable file, for example one with another number of
      // coins, so the result is left open and only throwing is ruled out.
      EXPECT_NO_THROW(GameSaver::Load<Inventory>("x"));
    }
  }
}

/// The bytes of private memory that this process has mapped.
std::uint64_t MappedData() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives this figure in units of 1024 bytes, hence the shift; stoull skips the
    // blanks before the number and stops at the unit.
    if (line.starts_with("VmData:")) return std::stoull(line.substr(7)) << 10;
  }
  return 0;
}

TEST(GameSaverDeathTest, AHugeLengthFieldAsksForNoMemory) {
  const playtest::TemporaryFolder folder;
  // Runs in the child process. The exit code names the step that went wrong: 2 if the limit was
  // refused, 3 if it did not hold, 4 if a damaged file was loaded as a value.
  const auto loadWithLittleMemory = [&] {
    const Engine engine({.dataFolder = folder.path()});
    // Five bytes carry 35 bits. With \x07 last the value is 2^31 - 1, with \x7F it is 2^35 - 1,
    // which no longer fits in 32 bits.
    const std::string claims[] = {"\xFF\xFF\xFF\xFF\x07", "\xFF\xFF\xFF\xFF\x7F"};  // 2 and 32 GiB.
    for (size_t i = 0; i < std::size(claims); ++i) {
      files::Write(fmt::format("{}.save", i), kOpening + claims[i] + "e30=\x0B");
    }
    // Smaller than the lower claim, so a buffer of the claimed size cannot be had. It is added to
    // what is already mapped, because the limit counts that too.
    constexpr std::uint64_t kHeadroom = 1ull << 30;
    const rlimit limit{MappedData() + kHeadroom, MappedData() + kHeadroom};
    if (setrlimit(RLIMIT_DATA, &limit) != 0) std::_Exit(2);
#if !defined(__SANITIZE_ADDRESS__)
    try {  // The limit must hold, or this test proves nothing.
      // Calling through a volatile pointer stops the compiler from removing an allocation whose
      // result is never used.
      void* (*volatile allocate)(std::size_t) = ::operator new;
      allocate(2 * kHeadroom);
      std::_Exit(3);
    } catch (const std::bad_alloc&) {
    }
#endif
    for (size_t i = 0; i < std::size(claims); ++i) {
      if (GameSaver::Load<std::optional<Inventory>>(std::to_string(i))) std::_Exit(4);
    }
    std::_Exit(0);
  };
  EXPECT_EXIT(loadWithLittleMemory(), testing::ExitedWithCode(0), "");
}

TEST(GameSaverDeathTest, AKillDuringASaveLeavesTheOldOrTheNewValue) {
  const playtest::TemporaryFolder folder;
  // The values differ in both letter and length, so a cut-off file or a mixture of the two equals
  // neither.
  const std::string values[] = {std::string(100'000, 'a'), std::string(300'000, 'b')};
  const auto saveUntilKilled = [&](std::chrono::microseconds life) {
    const Engine engine({.dataFolder = folder.path()});
    for (int i = 0;; ++i) {
      GameSaver::Save("x", values[i % 2]);
      store::Flush();
      // The first save is flushed before the killing thread starts, so a whole value is on disk
      // whenever the kill comes. Later rounds just keep writing.
      if (i > 0) continue;
      std::thread([life] {
        std::this_thread::sleep_for(life);
        kill(getpid(), SIGKILL);
      }).detach();
    }
  };
  for (int round = 0; round < 12; ++round) {
    // The life grows from 0 to 25,300 microseconds over the twelve rounds, to spread the kills
    // over different moments of a save.
    EXPECT_EXIT(saveUntilKilled(2300us * round), testing::KilledBySignal(SIGKILL), "");
    const Engine engine({.dataFolder = folder.path()});
    const auto loaded = GameSaver::Load<std::string>("x");
    EXPECT_TRUE(loaded == values[0] || loaded == values[1]) << loaded.size();
  }
}

}  // namespace
}  // namespace kk
