/*
 * Finds a path between two cells of a grid by A*: each round takes the open cell with the lowest
 * cost so far plus estimate, closes it and updates its neighbours, until the end cell itself is
 * taken. Costs, flags and parent links sit in the grid's own nodes, so a grid serves one search at
 * a time and a returned path points into that grid.
 */
#include "puzzle_pack/core/path_search.h"

#include <algorithm>
#include <cmath>

namespace kk::puzzle_pack::path {

// A negative size counts as 0, since casting it straight to std::size_t would ask for a huge
// vector.
Grid::Grid(int col, int row) : col(col), row(row), nodes(static_cast<std::size_t>(std::max(col, 0))) {
  for (int x = 0; x < col; ++x) {
    nodes[x].resize(static_cast<std::size_t>(std::max(row, 0)));
    for (int y = 0; y < row; ++y) nodes[x][y] = Node{.x = x, .y = y};
  }
}

// Blocked cells can be skipped because a search never enters them as neighbours.
void Grid::Clear() {
  for (auto& column : nodes) {
    for (Node& node : column) {
      if (!node.isWalk) continue;
      node.g = node.h = node.f = 0;
      node.isOpened = node.isClosed = false;
      node.parent = nullptr;
    }
  }
}

std::vector<Node*> Grid::find(const Node& node, DiagonalMovement diagonalMovement) {
  const int x = node.x, y = node.y;
  std::vector<Node*> found;
  const auto take = [&](int nx, int ny) {
    if (!isWalk(nx, ny)) return false;
    found.push_back(&nodes[nx][ny]);
    return true;
  };
  // d0 lies between s3 and s0, d1 between s0 and s1, and so on round. With s0 blocked and s3 open,
  // IFATMOSTONEOBSTACLE tries d0 and ONLYWHENNOOBSTACLES does not; the diagonal cell must still be
  // walkable.
  const bool s0 = take(x, y + 1), s1 = take(x + 1, y), s2 = take(x, y - 1), s3 = take(x - 1, y);
  bool d0 = false, d1 = false, d2 = false, d3 = false;
  switch (diagonalMovement) {
    case DiagonalMovement::ALWAYS: d0 = d1 = d2 = d3 = true; break;
    case DiagonalMovement::IFATMOSTONEOBSTACLE:
      d0 = s3 || s0, d1 = s0 || s1, d2 = s1 || s2, d3 = s2 || s3;
      break;
    case DiagonalMovement::ONLYWHENNOOBSTACLES:
      d0 = s3 && s0, d1 = s0 && s1, d2 = s1 && s2, d3 = s2 && s3;
      break;
    default: return found;
  }
  if (d0) take(x - 1, y + 1);
  if (d1) take(x + 1, y + 1);
  if (d2) take(x + 1, y - 1);
  if (d3) take(x - 1, y - 1);
  return found;
}

float AStar::euclidean(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
float AStar::octile(float dx, float dy) {
  const float f = euclidean(dx, dy) - 1;
  return dx < dy ? f * dx + dy : f * dy + dx;
}
float AStar::chebyshev(float dx, float dy) { return std::max(dx, dy); }

float AStar::doCost(float dx, float dy) const {
  switch (heuristicType) {
    case HeuristicType::EUCLIDEAN: return euclidean(dx, dy);
    case HeuristicType::OCTILE: return octile(dx, dy);
    case HeuristicType::CHEBYSHEV: return chebyshev(dx, dy);
    default: return manhattan(dx, dy);
  }
}

std::vector<Node*> AStar::BackTrace(Node* node, const Node*) {
  std::vector<Node*> path;
  // Ends at the start only because Find clears the start's parent.
  for (Node* step = node; step; step = step->parent) path.push_back(step);
  std::ranges::reverse(path);
  return path;
}

std::vector<Node*> AStar::Find(AVec2 startPos, AVec2 endPos) {
  openList.clear();
  grid.Clear();
  // Both positions must lie inside the grid, as getNode does not check them.
  Node& start = grid.getNode(startPos.x, startPos.y);
  const Node& end = grid.getNode(endPos.x, endPos.y);
  // The start may be blocked, so its marks are set here whatever the last search left.
  start.g = start.h = start.f = 0;
  start.isClosed = false;
  start.parent = nullptr;
  openList.push_back(&start);
  start.isOpened = true;
  while (!openList.empty()) {
    Node* node = openList.back();
    openList.pop_back();
    node->isClosed = true;
    if (node->x == end.x && node->y == end.y) return BackTrace(node, &start);
    for (Node* neighbour : grid.find(*node, diagonalMovement)) {
      if (neighbour->isClosed) continue;
      const bool straight = neighbour->x == node->x || neighbour->y == node->y;
      const float ng = node->g + (straight ? 1.0f : 1.4f);
      // An open neighbour is rewritten only when this way is cheaper. It is already listed, so it
      // is not pushed again.
      if (!neighbour->isOpened || ng < neighbour->g) {
        neighbour->g = ng;
        neighbour->h = doCost(std::abs(static_cast<float>(neighbour->x - end.x)),
                              std::abs(static_cast<float>(neighbour->y - end.y)));
        neighbour->f = neighbour->g + neighbour->h;
        neighbour->parent = node;
        if (!neighbour->isOpened) {
          openList.push_back(neighbour);
          neighbour->isOpened = true;
        }
      }
    }
    // Sorted after every expansion because costs of listed nodes change in place; descending order
    // lets pop_back take the lowest.
    std::ranges::sort(openList, [](const Node* a, const Node* b) { return a->f > b->f; });
  }
  return {};
}

}  // namespace kk::puzzle_pack::path
