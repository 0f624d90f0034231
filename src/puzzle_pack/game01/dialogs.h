#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/number_score_dialog.h"
#include "puzzle_pack/game01/board_model.h"

namespace kk::puzzle_pack {

/// Offers a free bomb to a player who has one life or none left and has not moved for a while.
class G1Dialog final : public Component {
 public:
  std::function<void()> OnClickAdsHandle, OnClickCloseHandle;

  void OnClickADS();
  void OnClickClose();
};

/// The end of a game of game 1: the score and the record, continue for gems or at once, play again, go home.
class G1UIManager final : public NumberScoreDialog<Game1DataLoader> {
 public:
  struct CommonClass {
    /// 5 gems, the first time only.
    static void OnClickShare();
  };

  Ref<ui::Text> m_txt_needGEM;
  double m_needGEM = 100;

  void OnClickDiamond();
  void OnClickAds();
  void OnClickAgain();
  void OnClickHome();
  void OnClickShare();

 private:
  void OnCreate() override;
  void Continue();
  void GiveUp();
};

/// "Prefabs/G00106".
G1Dialog& MakeG1Dialog(ui::NodeArg parent);
/// "Prefabs/G00102".
G1UIManager& MakeG1UIManager(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
