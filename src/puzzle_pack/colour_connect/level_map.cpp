/*
 * Draws the colour-connect level map and turns a tap into a level to play. G3MapData reads the
 * tables and the saved records, while the cells draw what Game3Manager gives them and report taps
 * through the model's events, which the manager subscribes to. A tap on an open group switches to
 * its level grid, and a tap on an open level reaches StartNewGame, which raises the page event
 * with the level's id. Records are copied by LoadScore, so a newly saved one shows only after the
 * next call of it. The model must exist before the manager, whose Initiate fetches it.
 */
#include "puzzle_pack/colour_connect/level_map.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "kit/backdrop.h"
#include "kit/widgets.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {
namespace {

const Color kLocked = Color::Hex(0x8b86a3);

}  // namespace

// The page model.

void G3MapData::OnCreate() {
  m_instance = this;
  // The first group is always open.
  if (!Configs::_G3CateroryModel.rows().empty()) {
    GM::GetInstance().SaveG003ScoreRecord(Configs::_G3CateroryModel.rows().front().ID, 0);
  }
  // The tables come first: LoadScore walks mConfig, and with that still null it would leave the
  // map of records empty. Both follow the save above, so the reading takes in the group just
  // opened.
  LoadConfig();
  LoadScore();
}

void G3MapData::LoadConfig() {
  mConfig = &Configs::_G3CateroryModel;
  m_config_G00301 = &Configs::TG00301;
}

void G3MapData::LoadScore() {
  m_lv_score.clear();
  const int slot = GM::GetInstance().GetScore(3);
  // A score of 0 in slot 3 counts as none and gives 30000, the value the field also starts with.
  m_topCheckPoint = slot == 0 ? 30000 : slot;
  if (!mConfig) return;
  for (const G3CateroryModel& group : mConfig->rows()) {
    m_lv_score[std::to_string(group.ID)] = GM::GetInstance().GetG003ScoreRecord(group.ID);
  }
}

// A group missing from the map gives -1, the same as a locked one, so an unknown id never shows as
// open.
int G3MapData::Lv_score(int lv) const {
  const auto found = m_lv_score.find(std::to_string(lv));
  return found == m_lv_score.end() ? -1 : found->second;
}

// Scans the whole level table on each call. A key's place in the result is the level's place in
// its group: UpdateCheckPoint numbers the cells by it and UpdateLv measures progress by it. A
// group without levels gives an empty list.
std::vector<std::string> G3MapData::GetcheckPointByLv(int lv) const {
  std::vector<std::string> keys;
  if (!m_config_G00301 || m_config_G00301->size() == 0) {
    LogWarning("levelConfig is null in GetcheckPointByLv");
    return keys;
  }
  for (const LevelModel& level : m_config_G00301->rows()) {
    if (level.G003 == lv) keys.push_back(std::to_string(level.ID));
  }
  return keys;
}

int G3MapData::GetCheckPointCount(int lv) const {
  if (lv == 0) return m_config_G00301 ? m_config_G00301->size() : 0;
  return static_cast<int>(GetcheckPointByLv(lv).size());
}

int G3MapData::GetLvCount() const { return mConfig ? mConfig->size() : 0; }

int G3MapData::GetGameBoxHeight(int lv) const {
  return GetCheckPointCount(lv) / CHECK_POINT_ROW * CHECK_POINT_CELL_HEIGHT;
}

// Counts a part-filled row and adds a spare one: 8 levels give 2 + 1 rows, 450 high, and 10 levels
// give 2 + 2 rows, 600 high. GetGameBoxHeight counts full rows only, so 10 levels give 300 there.
int G3MapData::GetGameBoxHeightEx(int lv) const {
  const int n = GetCheckPointCount(lv);
  return (n / CHECK_POINT_ROW + (n % CHECK_POINT_ROW == 0 ? 1 : 2)) * CHECK_POINT_CELL_HEIGHT;
}

// Loads nothing itself: it checks that the key names a level in the table and leaves the rest to
// the listeners of the page event.
void G3MapData::StartNewGame(const std::string& idx) {
  int id = 0;
  const bool number =
      !idx.empty() && std::all_of(idx.begin(), idx.end(), [](char c) { return c >= '0' && c <= '9'; });
  // At most nine digits keep std::stoi within an int, as 999999999 is below 2147483647, so it
  // cannot throw. Any other text leaves id at 0, which goes on only if the table has a row 0.
  if (number && idx.size() < 10) id = std::stoi(idx);
  if (!m_config_G00301 || !m_config_G00301->Has(id)) {
    Log("MyLog:LevelConfig Does Not Contain: {}", idx);
    return;
  }
  GlobalEventHandle::OnClickPageButtonHandle("Game03", id);
}

// Only a negative record, that of a locked group, is replaced, so unlocking a group again keeps
// its progress.
void G3MapData::UnlockLv(int lv) {
  if (GM::GetInstance().GetG003ScoreRecord(lv) < 0) GM::GetInstance().SaveG003ScoreRecord(lv, 0);
}

// A group's cell.

void G3Category::Init(int id, int lv, int num, int maxnum, const std::string& desc) {
  m_id = id;
  // Set before SetLabel, which prints it after the slash.
  m_fullNum = maxnum;
  SetImgStar(lv);
  SetLabel(num);
  SetDesc(desc);
  // A group with a count of 0 shows an empty bar instead of dividing by zero.
  SetProgress(maxnum == 0 ? 0.0f : static_cast<float>(num) / static_cast<float>(maxnum));
}

// Shows the first `star` images and centres them on the box. With 3 stars the offsets are -34, 1
// and 36: steps of 35, less 2 * 17, since STAR_WIDTH / 2 is a whole-number division. A count
// outside 0 to 5 leaves the row as it was.
void G3Category::SetImgStar(int star) {
  if (!Img_Star || star < 0 || star > 5) return;
  for (int i = 1; i <= 5; ++i) {
    Ref<Node> image = Img_Star->Find(fmt::format("img_star_{}", i));
    if (!image) continue;
    image->SetActive(i <= star);
    image->SetLocalPosition({static_cast<float>((i - 1) * STAR_WIDTH - (star - 1) * (STAR_WIDTH / 2)), 0, 0});
  }
}

void G3Category::SetLabel(int num) {
  if (Label) Label->SetText(fmt::format("{}/{}", num, m_fullNum));
}

void G3Category::SetDesc(const std::string& lang) {
  if (!Desc) return;
  Desc->node().With<LanguageComponent>().m_id = lang;
  Desc->SetText(Language::GetText(lang));
}

void G3Category::SetProgress(float perc) {
  if (Progress) Progress->SetValue(std::clamp(perc, 0.0f, 1.0f));
}

// Sets the look and the answer to taps together: OnClick reads m_isActivity, so a cell drawn as
// locked does nothing when tapped.
void G3Category::SetIsUnLock(bool isUnlock) {
  m_isActivity = isUnlock;
  if (Img_bg) Img_bg->Tint(colors[isUnlock ? 0 : 1]);
  if (Ref<Node> lock = node().Find("Lock")) lock->SetActive(!isUnlock);
}

void G3Category::OnClick() {
  if (!m_isActivity) return;
  if (const Ref<G3MapData> model = G3MapData::GetInstance()) model->DoClickLvHandler(*this);
}

// A level's cell.

void G3LevelItem::Init(int num, int idx, std::string key_) {
  number = num;
  index = idx;
  key = std::move(key_);
  // Draws with the activity_ left from the cell's last use; UpdateCheckPoint sets the new state
  // straight after.
  UpdateUI();
}

void G3LevelItem::SetNumber(int value) {
  number = value;
  UpdateUI();
}

void G3LevelItem::SetCheckpointStatus(bool open) {
  activity_ = open;
  UpdateUI();
}

// Redraws from the fields alone, so each setter just stores its value and calls this. Widgets not
// yet assigned are passed over.
void G3LevelItem::UpdateUI() {
  if (m_text) m_text->SetText(std::to_string(number));
  if (m_image) m_image->Tint(m_colors[activity_ ? 0 : 1]);
  if (Ref<Node> lock = node().Find("Lock")) lock->SetActive(!activity_);
}

void G3LevelItem::OnClick() {
  if (!activity_) return;
  if (const Ref<G3MapData> model = G3MapData::GetInstance()) model->DoClickCheckPointHandler(*this);
}

// The screen.

void Game3Manager::OnCreate() {
  Initiate();
  InitEvent();
}

void Game3Manager::Initiate() {
  m_model = G3MapData::GetInstance();
  InitUI();
}

void Game3Manager::InitEvent() {
  if (m_model) {
    m_model->DoClickLvHandler.Add(*this, &Game3Manager::DoClickLv);
    m_model->DoClickCheckPointHandler.Add(*this, &Game3Manager::DoClickCheckPoint);
  }
  GlobalEventHandle::AdsHandle.Add(*this, &Game3Manager::OnRefreshAdsTimer);
  // The event's argument is ignored: the group on view is redrawn whichever one was meant. A
  // hidden page can skip this because Show fills the grid again.
  GlobalEventHandle::DoRefreshCheckPoint.Add(*this, [this](int) {
    if (page && page->activeSelf()) UpdateCheckPoint(shownGroup_);
  });
}

void Game3Manager::InitUI() {
  InitLv();
  if (!Configs::_G3CateroryModel.rows().empty())
    UpdateCheckPoint(Configs::_G3CateroryModel.rows().front().ID);
  ShowLevels(false);
}

void Game3Manager::InitLv() {
  if (!gamebox_LV || !m_model || !m_model->mConfig) return;
  for (const G3CateroryModel& group : m_model->mConfig->rows()) {
    auto& button = kit::AddTextButton(*gamebox_LV, fmt::format("Group {}", group.ID), "", kit::Tone::Violet)
                       .Size(900, m_model->LV_CELL_HEIGHT + 60);
    auto& category = button.node().With<G3Category>();
    category.Img_bg = button;
    category.colors[0] = kit::kViolet;
    category.colors[1] = kLocked;
    category.Desc = kit::AddLabel(button, "Desc", "", 44).Tint(kWhite).SingleLine();
    category.Desc->Size(520, 60).Anchor(ui::Left, {40, 40}).Align(ui::Left);
    kit::AddLabel(button, "Size", fmt::format("{} × {}", group.Lv, group.Lv), 36)
        .Tint(kWhite)
        .Anchor(ui::Left, {40, -20});
    // The box has no size, so the offsets from SetImgStar are measured from a single point and the
    // row stays centred there for any number of stars.
    auto& stars = ui::AddBox(button, "Img_Star").Size(0, 0).Anchor(ui::Right, {-215, 40});
    stars.node().SetLocalScale({1.4f, 1.4f, 1});
    for (int i = 1; i <= 5; ++i) {
      ui::AddImage(stars, fmt::format("img_star_{}", i), "kit/icon_star")
          .Size(34, 34)
          .Tint(kit::kYellow)
          .Touchable(false);
    }
    category.Img_Star = stars.node();
    category.Progress = kit::AddProgressBar(button, "Progress", 560, kit::kGreen).Anchor(ui::Left, {40, -72});
    category.Progress->Touchable(false);
    category.Label = kit::AddLabel(button, "Passed", "", 40).Tint(kWhite).Anchor(ui::Right, {-40, -60});
    ui::AddImage(button, "Lock", "kit/icon_lock")
        .Size(70, 70)
        .Anchor(ui::Right, {-40, 40})
        .Touchable(false)
        .Hidden();
    // Comes after the widgets are assigned, because the setters it calls pass over null ones. The
    // passed count starts at 0 and UpdateLv puts in the real one below.
    category.Init(group.ID, group.Star, 0, group.Count, group.Lang);
    button.OnClick(category, &G3Category::OnClick);
    m_lvs.emplace_back(&category);
  }
  UpdateLv();
}

// Finds the group through the level table, from the level on the board. With no board, or a level
// the table lacks, it falls back to the first group, or to 0 when there are no groups.
int Game3Manager::CurrentGroup() const {
  if (board) {
    if (const LevelModel* level = Configs::TG00301.Find(board->Model().CheckPoint())) return level->G003;
  }
  return Configs::_G3CateroryModel.rows().empty() ? 0 : Configs::_G3CateroryModel.rows().front().ID;
}

bool Game3Manager::ShowsLevels() const { return ScrollView && ScrollView->node().activeSelf(); }

void Game3Manager::ShowLevels(bool levels) {
  if (ScrollView) ScrollView->node().SetActive(levels);
  if (groupTitle) groupTitle->node().SetActive(levels);
  if (ScrollViewLv) ScrollViewLv->node().SetActive(!levels);
}

void Game3Manager::Show() {
  if (!page) return;
  page->SetActive(true);
  // The level in play's group opens at once; it is always an open one.
  ShowLevels(true);
  UpdateCheckPoint(CurrentGroup());
}

void Game3Manager::Hide() {
  if (page) page->SetActive(false);
}

void Game3Manager::DoClickLv(G3Category& category) {
  ShowLevels(true);
  UpdateCheckPoint(category.Id());
}

// Goes through OnClick and so keeps its lock check: a locked group, or an id without a cell,
// changes nothing.
void Game3Manager::OpenGroup(int id) {
  for (const Ref<G3Category>& category : m_lvs) {
    if (category && category->Id() == id) category->OnClick();
  }
}

// Fills the grid from a pool of cells. All are hidden first, then the first ones are reused by
// position, and new ones are made only when a group has more levels than the pool has cells. After
// a group of 20, a group of 12 reuses cells 1 to 12 and leaves 13 to 20 hidden.
void Game3Manager::UpdateCheckPoint(int lv) {
  if (!m_model) return;
  shownGroup_ = lv;
  // Rereads the records before anything uses them, here for the open levels and in UpdateLv for
  // the group cells.
  m_model->LoadScore();
  for (const Ref<G3LevelItem>& cell : m_checkPoints) {
    if (cell) cell->node().SetActive(false);
  }
  const std::vector<std::string> keys = m_model->GetcheckPointByLv(lv);
  // A group without levels leaves the grid empty and the former title in place, but the group
  // cells are still brought up to date.
  if (keys.empty()) return UpdateLv();
  const G3CateroryModel* group = m_model->mConfig ? m_model->mConfig->Find(lv) : nullptr;
  if (groupTitle && group) {
    groupTitle->node().With<LanguageComponent>().m_id = group->Lang;
    groupTitle->SetText(Language::GetText(group->Lang));
  }
  if (gamebox) gamebox->Height(static_cast<float>(m_model->GetGameBoxHeightEx(lv) + 280));
  const int record = m_model->Lv_score(lv);
  // 0 stands for no level in play when no board is set.
  const int playing = board ? board->Model().CheckPoint() : 0;
  for (int i = 0; i < std::ssize(keys) && gamebox; ++i) {
    const LevelModel* row = m_model->m_config_G00301->Find(std::stoi(keys[i]));
    if (!row) continue;
    if (i >= std::ssize(m_checkPoints)) {
      auto& button = kit::AddTextButton(*gamebox, "", "", kit::Tone::Blue).Size(200, 170);
      button.label().FontSize(60);
      ui::AddImage(button, "Lock", "kit/icon_lock")
          .Size(48, 48)
          .Anchor(ui::TopRight, {-14, -14})
          .Touchable(false);
      auto& item = button.node().With<G3LevelItem>();
      item.m_text = button.label();
      item.m_image = button;
      item.m_colors[1] = kLocked;
      // Bound once, when the cell is made. The handler passes the cell and its key is read at the
      // tap, so a reused cell starts the level it shows now.
      button.OnClick(item, &G3LevelItem::OnClick);
      m_checkPoints.emplace_back(&item);
    }
    G3LevelItem& item = *m_checkPoints[i];
    item.node().SetName(fmt::format("Level {}", row->ID));
    item.node().SetActive(true);
    // The level in play stands out.
    item.m_colors[0] = row->ID == playing ? kit::kGreen : kit::kBlue;
    item.Init(i + 1, i, keys[i]);
    // The levels passed and the one after them are open: with a record of 12, level 13 is open and
    // 14 is locked. A locked group's record of -1 opens no id above 0.
    item.SetCheckpointStatus(row->ID <= record + 1);
  }
  // In a group just opened the test above reaches only id 1, so a group whose levels start at,
  // say, 21 needs its first cell opened here.
  if (record == 0 && !m_checkPoints.empty()) m_checkPoints.front()->SetCheckpointStatus(true);
  UpdateLv();
}

// Works from the records LoadScore last read. Each cell is first set to nothing passed, which
// stands for a record of 0 or -1, since neither is expected among the keys.
void Game3Manager::UpdateLv() {
  if (!m_model) return;
  for (const Ref<G3Category>& category : m_lvs) {
    if (!category) continue;
    const int record = m_model->Lv_score(category->Id());
    category->SetIsUnLock(record != -1);
    category->SetLabel(0);
    category->SetProgress(0);
    const std::vector<std::string> keys = m_model->GetcheckPointByLv(category->Id());
    const auto found = std::find(keys.begin(), keys.end(), std::to_string(record));
    if (found == keys.end()) continue;
    // Progress is the record's place in the group, not its id: in a group of levels 21 to 30, a
    // record of 23 gives 3 passed and a bar at 0.3.
    const int p = static_cast<int>(found - keys.begin()) + 1;
    category->SetLabel(p);
    category->SetProgress(static_cast<float>(p) / static_cast<float>(keys.size()));
  }
}

void Game3Manager::DoClickCheckPoint(G3LevelItem& item) {
  if (m_model) m_model->StartNewGame(item.Key());
  Hide();
}

void Game3Manager::OnClickReturn() {
  if (!ShowsLevels()) {
    Log("My Log: Inside the wrong condition");
    return;
  }
  ShowLevels(false);
  UpdateLv();
  Log("My Log: Inside the other if condition");
}

void Game3Manager::OnClickBack() {
  // Read before OnClickReturn, which switches to the groups. Read afterwards, it would make one
  // tap on the level grid leave the map as well.
  const bool levels = ShowsLevels();
  OnClickReturn();
  // From the groups, the arrow leaves the map, which would otherwise have no way out.
  if (!levels) Hide();
}

// Builds the page hidden; Show brings it up. `board` is not set here, and until it is, the map
// opens at the first group with no level marked as in play.
Game3Manager& AddLevelMap(ui::NodeArg canvas, float bottomRoom) {
  auto& page = ui::AddBox(canvas, "Level Map").Stretch().Hidden();
  // Added before the manager, which takes the model from G3MapData::GetInstance when it sets
  // itself up.
  page.With<G3MapData>();
  auto& map = page.With<Game3Manager>();
  map.page = page.node();
  ui::AddImage(page, "Backdrop", kit::BackdropSprite(kit::Backdrop::Night)).Stretch();
  // The backdrop fills the whole page, while the bar and the lists keep to the safe area.
  auto& safe = ui::AddSafeArea(page);

  auto& bar = ui::AddBox(safe, "Bar").Anchor(ui::Top).StretchX().Height(kit::kTouchSize + 2 * kit::kMargin);
  kit::AddRoundButton(bar, "Back", "kit/icon_back")
      .Anchor(ui::Left, {kit::kMargin, 0})
      .OnClick(map, &Game3Manager::OnClickBack);
  auto& title = kit::AddHeadline(bar, "Title", Language::GetText("TXT_NO_10008"), 64);
  title.With<LanguageComponent>().m_id = "TXT_NO_10008";
  // Shown only once a video reward is on offer, with the time until it.
  auto& video = kit::AddIconBadge(bar, "Video", "kit/icon_video", kit::Tone::Gold)
                    .Anchor(ui::Right, {-kit::kMargin - 40, 0});
  map.videoTip.m_video = video.node();
  map.videoTip.m_videoTimer = kit::AddLabel(video, "Timer", "", 30).At(0, -70).Tint(kWhite);
  video.node().SetActive(false);

  auto& groups = ui::AddScrollView(safe, "Groups").Stretch({30, 40 + bottomRoom, 30, 230});
  map.ScrollViewLv = groups;
  map.gamebox_LV = groups.content();
  groups.content().With<ui::Column>().Spacing(30).Padding({0, 20, 0, 60}).Align(ui::Top);

  // Starts 100 lower than the group list, which leaves room for the group title above the grid.
  auto& levels = ui::AddScrollView(safe, "Levels").Stretch({30, 40 + bottomRoom, 30, 330});
  map.ScrollView = levels;
  map.groupTitle = kit::AddHeadline(safe, "Group Title", "", 56).Anchor(ui::Top, {0, -250});
  map.gamebox = levels.content();
  // CHECK_POINT_ROW is the number of cells in a row. The cell size matches the 200 by 170 buttons
  // made in UpdateCheckPoint, so change the two together.
  levels.content()
      .With<ui::Grid>(Vec2(200, 170), G3MapData::CHECK_POINT_ROW)
      .Spacing(40, 30)
      .Padding({40, 20, 40, 60})
      .Align(ui::Top);
  return map;
}

}  // namespace kk::puzzle_pack
