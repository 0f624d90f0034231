#include "puzzle_pack/colour_connect/level_map.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "kit/backdrop.h"
#include "kit/dialog.h"
#include "kit/widgets.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/dialogs.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/toast.h"

namespace kk::puzzle_pack {
namespace {

constexpr int kColumns = 4;

std::vector<const LevelModel*> LevelsOf(int groupId) {
  std::vector<const LevelModel*> levels;
  for (const LevelModel& level : Configs::TG00301.rows()) {
    if (level.G003 == groupId) levels.push_back(&level);
  }
  return levels;
}

bool IsOpen(const LevelModel& level, int record) { return record == 0 ? false : level.ID <= record + 1; }

}  // namespace

void Game3Manager::OnCreate() {
  // The first group is always open.
  if (!Configs::_G3CateroryModel.rows().empty()) {
    GM::GetInstance().SaveG003ScoreRecord(Configs::_G3CateroryModel.rows().front().ID, 0);
  }
  GlobalEventHandle::DoRefreshCheckPoint.Add(*this, [this](int) {
    if (page && page->activeSelf()) UpdateCheckPoint(shownGroup_);
  });
}

int Game3Manager::CurrentGroup() const {
  if (board) {
    if (const LevelModel* level = Configs::TG00301.Find(board->Model().CheckPoint())) return level->G003;
  }
  return Configs::_G3CateroryModel.rows().empty() ? 0 : Configs::_G3CateroryModel.rows().front().ID;
}

void Game3Manager::Show() {
  if (!page) return;
  page->SetActive(true);
  DoClickLv(CurrentGroup());
}

void Game3Manager::Hide() {
  if (page) page->SetActive(false);
}

void Game3Manager::DoClickLv(int groupId) {
  const G3CateroryModel* group = Configs::_G3CateroryModel.Find(groupId);
  if (!group) return;
  if (GM::GetInstance().GetG003ScoreRecord(groupId) < 0) return ToastManager::Show("TXT_NO_10019", true);
  UpdateCheckPoint(groupId);
}

void Game3Manager::UpdateCheckPoint(int groupId) {
  shownGroup_ = groupId;
  for (const Ref<ui::Button>& cell : levels_) {
    if (cell) cell->node().SetActive(false);
  }
  const std::vector<const LevelModel*> levels = LevelsOf(groupId);
  const int record = GM::GetInstance().GetG003ScoreRecord(groupId);
  const G3CateroryModel* group = Configs::_G3CateroryModel.Find(groupId);
  if (groupTitle && group) groupTitle->SetText(Language::GetText(group->Lang));
  for (int i = 0; i < std::ssize(levels) && levelGrid; ++i) {
    if (i >= std::ssize(levels_)) {
      auto& cell = kit::AddTextButton(*levelGrid, "", "", kit::Tone::Blue).Size(200, 170);
      levels_.emplace_back(&cell);
    }
    ui::Button& cell = *levels_[i];
    const LevelModel& level = *levels[i];
    const bool open = IsOpen(level, record) || (i == 0 && record >= 0);
    const bool playing = board && board->Model().CheckPoint() == level.ID;
    cell.node().SetName(fmt::format("Level {}", level.ID));
    cell.node().SetActive(true);
    cell.label().SetText(open ? std::to_string(level.Level) : "");
    cell.label().FontSize(60);
    if (Ref<Node> lock = cell.node().Find("Lock")) {
      lock->SetActive(!open);
    } else {
      ui::AddImage(cell, "Lock", "kit/icon_lock").Size(80, 80).Touchable(false).Hidden(open);
    }
    cell.Tint(open ? (playing ? kit::kGreen : kit::kBlue) : Color::Hex(0x8b86a3));
    // Only the map's own call is replaced: the button's click sound stays.
    cell.onClick.Remove(*this);
    cell.OnClick(*this, [this, id = level.ID, open] {
      if (open) return DoClickCheckPoint(id);
      ToastManager::Show("TXT_NO_10019", true);
    });
  }
  UpdateLv();
}

void Game3Manager::UpdateLv() {
  for (const Ref<ui::Button>& button : groups_) {
    if (!button) continue;
    const int id = std::stoi(button->node().name().substr(6));
    const int record = GM::GetInstance().GetG003ScoreRecord(id);
    const std::vector<const LevelModel*> levels = LevelsOf(id);
    int passed = 0;
    for (int i = 0; i < std::ssize(levels); ++i) {
      if (levels[i]->ID == record) passed = i + 1;
    }
    button->Tint(record < 0 ? Color::Hex(0x8b86a3) : id == shownGroup_ ? kit::kGreen : kit::kViolet);
    const auto count = Configs::_G3CateroryModel.Find(id) ? Configs::_G3CateroryModel.Find(id)->Count : 0;
    if (Ref<Node> label = button->node().Find("Progress")) {
      label->Get<ui::Text>()->SetText(record < 0 ? "" : fmt::format("{}/{}", passed, count));
    }
    if (Ref<Node> lock = button->node().Find("Lock")) lock->SetActive(record < 0);
  }
}

void Game3Manager::DoClickCheckPoint(int levelId) {
  if (!Configs::TG00301.Has(levelId)) {
    Log("MyLog:LevelConfig Does Not Contain: {}", levelId);
    return;
  }
  if (!board) return;
  GM::GetInstance().SetSavedGameID(3);
  board->Model().DestroyMap();
  if (board->Model().StartNewGame(levelId)) Hide();
}

Game3Manager& AddLevelMap(ui::NodeArg canvas) {
  auto& page = ui::AddBox(canvas, "Level Map").Stretch().Hidden();
  auto& map = page.With<Game3Manager>();
  map.page = page.node();
  ui::AddImage(page, "Backdrop", kit::BackdropSprite(kit::Backdrop::Night)).Stretch();
  auto& safe = ui::AddSafeArea(page);

  auto& bar = ui::AddBox(safe, "Bar").Anchor(ui::Top).StretchX().Height(kit::kTouchSize + 2 * kit::kMargin);
  kit::AddRoundButton(bar, "Back", "kit/icon_back")
      .Anchor(ui::Left, {kit::kMargin, 0})
      .OnClick(map, &Game3Manager::Hide);
  auto& title = kit::AddHeadline(bar, "Title", Language::GetText("TXT_NO_10008"), 64);
  title.With<LanguageComponent>().m_id = "TXT_NO_10008";

  auto& groups = ui::AddBox(safe, "Groups").Anchor(ui::Top, {0, -230}).Size(1000, 300);
  groups.With<ui::Grid>(Vec2(480, 140), 2).Spacing(24, 20);
  map.groupRow = groups;
  for (const G3CateroryModel& group : Configs::_G3CateroryModel.rows()) {
    auto& button =
        kit::AddTextButton(groups, fmt::format("Group {}", group.ID), "", kit::Tone::Violet).Size(480, 140);
    auto& name = kit::AddLabel(button, "Name", Language::GetText(group.Lang), 40).Tint(kWhite).SingleLine();
    name.Size(300, 60).Anchor(ui::Left, {30, 22}).Align(ui::Left);
    name.With<LanguageComponent>().m_id = group.Lang;
    kit::AddLabel(button, "Size", fmt::format("{} × {}", group.Lv, group.Lv), 36)
        .Tint(kWhite)
        .Anchor(ui::Left, {30, -30});
    kit::AddLabel(button, "Progress", "", 40).Tint(kWhite).Anchor(ui::Right, {-30, 0});
    ui::AddImage(button, "Lock", "kit/icon_lock")
        .Size(70, 70)
        .Anchor(ui::Right, {-30, 0})
        .Touchable(false)
        .Hidden();
    button.OnClick(map, [&map, id = group.ID] { map.DoClickLv(id); });
    map.AddGroup(button);
  }

  map.groupTitle = kit::AddHeadline(safe, "Group Title", "", 56).Anchor(ui::Top, {0, -560});
  auto& list = ui::AddScrollView(safe, "Levels").Stretch({30, 40, 30, 640});
  map.levelGrid = list.content()
                      .With<ui::Grid>(Vec2(200, 170), kColumns)
                      .Spacing(40, 30)
                      .Padding({40, 20, 40, 60})
                      .Align(ui::Top);
  return map;
}

}  // namespace kk::puzzle_pack
