/*
 * Checks the pack's shared services without its pages: the event hub, the tables, the player,
 * award, task and sign-in records, the day timer, language, sound, path search, the board list and
 * the splash. Most of them live in static tables or single instances backed by the key-value
 * store. A test therefore writes the store or the calendar first, then initialises or reloads the
 * service, then reads both the memory and the stored text. Time moves only as the test sets the
 * calendar or runs frames, so day changes and fades can be placed exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/calendar.h"
#include "engine/device/simulated_device.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/path_search.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/start_up.h"
#include "puzzle_pack/core/utils.h"
#include "support/engine_test.h"

namespace kk::puzzle_pack {
namespace {

using namespace std::chrono;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class PackServicesTest : public EngineTest {
 protected:
  PackServicesTest() { EXPECT_TRUE(Configs::LoadConfig()); }
  // Some tests replace a table with a few rows of their own. The tables are static and outlive the
  // fixture, so the pack's own are loaded again for whatever runs next.
  ~PackServicesTest() override { Configs::LoadConfig(); }

  // Midnight at the start of day n, counted from a fixed first day 0. Whole days make the stored
  // dates and the gaps between them exact.
  static calendar::Time Day(int n) { return calendar::Time(sys_days(2026y / 3 / 1) + days(n)); }
};

/// A listener whose method can be added and taken back by name.
class Counter final : public Component {
 public:
  int calls = 0;
  void Count() { ++calls; }
};

TEST_F(PackServicesTest, TheHubCallsEachSubscriptionAndTakesBackOneAtATime) {
  // Nobody listens: nothing happens, and nothing fails.
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitAdsHandle("09:59", false);

  auto& counter = scene().Add("Counter").With<Counter>();
  GlobalEventHandle::DoGoHome.Add(counter, &Counter::Count);
  GlobalEventHandle::DoGoHome.Add(counter, &Counter::Count);
  GlobalEventHandle::EmitDoGoHome();
  // The same method added twice is two subscriptions, so one event counts twice. RemoveFirst takes
  // back just one of them, and the next event brings the count to 3 and not to 4.
  EXPECT_EQ(counter.calls, 2);
  GlobalEventHandle::DoGoHome.RemoveFirst(counter, &Counter::Count);
  GlobalEventHandle::EmitDoGoHome();
  EXPECT_EQ(counter.calls, 3);

  std::vector<std::pair<std::string, int>> pages;
  GlobalEventHandle::OnClickPageButtonHandle.Add(
      counter, [&](const std::string& name, int value) { pages.emplace_back(name, value); });
  GlobalEventHandle::EmitClickPageButtonHandle("Game03", 30005);
  EXPECT_THAT(pages, ElementsAre(std::pair<std::string, int>("Game03", 30005)));

  std::vector<int> gains;
  GlobalEventHandle::GetDiamondHandle.Add(counter, [&](int number, bool) { gains.push_back(number); });
  // The spent amount arrives as a positive number and is negated here only to tell it from a gain
  // in the shared list.
  GlobalEventHandle::ConsumeDiamondHandle.Add(counter, [&](int number) { gains.push_back(-number); });
  GM::GetInstance().AddDiamond(30, true);
  // 200 is more than the 30 just added, and the spending is still carried out and announced. A
  // caller has to ask isFullGEM first.
  GM::GetInstance().ConsumeGEM(200);
  EXPECT_THAT(gains, ElementsAre(30, -200));
  // Spending is the caller's to check.
  EXPECT_FALSE(GM::GetInstance().isFullGEM(Constant::COMMON_CONFIG_PROP[1]));
}

TEST_F(PackServicesTest, TablesAreParsedAsTheArrayOfOneObject) {
  EXPECT_TRUE(Configs::GetJsonArray<TTask>("[]").empty());
  const auto rows = Configs::GetJsonArray<TTask>(R"([{"ID": 7, "Value": 3, "Unknown": "x"}, {"ID": 8}])");
  ASSERT_EQ(rows.size(), 2u);
  // A column the row type doesn't know is skipped, and one that is missing keeps its default, as
  // the empty Desc of the second row shows.
  EXPECT_EQ(rows[0].Value, 3);
  EXPECT_EQ(rows[1].Desc, "");
  // Sound ids keep their letter case; the pack's effects are all there.
  Configs::LoadTable("Config/Sound", R"([{"ID": "a", "Path": "x"}, {"ID": "A", "Path": "y"}])");
  // The two ids differ only in case; a table that folded case would hold one row.
  EXPECT_EQ(Configs::TSounds.size(), 2);
  // Puts the pack's own sound table back in place of the two made-up rows before its ids are
  // looked up.
  Configs::LoadSound();
  for (const char* id :
       {"sound_eff_achive", "sound_eff_button", "sound_eff_clear_1", "sound_eff_clear_2", "sound_eff_click_1",
        "sound_eff_item_bomb", "sound_eff_item_hammer", "sound_eff_item_star", "sound_eff_newNum",
        "sound_eff_popup", "sound_eff_task", "sound_eff_victory"}) {
    ASSERT_TRUE(Configs::TSounds.Has(id)) << id;
    EXPECT_TRUE(AudioClip::Exists(Configs::TSounds.Find(id)->Path)) << id;
  }
}

TEST_F(PackServicesTest, ExperienceFollowsTheLastRowFoundAndTheTopLevelOnlyNextTime) {
  // The small table replaces the pack's before the records start, so the player begins at level 1
  // with these two costs.
  Configs::LoadTable("Config/Player", R"([{"ID": 1, "Exp": 10}, {"ID": 2, "Exp": 20}])");
  StartRecords();
  GM& gm = GM::GetInstance();
  std::vector<bool> raised;
  GlobalEventHandle::AddExpHandle.Add(scene().Add("Listener"), [&](bool up) { raised.push_back(up); });
  // 35 - 10 = 25 reaches level 2, and 25 - 20 = 5 reaches level 3 with 5 left over. This single
  // gain raises the event twice, first with false and then with true.
  EXPECT_TRUE(gm.AddExp(35));
  EXPECT_EQ(gm.Lv(), 3);
  EXPECT_EQ(gm.Exp(), 5);
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  // Award 1 counts the player's level, and follows it without a call of its own.
  EXPECT_EQ(AchiveData::GetInstance().Get(1)->value, 3);
  // Level 3 has no row of its own: no gain raises it.
  EXPECT_FALSE(gm.AddExp(100));
  EXPECT_EQ(gm.Lv(), 3);
  EXPECT_EQ(gm.Exp(), 105);

  // One large gain carries the level past the top and stores it; the next gain brings it back to the
  // top in memory, with the top's experience, and raises nothing.
  Configs::LoadPlayers();
  const int top = Configs::TPlayers.Find(Constant::CONSTANT_MAXLV)->Exp;
  // Writing the store alone doesn't change the running player; LoadLocalData below makes it read
  // these values.
  store::SetInt("LocalData_Lv", 119);
  store::SetInt("LocalData_Exp", 0);
  gm.LoadLocalData();
  // The gain pays for level 119 by its own row, then for three more levels at the top row's cost,
  // since the last row found stays in use. That makes 119 + 4 = 123, with the extra 1 left as
  // experience.
  EXPECT_TRUE(gm.AddExp(Configs::TPlayers.Find(119)->Exp + 3 * top + 1));
  EXPECT_EQ(store::GetInt("LocalData_Lv"), 123);
  EXPECT_EQ(gm.Exp(), 1);
  gm.LoadLocalData();
  // The reload doesn't cap the level either: 123 comes back as stored, and only the next gain
  // corrects it.
  EXPECT_EQ(gm.Lv(), 123);
  EXPECT_FALSE(gm.AddExp(top));
  EXPECT_EQ(gm.Lv(), Constant::CONSTANT_MAXLV);
  EXPECT_EQ(gm.Exp(), top);
  EXPECT_EQ(store::GetInt("LocalData_Lv"), 123);

  // A row that asks for nothing would never let the loop end.
  Configs::LoadTable("Config/Player", R"([{"ID": 1, "Exp": 0}])");
  store::SetInt("LocalData_Lv", 1);
  gm.LoadLocalData();
  // The call has to return in spite of the zero cost, and it leaves a warning in the log.
  EXPECT_TRUE(gm.AddExp(5));
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("no experience to gather")));
}

TEST_F(PackServicesTest, AChanceOfNIsADrawFromOneTo99BelowN) {
  GM& gm = GM::GetInstance();
  int below50 = 0;
  for (int i = 0; i < 9900; ++i) {
    // The draw must be below N. With 1 that can't happen, as the smallest draw is 1; with 100 it
    // must, as the largest is 99.
    EXPECT_FALSE(gm.IsRandomStatus(1));
    EXPECT_TRUE(gm.IsRandomStatus(100));
    below50 += gm.IsRandomStatus(50);
  }
  // 49 of the 99 draws lie below 50, so 9900 tries give 9900 * 49 / 99 = 4900 on average. The
  // standard deviation is about 50, which makes the margin of 250 about five of them.
  EXPECT_NEAR(below50, 4900, 250);
}

TEST_F(PackServicesTest, TheFirstStartIsKeptAndEachRecordForgetsItsInstanceWithTheStartUpObject) {
  // The clock is set before the start-up object is added, because its first frame stores the
  // current day.
  calendar::Set(Day(0));
  auto& start = scene().Add("Pack").With<Main>();
  Step();
  EXPECT_EQ(store::GetString("LocalData_InitTime"), "2026-03-01");
  EXPECT_EQ(store::GetString("LocalData_Timer"), "2026-03-01");
  EXPECT_EQ(AchiveData::GetInstance().Get(1)->value, 1);
  // One more than level 1 asks for, so that the player moves to level 2 and the store has
  // something to bring back later.
  GM::GetInstance().AddExp(Configs::TPlayers.Find(1)->Exp + 1);
  EXPECT_EQ(GM::GetInstance().Lv(), 2);

  // The day turns over while the pack runs.
  TaskData::GetInstance().Add(100102, 1, true);
  calendar::Set(Day(1));
  Step();
  // The frame after midnight notices the new day and clears the daily task that was just counted.
  EXPECT_EQ(TaskData::GetInstance().Get(100102)->value, 0);

  // Destroying the start-up object drops the records' instances. The frame after it lets the
  // destruction take effect before they are asked for again.
  start.node().Destroy();
  Step();
  // A fresh record reads nothing until the pack starts again.
  EXPECT_EQ(GM::GetInstance().Lv(), 1);
  EXPECT_TRUE(AchiveData::GetInstance().achives().empty());
  // The level was in the store all along; only Init reads it into the new instance.
  GM::GetInstance().Init();
  EXPECT_EQ(GM::GetInstance().Lv(), 2);
  // The clock now stands on day 1, so this also shows that a later start doesn't overwrite the
  // date of the first.
  EXPECT_EQ(store::GetString("LocalData_InitTime"), "2026-03-01");
}

TEST_F(PackServicesTest, RecordsOfTheCurrentVersionLoadUnchangedAndReadByKind) {
  // As the pack writes them today.
  store::SetString("LocalData_Achive_1", "1,4,102,-2");
  store::SetString("LocalData_Achive_2", "2,12,203,-3");
  store::SetString("LocalData_Task_100101", "-1,37,100101,-1");
  store::SetString("LocalData_SignData", "2,2,1,0,0,0,0");
  store::SetInt("LocalData_SerialLogin", 3);
  store::SetString("LocalData_SkinFreeTime", "2026-03-01,-1");
  // The records read the store when they are initialised, so the texts above have to be there
  // first.
  AchiveData::Initialize();
  TaskData::Initialize();
  const AchiveData& achives = AchiveData::GetInstance();
  EXPECT_EQ(achives.Get(1)->key, 102);
  EXPECT_TRUE(achives.isFinised(1));
  // Only the status -2 counts as finished; award 2 stands at -3 and doesn't.
  EXPECT_FALSE(achives.isFinised(2));
  EXPECT_EQ(achives.Get(9), nullptr);
  // Loading leaves the stored text exactly as it was.
  EXPECT_EQ(store::GetString("LocalData_Achive_2"), "2,12,203,-3");
  EXPECT_EQ(TaskData::GetInstance().Get(100101)->value, 37);
  // The list starts at 0, so index 2 is day 3. The skins' dates are read the other way, with
  // GetSkinFreeTime(1) giving the first entry.
  EXPECT_EQ(LoginData::GetSignInData()[2], 1);
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 3);
  EXPECT_EQ(GM::GetInstance().GetSkinFreeTime(1), ReadDate("2026-03-01"));

  EXPECT_EQ(AchiveData::GetLocalKey(3), "LocalData_Achive_3");
  EXPECT_EQ(TaskData::GetLocalKey(100104), "LocalData_Task_100104");
  EXPECT_EQ(AchiveData::GetLocalData(9), std::nullopt);  // "nil": no record.
  TaskData::SetLocalData(-1, 2, 100104, TASK_STATUS_FINISHED);
  EXPECT_EQ(store::GetString("LocalData_Task_100104"), "-1,2,100104,-2");
  const auto record = TaskData::ConvertLocalData("-1,2,100104,-2");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status, TASK_STATUS_FINISHED);
  // Three fields where four are needed give no record, not a partly filled one.
  EXPECT_FALSE(AchiveData::ConvertLocalData("1,2,3"));
}

TEST_F(PackServicesTest, TheSignInDatesAndDaysAreStoredAsTheyRead) {
  calendar::Set(Day(5));
  // With true the date is reset to the epoch, which reads back as day 0; with false, further down,
  // today is saved.
  LoginData::SaveLastLoginTime(true);
  EXPECT_EQ(store::GetString("LocalData_LastLogin"), "1970-1-1");
  EXPECT_EQ(LoginData::GetLastLoginTime(), 0);
  LoginData::SetSerialLoginCount(4);
  EXPECT_EQ(LoginData::GetSerialStatus(), -1);  // Long ago: broken.
  LoginData::SaveLastLoginTime(false);
  // The last login is today, so the streak is neither broken nor carried on.
  EXPECT_EQ(LoginData::GetSerialStatus(), 0);
  calendar::Set(Day(4));
  EXPECT_EQ(LoginData::GetSerialStatus(), -1);  // A clock put back breaks the streak too.

  // Days count from 1, so day 7 is the last of the seven fields.
  LoginData::SetSignInData(7, 2);
  EXPECT_EQ(store::GetString("LocalData_SignData"), "0,0,0,0,0,0,2");
  EXPECT_THAT(Logged("log"), Contains("0,0,0,0,0,0,2"));
  LoginData::ResetSignData();
  EXPECT_EQ(store::GetString("LocalData_SignData"), "0,0,0,0,0,0,0");

  // Day 7 collected: the next day in a row begins the week again.
  calendar::Set(Day(10));
  LoginData::SetSerialLoginCount(7);
  LoginData::SaveLastLoginTime(false);
  LoginData::SetSignInData(7, 2);
  calendar::Set(Day(11));
  LoginData::RunSerialDay();
  // The login comes one day after the last, but the full week is behind it: the count goes from 7
  // to 1, the collected marks are wiped and day 1 is made ready.
  EXPECT_EQ(LoginData::GetSerialLoginCount(), 1);
  EXPECT_EQ(store::GetString("LocalData_SignData"), "1,0,0,0,0,0,0");
}

TEST_F(PackServicesTest, ASkinLentByAVideoGoesBackAfterItsThreeDays) {
  calendar::Set(Day(0));
  StartRecords();
  GM& gm = GM::GetInstance();
  // Skin 2 is marked as lent from day 0 and worn, the state a watched video leaves behind.
  gm.SetSkinData(2, 2);
  gm.SetSkinFreeTime(2, TodayNumber());
  gm.SetLocalSkinID(2);
  GlobalTimer& timer = GlobalTimer::GetInstance();
  for (int day = 1; day <= 3; ++day) {
    calendar::Set(Day(day));
    // Each pass meets a new date, for which Update returns true and looks at the loans again. The
    // skin is still lent on the third day after the loan.
    EXPECT_TRUE(timer.Update(1, false));
    EXPECT_EQ(gm.GetSkinData()[1], 2) << day;
  }
  calendar::Set(Day(4));
  EXPECT_TRUE(timer.Update(1, false));
  // On the fourth day the skin is locked again. As it was being worn, skin 1 takes its place both
  // in the store and in memory.
  EXPECT_EQ(gm.GetSkinData(), (std::vector<int>{0, 1}));
  EXPECT_EQ(gm.GetLocalSkinID(), 1);
  EXPECT_EQ(gm.SkinID(), 1);
  // Time counts while the pack is up, and in a game only while one is in progress.
  timer.Update(0.5f, true);
  // Four updates of one second and this half make 4.5 in total. Only the last was called with
  // true, so the time in a game is 0.5.
  EXPECT_FLOAT_EQ(timer.GameTotalTime(), 4.5f);
  EXPECT_FLOAT_EQ(timer.GameMiniTime(), 0.5f);
}

TEST_F(PackServicesTest, ATextLocalisedAgainShowsTheNewTextWithItsOneLanguageComponent) {
  // A saved language would win over the device's, so it is removed before Init to let the locale
  // decide.
  store::Delete("LocalData_LanguageId");
  device::Simulated().locale = "en";
  Language::GetInstance().Init();
  auto& canvas = ui::AddCanvas(scene(), "Canvas");
  auto& text = ui::AddText(canvas, "Tip", "", 40);
  Localise(text, "TXT_NO_10006");
  Step();
  const std::string first = text.text();
  // As a carousel of tips does, once the text is on the screen.
  Localise(text, "TXT_NO_10045");
  Step();
  EXPECT_NE(text.text(), first);
  EXPECT_EQ(text.text(), Language::GetText("TXT_NO_10045"));
  // Two components on one text would both refresh it at the next change of language and could
  // bring the old id back.
  EXPECT_EQ(text.node().GetAll<LanguageComponent>().size(), 1u);
}

TEST_F(PackServicesTest, LiveTextsFollowTheLanguageWithTheirSuffixAndRussianSpacing) {
  store::Delete("LocalData_LanguageId");
  device::Simulated().locale = "zh";
  Language& language = Language::GetInstance();
  language.Init();
  // The locale picks the language's number, here 40; 30, used below, is the one that takes the
  // Russian line spacing.
  EXPECT_EQ(language.Id(), 40);
  auto& canvas = ui::AddCanvas(scene(), "Canvas");
  auto& text = ui::AddText(canvas, "Home", "", 40);
  auto& component = text.With<LanguageComponent>();
  component.m_id = "TXT_NO_10006";
  component.m_suffix = ":";
  component.m_linespace_ru = 1.4f;
  Step();
  EXPECT_EQ(text.text(), "主页:");
  EXPECT_FLOAT_EQ(text.lineSpacing(), 1);
  language.Set(30);
  // Set refreshes the live texts during the call, so no frame is needed before this check. The
  // suffix is added again to the new text.
  EXPECT_EQ(text.text(), "Домой:");
  EXPECT_FLOAT_EQ(text.lineSpacing(), 1.4f);
  EXPECT_EQ(store::GetInt("LocalData_LanguageId"), 30);
  component.SetText("TXT_NO_99999");
  // An unknown id is shown as an error that names it, suffix included, and not as an empty text.
  EXPECT_EQ(text.text(), "ERROR NO TXT_NO_99999:");

  // A text that is gone is no longer refreshed; one taken back by name neither.
  text.node().Destroy();
  Step();
  auto& counter = scene().Add("Counter").With<Counter>();
  language.AddEvent(counter, &Counter::Count);
  // The listener hears this change and not the next, which comes after it was taken back, so the
  // count ends at 1. The destroyed text must not be touched by either.
  language.Set(10);
  language.RemoveEvent(counter, &Counter::Count);
  language.Set(22);
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(PackServicesTest, EffectsPlayByIdOnlyWhileTheirSwitchIsOnWhichOutlastsARestart) {
  const auto folder = std::filesystem::temp_directory_path() / "pack_services_audio";
  // Leftovers of an interrupted run could hold closed switches and spoil the first half of the
  // test.
  std::filesystem::remove_all(folder);
  // The audio objects are built anew after each restart, so the second set can know the switches
  // only from the store.
  const auto build = [this] {
    auto& audio = scene().Add("Audio").With<AudioManagerConnect>();
    auto& music = audio.node().Add("Music").With<AudioSource>("kit/music");
    audio.audio_bg = music;
    audio.audio_eff = audio.node().Add("Effects").With<AudioSource>();
    Step();
    return Ref(audio);
  };
  Restart(folder);
  ASSERT_TRUE(Configs::LoadConfig());
  Ref<AudioManagerConnect> audio = build();
  EXPECT_EQ(audio->Switch_bg(), Constant::SWITCH_OPEN);
  EXPECT_EQ(audio->Switch_eff(), Constant::SWITCH_OPEN);
  EXPECT_TRUE(audio->audio_bg->playing());
  audio->PlayEffect("sound_eff_button");
  audio->PlayEffect("sound_eff_no_such");
  // One entry for two calls: the unknown id plays nothing and does no harm.
  EXPECT_EQ(std::ranges::count(Logged("sound"), "kit/click"), 1);
  audio->SetEffectSwitch(Constant::SWITCH_CLOSE);
  audio->SetMusicSwitch(Constant::SWITCH_CLOSE);
  EXPECT_TRUE(audio->audio_bg->playing());  // The caller stops it.
  audio->PlayEffect("sound_eff_button");
  EXPECT_EQ(std::ranges::count(Logged("sound"), "kit/click"), 1);
  // Writes the switches out to the folder before the restart reads them from there.
  store::Flush();

  Restart(folder);
  ASSERT_TRUE(Configs::LoadConfig());
  audio = build();
  EXPECT_EQ(audio->Switch_eff(), Constant::SWITCH_CLOSE);
  // The closed switch keeps the music from starting, though closing it earlier did not stop music
  // already playing.
  EXPECT_FALSE(audio->audio_bg->playing());
  audio->PlayEffect("sound_eff_button");
  EXPECT_EQ(std::ranges::count(Logged("sound"), "kit/click"), 1);
  // Moves the engine off the folder before it is deleted.
  Restart();
  std::filesystem::remove_all(folder);
}

TEST(PackPathSearchRules, EachEstimateAndDiagonalRule) {
  path::Grid grid(3, 3);
  path::AStar search(grid, path::DiagonalMovement::NEVER, path::HeuristicType::MANHATTAN);
  const std::pair<path::HeuristicType, float> estimates[] = {{path::HeuristicType::MANHATTAN, 7},
                                                             {path::HeuristicType::EUCLIDEAN, 5},
                                                             {path::HeuristicType::OCTILE, 16},
                                                             {path::HeuristicType::CHEBYSHEV, 4}};
  for (const auto& [type, value] : estimates) {
    // The arguments are the distances along the two axes. Manhattan adds them, 3 + 4 = 7;
    // Euclidean takes the root of 9 + 16, which is 5; Chebyshev takes the larger, 4.
    search.heuristicType = type;
    EXPECT_FLOAT_EQ(search.doCost(3, 4), value) << static_cast<int>(type);
  }
  // The loop left its last estimate in the search object, which the paths below share.
  search.heuristicType = path::HeuristicType::MANHATTAN;

  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) grid.setWalk(x, y, true);
  }
  const auto path = search.Find({0, 0}, {2, 2});
  // Without diagonals, corner to corner is four moves, and the path holds the starting cell as
  // well. The loop below checks that neighbours in it differ by one along a single axis.
  ASSERT_EQ(path.size(), 5u);
  for (std::size_t i = 1; i < path.size(); ++i)
    EXPECT_EQ(std::abs(path[i]->x - path[i - 1]->x) + std::abs(path[i]->y - path[i - 1]->y), 1);
  // Follows the links from the last cell back to the first and returns them in walking order, the
  // same list that Find gave.
  EXPECT_EQ(path::AStar::BackTrace(path.back(), path.front()), path);

  // Diagonals: always; not past two blocked sides when only free corners are allowed; past one otherwise.
  search.diagonalMovement = path::DiagonalMovement::ALWAYS;
  EXPECT_EQ(search.Find({0, 0}, {2, 2}).size(), 3u);
  // These two cells are the sides of the diagonal from (0, 0) to (1, 1). With both blocked there
  // is also no way round, so an empty path means the diagonal was refused.
  grid.setWalk(1, 0, false);
  grid.setWalk(0, 1, false);
  search.diagonalMovement = path::DiagonalMovement::ONLYWHENNOOBSTACLES;
  EXPECT_TRUE(search.Find({0, 0}, {1, 1}).empty());
  search.diagonalMovement = path::DiagonalMovement::IFATMOSTONEOBSTACLE;
  EXPECT_TRUE(search.Find({0, 0}, {1, 1}).empty());
  // One free side is enough for the rule still set here, and the path is the two cells of the
  // diagonal.
  grid.setWalk(1, 0, true);
  EXPECT_EQ(search.Find({0, 0}, {1, 1}).size(), 2u);
}

TEST_F(PackServicesTest, TheBoardsLieOneAGameAndOnlyColourConnectHasOne) {
  auto& boards = scene().Add("Boards");
  auto& games = boards.With<GameList>();
  games.content = boards;
  auto& board = boards.Add("Board");
  // The key is the game's number; only 3 has a board in this list.
  games.m_gameDict[3] = board;
  games.LoadGame(1, 0, false);
  // The old board is hidden first, even though game 1 has none to show in its place and only
  // leaves a warning.
  EXPECT_FALSE(board.activeSelf());
  EXPECT_THAT(Logged("warning"), Contains(HasSubstr("Prefabs/G001")));
  games.LoadGame(3, 0, true);
  EXPECT_TRUE(board.activeSelf());
  // With true the board pops in: the scale of the common parent starts at 0.3, passes 1.1 at 0.3
  // seconds and settles at 1 by 0.45.
  EXPECT_NEAR(boards.localScale().x, 0.3f, 0.01f);
  RunFor(0.3s);
  EXPECT_NEAR(boards.localScale().x, 1.1f, 0.02f);
  RunFor(0.15s);
  EXPECT_NEAR(boards.localScale().x, 1.0f, 0.01f);
  games.LoadGame(9, 0, false);  // No such game: the boards are only hidden.
  EXPECT_FALSE(board.activeSelf());
}

TEST_F(PackServicesTest, TheSplashHoldsThePacksSceneUntilItsFirstLogoHasFadedIn) {
  // Stands in for the pack's real scene under the same name, so that the splash has something
  // light to load.
  scenes::Register(SplashConnect::kScene, [](Scene& scene) { scene.Add("Pack Page"); });
  auto& canvas = ui::AddCanvas(scene(), "Canvas");
  auto& splash = scene().Add("Splash").With<SplashConnect>();
  splash.m_logo = ui::AddImage(canvas, "Logo", "puzzle_pack/icon");
  splash.m_logo2 = ui::AddImage(canvas, "Logo 2", "puzzle_pack/icon");
  Step();
  RunFor(0.5s);
  // Half a second in, the logo is partly visible and the test's own scene is still active. The
  // change comes between here and 1.2 seconds.
  EXPECT_EQ(scenes::Active().name(), scene().name());
  EXPECT_NE(scenes::Active().name(), SplashConnect::kScene);
  EXPECT_GT(splash.m_logo->color().a, 0.2f);
  RunFor(0.7s);
  EXPECT_EQ(scenes::Active().name(), SplashConnect::kScene);
}

}  // namespace
}  // namespace kk::puzzle_pack
