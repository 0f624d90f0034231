/*
 * Builds the grid of cell nodes for a board and keeps their pictures matching it. GenerateBoard
 * works out the layout, spawns the panel and then the cells row by row, and last shows the pieces
 * and bombs the board holds. A cell stacks a piece picture, a preview and a bomb, which the Block
 * methods switch on and off together with isFilled, blockID and isBomb. SyncCell brings one cell
 * back in line with the board, and CellUnder turns a point into a cell with the same layout
 * numbers that placed the cells.
 */
#include "puzzles/blocks/game_board.h"

#include <fmt/format.h>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/widgets.h"
#include "puzzles/blocks/blocks_game.h"

namespace kk::blocks {
namespace {

// The piece is 99 pixels wide on a 96-pixel pitch, so the pictures of neighbouring pieces overlap
// by 3 pixels.
Template EmptyBlock() {
  return {"Block", [](Node& node) {
            auto& cell = node.With<ui::Image>("blocks/cell").Size(kCell, kCell).Touchable(false);
            auto& block = node.With<Block>();
            block.blockImage =
                ui::AddImage(cell, "Tile", BlockSprite(0)).Size(kCell + 8, kCell + 8).Touchable(false);
            block.highlightImage =
                ui::AddImage(cell, "Preview", BlockSprite(0)).Size(kCell, kCell).Touchable(false);
            auto& bomb =
                ui::AddImage(cell, "Bomb", "blocks/bomb").Size(kCell + 8, kCell + 8).Touchable(false);
            block.txtCounter = kit::AddHeadline(bomb, "Counter", "", 44).SingleLine().At(4, -8);
            block.bomb = bomb.node();
            // The effects keep the order of kBlockColours, so the explosionID given to ClearBlock
            // is an index into that palette.
            for (const int colour : kBlockColours) {
              ParticleSettings sparkles = kit::Sparkles(Color::Hex(colour));
              sparkles.burst = 3;
              block.explosion.push_back(std::move(sparkles));
            }
          }};
}

// Drawn smaller and lower than the cells; its size makes up for both.
Template BlockPanel(float width, float height) {
  // The width is divided by kPanelScale because GenerateBoard scales the node by it afterwards:
  // 994 becomes about 1080 and is drawn at 994 again. The height gains two drops and the panel
  // moves down by one, which keeps its top edge level with the content box.
  return {"Panel", [width, height](Node& node) {
            node.With<ui::Image>("blocks/board")
                .Size(width / kPanelScale, (height + 2 * kPanelDrop) / kPanelScale)
                .Touchable(false);
          }};
}

}  // namespace

void Block::SetHighlightImage(const Sprite& sprite) {
  highlightImage->SetSprite(sprite);
  highlightImage->SetColor(Color(1, 1, 1, 0.5f));
  highlightImage->node().SetActive(true);
}

void Block::StopHighlighting() { highlightImage->node().SetActive(false); }

void Block::SetBlockImage(const Sprite& sprite, int id) {
  // A piece put down where the last one is still shrinking away stays.
  tween::Kill(blockImage->node());
  blockImage->SetSprite(sprite);
  blockImage->SetColor(Color(1, 1, 1, 1));
  // A shrink that was killed part way leaves a smaller scale behind, so full size is set again.
  blockImage->node().SetLocalScale(1);
  blockImage->node().SetActive(true);
  blockID = id;
  isFilled = true;
}

// The id is looked up among the shapes of the current mode. Id 25 exists only in the extended set,
// so in a classic game it logs a warning and the cell's piece is cleared.
void Block::ConvertToFilledBlock(int id) {
  const Shape* shape = FindShape(RulesOf(GameController::gameMode).extended, id);
  if (!shape) {
    LogWarning("No shape {} to fill the cell {},{} with", id, rowID, columnID);
    return ClearBlockImage();
  }
  SetBlockImage(BlockSprite(shape->colour), id);
}

// The state is emptied at once, while the picture takes 0.2 s more to shrink. Code that asks
// isFilled in that time already sees a free cell.
void Block::ClearBlock(int explosionID) {
  // An index outside the list is replaced by a random one; with an empty list it becomes -1 and no
  // sparkles are made.
  if (explosionID < 0 || explosionID >= static_cast<int>(explosion.size()))
    explosionID = explosion.empty() ? -1 : rng::Range(0, static_cast<int>(explosion.size()));
  if (explosionID >= 0) {
    // Over the board's later cells, so that the sparkles are not hidden under them.
    Node& effect = node().parent()->Add("Explosion");
    // The settings are copied, so destroyWhenDone and the move below leave the cell's own list
    // ready for the next clearing.
    ParticleSettings settings = explosion[explosionID];
    settings.destroyWhenDone = true;
    effect.With<ParticleSystem>(std::move(settings));
    effect.SetPosition(node().position());
  }
  isFilled = false;
  blockID = -1;
  if (blockImage->node().activeSelf()) {
    tween::Scale(blockImage->node(), 0.f, 0.2s).Ease(Ease::InBack).OnComplete(*this, [this] {
      if (!isFilled) ClearBlockImage();
    });
  }
  if (RulesOf(GameController::gameMode).bombs) RemoveCounter();
}

void Block::ClearBlockImage() {
  tween::Kill(blockImage->node());
  blockImage->SetColor(Color(0, 0, 0, 0));
  blockImage->node().SetLocalScale(1);
  blockImage->node().SetActive(false);
  // A bomb keeps the cell filled without a piece. RemoveCounter makes the matching test on
  // blockID, so the cell becomes free whichever of the two goes last.
  if (!isBomb) isFilled = false;
  blockID = -1;
}

// Leaves blockID and the piece picture alone, so a cell can hold a piece and a bomb at once.
// Without a GamePlay the bomb keeps the picture from the template.
void Block::ConvertToBomb(int counterValue) {
  if (GamePlay::Exists()) bomb->Get<ui::Image>()->SetSprite(GamePlay::Instance().BombSprite);
  bomb->SetActive(true);
  isFilled = true;
  isBomb = true;
  SetCounter(counterValue);
}

void Block::SetCounter(int counterValue) {
  txtCounter->node().SetActive(true);
  txtCounter->SetText(counterValue);
  bombCounter = counterValue;
}

void Block::DecreaseCounter() {
  SetCounter(bombCounter - 1);
  // Tests for exactly zero, so going from 1 to 0 reports once and a further step to -1 does not
  // report again.
  if (bombCounter == 0 && GamePlay::Exists()) GamePlay::Instance().OnBombCounterOver();
}

void Block::RemoveCounter() {
  txtCounter->SetText("");
  txtCounter->node().SetActive(false);
  bomb->SetActive(false);
  bombCounter = 0;
  isBomb = false;
  if (blockID < 0) isFilled = false;
}

// A 10 by 10 board gets a content box of 994 by 994 pixels. It hangs from the top of the area and
// sinks by 6% of the extra screen height, so 480 extra pixels lower it by 28.8.
GameBoardGenerator& GameBoardGenerator::GenerateBoard(ui::Box& area, const Board& board) {
  const float width = board.columns() * kPitch + 34;
  const float height = board.rows() * kPitch + 34;
  auto& content = ui::AddBox(area, "Board")
                      .Size(width, height)
                      .Anchor(ui::Top, {0, -kBoardTop - kBoardDrop * screen::ExtraHeight()});
  content.Touchable(false);
  auto& generator = content.node().With<GameBoardGenerator>();
  generator.BoardContent = content.node();
  generator.layout = {.TotalRows = board.rows(), .TotalColumns = board.columns()};
  // Must run before any cell is made, since CellAt starts from the corner worked out here.
  generator.layout.GenerateBoard();
  generator.emptyBlockTemplate = EmptyBlock();
  generator.blockPanel = BlockPanel(width, height);
  Node& panel = Spawn(generator.blockPanel, generator.BoardContent);
  panel.SetLocalScale(kPanelScale);
  panel.Get<ui::Image>()->At(0, -kPanelDrop);
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      // At finds a cell by row * TotalColumns + column, so this order matters: on a 10-wide board
      // row 2, column 3 is entry 23.
      generator.blockGrid.push_back(generator.GenerateNewBlock(row, column));
    }
  }
  generator.SetupPreviousSessionBoard(board);
  return generator;
}

void GameBoardGenerator::SetupPreviousSessionBoard(const Board& board) {
  for (int row = 0; row < board.rows(); ++row) {
    for (int column = 0; column < board.columns(); ++column) {
      if (board.Id(row, column) >= 0) At({row, column}).ConvertToFilledBlock(board.Id(row, column));
      if (board.IsBomb(row, column)) At({row, column}).ConvertToBomb(board.Bomb(row, column));
    }
  }
}

Block& GameBoardGenerator::GenerateNewBlock(int rowIndex, int columnIndex) {
  Node& node = Spawn(emptyBlockTemplate, BoardContent);
  node.SetName(fmt::format("Block-{}-{}", rowIndex, columnIndex));
  node.Get<ui::Image>()->At(layout.CellAt(rowIndex, columnIndex));
  Block& block = *node.Get<Block>();
  block.rowID = rowIndex;
  block.columnID = columnIndex;
  // A new cell is empty, with no preview and no bomb.
  block.ClearBlockImage();
  block.StopHighlighting();
  block.RemoveCounter();
  ++cellIndex;
  return block;
}

void GameBoardGenerator::SyncCell(const Board& board, int row, int column) {
  Block& block = At({row, column});
  if (board.Id(row, column) >= 0) {
    // A cell that already shows the right piece is left alone. One still shrinking has blockID -1,
    // so a piece on the board is drawn afresh there.
    if (block.blockID != board.Id(row, column) || !block.blockImage->node().activeSelf())
      block.ConvertToFilledBlock(board.Id(row, column));
  } else if (block.blockID >= 0 || block.blockImage->node().activeSelf()) {
    block.ClearBlockImage();
  }
  if (board.IsBomb(row, column)) {
    // Runs for a bomb already shown too, which brings its counter up to date without setting off
    // OnBombCounterOver.
    block.ConvertToBomb(board.Bomb(row, column));
  } else if (block.isBomb || block.bomb->activeSelf()) {
    block.RemoveCounter();
  }
}

std::optional<Cell> GameBoardGenerator::CellUnder(Vec2 local) const {
  // Rounds to the nearest cell centre. On a 10-wide board startPosx is -432, so x = -340 gives 92
  // / 96 and column 1, while x = -490 gives column -1 and no cell. Rows count downwards, hence the
  // swapped subtraction below.
  const int column = static_cast<int>(std::lround((local.x - layout.startPosx) / kPitch));
  const int row = static_cast<int>(std::lround((layout.startPosy - local.y) / kPitch));
  if (row < 0 || column < 0 || row >= layout.TotalRows || column >= layout.TotalColumns) return std::nullopt;
  // Only when the anchor's centre is over that cell.
  const Vec2 offset = local - layout.CellAt(row, column);
  if (std::abs(offset.x) > kPitch / 2 || std::abs(offset.y) > kPitch / 2) return std::nullopt;
  return Cell{row, column};
}

}  // namespace kk::blocks
