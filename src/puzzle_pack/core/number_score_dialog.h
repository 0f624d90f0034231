#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/number_list.h"
#include "puzzle_pack/core/player_state.h"

namespace kk::puzzle_pack {

/// What the score dialogs of the number games share: the score and the record, and the tips carousel, a
/// blinking ring that visits each anchor in turn while the tip tells of it. Once it is open the game is no
/// longer resumable. `Board` is the game's board model.
template <class Board>
class NumberScoreDialog : public Component {
 public:
  Ref<ui::Text> m_txt_score_value, m_txt_record_value;
  int gameID = Board::kGameId;
  Ref<ui::Image> m_img_circle;
  Ref<ui::Text> m_txt_tips;
  std::vector<Ref<Node>> m_tips_component;
  std::vector<std::string> m_tips_content;
  /// How far the ring stands out around the anchor it visits; 0 leaves the ring its own size.
  float tipsRim = 0;

  /// The score and the record, as the game shows them.
  void Load(int score, int record) {
    if (m_txt_score_value) m_txt_score_value->SetText(GroupedScore(score));
    if (m_txt_record_value) m_txt_record_value->SetText(GroupedScore(record));
  }

  /// The share's award: 5 gems on the player's first share, nothing later.
  static void AwardFirstShare() {
    GM& gm = GM::GetInstance();
    if (!gm.isFirstShare()) return;
    gm.ResetFirstShare(1);
    gm.AddDiamond(Constant::CONSATNT_SHARE_AWARDS, true);
  }

  /// The ring blinks forever; every 4 s, from now, it moves to the next anchor and the next tip shows.
  void PlayTips() {
    if (!m_img_circle) return;
    tween::Kill(m_img_circle);
    Sequence(*m_img_circle)
        .Then(tween::Fade(m_img_circle, 0.3f, 1s))
        .Then(tween::Fade(m_img_circle, 1, 1s))
        .Then(tween::Fade(m_img_circle, 0.3f, 1s))
        .Then(tween::Fade(m_img_circle, 1, 1s))
        .Forever();
    if (m_tips_content.empty()) return;
    m_img_circle->Every(0s, 4s, [this] {
      const std::size_t tick = static_cast<std::size_t>(tipsTick_++);
      if (!m_tips_component.empty()) {
        if (const Ref<Node>& anchor = m_tips_component[tick % m_tips_component.size()]) {
          m_img_circle->node().SetPosition(anchor->position());
          if (tipsRim > 0)
            m_img_circle->SetSize(ui::Box::Of(*anchor).size() * anchor->localScale().x + Vec2(tipsRim));
        }
      }
      if (m_txt_tips)
        m_txt_tips->node().Ensure<LanguageComponent>().SetText(m_tips_content[tick % m_tips_content.size()]);
    });
  }

 protected:
  void OnCreate() override {
    GM& gm = GM::GetInstance();
    gm.SetSavedGameID(0);
    gm.SaveScore(gameID, 0);
    if (const auto board = Board::GetInstance()) board->SetFinishCount(0);
    if (const auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_victory");
  }

  void OnDestroy() override {
    if (m_img_circle) tween::Kill(m_img_circle);
  }

 private:
  int tipsTick_ = 0;
};

}  // namespace kk::puzzle_pack
