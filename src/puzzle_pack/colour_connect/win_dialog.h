#pragma once

#include <array>
#include <string>

#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "shell/ads/remote_config.h"

namespace kk::puzzle_pack {

class G3BoardManager;

/// The dialog of a won colour-connect level: its gems, and on to the next level (plain, with 5 gems, or
/// after a rewarded ad), or home. Between levels it may show an interstitial, paced by the remote ad state.
class G3WinDialog final : public Component {
 public:
  static constexpr int gameID = 3;

  Ref<ui::Text> m_txt_coin;
  Ref<Node> panelReward;
  Ref<ui::Button> m_btn_next, m_btn_again, m_btn_double;
  /// The rotating tips: the glow that marks them, where it goes for each, and their texts.
  Ref<ui::Image> m_img_circle;
  Ref<ui::Text> m_txt_tips;
  std::array<Ref<Node>, 3> m_tips_component;
  std::array<std::string, 3> m_tips_content{"TXT_NO_10024", "TXT_NO_10025", "TXT_NO_10026"};
  /// The level-up dialog follows once the player has gone on.
  bool levelUpWaiting = false;

  void Load(int score, int next, int lv, int award, int exp);
  void IsShowAward(bool show);
  void OnClickNext();
  /// On to the next level with 5 gems more.
  void OnClickAgain();
  /// A rewarded ad doubles the award and goes on, without an interstitial.
  void OnCoinDouble();
  void OnClickHome();
  void PlayTips();
  /// Whether a level change is due an interstitial under the remote state, counting the changes spared
  /// since the last one in `count`.
  static bool AdDue(shell::AdState state, int& count);

  int Level() const { return m_level; }
  int Next() const { return m_next; }
  int Lv() const { return m_lv; }
  int Award() const { return m_award; }
  int Exp() const { return m_exp; }
  bool isShowAward() const { return isShowAward_; }
  int shownTip() const { return tipIndex_; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  /// The rest of going on that the rewarded way shares: the next level, and this dialog closed.
  void GoOn();
  void AfterWin();
  void DecideInterstitial();
  G3BoardManager* Board() const;
  int m_level = 1, m_next = 0, m_lv = 0, m_award = 0, m_exp = 0;
  bool isShowAward_ = false;
  int tipIndex_ = 0, anchorIndex_ = 0;
};

/// "Prefabs/G00303".
G3WinDialog& MakeWinDialog(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
