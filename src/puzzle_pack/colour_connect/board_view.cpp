#include "puzzle_pack/colour_connect/board_view.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/timing.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/colour_connect/host.h"
#include "puzzle_pack/colour_connect/win_dialog.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kHalf = G3BoardGenerator::MAP_WIDTH / 2;
/// Of a cell: the endpoint's bead and the drawn line's width.
constexpr float kBeadShare = 0.74f;
constexpr float kLineShare = 0.38f;
constexpr Color kEmptyCell = Color::Hex(0x514770);

constexpr std::string_view kHintKey = "HintColor";
/// As many as the badge can show.
constexpr int kMostHints = 999;

int FreeHints() { return store::GetIntWithin(kHintKey, 0, kMostHints, 3); }

}  // namespace

Color PathColour(int colour) {
  // Ten steps of lightness from deep brown to pale yellow, listed so that dark and light alternate: any two
  // colours of a level differ in lightness as well as hue, and the first five by a wide margin.
  static constexpr Color kColours[] = {Color::Hex(0xdf1c36), Color::Hex(0xffe93a), Color::Hex(0x1444b4),
                                       Color::Hex(0x5fda5f), Color::Hex(0xf57200), Color::Hex(0x7f33cc),
                                       Color::Hex(0x79e4f4), Color::Hex(0x583216), Color::Hex(0xfc82c9),
                                       Color::Hex(0x0c957e)};
  if (colour < 1) return kEmptyCell;
  return kColours[(colour - 1) % std::size(kColours)];
}

float Lightness(Color colour) {
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  const float y = 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
  return y > 0.008856f ? 116 * std::cbrt(y) - 16 : 903.3f * y;
}

Sprite PathMark(int colour) {
  if (colour < 1) return {};
  return Sprite(fmt::format("puzzle_pack/mark_{}", (colour - 1) % kPathColours + 1));
}

void G3BoardManager::OnCreate() {
  Instance = this;
  model_.DoReloadMapsHandle = [this] { ReloadMaps(); };
  model_.DoRefreshHandle = [this] { RefreshMaps(); };
  model_.DoAddBlockHandle = [this](int index) { AddBlock(index); };
  model_.DoRemoveBlockHandle = [this](int index) { RemoveBlock(index); };
  model_.ShowVictory = [this] { ShowVictory(); };
  model_.PlayHandAnimation = [this](int step) { PlayHandAnimation(step); };
  model_.StopHandAnimation = [this] { StopHandAnimation(); };
  if (!store::Has(kHintKey)) store::SetInt(kHintKey, 3);
  RefreshHints();
  Language::GetInstance().m_transformHandle.Add(*this, &G3BoardManager::ShowLevelNumber);
}

void G3BoardManager::ShowLevelNumber() {
  if (levelText)
    levelText->SetText(fmt::format("{} {}", Language::GetText("TXT_NO_10002"), model_.Map_config().Level));
}

void G3BoardManager::OnEnable() {
  RefreshHints();
  // The lesson's hand waits while the pack is away.
  if (model_.GuideStep() >= 0) PlayHandAnimation(model_.GuideStep());
}

bool G3BoardManager::Covered() const {
  if (const Ref<DialogManager> manager = DialogManager::GetInstance(); manager && manager->IsShow()) return true;
  if (shell::WatchAdPanel::instance && shell::WatchAdPanel::instance->watchAdPanel &&
      shell::WatchAdPanel::instance->watchAdPanel->active()) {
    return true;
  }
  return !shell::GatesOpen() || shell::PausedForAd();
}

std::optional<Vec2> G3BoardManager::BoardPoint(Vec2 screen) const {
  if (!gameBox) return std::nullopt;
  return ui::ScreenToLocal(*gameBox, screen);
}

void G3BoardManager::OnBeginDrag(const ui::PointerEvent& event) {
  isDragTarget = -1;
  if (finger_ >= 0 || model_.Mask_isVictory() || Covered()) return;
  finger_ = event.finger;
  const auto point = BoardPoint(event.position);
  if (point && m_isCanClick) isDragTarget = model_.CheckClickPos(*point);
  RefreshBoard();
}

void G3BoardManager::OnDrag(const ui::PointerEvent& event) {
  if (event.finger != finger_ || isDragTarget < 0 || model_.Mask_isVictory() || Covered()) return;
  const auto point = BoardPoint(event.position);
  if (!point) return;
  const int anchor = model_.CheckDropPos(isDragTarget, *point);
  if (anchor != -1) isDragTarget = anchor;
}

void G3BoardManager::OnEndDrag(const ui::PointerEvent& event) {
  if (event.finger != finger_) return;
  finger_ = -1;
  if (isDragTarget >= 0 && !model_.Mask_isVictory() && !Covered()) {
    if (const auto point = BoardPoint(event.position)) model_.CheckUpPos(*point);
  }
  RefreshBoard();
  isDragTarget = -1;
}

Vec2 G3BoardManager::GetBlockPosition(int index) const {
  const float w = model_.Cell_width(), h = model_.Cell_height();
  return {model_.GetCol(index) * w + w / 2 - kHalf, kHalf - model_.GetRow(index) * h - h / 2};
}

void G3BoardManager::ReloadMaps() {
  DestroyMap();
  const float w = model_.Cell_width(), h = model_.Cell_height();
  for (const Color_Node& node : model_.Maps()) {
    const Vec2 at = GetBlockPosition(node.index);
    auto& cell = ui::AddImage(*game_board, fmt::format("Cell {}", node.index), "puzzle_pack/cell")
                     .Size(w * 0.96f, h * 0.96f)
                     .Tint(kEmptyCell)
                     .Touchable(false)
                     .At(at);
    m_boards.emplace_back(&cell);
    Ref<ui::Image> bead, ring;
    if (node.type == Node_type::TARGET) {
      auto& dot = ui::AddImage(*game_block, fmt::format("Dot {}", node.index), "puzzle_pack/dot")
                      .Size(w * kBeadShare, h * kBeadShare)
                      .Tint(PathColour(node.color))
                      .Touchable(false)
                      .At(at);
      bead = &dot;
      // A mark of its own on each endpoint, so that pairs are told apart without their hue.
      const Color colour = PathColour(node.color);
      ui::AddImage(dot, "Mark", PathMark(node.color))
          .Stretch({10, 10, 10, 10})
          .Tint(Lightness(colour) > 60 ? Color(0.12f, 0.09f, 0.2f, 0.7f) : Color(1, 1, 1, 0.9f))
          .Touchable(false);
      ring =
          &ui::AddImage(dot, "Ring", "puzzle_pack/ring").Stretch({-6, -6, -6, -6}).Touchable(false).Hidden();
    }
    m_maps.push_back(bead);
    m_stars.push_back(ring);
  }
  m_blocks.assign(model_.Maps().size(), {});
  m_isCanClick = true;
  const LevelModel& level = model_.Map_config();
  ShowLevelNumber();
  if (tipText) tipText->node().SetActive(level.ID == G3BoardGenerator::kTutorialLevel);
  RefreshBoard();
}

void G3BoardManager::DestroyMap() {
  const std::pair<std::vector<Ref<ui::Image>>*, const char*> lists[] = {
      {&m_recovery, "Clear the recovery"}, {&m_blocks, "Clear the block"}, {&m_maps, "Clear the maps"},
      {&m_boards, "Clear the board"}};
  for (const auto& [list, line] : lists) {
    for (const Ref<ui::Image>& piece : *list) {
      if (!piece) continue;
      Log("{}", line);
      piece->node().Destroy();
    }
    list->clear();
  }
  for (const Ref<ui::Image>& star : m_stars) {
    if (star) star->node().Destroy();
  }
  m_stars.clear();
  tween::Kill(this);
  m_isCanClick = true;
  isDragTarget = -1;
  StopHandAnimation();
}

void G3BoardManager::AddBlock(int index) {
  if (index < 0 || index >= std::ssize(m_blocks) || m_blocks[index]) return;
  Ref<ui::Image> piece;
  if (!m_recovery.empty()) {
    piece = m_recovery.back();
    m_recovery.pop_back();
  }
  if (!piece) piece = &ui::AddImage(*game_line, "Line", "puzzle_pack/bar").Touchable(false);
  piece->node().SetName(fmt::format("Line {}", index));
  piece->node().SetActive(true);
  m_blocks[index] = piece;
  if (auto audio = AudioManagerConnect::GetInstance(); audio && pluckFrame_ != timing::Frame()) {
    pluckFrame_ = timing::Frame();
    // Each square a little higher, as the line grows.
    int length = 0;
    Color_Node* node = model_.GetNode(index);
    for (; node && node->per != node->index && length < 24; node = model_.GetNode(node->per)) ++length;
    audio->PlayEffect("sound_eff_click_2", std::pow(2.0f, static_cast<float>(length % 12) / 12));
  }
}

void G3BoardManager::RemoveBlock(int index) {
  if (index < 0 || index >= std::ssize(m_blocks) || !m_blocks[index]) return;
  Ref<ui::Image> piece = m_blocks[index];
  m_blocks[index] = {};
  tween::Kill(&piece->node());
  piece->node().SetActive(false);
  m_recovery.push_back(piece);
}

void G3BoardManager::RefreshMaps() {
  const float w = model_.Cell_width(), h = model_.Cell_height();
  const int columns = model_.Cols();
  for (int index = 0; index < std::ssize(m_blocks); ++index) {
    const Ref<ui::Image>& piece = m_blocks[index];
    if (!piece) continue;
    const Color_Node& node = model_.Maps()[index];
    const Vec2 here = GetBlockPosition(index);
    const float line = std::min(w, h) * kLineShare;
    // The bar runs from the middle of the cell before to the middle of this one.
    if (node.per == index - columns || node.per == index + columns) {
      const Vec2 before = GetBlockPosition(node.per);
      piece->Size(line, h + line).At((here + before) / 2.0f);
    } else if (node.per == index - 1 || node.per == index + 1) {
      const Vec2 before = GetBlockPosition(node.per);
      piece->Size(w + line, line).At((here + before) / 2.0f);
    } else {
      piece->Size(line, line).At(here);
    }
    piece->Tint(PathColour(node.color));
  }
  RefreshBoard();
}

void G3BoardManager::RefreshBoard() {
  auto& cells = model_.Maps();
  for (int index = 0; index < std::ssize(m_boards) && index < std::ssize(cells); ++index) {
    const Color_Node& node = cells[index];
    const bool lit = node.type == Node_type::SEGMENT || (node.type == Node_type::TARGET && !node.Unlinked());
    if (m_boards[index])
      m_boards[index]->Tint(lit ? Lerp(kEmptyCell, PathColour(node.color), 0.45f) : kEmptyCell);
    if (index < std::ssize(m_stars) && m_stars[index]) {
      m_stars[index]->node().SetActive(model_.CheckIsConnected(node));
    }
  }
}

void G3BoardManager::RefreshHints() {
  const int hints = FreeHints();
  if (rewardButton) rewardButton->SetActive(hints < 1);
  if (hintBadge) hintBadge->SetActive(hints >= 1);
  if (hintAmount) hintAmount->SetText(hints);
}

void G3BoardManager::OnClickPrompted() {
  if (Covered()) return;
  shell::GameFirebaseEvent::CcPowerUp("Hint");
  if (FreeHints() < 1) {
    shell::OfferReward(Language::GetText("TXT_NO_10018"), *this, [this] {
      store::SetInt(kHintKey, std::min(FreeHints() + 5, kMostHints));
      RefreshHints();
      if (!hintBadge) return;
      // The badge swells twice to show the new hints, then its number turns gold.
      tween::Scale(hintBadge, 1.2f, 0.6s).Ease(Ease::OutBack).Loops(2, Loop::Yoyo).OnComplete(*this, [this] {
        if (hintAmount) hintAmount->Tint(Color(255 / 255.0f, 227 / 255.0f, 143 / 255.0f, 1));
      });
    });
    return;
  }
  if (!m_isCanClick || model_.Mask_isVictory()) return;
  model_.GetPrompted();
  store::SetInt(kHintKey, FreeHints() - 1);
  RefreshHints();
}

void G3BoardManager::OnClickReturn() {
  // One dialog at a time from the board: a second tap on pause during the first one's pop does nothing.
  if (Covered()) return;
  const Ref<G3BoardManager> self = this;
  Pause* pause = Utils::ShowPause(
      model_.Map_config().Level,
      [self] {
        if (!self) return;
        G3BoardGenerator& model = self->Model();
        model.DestroyMap();
        GlobalEventHandle::DoRefreshCheckPoint(model.Map_config().G003);
        GM::GetInstance().SetSavedGameID(0);
        GM::GetInstance().ResetToNewGame();
        GM::GetInstance().ResetConsumeCount();
        GlobalEventHandle::DoGoHome();
        GlobalEventHandle::OnClickPageButtonHandle("main", 0);
        // The pack lies inside the app's menu, so its home is the menu; the level waits, rebuilt.
        if (SelectionDemo::Instance) SelectionDemo::Instance->HomeButton();
      },
      [self] {
        if (!self) return;
        GM::GetInstance().SetSavedGameID(3);
        self->Model().DestroyMap();
        self->Model().StartNewGame(self->Model().CheckPoint());
      },
      [] {});
  if (pause) pause->SetTitle("TXT_NO_10007");
}

void G3BoardManager::ShowVictory() {
  if (auto audio = AudioManagerConnect::GetInstance()) {
    if (audio->audioComplete) audio->audioComplete->Play();
    audio->StopBgMusic();
  }
  m_isCanClick = false;
  isDragTarget = -1;
  StopHandAnimation();
  tween::Kill(this);
  // A wave runs down the board from the top left: each cell dips, swells and settles, a tenth of a second
  // after the cells of the diagonal before it.
  Sequence wave(*this);
  for (int index = 0; index < std::ssize(m_boards); ++index) {
    if (!m_boards[index]) continue;
    const Ref<Node> cell = &m_boards[index]->node();
    const Seconds t(static_cast<float>(model_.GetRow(index) + model_.GetCol(index)) / 10);
    wave.At(t, tween::Scale(cell, 0.95f, 0.04s));
    wave.At(t + 0.2s, tween::Scale(cell, 1.05f, 0.04s));
    wave.At(t + 0.4s, tween::Scale(cell, 1, 0.04s));
  }
  store::AddInt("LevelNumber", 1);
  wave.OnComplete(*this, &G3BoardManager::OpenWinDialog);
}

void G3BoardManager::OpenWinDialog() {
  const Ref<DialogManager> manager = DialogManager::GetInstance();
  // Not when the level was left or rebuilt during the wave.
  if (!manager || model_.Maps().empty() || !model_.Mask_isVictory()) return;
  const LevelModel& level = model_.Map_config();
  const int best = GM::GetInstance().GetScoreRecord(3);
  G3WinDialog& win = MakeWinDialog(manager->m_parent ? *manager->m_parent : manager->node());
  win.Load(level.ID, level.Next, level.G003, level.Award, level.Target * 10);
  win.IsShowAward(best + 1 <= level.ID);
  // The award shown is paid on a first pass; the experience and the day's tasks count every win.
  if (win.isShowAward()) GM::GetInstance().AddDiamond(level.Award, true);
  win.levelUpWaiting = GM::GetInstance().AddExp(win.Exp());
  TaskData::GetInstance().Add(100101, level.Row * level.Col, true);
  TaskData::GetInstance().Add(100102, 1, true);
  model_.SaveScore();
  model_.SetVictory(true);
  manager->show(*win.node().Get<kit::Dialog>(), true);
  if (auto audio = AudioManagerConnect::GetInstance()) {
    if (audio->audioAchievement) audio->audioAchievement->Play();
  }
  won();
}

void G3BoardManager::PlayHandAnimation(int step) {
  struct Move {
    int cell;
    float seconds;
  };
  static const std::vector<std::pair<int, std::vector<Move>>> kSteps{
      {19, {{24, 0.4f}, {20, 1.4f}, {15, 0.3f}}},
      {16, {{6, 0.5f}, {8, 0.5f}}},
      {13, {{14, 0.4f}, {4, 0.8f}, {0, 1.3f}, {10, 0.6f}}},
      {12, {{17, 0.4f}, {18, 0.5f}}}};
  if (!guide_finger || !node().active()) return;
  if (step < 0 || step >= std::ssize(kSteps)) {
    Log("Index out of range.");
    StopHandAnimation();
    return;
  }
  static constexpr int kNeeded[] = {25, 17, 15, 19};
  if (std::ssize(model_.Maps()) < kNeeded[step]) {
    LogError("Not enough elements in m_maps.");
    return;
  }
  tween::Kill(guide_finger);
  guide_finger->SetActive(true);
  const auto& [start, moves] = kSteps[step];
  Start([this, start, moves]() -> Routine {
    const Ref<Node> hand = guide_finger;
    while (hand && hand->active()) {
      hand->SetLocalPosition(GetBlockPosition(start));
      for (const Move& move : moves) {
        co_await tween::MoveLocal(hand, GetBlockPosition(move.cell), Seconds(move.seconds))
            .Ease(Ease::InOutSine);
      }
      co_await Wait(0.2s);
    }
  });
}

void G3BoardManager::StopHandAnimation() {
  StopRoutines();
  if (!guide_finger) return;
  tween::Kill(guide_finger);
  guide_finger->SetActive(false);
}

}  // namespace kk::puzzle_pack
