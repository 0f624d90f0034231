#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/path_search.h"

/// The colour-connect game: pairs of coloured endpoints on a square board, one path per colour drawn cell
/// by cell, and a level won when every pair is linked and no cell is empty.
namespace kk::puzzle_pack {

class GameList;

enum class Node_type { NONE = 0, TARGET = 1, SEGMENT = 2 };
enum class Direction { NONE = 0, UP = 1, RIGHT = 2, DOWN = 3, LEFT = 4 };

/// One cell. A path is a chain through `per` and `next`; an unlinked cell points at itself both ways.
struct Color_Node {
  Color_Node(int index, int color, Node_type type = Node_type::NONE)
      : index(index), color(color), per(index), next(index), type(type) {}
  int index;
  int color;
  int per;
  int next;
  Node_type type;
  bool Unlinked() const { return per == index && next == index; }
};

/// A level's map text, as (colour, place along the solution) per cell. Throws FormatError naming the
/// level when the text is not one pair per cell, or names a colour beyond `target`.
std::vector<std::array<int, 2>> ParseMap(const LevelModel& level);

class G3BoardGenerator {
 public:
  static constexpr float MAP_WIDTH = 565;
  static constexpr float MAP_HEIGHT = 565;
  static constexpr int kTutorialLevel = 30001;

  // What the view hears.
  std::function<void()> DoReloadMapsHandle, DoRefreshHandle;
  std::function<void(int)> DoAddBlockHandle, DoRemoveBlockHandle;
  std::function<void()> ShowVictory;
  std::function<void(int)> PlayHandAnimation;
  std::function<void()> StopHandAnimation;
  /// The view's way back from the board, kept here for the pack's pages; nothing here calls it.
  std::function<void(GameList&)> OnClickReturnHandle;

  /// Starts a level by its id. An id that the table lacks, or a map that breaks its format, is logged and
  /// changes nothing; false then.
  bool StartNewGame(int idx);
  /// Records the level as passed.
  void SaveScore();
  // The steps of a start, in order.
  void SaveGame(int idx);
  void RelodConfig(const LevelModel& level);
  void InitMap();
  void ReloadNodes(std::vector<std::array<int, 2>> cells);
  void InitGrid();

  /// A touch began at `pos`, in board units about the board's middle; the cell that anchors the drag, or -1.
  int CheckClickPos(Vec2 pos);
  /// The finger moved on; a new anchor when the path was cut back, else -1.
  int CheckDropPos(int click, Vec2 pos);
  void CheckUpPos(Vec2 pos);
  bool CheckIsVictory();
  bool CheckIsConnected(const Color_Node& node);

  /// Redraws the first colour that differs from the stored solution; takes the hint's price.
  void GetPrompted();
  int GetNeedTipsColor();

  void StartNoviceGuide(int step);
  void StopNoviceGuide();
  bool HandelGuideClick(int idx) const;

  int GetIndex(int row, int col) const { return row * m_map_col + col; }
  int GetRow(int index) const { return m_map_col == 0 ? 0 : index / m_map_col; }
  int GetCol(int index) const { return m_map_col == 0 ? 0 : index % m_map_col; }
  Color_Node* GetNode(int index);
  Color_Node* GetNode(int row, int col);
  Color_Node& GetHeadQueue(Color_Node& node);
  Color_Node& GetEndQueue(Color_Node& node);
  std::vector<int> GetAroundNode(int index) const;
  std::vector<int> GetPathNode(int from, int to);
  void SetNode(int index, int color, Node_type type);
  void ResetNode(Color_Node& node);
  /// (column, row) under a point; for a developer, as is PrintMaps.
  Vec2 GetMousePosRowCol(Vec2 pos) const;
  void PrintMaps() const;
  /// The cell under a point of the board, or none off it.
  std::optional<int> CellAt(Vec2 pos) const;

  void CleanRestColor(Color_Node& node);
  void CleanAllColor();
  void CleanAllColor(int color);

  /// Ends the level's views and its hint lists.
  void DestroyMap();

  int Rows() const { return m_map_row; }
  int Cols() const { return m_map_col; }
  float Cell_width() const { return m_cell_width; }
  float Cell_height() const { return m_cell_height; }
  int CheckPoint() const { return m_checkPoint; }
  const LevelModel& Map_config() const { return m_map_config; }
  std::vector<Color_Node>& Maps() { return m_maps; }
  const std::vector<std::array<int, 2>>& Node_config() const { return m_node_config; }
  bool Mask_isVictory() const { return mask_isVictory; }
  void SetVictory(bool won) { mask_isVictory = won; }
  int GuideStep() const { return mask_isInGuide; }
  const std::vector<int>& Guides() const { return l_guides; }

 private:
  void InitTipsPath();
  void Link(Color_Node& from, Color_Node& to);
  void Finish(Color_Node& end, Color_Node& target);
  void Raise(const std::function<void(int)>& handle, int index) {
    if (handle) handle(index);
  }

  int m_map_row = 5, m_map_col = 5;
  float m_cell_width = 113, m_cell_height = 113;
  int m_checkPoint = 0;
  int m_topCheckPoint = 0;
  LevelModel m_map_config;
  std::vector<Color_Node> m_maps;
  std::vector<std::array<int, 2>> m_node_config;
  /// The solution walks, one per colour: cell indexes from one endpoint to the other.
  std::vector<std::vector<int>> m_path;
  std::optional<path::Grid> m_grid;
  bool mask_tips_click = false;
  /// Cleared after every drag step; nothing reads it.
  bool mask_click = false;
  bool mask_isVictory = false;
  int mask_isInGuide = -1;
  std::vector<int> l_guides;
};

}  // namespace kk::puzzle_pack
