#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/number_game_screen.h"
#include "puzzle_pack/core/number_score_dialog.h"
#include "puzzle_pack/game02/block.h"
#include "puzzle_pack/game02/board_model.h"

namespace kk::puzzle_pack {

/// The play screen of game 2: flies each shot up its column, animates merges along paths inside the group
/// and the closing of gaps, sinks the board toward the end line and pushes it back after shots and merges,
/// decides the end of a game and its revive, shows the coin, runs the three-shot guide and opens the pause
/// and score dialogs. It calls the board back as each animation ends, so a chain plays out step by step.
class Game2Manager final : public NumberGameScreen<G2BoardGenerator, G2Block> {
 public:
  /// The board panel: the parent of every block; its position is the sinking offset.
  Ref<ui::Box> m_map;
  /// Kept one board height above the board panel and moved with it.
  Ref<Node> m_mask;
  Ref<Node> m_objEndPos;
  Ref<Node> m_img_coin;
  Ref<ui::Text> m_txt_tips;
  Ref<Node> m_img_finger;

  float m_downSpeed = 10;
  float m_backLength = 50;
  float m_deleteBackLength = 100;
  float m_upSpeed = 500;

  std::array<Ref<G2Block>, Constant::CONSTANT_MAX_BLOOD> bloodList;
  bool m_isBack = false;
  float m_backTotal = 0;
  Vec3 m_saveFingerPos{0};
  int m_step = 0;
  std::vector<std::string> m_data_tiptxts = {"TXT_NO_50011", "TXT_NO_50033", "TXT_NO_50034", "TXT_NO_50035"};

  // Bound by the scene.
  void OnTouchStartBox(const ui::PointerEvent& event);
  void OnTouchMoveBox(const ui::PointerEvent& event);
  void onTouchEndBox(const ui::PointerEvent& event);
  void OnTouchMap(const ui::PointerEvent& event);
  void OnClickProp(int propId);
  void OnClickReturn();

  void OnClickBox(int col);
  /// Push-back kinds: 1 a shot landed, 2 a merge, 3 the revive.
  void BackMap(int kind);
  void RefreshScore(bool roll);
  /// The launcher slot under a screen point, -1 for none.
  int HitSlot(Vec2 screen) const;
  /// The cells a block under the screen point would shoot, -1 off the board.
  int ColumnAt(Vec2 screen) const;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OpenScoreDialog(Node& layer) override;
  void OnResumed() override { board->SetPuase(false); }

  void LoadUI();
  void LoadBlock();
  void InitLife();
  void InitEvent();
  void Delete(const std::vector<int>& group, int landing);
  void Drop(const std::vector<sDropData>& moves, const std::vector<int>& spare);
  void OnNullDelete();
  /// A block tapped while a prop is chosen takes the prop.
  void OnClickBlock(G2Block& block);
  void PlayNewNumber(int number);
  void UseVedioRefresh();
  void OnRandomCoin();
  void ControlPropsPannel(bool close);
  void ShowGuide();
  void PlayFingerAni();
  void StopFingerAni();
  void RefreshMap();
  void GameOverTest();
  void ClearViews();
  /// The board panel's offset, and the end line's height, in the well that holds them.
  float MapY() const;
  float EndY() const;
  float MaskY() const;
  /// The first cell, from 0 up, whose block stands at or below the end line; -1 while none does.
  int FirstAtLine() const;

  std::optional<Vec3> fingerHome_;
  Ref<Node> pauseDialog_;
  bool pauseWatched_ = false;
};

/// The end of a game of game 2: the score and the record, and play again, revive, home or the policy page.
class G2UIManager final : public NumberScoreDialog<G2BoardGenerator> {
 public:
  Ref<Node> m_btn_again, m_btn_main;

  /// The scores, and the tips carousel.
  void Load(int score, int record);
  void OnClickAgain();
  void OnClickAds();
  void OnClickHome();
  void OnClickRate();
};

/// The share button of the score dialog: 5 gems the first time only.
class CommonClass final : public Component {
 public:
  void OnClickShare();
};

/// "Prefabs/G00203".
G2UIManager& MakeG2UIManager(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
