/*
 * Checks that keys and files written through the storage layer survive restarts, kills, damage and
 * a full disk. The fixture gives each process its own folder, and Restart stands for closing the
 * game and starting it again, so what is read afterwards comes from the disk. Contents looks at
 * the disk directly, while store and files may still hold newer values. Harsher cases run play in
 * a forked child and kill it, or overwrite the store's file between two restarts.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <csignal>
#include <fstream>
#include <thread>

#include "engine/storage/data_files.h"
#include "engine/storage/store.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace kk {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Goes around the files API, to see what is on the disk and not what is waiting to be written. A
// missing file reads as empty.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class Storage : public EngineTest {
 protected:
  Storage() { Restart(folder); }
  ~Storage() override {
    // Storage has to let go of the folder before it is removed, or a late save could write into it
    // again.
    Restart();
    fs::remove_all(folder);
  }

  /// Runs `play` in a copy of this process, kills that `delay` after its first report, and returns its last
  /// report.
  int KillWhile(const std::function<void(std::function<void(int)>)>& play, std::chrono::microseconds delay) {
    // The store is read on first use, so after this restart the parent holds no old values and
    // later sees what the child saved.
    Restart(folder);
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    if (child == 0) {
      play([&](int report) { std::ignore = write(ends[1], &report, sizeof report); });
      // Should `play` return, the child waits here for the kill instead of running on into the
      // parent's part of the test.
      pause();
    }
    // While the parent held this end open, the last loop of reads would never meet the end of the
    // pipe.
    close(ends[1]);
    int report = -1;
    // Blocks until the child has something to report, so the delay counts from a moment when one
    // round is done.
    EXPECT_GT(read(ends[0], &report, sizeof report), 0);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    // The child must be gone before the store is used here. Its reports are still in the pipe, and
    // the loop below drains them to reach the last one.
    waitpid(child, nullptr, 0);
    while (read(ends[0], &report, sizeof report) > 0) continue;
    close(ends[0]);
    return report;
  }

  const fs::path folder = fs::temp_directory_path() / fmt::format("knickknack-storage-{}", getpid());
  const fs::path file = folder / "store.db";
};

TEST_F(Storage, ValuesComeBackExactlyAfterARestart) {
  // The explicit length keeps the zero byte and the byte that is not valid UTF-8.
  const std::string awkward("'); DROP TABLE entries; --\0\xff", 28);
  const float floats[] = {0.1f, -0.f, 1e-42f, INFINITY, NAN};
  for (int i = 0; i < 5; ++i) store::SetFloat(std::to_string(i), floats[i]);
  store::SetInt("coins", INT_MIN);
  store::SetString("Coins", "");
  store::SetString(awkward, awkward);
  Restart(folder);
  for (int i = 0; i < 5; ++i) {
    // Bits are compared because NaN differs from itself and -0 equals 0.
    EXPECT_EQ(std::bit_cast<int>(store::GetFloat(std::to_string(i), 7)), std::bit_cast<int>(floats[i]));
  }
  EXPECT_EQ(store::GetInt("coins"), INT_MIN);
  // An empty string that was stored is not the same as a missing key, and "Coins" is a different
  // key from "coins".
  EXPECT_EQ(store::GetString("Coins", "none"), "");
  EXPECT_EQ(store::GetString(awkward), awkward);
  EXPECT_EQ(store::GetFloat("coins", 3), 3) << "another kind";

  store::DeleteAll();
  store::SetString("coins", "many");
  Restart(folder);
  EXPECT_THAT(store::Keys(), ElementsAre("coins"));
  EXPECT_EQ(store::GetString("coins"), "many");
}

TEST_F(Storage, CountsStopAtTheLimitsOfAnIntAndReadsAreKeptWithinBounds) {
  struct Case {
    int stored, amount, sum;
  };
  for (const auto& [stored, amount, sum] :
       {Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MIN, -1, INT_MIN},
        Case{INT_MIN, INT_MAX, -1}, Case{-5, 2, -3}, Case{INT_MAX, INT_MIN, -1}}) {
    store::SetInt("count", stored);
    EXPECT_EQ(store::AddInt("count", amount), sum) << stored << " + " << amount;
    EXPECT_EQ(store::GetInt("count"), sum);
  }
  store::SetString("text", "lots");
  EXPECT_EQ(store::AddInt("text", 2, 7), 9) << "a value of another kind counts from the fallback";

  store::SetInt("nails", 9000);
  // The nearest bound is returned, not the fallback, which is 5 here. Three reads still give one
  // warning for "nails".
  for (int read = 0; read < 3; ++read) EXPECT_EQ(store::GetIntWithin("nails", 5, 60, 5), 60);
  store::SetInt("index", -1);
  EXPECT_EQ(store::GetIntWithin("index", 0, 3, 0), 0);
  // A missing key gives the fallback without a warning, so the log holds just the two entries
  // below.
  EXPECT_EQ(store::GetIntWithin("missing", 0, 3, 2), 2);
  EXPECT_THAT(Logged("warning"),
              ElementsAre(HasSubstr("\"nails\" holds 9000"), HasSubstr("\"index\" holds -1")));
}

TEST_F(Storage, WritingWhatIsAlreadyThereLeavesTheDiskAlone) {
  const auto save = [] {
    // NaN is unequal to itself, so a plain comparison would take it for a change on each save.
    store::SetFloat("fill", NAN);
    files::Write("a.save", "same");
    store::Flush();
  };
  save();
  const auto longAgo = fs::last_write_time(file) - 24h;
  // Times are moved back a day so that any rewrite shows, however coarse the file system's clock
  // is.
  for (const auto& entry : fs::directory_iterator(folder)) fs::last_write_time(entry, longAgo);
  save();
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.last_write_time(), longAgo) << entry;
}

TEST_F(Storage, AFileWrittenOnEveryFrameGoesToTheDiskNowAndThenAndBeforeTheKeys) {
  std::vector<std::string> seen;
  for (int frame = 0; frame < 100; ++frame) {
    files::Write("board.save", fmt::format("frame {}", frame));
    Step();
    if (seen.empty() || seen.back() != Contents(folder / "board.save"))
      seen.push_back(Contents(folder / "board.save"));
  }
  // The first at once, then one every 45 frames.
  EXPECT_EQ(seen.front(), "frame 0");
  // Over frames 0 to 99 the writes fall on 0, 45 and 90. Reads still give the newest text, frame
  // 99, before it is on the disk.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(files::Read("board.save"), "frame 99");
  // The keys of a moment are saved only with the files written before them.
  store::SetInt("frames", 100);
  store::Flush();
  EXPECT_EQ(Contents(folder / "board.save"), "frame 99");
}

TEST_F(Storage, AKillAtAnyMomentKeepsAllThatWasSavedAndNothingHalfWritten) {
  // Each round fills the payload with one letter, so a mixture of two rounds cannot pass for
  // either.
  const auto payload = [](int round) { return std::string(50'000, static_cast<char>('a' + round % 26)); };
  // The kill lands 0 to 9.8 ms after the first report. Rounds go on counting from the saved value,
  // so each attempt builds on what the last one left.
  for (int attempt = 0; attempt < 15; ++attempt) {
    const int saved = KillWhile(
        [&](auto report) {
          for (int round = store::GetInt("round") + 1;; ++round) {
            store::SetInt("round", round);
            store::SetString("payload", payload(round));
            files::Write("big.save", payload(round));
            // Pausing has to save everything before it returns; the round is reported right after
            // it.
            lifecycle::SetPaused(true);
            lifecycle::SetPaused(false);
            report(round);
          }
        },
        attempt * 700us);
    const int round = store::GetInt("round");
    // The child may have saved one more round and been killed before reporting it, so the store
    // can be ahead of the report but not behind.
    ASSERT_GE(round, saved);
    ASSERT_TRUE(store::GetString("payload") == payload(round));
    const auto bytes = files::Read("big.save");
    // Files go to the disk before the keys, so a kill in between leaves the file one round ahead.
    ASSERT_TRUE(bytes == payload(round) || bytes == payload(round + 1));
    ASSERT_THAT(Logged("warning"), IsEmpty());
  }
}

TEST_F(Storage, ChangesAreSavedDuringPlayWithoutBeingAskedTo) {
  KillWhile(
      [&](auto report) {
        store::SetString("level", "seventeen");
        RunFor(1s);
        // The text alone is not enough: with a journal still beside it, the change is not yet
        // committed and would be undone on the next opening.
        const auto saved = [&] {
          return Contents(file).find("seventeen") != std::string::npos &&
                 !fs::exists(folder / "store.db-journal");
        };
        // Waits at most 10 s and reports either way, so a save that does not happen fails the
        // check below instead of hanging.
        for (int i = 0; i < 1000 && !saved(); ++i) std::this_thread::sleep_for(10ms);
        report(0);
      },
      0us);
  EXPECT_EQ(store::GetString("level"), "seventeen");
}

TEST_F(Storage, ADamagedStoreIsSetAsideWithAWarningAndWhatCanBeReadIsKept) {
  // How many of the 2000 keys can be read, at least and at most.
  const std::tuple<const char*, std::function<void(std::string&)>, size_t, size_t> damages[] = {
      {"store.db.damaged", [](std::string& bytes) { bytes = std::string(5000, 'x'); }, 0, 0},
      {"store.db.damaged2", [](std::string& bytes) { bytes.clear(); }, 0, 0},
      {"store.db.damaged3", [](std::string& bytes) { bytes.resize(1); }, 0, 0},
      {"store.db.damaged4", [](std::string& bytes) { bytes.pop_back(); }, 1990, 2000},
      {"store.db.damaged5", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, 0, 2000},
      {"store.db.damaged6", [](std::string& bytes) { bytes.replace(bytes.size() - 4096, 64, 64, '\x7f'); }, 0,
       2000},
  };
  for (const auto& [aside, damage, least, most] : damages) {
    store::DeleteAll();
    for (int i = 0; i < 2000; ++i) store::SetInt(fmt::format("key {}", i), i);
    store::SetString("last", "abcdefgh");
    Restart(folder);
    ASSERT_EQ(store::Keys().size(), 2001u);
    // The first restart proved that all 2001 entries were saved; this one closes the store again,
    // so its file can be changed underneath.
    Restart(folder);
    std::string bytes = Contents(file);
    damage(bytes);
    std::ofstream(file, std::ios::binary) << bytes;
    // The log grows over all passes, so each pass looks at the warnings added since this point.
    const size_t earlier = Logged("warning").size();
    const auto warnings = [&] {
      std::vector<std::string> all = Logged("warning");
      all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(earlier));
      return all;
    };

    // The first use after the restart opens the damaged file, which triggers the recovery.
    const std::vector<std::string> kept = store::Keys();
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr(aside))) << aside;
    // The damaged file is kept byte for byte, under a name that counts up past earlier ones.
    EXPECT_TRUE(Contents(folder / aside) == bytes) << aside;
    EXPECT_GE(kept.size(), least) << aside;
    EXPECT_LE(kept.size(), most) << aside;
    for (const std::string& key : kept) {
      if (key != "last") {
        // Each key names its own value, so an entry recovered with another's value is caught.
        ASSERT_EQ(fmt::format("key {}", store::GetInt(key, -1)), key) << aside;
      }
    }
    if (store::Has("last")) {
      EXPECT_EQ(store::GetString("last"), "abcdefgh") << aside;
    }

    // What was kept is in the new store.
    Restart(folder);
    EXPECT_EQ(store::Keys(), kept) << aside;
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr(aside))) << "no second warning";
  }
}

TEST_F(Storage, AnUnusableFolderGivesOneWarningAndTheRunKeepsItsValues) {
  files::Write("plain", "a file, where a folder is needed");
  // The path leads through a plain file, so the folder cannot be made.
  Restart(folder / "plain/data");
  for (int i = 1; i <= 3; ++i) {
    store::SetInt("coins", i);
    // The write reports failure, yet the value stays readable for the rest of the run, as the
    // reads below show.
    EXPECT_FALSE(files::Write("a.save", std::to_string(i)));
    store::Flush();
  }
  EXPECT_EQ(store::GetInt("coins"), 3);
  EXPECT_EQ(files::Read("a.save"), "3");
  EXPECT_THAT(Logged("warning"), ElementsAre(HasSubstr("Cannot save")));
}

TEST_F(Storage, WhatAFullDiskRefusedIsSavedOnceThereIsRoom) {
  files::Write("a.save", "old");
  {
    const FullDisk full;
    store::SetInt("coins", 5);
    store::Flush();
    files::Write("a.save", "new");
  }
  EXPECT_THAT(Logged("warning"), ElementsAre(HasSubstr("Cannot save")));
  // The refused write left the old file whole rather than cut short.
  EXPECT_EQ(Contents(folder / "a.save"), "old");
  Restart(folder);
  EXPECT_EQ(store::GetInt("coins"), 5);
  EXPECT_EQ(files::Read("a.save"), "new");
}

TEST_F(Storage, FilesStayInsideTheDataFolderAndReadsAreBounded) {
  // The data folder is one level down, so an escaping "../out" would land in the fixture's folder,
  // where it is looked for below.
  Restart(folder / "data");
  for (const std::string& name :
       {std::string("../out"), std::string("a/../../out"), (folder / "out").string()}) {
    EXPECT_FALSE(files::Write(name, "x")) << name;
  }
  EXPECT_FALSE(fs::exists(folder / "out"));

  ASSERT_TRUE(files::Write("cache/list", "12345"));
  EXPECT_EQ(files::Read("cache/list", 5), "12345");
  // A file over the bound gives nothing at all, not its first four bytes.
  EXPECT_EQ(files::Read("cache/list", 4), std::nullopt);
  files::Delete("cache/list");
  EXPECT_FALSE(files::Exists("cache/list"));
  // These are the same bytes as before the delete; skipping unchanged writes must not leave the
  // file missing.
  files::Write("cache/list", "12345");
  EXPECT_TRUE(files::Exists("cache/list"));
}

}  // namespace
}  // namespace kk
