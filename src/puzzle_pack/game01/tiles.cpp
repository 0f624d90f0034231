/*
 * Builds and drives the two kinds of piece in the game: number tiles, and signed life tokens that
 * are dragged onto them. MakeG1Block and MakeG1BlockEvent assemble the nodes with colours and a
 * score template, and Init must follow to give a piece its number and index. Both kinds take their
 * colours from the G1Colors table and animate through tweens. A tile passes a tap to
 * Game1DataLoader, while a token only forwards pointer events to the handlers its owner has set.
 */
#include "puzzle_pack/game01/tiles.h"

#include <cstdlib>

#include "engine/tween/tween.h"
#include "kit/theme.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/game01/board_model.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kCell = 120;
// Smaller than the cell, so neighbouring tiles stand 120 - 112 = 8 units apart.
constexpr float kTile = 112;
constexpr float kToken = 104;

Template FloatingScore() {
  return {"Score", [](Node& node) {
            auto& box = ui::AddBox(node, "Score Box").Size(160, 70).Touchable(false);
            auto& text = ui::AddText(box, "txt", "+10", 52).Stretch().SingleLine();
            text.Outline(kit::kInk, 5).Tint(kWhite);
          }};
}

/// "+" and ten times the number rises from the tile, beside the board, and goes.
void FloatScore(Node& tile, const Template& prefab, int number) {
  // The score hangs two levels up, not under the tile, so spinning, shrinking or destroying the
  // tile does not touch it. A tile without a grandparent shows no score.
  const Ref<Node> panel = tile.parent() ? tile.parent()->parent() : Ref<Node>();
  if (!panel || !prefab) return;
  Node& score = Spawn(prefab, panel);
  score.SetPosition(tile.position());
  score.SetLocalScale(0.5f);
  const Ref<Node> txt = score.FindDeep("txt");
  if (const auto text = txt ? txt->Get<ui::Text>() : Ref<ui::Text>()) {
    text->SetText("+" + std::to_string(number * 10));
    // Starts with the rise below, after 0.2 + 0.1 + 0.3 = 0.6 s, and ends with it at 1.6 s.
    tween::Fade(text, 0, 1s).Delay(0.6s);
  }
  const float top = score.localPosition().y + 30;
  Sequence(score)
      .Then(tween::Scale(score, 1.2f, 0.2s))
      .Then(tween::Scale(score, 1, 0.1s))
      .Wait(0.3s)
      .Then(tween::MoveLocalY(score, top, 1s).Ease(Ease::OutBack))
      .Call(score, [&score] { score.Destroy(); });
}

Vec3 CellOf(int index) {
  return G1CellPosition(Game1DataLoader::GetRow(index), Game1DataLoader::GetCol(index));
}

// Turn and shrink run together. The node is neither hidden nor destroyed at the end; G1Block::Init
// restores the scale and angle of a tile that is used again.
Sequence SpinAway(Component& owner) {
  return Sequence(owner)
      .With(tween::RotateBy(owner.node(), {0, 0, -360}, 0.5s))
      .With(tween::Scale(owner.node(), Vec3(0, 0, 0.5f), 0.5s));
}

}  // namespace

const std::vector<Color>& G1Colors() {
  // Index 0 stands for 20, 40, ...; 1 to 5 are the numbers of a new board, so they lie furthest apart.
  static const std::vector<Color> colours = {
      Color::Hex(0x2f2a4a), Color::Hex(0x5fc8f0), Color::Hex(0x7bd96a), Color::Hex(0xffc93c),
      Color::Hex(0xff8a5c), Color::Hex(0xe8507a), Color::Hex(0xa66cf0), Color::Hex(0x3a8fe0),
      Color::Hex(0x25b59a), Color::Hex(0xb8e04a), Color::Hex(0xf2a03d), Color::Hex(0xd8433f),
      Color::Hex(0xc45ac8), Color::Hex(0x6a5ae0), Color::Hex(0x2a6fb8), Color::Hex(0x1f8a70),
      Color::Hex(0x8a9a2e), Color::Hex(0xb8702c), Color::Hex(0x9c2f4a), Color::Hex(0x60307a),
  };
  return colours;
}

// Cell (0, 0) lies at (-240, -240) and cell (2, 2) at the origin, which centres a board of 5 by 5.
Vec3 G1CellPosition(int row, int col) {
  return {static_cast<float>(col) * kCell - 2 * kCell, static_cast<float>(row) * kCell - 2 * kCell, 0};
}

// --- number tile ---

int G1Block::ColorIndex(int number) {
  const int shifted = number < 0 ? number + 10 : number;
  // A C++ remainder keeps the sign of the dividend, hence the correction below: -12 is shifted to
  // -2, stays -2 and ends as 18. A 23 gives 3, and -3 gives 7.
  int index = shifted % 20;
  if (index < 0) index += 20;
  return index;
}

int G1Block::FramePicture(int number) {
  if (number % 5 != 0) return -1;
  // 10, 15 and 20 take pictures 0 to 2, and 25 upwards takes 3; 5 itself stays plain. 0 and
  // negative multiples also reach the default.
  switch (number / 5) {
    case 1: return -1;
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return 3;
  }
}

// Brings a used tile back to its starting look: DoDeleteAni leaves it shrunk, and FadeOut leaves
// it transparent with its number switched off.
void G1Block::Init(int value, int idx) {
  index = idx;
  setNum(value);
  SetPosition(idx);
  node().SetLocalScale(1);
  node().SetLocalEulerAngles(Vec3(0));
  img_block->SetColor(img_block->color().WithAlpha(1));
  txt_number->SetColor(txt_number->color().WithAlpha(1));
  txt_number->node().SetActive(true);
  img_block->node().SetActive(true);
  if (const auto button = node().Get<ui::Button>()) button->OnClick(*this, &G1Block::OnClick);
}

void G1Block::setNum(int value) {
  number = value;
  txt_number->SetText(value);
  // Hidden first, so that a framed 10 that grows to 11 loses its frame.
  img_mask->node().SetActive(false);
  const Color colour =
      colors.empty() ? kWhite : colors[static_cast<std::size_t>(ColorIndex(value)) % colors.size()];
  img_block->SetColor(colour);
  if (value % 5 != 0) return;
  img_mask->SetColor(colour);
  const int picture = FramePicture(value);
  if (picture < 0 || boxSprite.empty()) return;
  img_mask->SetSprite(boxSprite[static_cast<std::size_t>(picture) % boxSprite.size()]);
  img_mask->node().SetActive(true);
}

void G1Block::SetPosition(int idx) {
  SetPosition(Game1DataLoader::GetRow(idx), Game1DataLoader::GetCol(idx));
}
void G1Block::SetPosition(int row, int col) { node().SetLocalPosition(G1CellPosition(row, col)); }
Vec3 G1Block::GetToPosition(int idx) const {
  return GetToPosition(Game1DataLoader::GetRow(idx), Game1DataLoader::GetCol(idx));
}
Vec3 G1Block::GetToPosition(int row, int col) const { return G1CellPosition(row, col); }

Tween G1Block::Move(int idx) { return tween::MoveLocal(node(), GetToPosition(idx), 0.3s); }

// Takes delay + 0.1 s in all. If there is no model instance on arrival, the tile just stays in its
// new cell.
Tween G1Block::DelayMove(int idx, Seconds delay) {
  return tween::MoveLocal(node(), GetToPosition(idx), 0.1s).Delay(delay).OnComplete(*this, [this] {
    if (const auto model = Game1DataLoader::GetInstance()) model->FreeBlock(node());
  });
}

void G1Block::FadeOut() {
  txt_number->node().SetActive(false);
  Sequence(*this).With(tween::Fade(img_block, 0, 0.8s)).With(tween::Fade(txt_number, 0, 0.8s));
}

// FadeOut runs a sequence on the component with fades on the image and the text, so each of the
// three is killed.
void G1Block::StopFade() {
  tween::Kill(*this);
  tween::Kill(img_block);
  tween::Kill(txt_number);
}

Sequence G1Block::DoDeleteAni() { return SpinAway(*this); }

void G1Block::ShowScore() { FloatScore(node(), prefabScore, number); }

Color G1Block::GetCurrentColor() const { return img_block->color(); }

void G1Block::OnClick() {
  const auto model = Game1DataLoader::GetInstance();
  // A tap counts only while the model is idle, its HeartIndex is -1 and the game is not over; a
  // refused tap makes no sound.
  if (!model || model->IsPlaying() || model->HeartIndex() != -1 || model->IsGameOver()) return;
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_click_1");
  model->DoClickBlock(*this);
}

void G1Block::RemoveClick() {
  // Empties the button's whole list, including the handler from Init, so that another owner can
  // attach its own.
  if (const auto button = node().Get<ui::Button>()) button->onClick.Clear();
}

// --- life token ---

int G1BlockEvent::ColorIndex(int number) { return (number + 2) % 20; }

std::string G1BlockEvent::SymbolText(int number) {
  return (number > 0 ? "+" : "-") + std::to_string(std::abs(number));
}

void G1BlockEvent::Init(int value, int idx) {
  index = idx;
  setNum(value);
  node().SetLocalScale(1);
  img_block->SetColor(img_block->color().WithAlpha(1));
  txt_number->SetColor(txt_number->color().WithAlpha(1));
  txt_number->node().SetActive(true);
}

void G1BlockEvent::setNum(int value) {
  number = value;
  ShowSymbol();
  const int colour = ColorIndex(value);
  // -2 gives index 0 and 1 gives 3. A value such as -3 gives -1, and the token then keeps the
  // colour it has.
  if (colour >= 0 && !colors.empty())
    img_block->SetColor(colors[static_cast<std::size_t>(colour) % colors.size()]);
}

void G1BlockEvent::ShowSymbol() { txt_number->SetText(SymbolText(number)); }

void G1BlockEvent::FadeOut(Color color) {
  img_block->SetColor(color);
  txt_number->node().SetActive(false);
  Sequence(*this).With(tween::Fade(img_block, 0, 0.8s)).With(tween::Fade(txt_number, 0, 0.8s));
}

void G1BlockEvent::StopFade() {
  tween::Kill(*this);
  tween::Kill(img_block);
  tween::Kill(txt_number);
}

Color G1BlockEvent::GetCurrentColor() const { return img_block->color(); }

Tween G1BlockEvent::Move(int idx) { return tween::MoveLocal(node(), CellOf(idx), 0.3s); }

Tween G1BlockEvent::DelayMove(int idx, Seconds delay) {
  return tween::MoveLocal(node(), CellOf(idx), 0.1s).Delay(delay);
}

Sequence G1BlockEvent::DoDeleteAni() { return SpinAway(*this); }

void G1BlockEvent::ShowScore() { FloatScore(node(), prefabScore, number); }

// A press opens the drag lock and calls the down handler whatever the lock was, so an owner that
// wants only one token to move must compare nodes itself.
void G1BlockEvent::OnPointerDown(const ui::PointerEvent& event) {
  m_disableDrag = false;
  dragging_ = false;
  if (OnDownHandle) OnDownHandle(node(), event);
}

// MakeQueueLife ends a drag here, not in OnEndDrag, so a press without movement is reported as
// released too. The handler is tested because calling an empty std::function throws.
void G1BlockEvent::OnPointerUp(const ui::PointerEvent& event) {
  if (!m_disableDrag && OnUpHandle) OnUpHandle(node(), event);
}

void G1BlockEvent::OnBeginDrag(const ui::PointerEvent& event) {
  dragging_ = true;
  if (!m_disableDrag && OnBegainDragHandle) OnBegainDragHandle(node(), event);
}

void G1BlockEvent::OnDrag(const ui::PointerEvent& event) {
  if (!m_disableDrag && OnDragHandle) OnDragHandle(node(), event);
}

void G1BlockEvent::OnEndDrag(const ui::PointerEvent& event) {
  if (!m_disableDrag && OnEndDragHandle) OnEndDragHandle(node(), event);
}

// --- templates ---

G1Block& MakeG1Block(Node& parent) {
  auto& box = ui::AddBox(parent, "G00101").Size(kTile, kTile);
  // Init and RemoveClick look for this button on the tile's own node; picture, mask and number are
  // untouchable so that taps reach it.
  box.With<ui::Button>();
  auto& block = box.With<G1Block>();
  block.colors = G1Colors();
  // The order matters, since FramePicture counts from 0: a 10 shows frame_1 and a 25 shows
  // frame_4.
  for (const char* frame : {"frame_1", "frame_2", "frame_3", "frame_4"})
    block.boxSprite.emplace_back(std::string("puzzle_pack/game01/") + frame);
  block.img_block = ui::AddImage(box, "img_block", "puzzle_pack/game01/tile").Stretch().Touchable(false);
  block.img_mask =
      ui::AddImage(box, "img_mask", "puzzle_pack/game01/frame_1").Stretch(-6).Touchable(false).Hidden();
  auto& text = ui::AddText(box, "txt_number", "1", 64).Stretch(8).SingleLine().Touchable(false);
  text.Outline(Color::Hex(0x000000, 0.35f), 5).Tint(kWhite);
  block.txt_number = text;
  block.prefabScore = FloatingScore();
  return block;
}

G1BlockEvent& MakeG1BlockEvent(Node& parent) {
  auto& box = ui::AddBox(parent, "G00105").Size(kToken, kToken);
  auto& token = box.With<G1BlockEvent>();
  token.colors = G1Colors();
  token.img_block = ui::AddImage(box, "img_block", "puzzle_pack/game01/life").Stretch();
  auto& text = ui::AddText(box, "txt_number", "+1", 56).Stretch(10).SingleLine().Touchable(false);
  text.Outline(Color::Hex(0x000000, 0.35f), 5).Tint(kWhite);
  token.txt_number = text;
  token.prefabScore = FloatingScore();
  // Still reads "+1" here, with the drag lock closed and no handlers; Init and the owner supply
  // the rest.
  return token;
}

}  // namespace kk::puzzle_pack
