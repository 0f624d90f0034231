#pragma once

#include <vector>

/// A small A* search on a grid of cells, with the four orthogonal steps (and diagonals if asked).
namespace kk::puzzle_pack::path {

enum class DiagonalMovement { ALWAYS = 1, NEVER = 2, IFATMOSTONEOBSTACLE = 3, ONLYWHENNOOBSTACLES = 4 };
enum class HeuristicType { MANHATTAN = 0, EUCLIDEAN = 1, OCTILE = 2, CHEBYSHEV = 3 };

struct Node {
  int x = 0, y = 0;
  float g = 0, h = 0, f = 0;
  bool isWalk = false, isOpened = false, isClosed = false;
  Node* parent = nullptr;
};

struct AVec2 {
  int x = 0, y = 0;
};

/// Every cell starts blocked.
class Grid {
 public:
  Grid(int col, int row);

  int col, row;
  /// By column, then row: nodes[x][y].
  std::vector<std::vector<Node>> nodes;

  Node& getNode(int x, int y) { return nodes[x][y]; }
  bool isInside(int x, int y) const { return x >= 0 && x < col && y >= 0 && y < row; }
  bool isWalk(int x, int y) const { return isInside(x, y) && nodes[x][y].isWalk; }
  void setWalk(int x, int y, bool walk) { nodes[x][y].isWalk = walk; }
  /// Forgets the marks of the last search on walkable cells.
  void Clear();
  std::vector<Node*> find(const Node& node, DiagonalMovement diagonalMovement);
};

class AStar {
 public:
  AStar(Grid& grid, DiagonalMovement diagonalMovement = DiagonalMovement::NEVER,
        HeuristicType heuristicType = HeuristicType::MANHATTAN)
      : grid(grid), diagonalMovement(diagonalMovement), heuristicType(heuristicType) {}

  /// From the start to the end, both included; empty when the end cannot be reached. The end must be
  /// walkable; the start need not be.
  std::vector<Node*> Find(AVec2 startPos, AVec2 endPos);
  /// The estimate by `heuristicType` for the column and row distances.
  float doCost(float dx, float dy) const;
  /// `node` and its chain of parents, the first of the chain first; the chain ends at a node without one.
  static std::vector<Node*> BackTrace(Node* node, const Node* startNode);

  static float manhattan(float dx, float dy) { return dx + dy; }
  static float euclidean(float dx, float dy);
  static float octile(float dx, float dy);
  static float chebyshev(float dx, float dy);

  Grid& grid;
  DiagonalMovement diagonalMovement;
  HeuristicType heuristicType;
  /// Nodes waiting to be expanded, the lowest `f` last; emptied as each search begins.
  std::vector<Node*> openList;
};

}  // namespace kk::puzzle_pack::path
