#pragma once

#include <vector>

#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

class G3BoardManager;

/// The groups of levels, each open or locked, and the numbered levels of the chosen one.
class Game3Manager final : public Component {
 public:
  Ref<Node> page;
  Ref<ui::Box> groupRow;
  Ref<ui::Grid> levelGrid;
  Ref<ui::Text> groupTitle;
  Ref<G3BoardManager> board;

  void Show();
  void Hide();
  /// Shows the levels of a group, if it is open.
  void DoClickLv(int groupId);
  void DoClickCheckPoint(int levelId);
  void UpdateCheckPoint(int groupId);
  void UpdateLv();
  /// The group of the level in play, or the first group.
  int CurrentGroup() const;
  void AddGroup(ui::Button& button) { groups_.emplace_back(&button); }

 private:
  void OnCreate() override;
  std::vector<Ref<ui::Button>> groups_;
  std::vector<Ref<ui::Button>> levels_;
  int shownGroup_ = 0;
};

Game3Manager& AddLevelMap(ui::NodeArg canvas);

}  // namespace kk::puzzle_pack
