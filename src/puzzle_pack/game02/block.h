#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/template.h"
#include "engine/tween/handle.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// A number of game 2's board, of its launcher or of the new-number banner: its colour by the power of
/// two, its font size by its digits; it slides between cells, shows the points it scores and reports taps
/// to the board while a prop is being chosen.
class G2Block final : public Component {
 public:
  int number = 1, index = -1;
  /// Block colours by colour index: the exponent of the power of two.
  std::vector<Color> colors;
  Ref<ui::Image> img_block;
  Ref<ui::Text> txt_number;
  /// The floating score, with a text child "txt".
  Template prefabScore;
  /// Font size by the number of digits: entry digits - 1.
  std::vector<int> fontSizes;

  void Init(int number, int idx);
  void setNum(int number);
  void ShowSymbol();
  void SetPosition(int index);
  void SetPosition(int row, int col);
  Vec3 GetToPosition(int index) const;
  Tween Move(int index);
  /// Steps to the cell after the delay, then goes back to the board's pool.
  Tween DelayMove(int index, Seconds delay);
  void FadeOut();
  void FadeIn();
  void HideNumber();
  Sequence DoDeleteAni();
  void ShowScore();
  Color GetCurrentColor() const;
  void OnClick();
  void AddClickListener();
  void RemoveClick();

  /// 1 for 0, 2 and odd numbers, else the exponent: 4 gives 2, 1024 gives 10.
  static int ColorIndex(int number);
  /// What a block of this number scores when it is absorbed: "+" and 10 x its exponent.
  static std::string ScoreText(int number);
};

/// The block colours, from the palest up, each apart from its neighbours in lightness as well as hue.
const std::vector<Color>& G2Colors();
/// The ten font sizes, one digit first.
const std::vector<int>& G2FontSizes();

/// "Prefabs/G00201": a block, 104 units square.
G2Block& MakeG2Block(Node& parent);

}  // namespace kk::puzzle_pack
