#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// Offers a free bomb to a player who has one life or none left and has not moved for a while.
class G1Dialog final : public Component {
 public:
  std::function<void()> OnClickAdsHandle, OnClickCloseHandle;

  void OnClickADS();
  void OnClickClose();
};

/// The end of a game of game 1: the score and the record, continue for gems or at once, play again, go home.
class G1UIManager final : public Component {
 public:
  struct CommonClass {
    /// 5 gems, the first time only.
    static void OnClickShare();
  };

  Ref<ui::Text> m_txt_score_value, m_txt_record_value, m_txt_needGEM;
  double m_needGEM = 100;
  int gameID = 1;
  Ref<ui::Image> m_img_circle;
  Ref<ui::Text> m_txt_tips;
  std::vector<Ref<Node>> m_tips_component;
  std::vector<std::string> m_tips_content;

  void Load(int score, int maxScore);
  void OnClickDiamond();
  void OnClickAds();
  void OnClickAgain();
  void OnClickHome();
  void OnClickShare();
  void PlayTips();

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void Continue();
  void GiveUp();
  int tipsTick_ = 0;
};

/// "Prefabs/G00106".
G1Dialog& MakeG1Dialog(ui::NodeArg parent);
/// "Prefabs/G00102".
G1UIManager& MakeG1UIManager(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
