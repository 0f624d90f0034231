#include "puzzles/blocks/game_board.h"

#include <fmt/format.h>
#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "kit/widgets.h"

namespace kk::blocks {

void Block::SetHighlightImage(const Sprite& sprite) {
  highlightImage->SetSprite(sprite);
  highlightImage->SetColor(Color(1, 1, 1, 0.5f));
  highlightImage->node().SetActive(true);
}

void Block::StopHighlighting() { highlightImage->node().SetActive(false); }

void Block::SetBlockImage(const Sprite& sprite) {
  blockImage->SetSprite(sprite);
  blockImage->node().SetLocalScale(1);
  blockImage->node().SetActive(true);
}

void Block::ClearBlockImage() {
  blockImage->node().SetLocalScale(1);
  blockImage->node().SetActive(false);
}

void Block::ConvertToBomb(int counterValue) {
  bomb->SetActive(true);
  SetCounter(counterValue);
}

void Block::SetCounter(int counterValue) {
  txtCounter->node().SetActive(true);
  txtCounter->SetText(counterValue);
}

void Block::RemoveCounter() {
  txtCounter->SetText("");
  txtCounter->node().SetActive(false);
  bomb->SetActive(false);
}

GameBoardGenerator& GameBoardGenerator::GenerateBoard(ui::Box& area, const Board& board, bool extended) {
  const float width = board.columns() * kPitch + 34;
  const float height = board.rows() * kPitch + 34;
  auto& content = ui::AddBox(area, "Board")
                      .Size(width, height)
                      .Anchor(ui::Top, {0, -kBoardTop - kBoardDrop * screen::ExtraHeight()});
  content.Touchable(false);
  auto& generator = content.node().With<GameBoardGenerator>();
  generator.BoardContent = content.node();
  generator.layout = {.TotalRows = board.rows(), .TotalColumns = board.columns()};
  generator.layout.GenerateBoard();
  // The panel behind the cells is drawn smaller and lower; its size makes up for both.
  ui::AddImage(content, "Panel", "blocks/board")
      .Size(width / kPanelScale, (height + 2 * kPanelDrop) / kPanelScale)
      .At(0, -kPanelDrop)
      .Touchable(false)
      .node()
      .SetLocalScale(kPanelScale);
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      generator.blockGrid.push_back(generator.GenerateNewBlock(row, column));
      generator.SyncCell(board, extended, row, column);
    }
  }
  return generator;
}

Block& GameBoardGenerator::GenerateNewBlock(int rowIndex, int columnIndex) {
  auto& cell = ui::AddImage(*BoardContent, fmt::format("Block-{}-{}", rowIndex, columnIndex), "blocks/cell")
                   .Size(kCell, kCell)
                   .At(layout.CellAt(rowIndex, columnIndex));
  cell.Touchable(false);
  auto& block = cell.node().With<Block>();
  block.rowID = rowIndex;
  block.columnID = columnIndex;
  block.blockImage = ui::AddImage(cell, "Tile", BlockSprite(0)).Size(kCell + 8, kCell + 8).Touchable(false);
  block.highlightImage = ui::AddImage(cell, "Preview", BlockSprite(0)).Size(kCell, kCell).Touchable(false);
  auto& bomb = ui::AddImage(cell, "Bomb", "blocks/bomb").Size(kCell + 8, kCell + 8).Touchable(false);
  block.txtCounter = kit::AddHeadline(bomb, "Counter", "", 44).SingleLine().At(4, -8);
  block.bomb = bomb.node();
  ++cellIndex;
  return block;
}

void GameBoardGenerator::SyncCell(const Board& board, bool extended, int row, int column) {
  Block& block = At({row, column});
  const Shape* shape = FindShape(extended, board.Id(row, column));
  if (shape) {
    block.SetBlockImage(BlockSprite(shape->colour));
  } else {
    block.ClearBlockImage();
  }
  if (board.IsBomb(row, column)) {
    block.ConvertToBomb(board.Bomb(row, column));
  } else {
    block.RemoveCounter();
  }
  block.StopHighlighting();
}

void GameBoardGenerator::ShowPreview(const std::vector<Cell>& cells, int colour) {
  ClearPreview();
  for (const Cell& cell : cells) At(cell).SetHighlightImage(BlockSprite(colour));
  preview_ = cells;
}

void GameBoardGenerator::ClearPreview() {
  for (const Cell& cell : preview_) At(cell).StopHighlighting();
  preview_.clear();
}

std::optional<Cell> GameBoardGenerator::CellUnder(Vec2 local) const {
  const int column = static_cast<int>(std::lround((local.x - layout.startPosx) / kPitch));
  const int row = static_cast<int>(std::lround((layout.startPosy - local.y) / kPitch));
  if (row < 0 || column < 0 || row >= layout.TotalRows || column >= layout.TotalColumns) return std::nullopt;
  // Only when the anchor's centre is over that cell.
  const Vec2 offset = local - layout.CellAt(row, column);
  if (std::abs(offset.x) > kPitch / 2 || std::abs(offset.y) > kPitch / 2) return std::nullopt;
  return Cell{row, column};
}

}  // namespace kk::blocks
