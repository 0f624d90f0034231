#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/colour_connect/board_model.h"

namespace kk::puzzle_pack {

/// The coloured background of one cell.
class G3Block final : public Component {
 public:
  Ref<ui::Image> img_block;
  /// By colour number, 0 for an empty cell; `colors2` while the pack's skin is 2.
  std::vector<Color> colors, colors2;
  int index = 0, row = 0, col = 0, color = 0;
  float width = 0, height = 0;

  void Init(int idx, int color);
  void SetPosition(int index);
  void SetPosition(int row, int col);
  void SetColor(int color);
  void SetContentSize(float w, float h);
};

/// What is drawn on one cell: an endpoint's dot with its star, or a piece of a path.
class G3Line final : public Component {
 public:
  Ref<ui::Image> img_block;
  /// Shown on an endpoint whose path is complete.
  Ref<Node> img_star;
  /// By type: nothing for an empty cell, the dot for an endpoint, and the bar for a path piece, along
  /// or across.
  std::vector<Sprite> sprites;
  std::vector<Color> colors;
  int index = 0, color = 0;
  Node_type type = Node_type::NONE;
  Direction direction = Direction::NONE;
  float width = 0, height = 0;

  void Init(int index, int color, Node_type type);
  void SetPosition(int index);
  void SetPosition(int row, int col);
  void SetColor(int color);
  void SetType(Node_type type);
  void SetDirection(Direction direction);
  /// A piece lies across the edge it came in by, from the cell before to this one's middle.
  void ReloadBlock();
  void ShowStar();
  void HideStar();
  void SetContentSize(float w, float h);
  Vec2 GetPosition() const;
};

/// Draws the colour-connect board and turns a finger on it into the model's touches.
class G3BoardManager final : public Component, public ui::DragListener {
 public:
  static inline Ref<G3BoardManager> Instance;

  /// The board's panel, 565 units square about its middle.
  Ref<ui::Box> gameBox;
  Ref<Node> game_board, game_block, game_line;
  Ref<Node> guide_finger;
  Ref<ui::Text> levelText, tipText;
  Ref<Node> hintBadge, rewardButton;
  Ref<ui::Text> hintAmount;

  G3BoardGenerator& Model() { return model_; }

  /// Raised when the board is won and its wave has run, as the win dialog opens.
  Event<> won;
  /// The level list, for the pause dialog's way to it.
  std::function<void()> showLevels;

  void OnClickReturn();
  void OnClickPrompted();
  void RefreshBoard();
  void RefreshHints();
  void ShowLevelNumber();
  /// Empties the board's views.
  void DestroyMap();
  /// Where a cell's middle is, in the panel's units.
  Vec2 GetBlockPosition(int index) const;
  /// Finds the board panel's three layers by name: the backgrounds, the cells' views and the path pieces.
  void LoadUI();
  /// A release at the last drag position.
  void CheckMouseUp() { model_.CheckUpPos(mousePosition); }
  /// True while a dialog or prompt covers the board.
  bool Covered() const;

 private:
  void OnCreate() override;
  void OnEnable() override;

  bool Grab() override { return true; }
  void OnBeginDrag(const ui::PointerEvent& event) override;
  void OnDrag(const ui::PointerEvent& event) override;
  void OnEndDrag(const ui::PointerEvent& event) override;
  std::optional<Vec2> BoardPoint(Vec2 screen) const;

  void ReloadMaps();
  void RefreshMaps();
  Direction ResetDirection(int index);
  void AddBlock(int index);
  void RemoveBlock(int index);
  void ShowVictory();
  void OpenWinDialog();
  void PlayHandAnimation(int step);
  void StopHandAnimation();

  G3BoardGenerator model_;
  void InitEvent();
  void RemoveEvent() {}
  G3Line& MakeLine(Node& parent, const std::string& name);
  G3Block& MakeBlock(const std::string& name);

  std::vector<Ref<G3Block>> m_boards;
  std::vector<Ref<G3Line>> m_maps;
  /// The piece on each cell that a path covers.
  std::vector<Ref<G3Line>> m_blocks;
  std::vector<Ref<G3Line>> m_recovery;
  Vec2 mousePosition{0}, mouseClickPosition{0};
  int isDragTarget = -1;
  int finger_ = -1;
  bool m_isCanClick = true;
  /// The frame of the last pluck: a hint lays a whole line in one frame, and gets one pluck, not a chord.
  std::int64_t pluckFrame_ = -1;
};

inline constexpr int kPathColours = 10;
/// The colours of a level, in order. Each differs from every other in lightness as well as hue.
Color PathColour(int colour);
/// The shape drawn on a colour's endpoints.
Sprite PathMark(int colour);
/// Perceived lightness, 0 for black to 100 for white.
float Lightness(Color colour);

}  // namespace kk::puzzle_pack
