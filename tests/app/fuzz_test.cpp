// One fuzzer for every game: each round fills what a scene reads from the store and its save files with
// bad values, opens the scene, lets the monkey play it, and checks that nothing faulted, hung or lost what
// belongs to someone else. KK_FUZZ_SECONDS gives each scene a longer run (./dev fuzz).

#include <sys/resource.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/storage/data_files.h"
#include "engine/storage/json.h"
#include "engine/storage/md5.h"
#include "playtest/monkey.h"
#include "services/saver/base64.h"
#include "services/saver/string_stream.h"
#include "support/play_test.h"

namespace kk {
namespace {

namespace fs = std::filesystem;

struct Reads {
  std::vector<std::string> scenes;
  /// Store keys, and files in the data folder.
  std::vector<std::string> keys;
  std::vector<std::string> files;
  /// Values kept in the store beside a tag that the game checks ("key_<name>" and "key_<name>_s"): a bad
  /// value is written with a good tag too, or the game would never read past the tag.
  std::vector<std::string> tagged = {};
};

// What the shell, the services and the stand-ins read, whatever the scene.
const Reads kEveryScene = {
    {},
    {"FirstOpen", "consent", "ConsentFormAnswer", "FirebaseRemoteConfig", "Panel", "FavItem", "favobjcount",
     "RecentItem", "recentObjCount", "ReviewDisplayed", "Player's Apple", "Music", "Sound", "Vibration",
     "ActivityCount", "pingThreshold", "GDPR"},
    {"remote_config.json", "remote_config.active.json", "remote_settings.json"},
};

// What each game reads, by reading its code. Keys made from a number are listed for the first few
// numbers; whatever else a scene writes in a calm round is fuzzed too.
const Reads kGames[] = {
    {{"Fruit Merge", "Fruit Merge Versus", "Game 2", "Game 3"},
     {"Coin", "Highscore", "StartName", "FirstTimeTutorial", "CurrentBundle", "CurrentTheme", "PlayerName"},
     {}},
    {{"GameScene", "Knife Menu"},
     {"Player's Apple", "Player's HighScore", "SelectedKnifeIndex", "GameSound", "GameVibration",
      "LastBonusTime", "KnifeUnlock_1", "KnifeUnlock_2", "LastBonusTime_time", "ruby"},
     {}},
    {{"Water Sort Menu", "Water Sort Game"},
     {"Level_Dornwick", "LastClaimTime", "SelectedBottle", "selectedBackground", "freeBottle", "Bottle0",
      "Bottle1", "Bottle2", "Theme0", "Theme1", "Easy_Level_Complete", "Normal_Level_Complete",
      "Hard_Level_Complete", "Expert_Level_Complete"},
     {"PlayerData.save"}},
    {{"SoapCutting"}, {"COINS", "LEVEL", "SOUNDS", "LASTFILL", "KNIFEUNLOCKED0", "KNIFEUNLOCKED1"}, {}},
    {{"CookieCuttingScene", "BakingScene"}, {"CandyItem", "LevelTries", "CurrentDayCoins", "coins"}, {}},
    {{"Kinetic Sand"}, {"Sound"}, {}},
    {{"hammer", "Hammer Timed", "ICECUBES"}, {"nails", "time", "NailHit"}, {}},
    {{"HexaPuzzle"},
     {"LightTip", "RemoveTip", "UndoTip", "ScoreHexa", "rated"},
     {},
     {"useInfo", "sound", "refusenotification", "localization", "version"}},
    {{"61 BlocksGame"},
     {"coinBalance", "isBasicHelpShown", "isMusicEnabled", "isSoundEnabled", "GameProgressClassic",
      "BestScore_Classic"},
     {}},
    {{"Electric Pop It"}, {"Electronic Pop Record"}, {}},
    // The match keeps nothing; its texts follow the pack's chosen language.
    {{"PackSymbolMatch"}, {"LocalData_LanguageId"}, {}},
    {{"Colour Connect", "NewSelectionMenu", "PackSplash", "MainScene"},
     {"levelConnect",
      "levelNumber",
      "LevelNumber",
      "HintColor",
      "LocalData_Diamond",
      "LocalData_Lv",
      "LocalData_Exp",
      "LocalData_OldGame",
      "LocalData_OldLife",
      "LocalData_OldPosX",
      "LocalData_OldPosY",
      "LocalData_GameId",
      "LocalData_IsFirstFinish",
      "LocalData_FirstShare",
      "LocalData_InitTime",
      "LocalData_SkinID",
      "LocalData_SkinData",
      "LocalData_SkinFreeTime",
      "LocalData_Timer",
      "LocalData_SerialLogin",
      "LocalData_LastLogin",
      "LocalData_SignData",
      "LocalData_Music",
      "LocalData_Effect",
      "LocalData_LanguageId",
      "LocalData_Achive_1",
      "LocalData_Task_1",
      "LocalData_G003_Record_Score_1"},
     {}},
    {{"FullScreenScrollSnap"}, {"Adds2", "Language"}, {}},
    {{"Dalgona Candy"}, {"DalgonaCandy"}, {}},
    {{"Fishing"}, {"FishLevel"}, {}},
    {{"33 MemmoryCards"}, {"EasyFlipTheCard", "Flip Level"}, {}},
    {{"PackAddMerge", "PackAddMergeTutorial"},
     {"LocalData_guide_game0102", "LocalData_guide_game01", "LocalData_OldGame", "LocalData_OldLife",
      "LocalData_GameId", "LocalData_OldScore", "LocalData_Record_Score", "LocalData_Diamond", "LocalData_Lv",
      "LocalData_Exp", "LocalData_Achive_2", "LocalData_Achive_3", "LocalData_Task_100101",
      "LocalData_Task_100103", "LocalData_LanguageId", "LocalData_Music", "LocalData_Effect"},
     {}},
    {{"PackShootMerge"},
     {"LocalData_guide_game02", "LocalData_GameId", "LocalData_OldGame", "LocalData_OldLife",
      "LocalData_OldPosX", "LocalData_OldPosY", "LocalData_OldScore", "LocalData_Record_Score",
      "LocalData_Diamond", "LocalData_Lv", "LocalData_Exp", "LocalData_Achive_6", "LocalData_Task_100104",
      "LocalData_LanguageId"},
     {}},
};

/// What one round wrote before the scene opened, so that a failure can say it.
struct Case {
  std::vector<std::string> wrote;
  std::string Describe() const { return fmt::format("{}", fmt::join(wrote, "; ")); }
};

std::string Printable(std::string_view bytes) {
  std::string shown;
  for (const unsigned char c : bytes.substr(0, 40)) shown += c >= 32 && c < 127 ? std::string(1, c) : "?";
  return bytes.size() > 40 ? fmt::format("{}... ({} bytes)", shown, bytes.size()) : shown;
}

/// Bad values of every sort, drawn at random.
class Spoiler {
 public:
  explicit Spoiler(uint64_t seed) : random_(seed) {}

  /// Writes a bad value of any kind under the key, whatever kind the game expects.
  std::string SpoilKey(const std::string& key) {
    static constexpr int kInts[] = {-1, -5,      -1'000'000, 1'000'000,   9000,        1'000'000'000,
                                    2,  INT_MAX, INT_MIN,    INT_MAX - 1, INT_MIN + 1, 0};
    static constexpr float kFloats[] = {NAN, INFINITY, -INFINITY, -1, 1e30f, FLT_MAX, -FLT_MAX, -0.f, 1e-45f};
    switch (random_.Range(0, 3)) {
      case 0: {
        const int value = kInts[random_.Range(0, std::ssize(kInts))];
        store::SetInt(key, value);
        return fmt::format("{} = int {}", key, value);
      }
      case 1: {
        const float value = kFloats[random_.Range(0, std::ssize(kFloats))];
        store::SetFloat(key, value);
        return fmt::format("{} = float {}", key, value);
      }
      default: {
        const std::string value = Text();
        store::SetString(key, value);
        return fmt::format("{} = text \"{}\"", key, Printable(value));
      }
    }
  }

  /// Writes a bad value, a damaged one of what a calm round stored if that was JSON, under "key_<name>"
  /// with the tag that the game expects of it.
  std::string SpoilTagged(const std::string& name, const std::string& calm) {
    std::string value;
    std::string how;
    if (auto json = Json::TryParse(calm); json && random_.Range(0, 3)) {
      how = SpoilJson(*json);
      value = json->Dump();
    } else {
      value = Text();
      how = fmt::format("text \"{}\"", Printable(value));
    }
    const std::string key = "key_" + name;
    store::SetString(key, value);
    store::SetString(key + "_s", Md5Hex(TagSalt() + value + TagSalt()));
    return fmt::format("{} (tagged) = {}", key, how);
  }

  /// Writes damaged bytes, or a damaged value in the save format, over the file; `calm` is what a calm
  /// round left there, if anything.
  std::string SpoilFile(const fs::path& folder, const std::string& name, const std::string& calm) {
    std::string bytes;
    std::string how;
    const auto json = SavedJson(calm);
    switch (json ? random_.Range(0, 7) : random_.Range(0, 5)) {
      case 4:
        // Nothing can be written there.
        fs::remove_all(folder / name);
        fs::create_directories(folder / name / "in the way");
        return fmt::format("{} made a folder", name);
      case 0: how = "emptied"; break;
      case 1:
        bytes = calm.substr(0, random_.Range(0, static_cast<int>(calm.size()) + 1));
        how = "cut short";
        break;
      case 2:
        bytes = calm.empty() ? Text() : calm;
        for (int i = 0; i < 3; ++i) bytes[random_.Range(0, std::ssize(bytes))] ^= 1 << random_.Range(0, 8);
        how = "with bits flipped";
        break;
      case 3:
        bytes = random_.Range(0, 2) ? std::string(files::kLargestFile + 1, '{') : Text();
        how = "filled with junk";
        break;
      default: {
        Json spoilt = *json;
        how = "with " + SpoilJson(spoilt);
        bytes = Resave(calm, spoilt.Dump());
        break;
      }
    }
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return fmt::format("{} {}", name, how);
  }

 private:
  std::string Text() {
    switch (random_.Range(0, 10)) {
      case 0: return "";
      case 1: return "abc";
      case 2: return "-1";
      case 3: return "99999999999999999999";
      case 4: return "1e309";
      case 5: return std::string(1 << 20, '9');
      case 6: return R"({"a":[1,2,{"b":null}],"c":-1e300})";
      case 7: return "[1,2,";
      case 8: return std::string("1,2\0\xff\xfe,", 8);
      default: {
        std::string bytes(random_.Range(1, 64), '\0');
        for (char& c : bytes) c = static_cast<char>(random_.Range(0, 256));
        return bytes;
      }
    }
  }

  /// The JSON within a save file or a JSON file.
  static std::optional<Json> SavedJson(const std::string& bytes) {
    if (const auto stream = ReadStringStream(bytes)) {
      if (const auto text = FromBase64(*stream)) return Json::TryParse(*text);
    }
    return Json::TryParse(bytes);
  }

  static std::string Resave(const std::string& calm, const std::string& text) {
    return ReadStringStream(calm) ? WriteStringStream(ToBase64(text)) : text;
  }

  /// Replaces one value anywhere within, and says where and with what.
  std::string SpoilJson(Json& json) {
    std::vector<std::pair<std::string, const Json*>> places;
    const auto gather = [&](auto& self, const std::string& path, const Json& value) -> void {
      places.emplace_back(path, &value);
      if (value.IsArray()) {
        for (size_t i = 0; i < value.items().size(); ++i)
          self(self, fmt::format("{}[{}]", path, i), value.items()[i]);
      }
      if (value.IsObject()) {
        for (const auto& [key, member] : value.members()) self(self, path + "." + key, member);
      }
    };
    gather(gather, "", json);
    const auto [path, target] = places[random_.Range(0, std::ssize(places))];
    static const Json kBad[] = {
        Json("abc"),
        Json(-1),
        Json(-1'000'000),
        Json(INT_MAX),
        Json(INT_MIN),
        Json(int64_t{1} << 40),
        Json(1.5),
        Json(1e300),
        Json(true),
        Json(),
        Json(Json::Array()),
        Json(Json::Object()),
        Json(Json::Array(100'000, Json(7))),
    };
    const Json& bad = kBad[random_.Range(0, std::ssize(kBad))];
    std::string shown = bad.Dump().substr(0, 30);
    Replace(json, target, bad);
    return fmt::format("{} = {}", path.empty() ? "the whole" : path, shown);
  }

  /// Json gives no writable access inside, so the value is rebuilt around the one replaced.
  static Json Rebuilt(const Json& json, const Json* target, const Json& bad) {
    if (&json == target) return bad;
    if (json.IsArray()) {
      Json::Array items;
      for (const Json& item : json.items()) items.push_back(Rebuilt(item, target, bad));
      return items;
    }
    if (json.IsObject()) {
      Json::Object members;
      for (const auto& [key, member] : json.members())
        members.emplace_back(key, Rebuilt(member, target, bad));
      return members;
    }
    return json;
  }
  static void Replace(Json& json, const Json* target, const Json& bad) { json = Rebuilt(json, target, bad); }

  /// The salt of the hex puzzle's tags: its settings' fixed text, twice.
  static std::string TagSalt() {
    try {
      const std::string fixed = Json::Parse(assets::Read("hex_link/storage.json"))["salt"].AsString();
      return fixed + fixed;
    } catch (const std::exception&) {
      return {};
    }
  }

  Rng random_;
};

// Values that belong to no scene, which no round may change.
const std::pair<const char*, int> kForeignInt = {"Someone else's coins", 4321};
const std::pair<const char*, const char*> kForeignText = {"Someone else's name", "Ada"};
constexpr char kForeignFile[] = "Someone else.save";
constexpr char kForeignBytes[] = "a record that is not ours";

/// While it lives, an allocation beyond `bytes` of address space fails. Sanitizers reserve far more than
/// that for themselves, so there it does nothing.
class MemoryLimit {
 public:
  explicit MemoryLimit([[maybe_unused]] rlim_t bytes) {
    getrlimit(RLIMIT_AS, &before_);
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit limit{std::min(bytes, before_.rlim_max), before_.rlim_max};
    setrlimit(RLIMIT_AS, &limit);
#endif
  }
  ~MemoryLimit() { setrlimit(RLIMIT_AS, &before_); }
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

 private:
  rlimit before_{};
};

/// Aborts, naming the round, when one takes longer than any round could.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          while (!stop_) {
            const auto started = started_;
            if (woken_.wait_for(lock, limit, [&] { return stop_ || started_ != started; })) continue;
            fmt::print(stderr, "A round hung for {} s: {}\n", limit.count(), round_);
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      const std::scoped_lock lock(mutex_);
      stop_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }

  void Begin(std::string round) {
    {
      const std::scoped_lock lock(mutex_);
      round_ = std::move(round);
      ++started_;
      // Also named when an exception escapes the engine.
      lastRound = round_;
    }
    woken_.notify_all();
  }

  static inline std::string lastRound;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  std::string round_;
  int started_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

std::string TestName(const testing::TestParamInfo<std::string>& scene) {
  std::string name = scene.param;
  std::ranges::replace_if(
      name, [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

struct Fuzz : PlayTest, testing::WithParamInterface<std::string> {
  Reads ReadsOfScene() const {
    Reads reads = kEveryScene;
    for (const Reads& game : kGames) {
      if (std::ranges::count(game.scenes, GetParam()) == 0) continue;
      reads.keys.insert(reads.keys.end(), game.keys.begin(), game.keys.end());
      reads.files.insert(reads.files.end(), game.files.begin(), game.files.end());
      reads.tagged.insert(reads.tagged.end(), game.tagged.begin(), game.tagged.end());
    }
    return reads;
  }

  const fs::path& folder() const { return options().dataFolder; }

  /// Every file in the data folder but the store's, by name, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder())) {
      const std::string name = fs::relative(entry.path(), folder()).string();
      if (!entry.is_regular_file() || name.starts_with("store.db")) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      found[name] = {std::istreambuf_iterator<char>(file), {}};
    }
    return found;
  }

  void ClearData() {
    store::DeleteAll();
    store::Flush();
    for (const auto& entry : fs::directory_iterator(folder())) {
      if (!entry.path().filename().string().starts_with("store.db")) fs::remove_all(entry.path());
    }
  }
};

TEST_P(Fuzz, BadStoredValuesAndSavesNeitherFaultNorHangNorLoseWhatIsNotTheirs) {
  // A count read from the store may ask for any amount of memory; let that fail rather than the machine.
  const MemoryLimit memory(4ull << 30);
  const char* longer = std::getenv("KK_FUZZ_SECONDS");
  const double budget = longer ? std::atof(longer) : 0;
  const int leastRounds = 30;
  const Seconds play = 1.5s;
  Watchdog watchdog(120s);
  std::set_terminate([] {
    fmt::print(stderr, "Ended in {}\n", Watchdog::lastRound);
    std::abort();
  });

  // A calm round shows what the scene writes by itself, and the form of its saves.
  watchdog.Begin(GetParam() + ", calm");
  Open(GetParam());
  playtest::Monkey(*this, 0).Play(3s);
  Restart();
  Reads reads = ReadsOfScene();
  for (const std::string& key : store::Keys()) {
    if (std::ranges::count(reads.keys, key) == 0) reads.keys.push_back(key);
  }
  std::map<std::string, std::string> calmTagged;
  for (const std::string& name : reads.tagged) calmTagged[name] = store::GetString("key_" + name);
  const std::map<std::string, std::string> calm = Files();
  for (const auto& [name, bytes] : calm) {
    if (std::ranges::count(reads.files, name) == 0) reads.files.push_back(name);
  }
  ASSERT_THAT(TakeFaults(), testing::IsEmpty()) << "a calm round";

  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
  };
  std::set<std::string> failures;
  int rounds = 0;
  for (int round = 0; round < leastRounds || elapsed().count() < budget; rounds = ++round) {
    Spoiler spoiler(std::hash<std::string>()(GetParam()) + round);
    Rng pick(round);
    ClearData();
    Restart();
    store::SetInt(kForeignInt.first, kForeignInt.second);
    store::SetString(kForeignText.first, kForeignText.second);
    files::Write(kForeignFile, kForeignBytes);
    Case spoilt;
    // About half of everything, so that the good values around a bad one also play their part.
    for (const std::string& key : reads.keys) {
      if (pick.Value() < 0.5f) spoilt.wrote.push_back(spoiler.SpoilKey(key));
    }
    for (const std::string& name : reads.tagged) {
      if (pick.Value() < 0.5f) spoilt.wrote.push_back(spoiler.SpoilTagged(name, calmTagged[name]));
    }
    store::Flush();
    for (const std::string& name : reads.files) {
      if (pick.Value() < 0.5f) {
        const auto found = calm.find(name);
        spoilt.wrote.push_back(spoiler.SpoilFile(folder(), name, found == calm.end() ? "" : found->second));
      }
    }
    Restart();
    watchdog.Begin(fmt::format("{}, round {}: {}", GetParam(), round, spoilt.Describe()));
    ClearLog();
    try {
      Open(GetParam());
      playtest::Monkey(*this, round + 1).Play(play);
      Draw();
      Restart();
    } catch (const std::exception& error) {
      failures.insert(fmt::format("{}\n    after {}", error.what(), spoilt.Describe()));
      Restart();
    }
    for (const std::string& fault : TakeFaults()) {
      failures.insert(fmt::format("{}\n    after {}", fault, spoilt.Describe()));
    }
    EXPECT_EQ(store::GetInt(kForeignInt.first), kForeignInt.second) << spoilt.Describe();
    EXPECT_EQ(store::GetString(kForeignText.first), kForeignText.second) << spoilt.Describe();
    EXPECT_EQ(files::Read(kForeignFile), kForeignBytes) << spoilt.Describe();
  }
  fmt::print("{}: {} rounds over {} keys and {} files\n", GetParam(), rounds, reads.keys.size(),
             reads.files.size());
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Fuzz, testing::ValuesIn(App::SceneNames()), TestName);

}  // namespace
}  // namespace kk
