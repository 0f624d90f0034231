/*
 * Runs the pack's main page: cards of level groups to swipe through, the day's goals, the badges
 * and the switch between this page, the level map and the board. Page requests arrive as events at
 * MainScene, which shows a page through onClickBottom or hands a level to GameList. Goal rows
 * redraw from the stored task records whenever their task changes, and claiming one adds gems
 * through GM, whose events refresh the balance. AddMainPage builds it all and fills in the
 * references between the parts, which the methods mostly check before use.
 */
#include "puzzle_pack/core/main_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/widgets.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/level_map.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/pages/achive.h"
#include "services/ads/ads_manager.h"
#include "shell/game_events.h"
#include "shell/scene_names.h"
#include "shell/sound/sound_switch.h"

namespace kk::puzzle_pack {
namespace {

/// Past this, a touch on the cards is a drag and not a tap; past the swipe, it turns the page.
constexpr float kDragSlop = 30;
constexpr float kSwipe = 120;
// Tints the picture of a locked group, and also the button of a goal already claimed.
constexpr Color kLocked = Color::Hex(0x8b86a3);
constexpr Color kRedDot = Color::Hex(0xff4d5e);

// The colours are read in the order in progress, claimable, claimed, so the array needs three
// entries. The label has to carry a LanguageComponent. An unknown status leaves the button as it
// was.
void ShowButton(ui::Button& button, ui::Text& label, int status, const Color* colors) {
  switch (status) {
    case kInProgress:
      label.node().Get<LanguageComponent>()->SetText("TXT_NO_20002"), button.Tint(colors[0]);
      break;
    case kClaimable:
      label.node().Get<LanguageComponent>()->SetText("TXT_NO_20001"), button.Tint(colors[1]);
      break;
    case kClaimed:
      label.node().Get<LanguageComponent>()->SetText("TXT_NO_20004"), button.Tint(colors[2]);
      break;
    default: break;
  }
}

/// Every tween on the pack's pages, down to the last child.
void StopTweens(Node& node) {
  tween::Kill(&node);
  for (Node& child : node.children()) StopTweens(child);
}

}  // namespace

// The page scroller.

int PageView::PageCount() const { return m_content ? static_cast<int>(m_content->node().childCount()) : 0; }
// 1080 stands in when the node has no box.
float PageView::Width() const { return node().Get<ui::Box>() ? node().Get<ui::Box>()->size().x : 1080; }

void PageView::OnStart() {
  // The room left of the first card when it is centred: (1080 - 640) / 2 = 220. Card centres then
  // lie at 540, 1180 and 1820 in the row, and ScrollToPage aims at the same points.
  m_edge = (Width() - cellWidth) / 2;
  if (m_content) {
    int index = 0;
    for (Node& card : m_content->node().children()) {
      card.SetLocalPosition(Vec3(m_edge + cellWidth * (static_cast<float>(index++) + 0.5f), 0, 0));
    }
  }
  // Ends on pageIdx, so a page chosen before the start is kept once the edge is known.
  ScrollToPage(std::min(pageIdx, PageCount() - 1), nullptr, false);
}

Vec2 PageView::Local(Vec2 screen) const { return ui::ScreenToLocal(node(), screen).value_or(Vec2(0)); }

void PageView::SetX(float x) {
  x_ = x;
  // The row's children sit from its left edge; the view's middle is its origin.
  if (m_content) m_content->node().SetLocalPosition(Vec3(x_, 0, 0));
}

void PageView::Rescale() {
  if (!m_content) return;
  const float half = Width() / 2;
  int index = 0;
  for (Node& card : m_content->node().children()) {
    const float d = std::abs(x_ + m_edge + cellWidth * static_cast<float>(index++) + cellWidth / 2);
    card.SetLocalScale(Vec3(1 - 0.2f * std::min(d, half) / half));
  }
}

void PageView::OnFrame() {
  // The scales change only with the row's position, so they are left alone while nothing moves.
  if (m_isMove) Rescale();
}

void PageView::OnBeginDrag(const ui::PointerEvent& event) {
  // Stops a scroll still on its way, which would otherwise pull the row against the finger.
  tween::Kill(this);
  m_isMove = true;
  m_isDrag = false;
  // Measured from where the finger went down, so the travel before the drag was recognised counts
  // towards the swipe.
  m_startPosition = Local(event.pressPosition);
}

void PageView::OnDrag(const ui::PointerEvent& event) {
  const Vec2 here = Local(event.position);
  if (glm::distance(here, m_startPosition) > kDragSlop) m_isDrag = true;
  // Both ends of the step are turned into local units, so the row keeps up with the finger at any
  // screen scale.
  const float step = here.x - Local(event.position - event.delta).x;
  float x = x_ + step;
  // Past either end the cards only creep outward.
  if (x > -(cellWidth / 2 + m_edge)) {
    // With three cards of 640 in a width of 1080 the free range of x is -540 down to -1820, the
    // first and last card centred. Beyond it each drag event moves the row by 2 units, however
    // fast the finger is.
    x = x_ + 2;
  } else if (x < -(m_edge + cellWidth * static_cast<float>(PageCount()) - cellWidth / 2)) {
    x = x_ - 2;
  }
  SetX(x);
  OnDragHandle();
}

// A swipe goes one page from pageIdx however long it is. A shorter drag settles on the card whose
// cell lies under the middle.
void PageView::OnEndDrag(const ui::PointerEvent& event) {
  const float dx = Local(event.position).x - m_startPosition.x;
  int page = ConvertToIdx();
  if (dx >= kSwipe) {
    page = std::max(pageIdx - 1, 0);
  } else if (dx <= -kSwipe) {
    page = std::min(pageIdx + 1, PageCount() - 1);
  }
  // m_isDrag is also cleared when the scroll arrives, for a drag that no click follows.
  ScrollToPage(
      page, [this] { m_isDrag = false; }, true);
}

void PageView::OnPointerClick(const ui::PointerEvent&) {
  // A drag ends in a click too; only a touch that stayed put is a tap. The main page opens the level map.
  if (!m_isDrag) OnClickHandle(0);
  m_isDrag = false;
}

int PageView::ConvertToIdx() const {
  if (x_ >= 0) return 0;
  const float width = cellWidth * static_cast<float>(PageCount()) + 2 * m_edge;
  if (x_ <= -width) return PageCount() - 1;
  // With an edge of 220 and cells of 640, x = -600 gives 380 / 640, page 0, and x = -1180 gives
  // 960 / 640, page 1.
  return std::clamp(static_cast<int>(std::floor(std::abs(x_ + m_edge) / cellWidth)), 0, PageCount() - 1);
}

// Moves at an even speed, so the time grows with the distance. callFunc runs on arrival, or before
// the return when there is no animation.
void PageView::ScrollToPage(int idx, std::function<void()> callFunc, bool isAni) {
  m_isMove = true;
  // Set at the start of the scroll, so a swipe made on the way counts from the page being headed
  // for.
  pageIdx = idx;
  const float target = m_edge + cellWidth * static_cast<float>(idx) + cellWidth / 2;
  if (!isAni) {
    SetX(-target);
    Rescale();
    m_isMove = false;
    if (callFunc) callFunc();
    return;
  }
  const float seconds = std::abs(target + x_) / m_scrollSpeed;
  tween::Value(*this, x_, -target, Seconds(seconds), [this](float x) {
    SetX(x);
  }).OnComplete(*this, [this, callFunc = std::move(callFunc)] {
    // One last pass at the exact end position, since OnFrame stops rescaling once m_isMove is
    // false.
    Rescale();
    m_isMove = false;
    if (callFunc) callFunc();
  });
}

// Task rows.

void TaskItem::OnCreate() {
  // The row listens for as long as it exists, and DoRefresh drops the events of other tasks.
  GlobalEventHandle::OnRefreshTaskHandle.Add(*this, &TaskItem::DoRefresh);
  BindDataToUI();
}

void TaskItem::OnEnable() { BindDataToUI(); }

void TaskItem::OnDestroy() {
  GlobalEventHandle::OnRefreshTaskHandle.RemoveFirst(*this, &TaskItem::DoRefresh);
}

void TaskItem::DoRefresh(int taskId) {
  if (taskId == id) BindDataToUI();
}

// Does nothing until the row has an id that both the task table and the stored records know, so it
// may be called while the row is still being built.
void TaskItem::BindDataToUI() {
  const TTask* task = id == 0 ? nullptr : Configs::TTasks.Find(id);
  const auto& tasks = TaskData::GetInstance().tasks();
  if (!task || !tasks.contains(id)) return;
  const LocalData& record = tasks.at(id);
  if (txt_awards) txt_awards->SetText(task->Item);
  if (txt_desc) txt_desc->node().Get<LanguageComponent>()->SetText(task->Desc);
  if (txt_progress)
    txt_progress->SetText(fmt::format("{}/{}", std::min(record.value, task->Value), task->Value));
  // The bar is capped like the text: 7 of 5 shows 5/5 and a full bar. A goal of 0 would divide by
  // zero, so its bar is left alone.
  if (img_pregress && task->Value > 0)
    img_pregress->SetValue(
        std::min(static_cast<float>(record.value) / static_cast<float>(task->Value), 1.0f));
  if (button && btn_txt)
    ShowButton(*button, *btn_txt, record.status, GM::GetInstance().SkinID() == 2 ? m_colors2 : m_colors);
}

void TaskItem::OnClickButton() {
  const TTask* task = id == 0 ? nullptr : Configs::TTasks.Find(id);
  const auto& tasks = TaskData::GetInstance().tasks();
  if (!task || !tasks.contains(id)) return;
  switch (tasks.at(id).status) {
    case kInProgress: GlobalEventHandle::EmitDoClickBottom(); break;
    case kClaimable:
      if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_task");
      // Finish comes before the payment, and the gems are added only if it accepts the claim. If
      // it refuses, the press is treated like that of an unfinished goal.
      if (TaskData::GetInstance().Finish(id)) {
        GM::GetInstance().AddDiamond(task->Item, true);
        BindDataToUI();
      } else {
        GlobalEventHandle::EmitDoClickBottom();
      }
      break;
    case kClaimed: ToastManager::Show("TXT_NO_50006", true); break;
    default: break;
  }
}

// Badges.

void DotManager::OnCreate() { m_instance = this; }

// Nothing here listens for changes; the badges are brought up to date when this is called, as
// MainScene does on being enabled.
void DotManager::Check() {
  CheckAchiev();
  CheckTask();
  CheckLogin();
}

void DotManager::CheckAchiev() {
  bool any = false;
  for (int kind = 1; kind <= 6; ++kind) {
    const auto& achives = AchiveData::GetInstance().achives();
    // A kind without a record counts as not claimable, and the check before at() keeps the lookup
    // from throwing.
    any = any || (achives.contains(kind) && achives.at(kind).status == kClaimable);
  }
  if (m_achievDot) m_achievDot->SetActive(any);
}

void DotManager::CheckTask() {
  bool any = false;
  for (const int task : {100101, 100102, 100103, 100104, 100105}) {
    const auto& tasks = TaskData::GetInstance().tasks();
    any = any || (tasks.contains(task) && tasks.at(task).status == kClaimable);
  }
  if (m_taskDot) m_taskDot->SetActive(any);
}

void DotManager::CheckLogin() {
  const auto days = LoginData::GetSignInData();
  // A single day whose entry is 1 lights the badge.
  if (m_loginDot) m_loginDot->SetActive(std::ranges::find(days, 1) != days.end());
}

// The page.

void GameList::LoadGame(int id, int value, bool isPageIn) {
  // Every board is hidden first, so at most one is left showing. An id without a template
  // therefore ends with none.
  for (auto& [game, board] : m_gameDict) {
    if (board) board->SetActive(false);
  }
  const auto found = kTemplates.find(id);
  if (found == kTemplates.end()) return;
  // Looked up with contains first, because operator[] alone would add an empty entry for an
  // unknown game.
  const Ref<Node> board = m_gameDict.contains(id) ? m_gameDict[id] : Ref<Node>();
  if (!board) return LogWarning("Game {} has no board ({}) in this app", id, found->second);
  // One board per game, kept for the run: a level starts afresh on it.
  board->SetActive(true);
  // A value of 0 leaves the board as it stands, which is how ResumeGame returns to a level. Any
  // other value clears the old map before the new level is set up.
  if (id == 3 && value != 0) {
    if (const Ref<G3BoardManager> view = board->Get<G3BoardManager>()) {
      view->Model().DestroyMap();
      view->Model().StartNewGame(value);
    }
  }
  if (isPageIn) PlayGameIn();
}

// Pops in from 0.3 to 1.1 and settles at 1, in 0.4 s altogether. The kill and the reset let it
// start over in the middle of an earlier run.
void GameList::PlayGameIn() {
  if (!content) return;
  Node& box = *content;
  tween::Kill(&box);
  box.SetLocalScale(Vec3(0.3f));
  Sequence(box).Then(tween::Scale(&box, Vec3(1.1f), 0.3s)).Then(tween::Scale(&box, Vec3(1), 0.1s));
}

void MainScene::OnCreate() { Instance = this; }

void MainScene::OnStart() {
  if (gameview) gameview->OnClickHandle.Add(*this, &MainScene::OnClickStartGame);
  // Subscribed before the calls below, because opening level 0 comes back to this object through
  // this event.
  GlobalEventHandle::OnClickPageButtonHandle.Add(*this, &MainScene::OnClickPageButton);
  GlobalEventHandle::DoClickBottom.Add(*this, &MainScene::ResumeGame);
  Language::GetInstance().AddEvent(*this, &MainScene::ShowLevelText);
  // The level map is built with the pack, as its board and dialogs are bound to it.
  nodes["G003"] = levelMap ? levelMap->page : Ref<Node>();
  // The first call opens the level map already; the other two find it shown.
  OnClickPageButton("Game03", 0);
  OnClickStartGame(0);
  onClickBottom("G003");
  if (const auto& sound = shell::SoundControllerNew::instance) sound->AddSounds();
  Log("CheckInternetConnectivity");
  // The connection is not checked while the menu is the active scene.
  if (AdsManager::Instance && scenes::Active().name() != shell::kMenuScene)
    AdsManager::Instance->CheckInternetConnectionStatus();
}

void MainScene::OnEnable() {
  // The cards open on the group of the level in play.
  if (gameview && levelMap) {
    const auto& groups = Configs::_G3CateroryModel.rows();
    // The cards follow the order of the group table, so a row's index is also its page. The
    // smaller count bounds the loop, as there may be fewer cards than groups.
    for (int i = 0; i < std::min(gameview->PageCount(), static_cast<int>(std::ssize(groups))); ++i) {
      if (groups[i].ID == levelMap->CurrentGroup()) gameview->ScrollToPage(i, nullptr, false);
    }
  }
  ShowLevelText();
  ShowGems();
  RefreshCards();
  if (auto dots = DotManager::GetInstance()) dots->Check();
}

void MainScene::OnFrame() {
  // The stored progress is compared each frame, but the text is rebuilt only when the number
  // differs. The addition stops at the largest int instead of wrapping round.
  const int passed = AddSaturated(store::GetInt("levelConnect"), 1);
  if (passed != _levelNo) ShowLevelText();
}

void MainScene::RefreshCards() {
  if (!gameview || !gameview->m_content) return;
  const auto& groups = Configs::_G3CateroryModel.rows();
  int index = 0;
  for (Node& card : gameview->m_content->node().children()) {
    // Cards and table rows are matched by position, and a card past the last group is left as it
    // is.
    if (index >= std::ssize(groups)) break;
    // A record below 0 marks a locked group; 0 already counts as open.
    const bool locked = GM::GetInstance().GetG003ScoreRecord(groups[index++].ID) < 0;
    if (Ref<Node> lock = card.Find("Lock")) lock->SetActive(locked);
    if (Ref<Node> picture = card.Find("Picture"))
      picture->Get<ui::Image>()->Tint(locked ? kLocked.WithAlpha(0.5f) : kWhite);
  }
}

void MainScene::ShowGems() {
  if (gemText) gemText->SetText(GM::GetInstance().Diamond());
}

void MainScene::ShowLevelText() {
  _levelNo = AddSaturated(store::GetInt("levelConnect"), 1);
  // "Level" in the pack's language.
  if (levelText) levelText->SetText(fmt::format("{} {}", Language::GetText("TXT_NO_10002"), _levelNo));
}

void MainScene::OnClickPageButton(const std::string& name, int value) {
  // "Game01" starts level 1 whatever the value, while "Game03" takes the value as the level, with
  // 0 leading to the map.
  if (name == "Game01" || name == "Game03") {
    // Forgets the page shown last, so a later request for it is not taken as a repeat.
    curBtnType = "main";
    return OnClickStartGame(name == "Game01" ? 1 : value);
  }
  onClickBottom(name);
}

void MainScene::OnClickStartGame(int id) {
  if (id == 0) {
    Log("3");
    // Goes through the event and not straight to onClickBottom, so other listeners hear of the
    // page change too.
    return GlobalEventHandle::EmitClickPageButtonHandle("G003", 0);
  }
  Log("3 {}", id);
  // Tested before anything is hidden, so an unknown level leaves the player on the current page.
  if (!Configs::TG00301.Has(id)) {
    LogWarning("Colour-connect level {} is not in the level table", id);
    return;
  }
  if (gamelist) gamelist->SetActive(false);
  if (levelMap) levelMap->Hide();
  if (content) content->SetActive(true);
  GM::GetInstance().SetSavedGameID(3);
  if (gameContral) {
    gameContral->node().SetActive(true);
    gameContral->LoadGame(3, id, true);
  }
  // Reports the number that the level chip shows, taken from the stored progress and not from id.
  shell::GameFirebaseEvent::CcLevelStart(AddSaturated(store::GetInt("levelConnect"), 1));
}

// Goes back to the board with the level it already holds, as the 0 starts nothing new.
void MainScene::ResumeGame() {
  if (gamelist) gamelist->SetActive(false);
  if (content) content->SetActive(true);
  if (gameContral) gameContral->LoadGame(3, 0, true);
}

void MainScene::onClickBottom(const std::string& type) {
  // A page that closed itself by its own back button opens again.
  const auto shown = nodes.find(type);
  const bool showing = shown != nodes.end() && shown->second && shown->second->activeSelf();
  // A repeated request is dropped if its page is showing or if there is no such page.
  if (type.empty() || (type == curBtnType && (showing || shown == nodes.end()))) return;
  curBtnType = type;
  // The pages are hidden before the new one is looked up, so a name without a page still closes
  // the open one.
  for (auto& [name, page] : nodes) {
    if (page) page->SetActive(false);
  }
  const auto found = nodes.find(type);
  if (found == nodes.end()) return;
  // The level map opens through its own Show instead of being switched on like the others.
  if (type == "G003" && levelMap) return levelMap->Show();
  if (found->second) found->second->SetActive(true);
}

void MainScene::Home() {
  try {
    // Tweens across the whole canvas end first, before the map is taken down.
    if (panel_cotent) StopTweens(*panel_cotent);
    if (board) board->Model().DestroyMap();
    GM& gm = GM::GetInstance();
    gm.SetSavedGameID(0);
    gm.ResetToNewGame();
    gm.ResetConsumeCount();
  } catch (const std::exception& error) {
    // An exception skips the steps after it; it is logged and goes no further.
    Log("Home: {}", error.what());
  }
}

namespace {

// Item has to offer the fields filled in here and an OnClickButton. The row comes back without an
// id, so the caller sets one and then calls BindDataToUI.
template <class Item>
Item& AddGoalRow(ui::NodeArg parent, std::string name) {
  auto& row = ui::AddBox(parent, std::move(name)).Size(900, 170);
  auto& item = row.node().With<Item>();
  item.txt_desc =
      AddPackText(row, "Desc", "TXT_NO_10036", 42).Anchor(ui::Left, {0, 34}).Align(ui::Left).Tint(kit::kInk);
  item.txt_desc->Size(470, 60).SingleLine();
  auto& bar = kit::AddProgressBar(row, "Bar", 330).Anchor(ui::Left, {0, -36});
  item.txt_progress = kit::AddLabel(row, "Progress", "0/0", 36).Anchor(ui::Left, {345, -36});
  ui::AddImage(row, "Gem", "kit/gem").Size(64, 64).Anchor(ui::Right, {-330, 0}).Touchable(false);
  item.txt_awards = kit::AddLabel(row, "Gems", "0", 42).Anchor(ui::Right, {-260, 0});
  auto& button = kit::AddTextButton(row, "Claim", "", kit::Tone::Green).Size(230, 120).Anchor(ui::Right);
  button.label().FontSize(40);
  // ShowButton looks for this component on the label, so it must be added here.
  button.label().With<LanguageComponent>().m_id = "TXT_NO_20002";
  item.btn_txt = button.label();
  item.button = button;
  item.m_colors[0] = kit::kBlue;
  item.m_colors[1] = kit::kGreen;
  item.m_colors[2] = kLocked;
  // The second set is used while skin 2 is chosen, in the same order of status.
  item.m_colors2[0] = kit::kViolet;
  item.m_colors2[1] = kit::kGreen;
  item.m_colors2[2] = kLocked;
  item.img_pregress = bar;
  button.OnClick(item, &Item::OnClickButton);
  return item;
}

}  // namespace

// On a taller screen the upper parts move down and the goals up by this much. An extra height of
// 300 gives 100, which puts the chips at -310 and the panel at 170.
float TowardsMiddle() { return screen::ExtraHeight() / 3; }

// A bottomRoom of 150 scales the cards to 0.9, lifts the play button by 37.5 and raises the goals
// by 120.
MainScene& AddMainPage(ui::NodeArg canvas, G3BoardManager& board, Game3Manager& map, Node& boards,
                       float bottomRoom) {
  const float drop = TowardsMiddle();
  auto& page = ui::AddBox(canvas, "Pack Main").Stretch();
  ui::AddImage(page, "Backdrop", kit::BackdropSprite(kit::Backdrop::Dusk)).Stretch();
  auto& safe = ui::AddSafeArea(page);

  auto& chip = kit::AddChip(safe, "Level", "", {}, 320).Anchor(ui::Top, {-190, -210 - drop});
  auto& gems = kit::AddChip(safe, "Gems", "0", "kit/gem", 320).Anchor(ui::Top, {190, -210 - drop});

  // The groups of levels, one card a page.
  auto& view = ui::AddBox(safe, "Groups").Anchor(ui::Top, {0, -330 - drop}).StretchX().Height(560);
  // Room below is taken from the cards, which shrink a little, and from the gaps.
  if (bottomRoom > 0) view.node().SetLocalScale(Vec3(1 - bottomRoom / 1500));
  auto& pages = view.node().With<PageView>();
  // Wider than the 580 of a card, which leaves 60 units between neighbours at full size.
  pages.cellWidth = 640;
  // The row has no width of its own, as PageView places the cards by distance from its origin.
  auto& row = ui::AddBox(view, "Cards").Size(0, 560).Touchable(false);
  pages.m_content = row;
  const auto& groups = Configs::_G3CateroryModel.rows();
  for (int i = 0; i < std::min<int>(3, std::ssize(groups)); ++i) {
    const G3CateroryModel& group = groups[i];
    auto& card = kit::AddCard(row, fmt::format("Card {}", group.ID)).Size(580, 520).Touchable(false);
    ui::AddImage(card, "Picture", "puzzle_pack/icon").Size(290, 290).At(0, 80).Touchable(false);
    AddPackText(card, "Name", group.Lang, 56).At(0, -120).Tint(kit::kInk).Touchable(false);
    kit::AddLabel(card, "Size", fmt::format("{} × {}", group.Lv, group.Lv), 40)
        .At(0, -185)
        .Tint(kit::kSoftInk);
    const bool locked = GM::GetInstance().GetG003ScoreRecord(group.ID) < 0;
    ui::AddImage(card, "Lock", "kit/icon_lock")
        .Size(120, 120)
        .At(0, 80)
        .Tint(kit::kInk)
        .Touchable(false)
        .Hidden(!locked);
    if (locked) card.node().Find("Picture")->Get<ui::Image>()->Tint(kLocked.WithAlpha(0.5f));
  }

  auto& play = PackButton(safe, "Play", "TXT_NO_10039").Anchor(ui::Top, {0, -900 - drop + bottomRoom / 4});

  // The day's goals.
  auto& panel =
      kit::AddCard(safe, "Tasks").Anchor(ui::Bottom, {0, 70 + drop + bottomRoom * 0.8f}).Size(980, 700);
  auto& title = AddPackText(panel, "Title", "TXT_NO_10035", 54).Anchor(ui::Top, {0, -60}).Tint(kit::kInk);
  auto& dots = panel.node().With<DotManager>();
  auto& dot = ui::AddImage(panel, "Dot", Sprite::Disc())
                  .Size(34, 34)
                  .Tint(kRedDot)
                  .Anchor(ui::TopRight, {-36, -36})
                  .Touchable(false);
  dots.m_taskDot = dot.node();
  auto& list = ui::AddBox(panel, "Rows").Anchor(ui::Top, {0, -130}).Size(900, 560).Touchable(false);
  list.With<ui::Column>().Spacing(14);
  // The player level's current stage, collected as on the achievements page.
  AchiveItem& level = MakeAchiveRow(list, "Player Level", Constant::CONSATNT_ACHIVE_TYPE_1, 900, false);
  auto& achievDot = ui::AddImage(level.btn_get->node(), "Dot", Sprite::Disc())
                        .Size(34, 34)
                        .Tint(kRedDot)
                        .Anchor(ui::TopRight, {-8, -8})
                        .Touchable(false);
  dots.m_achievDot = achievDot.node();
  for (const int id : {100101, 100102}) {
    auto& task = AddGoalRow<TaskItem>(list, fmt::format("Task {}", id));
    task.id = id;
    // The row was created without an id, so it is filled in once more now that it has one.
    task.BindDataToUI();
  }
  (void)title;

  auto& main = page.node().With<MainScene>();
  main.gameview = pages;
  main.levelText = chip.text;
  main.gemText = gems.text;
  // The balance follows every gain and spend, and a gain draws the eye.
  GlobalEventHandle::GetDiamondHandle.Add(gems, [main = Ref(main), &gems](int, bool animate) {
    main->ShowGems();
    if (animate) gems.Pulse();
  });
  GlobalEventHandle::ConsumeDiamondHandle.Add(gems, [main = Ref(main)] { main->ShowGems(); });
  main.board = board;
  main.levelMap = map;
  main.panel_cotent = *canvas;
  // Starting a level hides this whole page and shows the node of the boards in its place.
  main.gamelist = page.node();
  main.content = boards;
  auto& games = boards.With<GameList>();
  games.content = boards;
  // Game 3 is the one board registered here; LoadGame logs a warning for another known game.
  games.m_gameDict[3] = board.node();
  main.gameContral = games;
  play.OnClick(main, &MainScene::ResumeGame);
  return main;
}

}  // namespace kk::puzzle_pack
