#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/template.h"
#include "engine/tween/handle.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// Where a tile of cell (row, column) sits in the board panel: 120 units a cell about the middle.
Vec3 G1CellPosition(int row, int col);

/// A number of game 1's board: its colour by the number, a frame on multiples of five, moves between cells,
/// fades, shows the points it scores, and reports taps to the board's model.
class G1Block final : public Component {
 public:
  int number = 1, index = -1;
  /// Tile colours by colour index, and the four frame pictures.
  std::vector<Color> colors;
  std::vector<Sprite> boxSprite;
  Ref<ui::Image> img_block, img_mask;
  Ref<ui::Text> txt_number;
  /// The floating score, with a text child "txt".
  Template prefabScore;

  int Number() const { return number; }
  int Index() const { return index; }

  void Init(int number, int idx);
  void setNum(int number);
  void SetPosition(int index);
  void SetPosition(int row, int col);
  Vec3 GetToPosition(int index) const;
  Vec3 GetToPosition(int row, int col) const;
  Tween Move(int index);
  /// Steps to the cell after the delay, then goes back to the pool.
  Tween DelayMove(int index, Seconds delay);
  void FadeOut();
  void StopFade();
  Sequence DoDeleteAni();
  void ShowScore();
  Color GetCurrentColor() const;
  void OnClick();
  void RemoveClick();
  void SetChoosParticleShow(bool) {}
  void PlayExplode() {}

  /// The colour index of a number: its remainder by 20, negative numbers shifted by ten first.
  static int ColorIndex(int number);
  /// The frame picture of a multiple of five, -1 for none.
  static int FramePicture(int number);
};

/// A life of the queue: a signed value on a round token, which reports presses, drags and releases while its
/// drag lock is open.
class G1BlockEvent final : public Component, public ui::PressListener, public ui::DragListener {
 public:
  using Handler = std::function<void(Node&, const ui::PointerEvent&)>;

  int number = 1, index = -1;
  std::vector<Color> colors;
  Ref<ui::Image> img_block;
  Ref<ui::Text> txt_number;
  Template prefabScore;
  bool m_disableDrag = true;
  Handler OnDownHandle, OnDragHandle, OnUpHandle, OnBegainDragHandle, OnEndDragHandle;

  bool DisableDrag() const { return m_disableDrag; }
  void SetDisableDrag(bool disable) { m_disableDrag = disable; }

  void Init(int number, int idx);
  void setNum(int number);
  void ShowSymbol();
  /// Takes the colour, then the number and the token fade away in 0.8 s.
  void FadeOut(Color color);
  void StopFade();
  Color GetCurrentColor() const;
  // As a number tile's, on the board's cells; the queue never asks a token for them.
  Tween Move(int index);
  Tween DelayMove(int index, Seconds delay);
  Sequence DoDeleteAni();
  void ShowScore();
  void OnClick() {}
  /// The token's colour index: the value shifted by two, so that -2 takes the first colour.
  static int ColorIndex(int number);
  /// "+2" or "-1"; 0 reads "-0".
  static std::string SymbolText(int number);

 private:
  void OnPointerDown(const ui::PointerEvent& event) override;
  void OnPointerUp(const ui::PointerEvent& event) override;
  void OnBeginDrag(const ui::PointerEvent& event) override;
  void OnDrag(const ui::PointerEvent& event) override;
  void OnEndDrag(const ui::PointerEvent& event) override;
  bool dragging_ = false;
};

/// The 20 colours of the numbers, each apart from its neighbours in lightness as well as hue.
const std::vector<Color>& G1Colors();

/// "Prefabs/G00101": a number tile, 112 units square.
G1Block& MakeG1Block(Node& parent);
/// "Prefabs/G00105": a life token.
G1BlockEvent& MakeG1BlockEvent(Node& parent);

/// A life of the queue showing `value` at its slot, in the pose of the slot's `anchor`; its press, drag and
/// release go to the owner's onBegainDragLife, OnDragLife and OnEndDragLife.
template <class Owner>
G1BlockEvent& MakeQueueLife(Owner& owner, Node& queue, const Node& anchor, int slot, int value) {
  G1BlockEvent& tile = MakeG1BlockEvent(queue);
  tile.Init(value, slot);
  tile.OnDownHandle = [&owner](Node& obj, const ui::PointerEvent& event) {
    owner.onBegainDragLife(obj, event);
  };
  tile.OnDragHandle = [&owner](Node& obj, const ui::PointerEvent& event) { owner.OnDragLife(obj, event); };
  tile.OnUpHandle = [&owner](Node& obj, const ui::PointerEvent& event) { owner.OnEndDragLife(obj, event); };
  tile.node().SetLocalPosition(anchor.localPosition());
  tile.node().SetLocalScale(anchor.localScale());
  return tile;
}

}  // namespace kk::puzzle_pack
