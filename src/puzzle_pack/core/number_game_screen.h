#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/effects.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/number_list.h"
#include "puzzle_pack/core/path_search.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/utils.h"

namespace kk::puzzle_pack {

/// What the play screens of the pack's number games share: the tile views of the board by cell, the queue's
/// anchors, the score and the chain badge, the merge's slides along paths inside the group, the banner of a
/// new highest number, and the end of a game with its continue or score dialog, and the pause. `Board` is
/// the game's `NumberBoard`, `Block` its tile view. Each game adds its own input, steps and dialogs.
template <class Board, class Block>
class NumberGameScreen : public Component {
 public:
  /// Until this many games have ended, an end offers the continue dialog first.
  static constexpr int kFinishLimit = 1000;

  /// A path from one cell of a merging group to its target.
  struct PathRDM {
    /// The board's cells from the start to the target, both included.
    std::vector<path::Node> paths;
    int index = 0;
  };
  struct FindPathClass {
    /// By path length, longest first.
    static bool ComparePath(const PathRDM& a, const PathRDM& b) { return a.paths.size() > b.paths.size(); }
  };

  Ref<Board> board;
  /// The views of the board's numbers, by cell; empty where the board shows none.
  std::vector<Ref<Block>> blocks;
  std::array<Ref<Node>, Constant::CONSTANT_MAX_BLOOD> bloodPosList;
  Ref<Node> m_pannel_props;
  std::vector<Ref<Node>> m_tranformObjs;
  Ref<ui::Text> txt_score;
  /// The chain-count badge, with a text child "txt".
  Ref<Node> m_img_double;
  /// Merges in the current chain.
  int m_dobleTotal = 0;

  Ref<Block> BlockAt(int index) const { return blocks[static_cast<std::size_t>(index)]; }

  /// Opens the game's score dialog over the others, the back key left to it.
  void ShowScoreDialog() {
    if (Node* layer = DialogManager::Layer()) OpenScoreDialog(*layer);
  }

  /// From every cell of the group but the target, the path through the group to the target: cells visited
  /// by rows from the bottom, each row from the left; the longest first.
  static std::vector<PathRDM> FindPath(const std::vector<int>& group, int target) {
    int minRow = 99, maxRow = -1, minCol = 99, maxCol = -1;
    for (const int cell : group) {
      minRow = std::min(minRow, Board::GetRow(cell));
      maxRow = std::max(maxRow, Board::GetRow(cell));
      minCol = std::min(minCol, Board::GetCol(cell));
      maxCol = std::max(maxCol, Board::GetCol(cell));
    }
    path::Grid grid(maxCol - minCol + 1, maxRow - minRow + 1);
    for (const int cell : group)
      grid.setWalk(Board::GetCol(cell) - minCol, Board::GetRow(cell) - minRow, true);
    const path::AVec2 end{Board::GetCol(target) - minCol, Board::GetRow(target) - minRow};
    std::vector<PathRDM> paths;
    for (int gy = 0; gy < grid.row; ++gy) {
      for (int gx = 0; gx < grid.col; ++gx) {
        const int cell = Board::GetIndex(gy + minRow, gx + minCol);
        if (cell == target || std::ranges::find(group, cell) == group.end()) continue;
        path::AStar search(grid, path::DiagonalMovement::NEVER, path::HeuristicType::MANHATTAN);
        PathRDM entry{.index = cell};
        // Copies in the board's cells: the grid goes when the search is done.
        for (const path::Node* step : search.Find({gx, gy}, end)) {
          path::Node node = *step;
          node.x += minCol;
          node.y += minRow;
          node.parent = nullptr;
          entry.paths.push_back(node);
        }
        paths.push_back(std::move(entry));
      }
    }
    std::ranges::stable_sort(paths, FindPathClass::ComparePath);
    return paths;
  }

  /// The score as shown: plain below 1000, then with thousands grouped: 1,234.
  static std::string FormatScore(int score) { return GroupedScore(score); }

 protected:
  /// The game's score dialog, built under `layer`, loaded and shown.
  virtual void OpenScoreDialog(Node& layer) = 0;
  /// The continue dialog as the game shows it, before it opens.
  virtual void DecorateFinish(Finish&) {}
  /// What leaving the game by the pause dialog forgets: its saved score and board, and the paid continues.
  virtual void GiveUp() {
    GM& gm = GM::GetInstance();
    gm.SaveScore(Board::kGameId, 0);
    gm.SetSavedGameID(0);
    gm.ResetConsumeCount();
  }
  /// After the pause dialog's restart began a new board.
  virtual void OnRestarted() {}
  /// When the pause dialog goes by its continue.
  virtual void OnResumed() {}

  void OnCreate() override {
    if (!board) board = Board::GetInstance();
    blocks.assign(Board::kCells, {});
  }

  /// The merge's first step: each absorbed view shows its points and leaves `blocks`, and slides one cell
  /// along its path toward the target, the farthest first, 0.1 s apart; then it goes back to the pool. When
  /// the last slide ends, in seconds from now.
  float SlideToTarget(const std::vector<int>& group, int target) {
    const std::vector<PathRDM> paths = FindPath(group, target);
    const int longest = paths.empty() ? 0 : static_cast<int>(paths.front().paths.size());
    float end = 0;
    for (const PathRDM& entry : paths) {
      const Ref<Block> view = blocks[static_cast<std::size_t>(entry.index)];
      blocks[static_cast<std::size_t>(entry.index)] = {};
      if (!view) continue;
      view->ShowScore();
      const int length = static_cast<int>(entry.paths.size());
      if (length >= 2) {
        const path::Node& next = entry.paths[1];
        const float delay = static_cast<float>(longest - length) * 0.1f;
        view->DelayMove(Board::GetIndex(next.y, next.x), Seconds(delay));
        end = std::max(end, delay + 0.1f);
      } else {
        board->FreeBlock(view->node());
      }
    }
    return end;
  }

  /// Each moved view takes its new cell in `blocks` and slides there.
  void MoveBlocks(const std::vector<sDropData>& moves) {
    for (const sDropData& move : moves) {
      const Ref<Block> view = blocks[static_cast<std::size_t>(move.srcIdx)];
      blocks[static_cast<std::size_t>(move.srcIdx)] = {};
      blocks[static_cast<std::size_t>(move.dstIdx)] = view;
      if (!view) continue;
      view->index = move.dstIdx;
      view->Move(move.dstIdx);
    }
  }

  /// Each cleared cell's view bursts in its colour and goes back to the pool.
  void Burst(const std::vector<int>& cells) {
    for (const int cell : cells) {
      const Ref<Block> view = BlockAt(cell);
      if (!view) continue;
      blocks[static_cast<std::size_t>(cell)] = {};
      if (const auto effects = ParticlesControl::GetInstance())
        effects->PlayExplodeEffic(view->node().position(), view->GetCurrentColor());
      board->FreeBlock(view->node());
    }
  }

  /// The chain badge, from the second merge of a chain on.
  void PlayDoubleAni() {
    if (m_dobleTotal < 2 || !m_img_double) return;
    if (const Ref<Node> txt = m_img_double->FindDeep("txt"))
      if (const auto text = txt->Get<ui::Text>()) text->SetText(fmt::format("{}", m_dobleTotal));
    tween::Kill(m_img_double);
    m_img_double->SetActive(true);
    m_img_double->SetLocalScale(0.5f);
    const Ref<Node> badge = m_img_double;
    Sequence(*m_img_double)
        .Then(tween::Scale(m_img_double, 1, 0.2s).Ease(Ease::OutBack))
        .Wait(0.5s)
        .Call(*m_img_double, [badge] {
          if (badge) badge->SetActive(false);
        });
    Log("Double:{}", m_dobleTotal);
  }

  /// The banner of a new highest number: a tile of `size` under rays, `tileScale` times a tile, that unfolds
  /// in 0.1 s, holds and goes. The tile, for the game to finish.
  Block& PlayNewNumberBanner(const std::string& name, int number, float size, float tileScale, Seconds hold) {
    Node& banner = node().Add(name);
    auto& box = ui::AddBox(banner, "Banner").Size(size, size).Touchable(false);
    ui::AddImage(box, "Rays", "kit/rays").Stretch().Tint(Color::Hex(0xffe08a, 0.8f)).Touchable(false);
    Block& tile = board->NewBlock(box.node());
    tile.node().SetName("prefab_max");
    tile.Init(number, -1);
    tile.node().SetLocalPosition(Vec3(0));
    tile.node().SetLocalScale(tileScale);
    banner.SetLocalScale(Vec3(1, 0, 0));
    const Ref<Node> shown = banner;
    Sequence(banner).Then(tween::Scale(banner, Vec3(1), 0.1s)).Wait(hold).Call(banner, [shown] {
      if (shown) shown->Destroy();
    });
    if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_newNum");
    return tile;
  }

  /// The end of a game: the continue dialog while the board has ended fewer than kFinishLimit games, then
  /// the score dialog. Neither closes on the back key.
  void OpenGameOver() {
    Node* layer = DialogManager::Layer();
    if (!layer) return;
    if (board->FinishCount() >= kFinishLimit) {
      OpenScoreDialog(*layer);
      return;
    }
    board->SetFinishCount(board->FinishCount() + 1);
    Finish& finish = MakeFinish(*layer);
    finish.Load(Board::kGameId, board->GetMapMaxNumber());
    DecorateFinish(finish);
    DialogManager::Open(finish, true);
  }

  /// The pause dialog: home and restart give the game up; the dialog, or null.
  Pause* OpenPause() {
    const Ref<NumberGameScreen> self = *this;
    return Utils::ShowPause(
        board->Score(),
        [self] {
          if (!self) return;
          self->board->SetScore(0);
          self->GiveUp();
          GlobalEventHandle::EmitDoGoHome();
          GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
        },
        [self] {
          if (!self) return;
          self->GiveUp();
          self->board->SetScore(0);
          self->board->StartNewGame();
          self->OnRestarted();
        },
        [self] {
          if (self) self->OnResumed();
        });
  }
};

}  // namespace kk::puzzle_pack
