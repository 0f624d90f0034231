/*
 * Draws the colour-connect board from the model's state and turns one finger's drag into calls on
 * that model. The model calls back through the handlers set in InitEvent: a reload builds fresh
 * views, an added or removed cell takes or returns a path piece, and a refresh recolours and turns
 * the pieces. Views are kept in vectors indexed by cell, so a cell's number finds its background,
 * its dot and its piece. LoadUI must have found the three layers before a level starts. A win
 * locks input, runs a wave over the cells, and then pays and opens the win dialog.
 */
#include "puzzle_pack/colour_connect/board_view.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/timing.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/colour_connect/host.h"
#include "puzzle_pack/colour_connect/win_dialog.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/utils.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::puzzle_pack {
namespace {

// Entry 0 of both colour tables below, and the base that CellColours blends from.
constexpr Color kEmptyCell = Color::Hex(0x514770);

// The stored value is the one record of free hints: no copy is kept in a field, so code that
// writes it calls RefreshHints afterwards.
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
  // Colour 0 is an empty cell, so zero and negative numbers take the background shade instead of
  // reaching the list with a negative index.
  if (colour < 1) return kEmptyCell;
  // Colours count from 1 and the list from 0: colour 1 takes entry 0, colour 10 entry 9, and
  // colour 11 wraps round to entry 0 again.
  return kColours[(colour - 1) % std::size(kColours)];
}

// Undoes the sRGB curve for each channel, weighs the three into one luminance, then maps that to
// CIE L*. White gives a luminance of 1 and so 116 - 16 = 100.
float Lightness(Color colour) {
  // The sRGB curve is a straight line near black and a power above it, hence the two branches.
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  // Green counts most and blue least, as the eye sees them; the three weights add up to 1.
  const float y = 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
  // The cube root alone would give -16 for black. Below the limit a straight line through zero
  // takes over, and both branches give about 8 where they meet.
  return y > 0.008856f ? 116 * std::cbrt(y) - 16 : 903.3f * y;
}

// Wraps as PathColour does, so a colour and its mark stay together: 10 gives mark_10 and 11 gives
// mark_1. Below 1 the sprite is empty.
Sprite PathMark(int colour) {
  if (colour < 1) return {};
  return Sprite(fmt::format("puzzle_pack/mark_{}", (colour - 1) % kPathColours + 1));
}

namespace {

/// Of a cell: the endpoint's dot, and the drawn line's width.
constexpr float kBeadShare = 0.74f;
// Taken of the cell's shorter side: a 113-unit cell has a line about 43 wide and, by the share
// above, a dot about 84 across.
constexpr float kLineShare = 0.38f;
/// A piece reaches 15 % past the cell's edge into the one before, so that pieces join without a gap.
constexpr float kOverlap = 1.15f;

// Null until OnCreate has set the instance, so each user below carries a fallback.
G3BoardGenerator* BoardModel() {
  return G3BoardManager::Instance ? &G3BoardManager::Instance->Model() : nullptr;
}

/// Where a cell's middle lies in the board's units: the 565-unit board from 282 left and 281 up.
Vec2 CellCentre(int row, int col) {
  // Rows grow downwards while y grows upwards, so the row is subtracted. With 113-unit cells, row
  // 0 and column 0 give (-225.5, 224.5), and row 2 and column 2 give (0.5, -1.5), close to the
  // middle.
  const G3BoardGenerator* model = BoardModel();
  const float w = model ? model->Cell_width() : 113, h = model ? model->Cell_height() : 113;
  return {static_cast<float>(col) * w + w / 2 - 282, 281 - static_cast<float>(row) * h - h / 2};
}

// The empty shade goes in first so that a colour number is its own index: eleven entries, 0 to 10.
std::vector<Color> PathColours() {
  std::vector<Color> colours{kEmptyCell};
  for (int colour = 1; colour <= kPathColours; ++colour) colours.push_back(PathColour(colour));
  return colours;
}

/// A filled cell wears its path's colour, softened so that the line on it stands out; the second
/// skin's board is brighter.
std::vector<Color> CellColours(float share) {
  // Indexed like PathColours. `share` is how far each entry moves from the empty shade towards the
  // full path colour; entry 0 is not blended.
  std::vector<Color> colours{kEmptyCell};
  for (int colour = 1; colour <= kPathColours; ++colour)
    colours.push_back(Lerp(kEmptyCell, PathColour(colour), share));
  return colours;
}

}  // namespace

void G3Block::Init(int idx, int colour) {
  index = idx;
  color = colour;
  SetPosition(idx);
  SetColor(colour);
}

// Splits a cell number into row and column: with 5 columns, 7 is row 1, column 2. With no columns
// known the block stays where it is, which also avoids a division by zero.
void G3Block::SetPosition(int idx) {
  const G3BoardGenerator* model = BoardModel();
  const int columns = model ? model->Cols() : 0;
  if (columns > 0) SetPosition(idx / columns, idx % columns);
}

void G3Block::SetPosition(int r, int c) {
  row = r;
  col = c;
  node().SetLocalPosition(Vec3(CellCentre(r, c), 0));
}

// The number is recorded even when it lies outside the table; the tint then stays as it was. The
// skin is looked up on each call, so a changed skin shows at the next refresh.
void G3Block::SetColor(int colour) {
  color = colour;
  const std::vector<Color>& list = GM::GetInstance().SkinID() == 2 ? colors2 : colors;
  if (img_block && colour >= 0 && colour < std::ssize(list)) img_block->Tint(list[colour]);
}

void G3Block::SetContentSize(float w, float h) {
  width = w;
  height = h;
  if (img_block) img_block->Size(w, h);
}

// `direction` is not reset here. A piece taken back from the recovery list keeps the one from its
// last cell until SetDirection is called.
void G3Line::Init(int idx, int colour, Node_type kind) {
  index = idx;
  SetPosition(idx);
  SetColor(colour);
  SetType(kind);
  HideStar();
}

void G3Line::SetPosition(int idx) {
  const G3BoardGenerator* model = BoardModel();
  const int columns = model ? model->Cols() : 0;
  if (columns > 0) SetPosition(idx / columns, idx % columns);
}

void G3Line::SetPosition(int row, int col) { node().SetLocalPosition(Vec3(CellCentre(row, col), 0)); }

Vec2 G3Line::GetPosition() const { return Vec2(node().localPosition()); }

void G3Line::SetColor(int colour) {
  color = colour;
  if (img_block && colour >= 0 && colour < std::ssize(colors)) img_block->Tint(colors[colour]);
}

// The type's number picks the sprite, so `sprites` must follow the order of Node_type. A number
// past the list leaves type and sprite alone.
void G3Line::SetType(Node_type kind) {
  const auto at = static_cast<std::size_t>(kind);
  if (at < sprites.size()) {
    type = kind;
    if (img_block) {
      img_block->SetSprite(sprites[at]);
      // An empty cell draws nothing.
      img_block->node().SetActive(static_cast<bool>(sprites[at]));
    }
  }
  ReloadBlock();
}

void G3Line::SetDirection(Direction towards) {
  direction = towards;
  ReloadBlock();
}

// Sizes and places the image from type, direction and cell size, so it runs again whenever one of
// these changes. For UP in a 113-unit cell the bar is about 43 by 130 and centred 56.5 below the
// middle. It thus runs from the cell below up to just past this cell's middle.
void G3Line::ReloadBlock() {
  if (!img_block) return;
  const float line = std::min(width, height) * kLineShare;
  if (type == Node_type::TARGET) {
    // A dot stays centred whatever the direction, since a path piece on the same cell is a
    // separate view.
    img_block->Size(width * kBeadShare, height * kBeadShare).At(0, 0);
    return;
  }
  if (type != Node_type::SEGMENT) return;
  switch (direction) {
    case Direction::UP: img_block->Size(line, height * kOverlap).At(0, -height / 2); break;
    case Direction::DOWN: img_block->Size(line, height * kOverlap).At(0, height / 2); break;
    case Direction::RIGHT: img_block->Size(width * kOverlap, line).At(-width / 2, 0); break;
    case Direction::LEFT: img_block->Size(width * kOverlap, line).At(width / 2, 0); break;
    // With no cell before it, a piece is just a square as wide as the line.
    case Direction::NONE: img_block->Size(line, line).At(0, 0); break;
  }
}

void G3Line::ShowStar() {
  if (img_star) img_star->SetActive(true);
}

void G3Line::HideStar() {
  if (img_star) img_star->SetActive(false);
}

// The outer box takes the full cell, while the image inside is sized by ReloadBlock according to
// what it shows.
void G3Line::SetContentSize(float w, float h) {
  width = w;
  height = h;
  if (auto box = node().Get<ui::Box>()) box->Size(w, h);
  ReloadBlock();
}

// Views ignore touches; a finger is matched to a cell by position in the model instead. The parent
// decides the layer: cell views go under game_block and path pieces under game_line.
G3Line& G3BoardManager::MakeLine(Node& parent, const std::string& name) {
  auto& box = ui::AddBox(parent, name).Touchable(false);
  auto& view = box.With<G3Line>();
  view.img_block = ui::AddImage(box, "Piece", "puzzle_pack/bar").Touchable(false);
  // In the order of Node_type: nothing, the dot, then the bar.
  view.sprites = {Sprite(), Sprite("puzzle_pack/dot"), Sprite("puzzle_pack/bar"), Sprite("puzzle_pack/bar")};
  view.colors = PathColours();
  return view;
}

// Needs game_board, so LoadUI must have run.
G3Block& G3BoardManager::MakeBlock(const std::string& name) {
  auto& cell = ui::AddImage(*game_board, name, "puzzle_pack/cell").Touchable(false);
  auto& block = cell.With<G3Block>();
  block.img_block = cell;
  // Both tables are filled now and SetColor picks between them, so a change of skin needs no new
  // blocks.
  block.colors = CellColours(0.45f);
  block.colors2 = CellColours(0.6f);
  return block;
}

// The handlers hold a plain `this`, which works because the model is a member and goes when this
// component does. They must be set before a level starts, as the views are built from
// DoReloadMapsHandle.
void G3BoardManager::InitEvent() {
  model_.DoReloadMapsHandle = [this] { ReloadMaps(); };
  model_.DoRefreshHandle = [this] { RefreshMaps(); };
  model_.DoAddBlockHandle = [this](int index) { AddBlock(index); };
  model_.DoRemoveBlockHandle = [this](int index) { RemoveBlock(index); };
  model_.ShowVictory = [this] { ShowVictory(); };
  model_.PlayHandAnimation = [this](int step) { PlayHandAnimation(step); };
  model_.StopHandAnimation = [this] { StopHandAnimation(); };
  model_.OnClickReturnHandle = [this](GameList&) { OnClickReturn(); };
}

// ReloadMaps and AddBlock use the three layers without a null check, so this has to succeed before
// the first level.
void G3BoardManager::LoadUI() {
  if (!gameBox) return;
  game_board = gameBox->node().Find("game_board");
  game_block = gameBox->node().Find("game_block");
  game_line = gameBox->node().Find("game_line");
}

void G3BoardManager::OnCreate() {
  // Set before anything is placed, since CellCentre and SetPosition reach the model through it.
  Instance = this;
  InitEvent();
  // Writes the opening three hints on the first run only; a player who has used them up has a
  // stored 0 and gets no refill here.
  if (!store::Has(kHintKey)) store::SetInt(kHintKey, 3);
  RefreshHints();
  // The label is put together from a translated word and a number, so it has to be built again
  // when this handle fires.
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

// Asks three things: an open dialog in the manager, the ad offer's panel, and the shell's own
// gates or ad pause. Drags, the hint button and pause all check it.
bool G3BoardManager::Covered() const {
  if (const Ref<DialogManager> manager = DialogManager::GetInstance(); manager && manager->IsShow())
    return true;
  if (shell::WatchAdPanel::instance && shell::WatchAdPanel::instance->watchAdPanel &&
      shell::WatchAdPanel::instance->watchAdPanel->active()) {
    return true;
  }
  return !shell::GatesOpen() || shell::PausedForAd();
}

// Gives a point measured from the panel's middle, the form that the model's touch calls expect.
std::optional<Vec2> G3BoardManager::BoardPoint(Vec2 screen) const {
  if (!gameBox) return std::nullopt;
  return ui::ScreenToLocal(*gameBox, screen);
}

void G3BoardManager::OnBeginDrag(const ui::PointerEvent& event) {
  isDragTarget = -1;
  // One finger at a time: a drag that begins while another finger is held is not given to the
  // model.
  if (finger_ >= 0 || model_.Mask_isVictory() || Covered()) return;
  // The finger is claimed even if the touch hits no cell, and stays claimed until its own end
  // event.
  finger_ = event.finger;
  const auto point = BoardPoint(event.position);
  if (point) mouseClickPosition = *point;
  if (point && m_isCanClick) isDragTarget = model_.CheckClickPos(*point);
  RefreshBoard();
}

// Events from other fingers are dropped, as are those of a drag that began on no usable cell.
void G3BoardManager::OnDrag(const ui::PointerEvent& event) {
  if (event.finger != finger_ || isDragTarget < 0 || model_.Mask_isVictory() || Covered()) return;
  const auto point = BoardPoint(event.position);
  if (!point) return;
  mousePosition = *point;
  // When the path was cut back the model returns a new anchor, and the next step must start from
  // that; -1 means the present anchor still holds.
  const int anchor = model_.CheckDropPos(isDragTarget, *point);
  if (anchor != -1) isDragTarget = anchor;
}

void G3BoardManager::OnEndDrag(const ui::PointerEvent& event) {
  if (event.finger != finger_) return;
  // Let go before the other checks, so that a dialog or a win that came during the drag cannot
  // leave the finger claimed and the board deaf to the next touch.
  finger_ = -1;
  if (isDragTarget >= 0 && !model_.Mask_isVictory() && !Covered()) {
    if (const auto point = BoardPoint(event.position)) model_.CheckUpPos(*point);
  }
  RefreshBoard();
  isDragTarget = -1;
}

// Prefers the view's actual place and falls back to the computed one, so it also answers when no
// view exists for the cell.
Vec2 G3BoardManager::GetBlockPosition(int index) const {
  if (index >= 0 && index < std::ssize(m_maps) && m_maps[index]) return m_maps[index]->GetPosition();
  return CellCentre(model_.GetRow(index), model_.GetCol(index));
}

void G3BoardManager::ReloadMaps() {
  // The old views must go first: the vectors are filled by appending, and leftovers would shift
  // every cell's index.
  DestroyMap();
  const float w = model_.Cell_width(), h = model_.Cell_height();
  for (const Color_Node& node : model_.Maps()) {
    G3Block& block = MakeBlock(fmt::format("Cell {}", node.index));
    // Backgrounds are slightly smaller than their cells, leaving a gap of about 4.5 units between
    // neighbours at 113 units.
    block.SetContentSize(w * 0.96f, h * 0.96f);
    // Starts empty; RefreshBoard at the end gives the real colours.
    block.Init(node.index, 0);
    m_boards.emplace_back(&block);
  }
  for (const Color_Node& node : model_.Maps()) {
    const bool end = node.type == Node_type::TARGET;
    // Each cell gets a view, endpoint or not, so that m_maps can be indexed by cell number.
    G3Line& line = MakeLine(*game_block, fmt::format("{} {}", end ? "Dot" : "Square", node.index));
    line.SetContentSize(w, h);
    line.Init(node.index, node.color, node.type);
    if (end) {
      // A mark of its own on each endpoint, so that pairs are told apart without their hue.
      const Color colour = PathColour(node.color);
      // The mark must stand out from its dot, so light dots get a dark mark and the others a white
      // one. Yellow has a lightness of about 92 and takes the dark mark; the deep blue, about 33,
      // takes the white.
      ui::AddImage(*line.img_block, "Mark", PathMark(node.color))
          .Stretch({10, 10, 10, 10})
          .Tint(Lightness(colour) > 60 ? Color(0.12f, 0.09f, 0.2f, 0.7f) : Color(1, 1, 1, 0.9f))
          .Touchable(false);
      line.img_star = ui::AddImage(*line.img_block, "Ring", "puzzle_pack/ring")
                          .Stretch({-6, -6, -6, -6})
                          .Touchable(false)
                          .node();
      line.HideStar();
    }
    m_maps.emplace_back(&line);
  }
  // One empty slot per cell. AddBlock refuses an index past the end, so without this no path piece
  // would appear.
  m_blocks.assign(model_.Maps().size(), {});
  m_isCanClick = true;
  const LevelModel& level = model_.Map_config();
  ShowLevelNumber();
  if (tipText) tipText->node().SetActive(level.ID == G3BoardGenerator::kTutorialLevel);
  RefreshBoard();
}

// Waiting pieces in m_recovery are destroyed too. RemoveBlock empties a piece's slot before
// storing it there, so no piece is in both lists and none is destroyed twice.
void G3BoardManager::DestroyMap() {
  const auto clear = [](auto& list, const char* line) {
    for (const auto& view : list) {
      if (!view) continue;
      Log("{}", line);
      view->node().Destroy();
    }
    list.clear();
  };
  clear(m_recovery, "Clear the recovery");
  clear(m_blocks, "Clear the block");
  clear(m_maps, "Clear the maps");
  clear(m_boards, "Clear the board");
  // The win wave is bound to this component, so leaving or rebuilding the level ends it here.
  tween::Kill(this);
  // ShowVictory locks the board; this unlocks it for the next level.
  m_isCanClick = true;
  isDragTarget = -1;
  StopHandAnimation();
}

void G3BoardManager::AddBlock(int index) {
  // A cell that already has a piece keeps it, so adding the same cell twice does no harm.
  if (index < 0 || index >= std::ssize(m_blocks) || m_blocks[index]) return;
  Ref<G3Line> piece;
  // Pieces dropped earlier are used again before a new one is made, as drawing back and forth adds
  // and removes them constantly.
  if (!m_recovery.empty()) {
    piece = m_recovery.back();
    m_recovery.pop_back();
  }
  if (!piece) piece = &MakeLine(*game_line, "Line");
  piece->node().SetName(fmt::format("Line {}", index));
  piece->node().SetActive(true);
  piece->SetContentSize(model_.Cell_width(), model_.Cell_height());
  // The colour is read from the model, so the model must have coloured the cell before it raises
  // the handler.
  piece->Init(index, model_.Maps()[index].color, Node_type::SEGMENT);
  m_blocks[index] = piece;
  if (auto audio = AudioManagerConnect::GetInstance(); audio && pluckFrame_ != timing::Frame()) {
    pluckFrame_ = timing::Frame();
    // Each square a little higher, as the line grows.
    int length = 0;
    // Walks back to the path's start, counting steps and stopping at 24. Each step raises the
    // pitch by a semitone and twelve bring it back: 3 steps play at 2^(3/12), about 1.19 times the
    // speed, and 12 steps at 1 again.
    Color_Node* node = model_.GetNode(index);
    for (; node && node->per != node->index && length < 24; node = model_.GetNode(node->per)) ++length;
    audio->PlayEffect("sound_eff_click_2", std::pow(2.0f, static_cast<float>(length % 12) / 12));
  }
}

void G3BoardManager::RemoveBlock(int index) {
  if (index < 0 || index >= std::ssize(m_blocks) || !m_blocks[index]) return;
  // Held in a reference of its own, because the slot is emptied before the piece is put away.
  Ref<G3Line> piece = m_blocks[index];
  m_blocks[index] = {};
  // A tween still running would go on moving the piece after it had been given to another cell.
  tween::Kill(&piece->node());
  piece->node().SetActive(false);
  m_recovery.push_back(piece);
}

// Compares cell numbers. With 5 columns, cell 7 reached from 2 gives DOWN, from 8 LEFT, from 12 UP
// and from 6 RIGHT. A cell that points at itself starts a path and gives NONE.
Direction G3BoardManager::ResetDirection(int index) {
  const int columns = model_.Cols();
  const int per = model_.Maps()[index].per;
  // The way the path came into the cell, from the cell before.
  if (per == index - columns) return Direction::DOWN;
  if (per == index + 1) return Direction::LEFT;
  if (per == index + columns) return Direction::UP;
  if (per == index - 1) return Direction::RIGHT;
  return Direction::NONE;
}

// Direction and colour are read again for all pieces, since one change to a path can alter the
// links of cells that keep their piece.
void G3BoardManager::RefreshMaps() {
  for (int index = 0; index < std::ssize(m_blocks); ++index) {
    const Ref<G3Line>& piece = m_blocks[index];
    if (!piece) continue;
    piece->SetDirection(ResetDirection(index));
    piece->SetColor(model_.Maps()[index].color);
  }
  RefreshBoard();
}

void G3BoardManager::RefreshBoard() {
  auto& cells = model_.Maps();
  // Bounded by both lists, so a call before the first level, or just after the views are gone,
  // does nothing.
  for (int index = 0; index < std::ssize(m_boards) && index < std::ssize(cells); ++index) {
    const Color_Node& node = cells[index];
    // An endpoint has its colour from the start, but its background stays empty until a path
    // touches it; only the dot shows which colour it is.
    const bool loose = node.type == Node_type::TARGET && node.Unlinked();
    if (m_boards[index]) m_boards[index]->SetColor(loose ? 0 : node.color);
    if (node.type == Node_type::TARGET && index < std::ssize(m_maps) && m_maps[index]) {
      if (model_.CheckIsConnected(node)) {
        m_maps[index]->ShowStar();
      } else {
        m_maps[index]->HideStar();
      }
    }
  }
}

// Shows either the badge with the count or the reward button, never both: the button at 0 hints,
// the badge from 1 up.
void G3BoardManager::RefreshHints() {
  const int hints = FreeHints();
  if (rewardButton) rewardButton->SetActive(hints < 1);
  if (hintBadge) hintBadge->SetActive(hints >= 1);
  if (hintAmount) hintAmount->SetText(hints);
}

void G3BoardManager::OnClickPrompted() {
  if (Covered()) return;
  shell::GameFirebaseEvent::CcPowerUp("Hint");
  // The effects source again, with whatever it last played.
  if (auto audio = AudioManagerConnect::GetInstance(); audio && audio->audio_eff && audio->Switch_eff() == 1)
    audio->audio_eff->Play();
  if (FreeHints() < 1) {
    shell::OfferReward(Language::GetText("TXT_NO_10018"), *this, [this] {
      // The count is read again when the reward arrives, not taken from the time of the tap. Five
      // are added up to the badge's limit, so 0 becomes 5.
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
  // Checked before the hint is spent, so a tap during the win wave costs nothing.
  if (!m_isCanClick || model_.Mask_isVictory()) return;
  model_.GetPrompted();
  store::SetInt(kHintKey, FreeHints() - 1);
  RefreshHints();
}

void G3BoardManager::OnClickReturn() {
  // One dialog at a time from the board: a second tap on pause during the first one's pop does nothing.
  if (Covered()) return;
  // The callbacks run later, when the board may be gone, so they hold a Ref and test it rather
  // than trust `this`.
  const Ref<G3BoardManager> self = this;
  Pause* pause = Utils::ShowPause(
      model_.Map_config().Level,
      [self] {
        if (!self) return;
        G3BoardGenerator& model = self->Model();
        model.DestroyMap();
        // Read after the level's views are destroyed: this relies on the model keeping its level
        // row until the next start.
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
        // CheckPoint is the id handed back to StartNewGame, so the same level is built afresh.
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
  // Blocks new drags and hints while the wave runs; DestroyMap opens the board again.
  m_isCanClick = false;
  isDragTarget = -1;
  StopHandAnimation();
  // Ends older tweens of this component first, so that only the new wave scales the cells.
  tween::Kill(this);
  // A wave runs down the board from the top left: each cell dips, swells and settles, a tenth of a second
  // after the cells of the diagonal before it.
  Sequence wave(*this);
  for (int index = 0; index < std::ssize(m_boards); ++index) {
    if (!m_boards[index]) continue;
    const Ref<Node> cell = &m_boards[index]->node();
    // Row plus column numbers the diagonal: the cell at row 2, column 3 starts after 0.5 s. On a 5
    // by 5 board the last corner starts at 0.8 s and settles at 1.24 s.
    const Seconds t(static_cast<float>(model_.GetRow(index) + model_.GetCol(index)) / 10);
    wave.At(t, tween::Scale(cell, 0.95f, 0.04s));
    wave.At(t + 0.2s, tween::Scale(cell, 1.05f, 0.04s));
    wave.At(t + 0.4s, tween::Scale(cell, 1, 0.04s));
  }
  // Counted as soon as the board is won, not when the dialog opens.
  store::AddInt("LevelNumber", 1);
  wave.OnComplete(*this, &G3BoardManager::OpenWinDialog);
}

void G3BoardManager::OpenWinDialog() {
  const Ref<DialogManager> manager = DialogManager::GetInstance();
  // Not when the level was left or rebuilt during the wave.
  if (!manager || model_.Maps().empty() || !model_.Mask_isVictory()) return;
  const LevelModel& level = model_.Map_config();
  // Must be read before SaveScore below; afterwards this level would already count as passed and
  // its award would not show.
  const int best = GM::GetInstance().GetScoreRecord(3);
  G3WinDialog& win = MakeWinDialog(manager->m_parent ? *manager->m_parent : manager->node());
  win.Load(level.ID, level.Next, level.G003, level.Award, level.Target * 10);
  // True when the level's id is above the best one recorded: with a best of 7, level 8 pays and
  // level 7 played again does not.
  win.IsShowAward(best + 1 <= level.ID);
  // The award shown is paid on a first pass; the experience and the day's tasks count every win.
  if (win.isShowAward()) GM::GetInstance().AddDiamond(level.Award, true);
  win.levelUpWaiting = GM::GetInstance().AddExp(win.Exp());
  // The first task counts squares, so a 5 by 5 board adds 25; the second counts the win itself.
  TaskData::GetInstance().Add(100101, level.Row * level.Col, true);
  TaskData::GetInstance().Add(100102, 1, true);
  model_.SaveScore();
  model_.SetVictory(true);
  manager->show(*win.node().Get<kit::Dialog>(), true);
  if (auto audio = AudioManagerConnect::GetInstance()) {
    if (audio->audioAchievement) audio->audioAchievement->Play();
  }
  // Raised last, so listeners find the score saved and the dialog already shown.
  won();
}

// Moves the guide's hand along the path to draw for one lesson step, over and over, until it is
// hidden or the routine is stopped.
void G3BoardManager::PlayHandAnimation(int step) {
  struct Move {
    int cell;
    float seconds;
  };
  // Per step, the cell where the hand starts and the cells it then slides to, with the seconds for
  // each slide. The numbers fit a board five cells wide.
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
  // One more than the highest cell each step visits: step 0 goes to cell 24 and needs 25 cells,
  // step 3 goes to 18 and needs 19. Keep it in line with kSteps.
  static constexpr int kNeeded[] = {25, 17, 15, 19};
  if (std::ssize(model_.Maps()) < kNeeded[step]) {
    LogError("Not enough elements in m_maps.");
    return;
  }
  tween::Kill(guide_finger);
  guide_finger->SetActive(true);
  const auto& [start, moves] = kSteps[step];
  // Start cell and moves are captured by value, and the loop tests the hand each round, so hiding
  // it also ends the routine.
  Start([this, start, moves]() -> Routine {
    const Ref<Node> hand = guide_finger;
    while (hand && hand->active()) {
      // Jumps back to the start without a slide, so each round shows the stroke in one direction.
      hand->SetLocalPosition(GetBlockPosition(start));
      for (const Move& move : moves) {
        co_await tween::MoveLocal(hand, GetBlockPosition(move.cell), Seconds(move.seconds))
            .Ease(Ease::InOutSine);
      }
      co_await Wait(0.2s);
    }
  });
}

// StopRoutines names no routine, so any other routine started on this component would be stopped
// as well.
void G3BoardManager::StopHandAnimation() {
  StopRoutines();
  if (!guide_finger) return;
  tween::Kill(guide_finger);
  guide_finger->SetActive(false);
}

}  // namespace kk::puzzle_pack
