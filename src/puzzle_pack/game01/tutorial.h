#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/game01/play_screen.h"
#include "puzzle_pack/game01/tiles.h"

namespace kk::puzzle_pack {

/// The lesson of game 1 on a row of three cells: a finger leads through eleven fixed steps of adding lives,
/// a merge into the right cell, merges into the middle and lives below zero, then asks to start the game. It
/// keeps its own numbers and lives and merges when the script says so.
class G1BoardManager final : public Component {
 public:
  static constexpr int kCells = 3;
  static constexpr char kGuideKey[] = "LocalData_guide_game01";
  /// The rows that drop in as the lesson goes on, board 0 first.
  static constexpr std::array<std::array<int, kCells>, 6> m_nextMap{{
      {0, 1, 0},
      {1, 0, 1},
      {3, 1, 0},
      {3, 0, 3},
      {2, 0, 2},
      {2, 0, 2},
  }};

  int m_step = 0;
  std::array<int, kCells> m_maps = m_nextMap[0];
  std::array<int, Constant::CONSTANT_MAX_BLOOD> m_lifes{1, 1, 1, 2, -1};
  std::array<Ref<G1Block>, kCells> m_blocks;
  std::array<Ref<G1BlockEvent>, Constant::CONSTANT_MAX_BLOOD> bloodList;
  std::array<Ref<Node>, Constant::CONSTANT_MAX_BLOOD> bloodPosList;
  Ref<ui::Box> gameBox;
  Ref<Node> bloodBox;
  bool m_isPuase = true;
  Ref<Node> m_img_finger;
  Vec3 m_saveFingerPos{0};
  Vec3 m_fingerRect2{100, -70, 0};
  Ref<ui::Text> m_tips01;
  Ref<Node> m_mask;
  std::vector<std::string> m_tipTxt;
  std::vector<TransformControl> m_transformList;

  void OnClickSkip() { StartGame(); }
  void OnClickReturn();
  void StartGame();
  void OnClick();
  void onBegainDragLife(Node& obj, const ui::PointerEvent& event);
  void OnDragLife(Node& obj, const ui::PointerEvent& event);
  void OnEndDragLife(Node& obj, const ui::PointerEvent& event);
  void PlayFingerAni();

  /// The cell the step expects the first life on: 0 left, 1 middle, 2 right, -1 at a step that takes none.
  int ExpectedCell() const;
  /// Where cell `index` sits in the row panel; row 1 is the place above it that new tiles fall from.
  static Vec3 GetToPosition(int index, int row = 0);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void InitEvent() {}
  void RemoveEvent() {}

  void PlayFingerMoveAni(int cell);
  void PlayFingerBob();
  void StopFinger();
  void SetTip(const std::string& id);
  void SendBack(G1BlockEvent& tile);
  void MoveBloodToMap(int target);
  int GetBlood();
  void Delete();
  void Drop();
  void AddLife(int value);
  G1Block& MakeTile(int cell, int number, int row);
  G1BlockEvent& MakeLife(int slot, int value);

  bool dragged_ = false;
};

}  // namespace kk::puzzle_pack
