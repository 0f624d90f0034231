/*
 * Draws one number block of game 2 and animates it. Init readies a block for use, and setNum
 * derives its text, font size and colours from the number. Cell positions come from the board
 * model, so the view and the rules share one layout. Moves and removals are returned as tweens for
 * the caller to chain, while taps go back to the model. MakeG2Block creates the image and the
 * text, which setNum and the fades then use without a check.
 */
#include "puzzle_pack/game02/block.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/tween/tween.h"
#include "kit/theme.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/game02/board_model.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kBlock = 104;

Template FloatingScore() {
  return {"Score", [](Node& node) {
            auto& box = ui::AddBox(node, "Score Box").Size(170, 70).Touchable(false);
            auto& text = ui::AddText(box, "txt", "+10", 50).Stretch().SingleLine();
            text.Outline(kit::kInk, 5).Tint(kWhite);
          }};
}

/// Relative luminance, 0 to 1.
float Lightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The base-2 logarithm rounded down, and 0 for zero or less: 8 has a bit width of 4 and gives 3, 6
// has a width of 3 and gives 2.
int Exponent(int number) { return number > 0 ? std::bit_width(static_cast<unsigned>(number)) - 1 : 0; }

}  // namespace

const std::vector<Color>& G2Colors() {
  // Index 1 stands for 2 (and for anything that is no power of two); each step up darkens or brightens, so
  // neighbours differ in lightness as well as hue.
  static const std::vector<Color> colours = {
      Color::Hex(0xd9d4e8),  // unused: a number's index is at least 1
      Color::Hex(0x8fd9f5),  // 2
      Color::Hex(0xffd23f),  // 4
      Color::Hex(0xf26b5b),  // 8
      Color::Hex(0x7fd66b),  // 16
      Color::Hex(0x3a7bd5),  // 32
      Color::Hex(0xff9f43),  // 64
      Color::Hex(0xb25fd6),  // 128
      Color::Hex(0x2bb5a0),  // 256
      Color::Hex(0xe84c8a),  // 512
      Color::Hex(0x5a4ad1),  // 1024
      Color::Hex(0xc9a227),  // 2048
      Color::Hex(0x2f3d6b),  // 4096 and up
  };
  return colours;
}

const std::vector<int>& G2FontSizes() {
  static const std::vector<int> sizes = {66, 60, 50, 40, 33, 28, 24, 21, 19, 17};
  return sizes;
}

// An even number that is no power of two takes the colour of the power below it: 6 gives 2, the
// same as 4.
int G2Block::ColorIndex(int value) {
  if (value == 0 || value == 2 || value % 2 != 0) return 1;
  return Exponent(value);
}

std::string G2Block::ScoreText(int value) { return "+" + std::to_string(10 * Exponent(value)); }

// Undoes what an earlier use may have left: DoDeleteAni ends with the block scaled flat, and
// FadeOut ends transparent with the number switched off. FadeIn runs after setNum, so it makes the
// newly chosen colours opaque.
void G2Block::Init(int value, int idx) {
  index = idx;
  setNum(value);
  SetPosition(idx);
  node().SetLocalScale(1);
  node().SetLocalEulerAngles(Vec3(0));
  FadeIn();
}

void G2Block::setNum(int value) {
  number = value;
  const std::string digits = std::to_string(value);
  txt_number->SetText(digits);
  // The digits pick the size: 1024 has four, so entry 3 gives 40. A longer number than the list
  // covers uses the last size.
  if (!fontSizes.empty())
    txt_number->FontSize(static_cast<float>(fontSizes[std::min(digits.size() - 1, fontSizes.size() - 1)]));
  if (colors.empty()) return;
  // Clamped to the last colour: 8192 has exponent 13 and takes entry 12.
  const std::size_t colour = std::min(static_cast<std::size_t>(ColorIndex(value)), colors.size() - 1);
  img_block->SetColor(colors[colour]);
  // Pale blocks carry dark numbers.
  txt_number->SetColor(Lightness(colors[colour]) > 0.55f ? kit::kInk : kWhite);
}

void G2Block::ShowSymbol() {
  txt_number->SetText((number >= 0 ? "+" : "-") + std::to_string(std::abs(number)));
}

void G2Block::SetPosition(int idx) { node().SetLocalPosition(GetToPosition(idx)); }
void G2Block::SetPosition(int row, int col) { SetPosition(G2BoardGenerator::GetIndex(row, col)); }
Vec3 G2Block::GetToPosition(int idx) const { return G2BoardGenerator::CellPosition(idx); }

Tween G2Block::Move(int idx) { return tween::MoveLocal(node(), GetToPosition(idx), 0.3s); }

Tween G2Block::DelayMove(int idx, Seconds delay) {
  // The block belongs to the pool once this completes, so a caller must not go on using it as a
  // cell's view.
  return tween::MoveLocal(node(), GetToPosition(idx), 0.1s).Delay(delay).OnComplete(*this, [this] {
    if (const auto model = G2BoardGenerator::GetInstance()) model->FreeBlock(node());
  });
}

// The number's node goes off at once, so only the image is seen fading.
void G2Block::FadeOut() {
  txt_number->node().SetActive(false);
  Sequence(*this).With(tween::Fade(img_block, 0, 0.8s)).With(tween::Fade(txt_number, 0, 0.8s));
}

void G2Block::FadeIn() {
  txt_number->node().SetActive(true);
  img_block->SetColor(img_block->color().WithAlpha(1));
  txt_number->SetColor(txt_number->color().WithAlpha(1));
}

void G2Block::HideNumber() { txt_number->node().SetActive(false); }

Sequence G2Block::DoDeleteAni() {
  return Sequence(*this)
      .With(tween::RotateBy(node(), {0, 0, -360}, 0.5s))
      .With(tween::Scale(node(), Vec3(0, 0, 0.5f), 0.5s));
}

// The score is spawned under the block's grandparent, so it does not vanish with the block or its
// parent. It reads the number at the call, so it has to run before setNum changes it: a block of 8
// shows +30.
void G2Block::ShowScore() {
  const Ref<Node> panel = node().parent() ? node().parent()->parent() : Ref<Node>();
  if (!panel || !prefabScore) return;
  Node& score = Spawn(prefabScore, panel);
  score.SetPosition(node().position());
  if (const Ref<Node> txt = score.FindDeep("txt"))
    if (const auto text = txt->Get<ui::Text>()) text->SetText(ScoreText(number));
  const float top = score.localPosition().y + 30;
  Sequence(score).Then(tween::MoveLocalY(score, top, 1s).Ease(Ease::OutBack)).Call(score, [&score] {
    score.Destroy();
  });
}

Color G2Block::GetCurrentColor() const { return img_block->color(); }

void G2Block::OnClick() {
  const auto model = G2BoardGenerator::GetInstance();
  if (!model || !model->IsPuase() || model->IsPlaying()) return;
  if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_click_1");
  model->DoClickBlock(*this);
}

void G2Block::AddClickListener() {
  const auto button = node().Get<ui::Button>();
  if (!button) return;
  // Cleared first, so arming a block twice still leaves one handler per tap.
  button->onClick.Clear();
  button->OnClick(*this, &G2Block::OnClick);
  button->Touchable(true);
}

void G2Block::RemoveClick() {
  const auto button = node().Get<ui::Button>();
  if (!button) return;
  button->onClick.Clear();
  button->Touchable(false);
}

G2Block& MakeG2Block(Node& parent) {
  // Taps reach a block only while a prop is being aimed.
  auto& box = ui::AddButton(parent, "G00201").Size(kBlock, kBlock).Touchable(false);
  auto& block = box.node().With<G2Block>();
  block.colors = G2Colors();
  block.fontSizes = G2FontSizes();
  block.img_block = ui::AddImage(box, "img_block", "puzzle_pack/game02/block").Stretch(-4).Touchable(false);
  auto& text = ui::AddText(box, "txt_number", "2", 66).Stretch(8).SingleLine().Touchable(false);
  text.Outline(Color::Hex(0x000000, 0.25f), 4);
  block.txt_number = text;
  block.prefabScore = FloatingScore();
  return block;
}

}  // namespace kk::puzzle_pack
