/*
 * Runs the dialog after a won level: it shows the award, then takes the player to the next level
 * or home. Load must come before IsShowAward, which chooses the buttons and reads the award Load
 * stored. Next and Again share OnClickNext, with its event reports and interstitial, while Double
 * waits for the rewarded ad's callback; all three meet in GoOn, which changes the level and closes
 * the dialog, and then AfterWin. The stored count "levelConnect" rises by one each time the player
 * goes on.
 */
#include "puzzle_pack/colour_connect/win_dialog.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/host.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/utils.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/remote_config.h"
#include "shell/game_events.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/shared_state.h"

namespace kk::puzzle_pack {
namespace {

void PlayButtonSound() {
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_button");
}

}  // namespace

// The tap handlers return at once when this is null, before any gems are given or counts changed.
G3BoardManager* G3WinDialog::Board() const { return G3BoardManager::Instance.get(); }

void G3WinDialog::Load(int score, int next, int lv, int award, int exp) {
  m_level = score;
  m_next = next;
  m_lv = lv;
  m_award = award;
  m_exp = exp;
  if (m_txt_coin) m_txt_coin->SetText(fmt::format("+ {}", award));
  // Level 16 is the first to set this.
  if (m_level > 15) GM::GetInstance().SetFirstFinishGame();
}

void G3WinDialog::IsShowAward(bool show) {
  isShowAward_ = show;
  if (const Ref<Node> award = node().Find("Card/panel_award")) award->SetActive(show);
  // A first pass goes on with its award, and may double it; a level played again gives the small prize.
  if (m_btn_next) m_btn_next->node().SetActive(show);
  // An award of 0 has nothing to double, so the button stays hidden even on a first pass.
  if (m_btn_double) m_btn_double->node().SetActive(show && m_award > 0);
  if (m_btn_again) m_btn_again->node().SetActive(!show);
}

void G3WinDialog::OnStart() {
  // The saved id is 0 while the dialog waits. GoOn sets it to gameID again, and OnClickHome leaves
  // it at 0.
  GM::GetInstance().SetSavedGameID(0);
  if (panelReward) panelReward->SetActive(true);
  PlayTips();
}

void G3WinDialog::OnDestroy() {
  // The sequences from PlayTips repeat forever and use this dialog's members, so they must end
  // with it.
  if (m_img_circle) tween::Kill(&m_img_circle->node());
}

// Runs two endless sequences on the glow's node: one fades it, the other moves it and changes the
// tip. Four fades of 1 s match the wait of 4 s, so each tip lasts two full pulses.
void G3WinDialog::PlayTips() {
  if (!m_img_circle || !m_txt_tips) return;
  tipIndex_ = 0;
  anchorIndex_ = 0;
  m_img_circle->node().SetActive(true);
  // Stops both sequences of an earlier call, which would otherwise run beside the new ones and
  // change the tips twice as often.
  tween::Kill(&m_img_circle->node());
  Sequence(m_img_circle->node())
      .Then(tween::Fade(*m_img_circle, 0.3f, 1s))
      .Then(tween::Fade(*m_img_circle, 1, 1s))
      .Then(tween::Fade(*m_img_circle, 0.3f, 1s))
      .Then(tween::Fade(*m_img_circle, 1, 1s))
      .Forever()
      .InRealTime();
  // The call stands before the wait, so the first tip shows at once. The indices then go 0, 1, 2
  // and back to 0.
  Sequence(m_img_circle->node())
      .Call(*this,
            [this] {
              if (const Ref<Node>& anchor = m_tips_component[anchorIndex_])
                m_img_circle->node().SetLocalPosition(anchor->localPosition());
              m_txt_tips->With<LanguageComponent>().SetText(m_tips_content[tipIndex_]);
              tipIndex_ = (tipIndex_ + 1) % 3;
              anchorIndex_ = (anchorIndex_ + 1) % 3;
            })
      .Wait(4s)
      .Forever()
      .InRealTime();
}

// Raises `count` only when no ad is due and leaves the reset to the caller. From 0, Direct is due
// at the first change, TwoTap at the second and ThreeTap at the third, after the count has gone 0,
// 1, 2. NoAdd is never due and leaves the count alone.
bool G3WinDialog::AdDue(shell::AdState state, int& count) {
  using shell::AdState;
  bool due = false;
  switch (state) {
    case AdState::NoAdd:
      if (count == 0) Log("No Ad");
      break;
    case AdState::Direct:
      due = count >= 0;
      if (!due) ++count;
      break;
    case AdState::TwoTap:
      Log("Connect Game : Two tap {}", count);
      due = count >= 1;
      if (!due) ++count;
      break;
    case AdState::ThreeTap:
      due = count >= 2;
      if (!due) ++count;
      break;
  }
  return due;
}

void G3WinDialog::DecideInterstitial() {
  // Levels 1 and 2 neither show an ad nor count towards one.
  if (m_level < 3 || !AdsManager::Instance || !AdsManager::Instance->FirebaseRemoteConfigObject ||
      !shell::RemoteConfig::Instance) {
    return;
  }
  int& count = shell::GlobalData::ConnectAdCount;
  if (!AdDue(shell::RemoteConfig::Instance->connectAdState, count)) return;
  // The count goes back to 0 only when an ad is shown. If none is ready it stays, so the next
  // change is due again, and the report goes out either way.
  const bool available = AdsManager::Instance->CheckInterstitialIsAvailable();
  if (available) {
    AdsManager::Instance->ShowInterstitial();
    count = 0;
  }
  shell::ReportInterstitial(available);
}

void G3WinDialog::OnClickNext() {
  if (!Board()) return;
  // The stored count is raised only further down, so 1 is added here. With 4 stored, this reports
  // level 5 complete, and after the raise the start of level 6 is reported.
  shell::GameFirebaseEvent::CcLevelComplete(AddSaturated(store::GetInt("levelConnect"), 1));
  DecideInterstitial();
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayBgMusic();
  Log("On next lv");
  GoOn();
  PlayButtonSound();
  store::AddInt("levelConnect", 1);
  shell::GameFirebaseEvent::CcLevelStart(AddSaturated(store::GetInt("levelConnect"), 1));
  AfterWin();
}

// Gives its gems and then does all that OnClickNext does, the chance of an interstitial included.
// The board is checked first so that no gems are given when the player cannot go on.
void G3WinDialog::OnClickAgain() {
  if (!Board()) return;
  GM::GetInstance().AddDiamond(5, true);
  GlobalEventHandle::DoRefreshCheckPoint(m_lv);
  OnClickNext();
}

void G3WinDialog::OnCoinDouble() {
  if (!Board()) return;
  if (auto audio = AudioManagerConnect::GetInstance()) {
    audio->PlayBgMusic();
    if (audio->audio_eff) audio->audio_eff->Play();
  }
  // Everything that moves the game on is inside the callback, so the offer alone changes neither
  // the level nor the gems.
  shell::OfferReward(Language::GetText("TXT_NO_10033"), *this, [this] {
    // The button promises the award twice: the second half comes with the ad.
    GM::GetInstance().AddDiamond(m_award, true);
    GoOn();
    store::AddInt("levelConnect", 1);
    AfterWin();
  });
}

// Needs a board, as it uses the pointer without a check. The old map is destroyed before the next
// level starts, and the map's refresh is raised after a new group's record is saved, so a level
// map on view rereads it.
void G3WinDialog::GoOn() {
  G3BoardManager* board = Board();
  // A level that names no level after it replays itself rather than leave the board empty.
  const int next = Configs::TG00301.Has(m_next) ? m_next : m_level;
  if (next != m_next) LogWarning("Colour-connect level {} names no level {} after it", m_level, m_next);
  store::SetInt("levelNumber", next);
  GM::GetInstance().SetSavedGameID(gameID);
  board->Model().DestroyMap();
  // Only a record below 0 is set, so going on inside an open group keeps its progress.
  if (const LevelModel* row = Configs::TG00301.Find(next)) {
    // Reaching a group opens it.
    if (GM::GetInstance().GetG003ScoreRecord(row->G003) < 0)
      GM::GetInstance().SaveG003ScoreRecord(row->G003, 0);
    Log("Next level {}", row->ID);
    board->Model().StartNewGame(row->ID);
  }
  GlobalEventHandle::DoRefreshCheckPoint(m_lv);
  if (const Ref<DialogManager> manager = DialogManager::GetInstance()) {
    manager->Close();
    if (manager->homeButton) manager->homeButton->SetActive(true);
  }
}

// Runs after GoOn, when this dialog has already been told to close.
void G3WinDialog::AfterWin() {
  if (levelUpWaiting) Utils::ShowLevelUp();
}

void G3WinDialog::OnClickHome() {
  G3BoardManager* board = Board();
  if (!board) return;
  // The next visit goes on from the level after this one.
  const int next = Configs::TG00301.Has(m_next) ? m_next : m_level;
  store::SetInt("levelNumber", next);
  board->Model().DestroyMap();
  // The next level is set up on the board now, though the player is leaving, so the board already
  // holds it on return.
  board->Model().StartNewGame(next);
  GM::GetInstance().SetSavedGameID(0);
  GM::GetInstance().ResetToNewGame();
  GM::GetInstance().ResetConsumeCount();
  GlobalEventHandle::OnClickPageButtonHandle("main", 0);
  GlobalEventHandle::DoRefreshCheckPoint(m_lv);
  PlayButtonSound();
  if (const Ref<DialogManager> manager = DialogManager::GetInstance()) {
    manager->Close();
    if (manager->homeButton) manager->homeButton->SetActive(true);
  }
  // The pack lies inside the app's menu: its home is the menu.
  if (SelectionDemo::Instance) SelectionDemo::Instance->HomeButton();
}

G3WinDialog& MakeWinDialog(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Win Dialog", "TXT_NO_10013");
  auto& win = dialog.node().With<G3WinDialog>();
  win.panelReward = dialog.node().Find("Card");
  auto& done = dialog.AddMessage(Language::GetText("TXT_NO_10020"));
  Localise(done, "TXT_NO_10020");
  // IsShowAward finds this row by the path "Card/panel_award", so the name must stay the same in
  // both places.
  auto& award = dialog.AddRow("panel_award");
  ui::AddImage(award, "Gem", "kit/gem").Size(110, 110);
  win.m_txt_coin = kit::AddLabel(award, "Amount", "+ 0", kit::kTitleText);
  // These play the pack's own button sound in their handlers, so they take no click from the kit.
  win.m_btn_next =
      kit::Silent(PackButton(dialog.body(), "Next", "TXT_NO_10014")).OnClick(win, &G3WinDialog::OnClickNext);
  win.m_btn_again = kit::Silent(PackButton(dialog.body(), "Again", "TXT_NO_10032"))
                        .OnClick(win, &G3WinDialog::OnClickAgain);
  // Not silenced like the other buttons, because OnCoinDouble does not call PlayButtonSound.
  auto& twice = PackButton(dialog.body(), "Double", "TXT_NO_10027", kit::Tone::Violet);
  twice.OnClick(win, &G3WinDialog::OnCoinDouble);
  kit::AddIconBadge(twice, "Watch", "kit/icon_video");
  win.m_btn_double = twice;
  kit::Silent(PackButton(dialog.body(), "Home", "TXT_NO_10006", kit::Tone::Coral))
      .OnClick(win, &G3WinDialog::OnClickHome);
  auto& tips = ui::AddBox(dialog.body(), "Tips").Size(kit::Dialog::kContentWidth, 150);
  // The glow settles in a slightly different place behind the bulb for each tip, as if it flickered.
  constexpr float kBulbX = -310;
  for (int i = 0; i < 3; ++i) {
    auto& anchor =
        ui::AddBox(tips, fmt::format("Anchor {}", i)).Size(10, 10).At(kBulbX, 6.0f - 6 * i).Touchable(false);
    // PlayTips moves the glow to these anchors in turn, at heights 6, 0 and -6.
    win.m_tips_component[i] = anchor.node();
  }
  win.m_img_circle =
      ui::AddImage(tips, "Glow", "kit/glow").Size(120, 120).At(kBulbX, 0).Tint(kit::kYellow).Touchable(false);
  ui::AddImage(tips, "Bulb", "kit/icon_hint").Size(64, 64).At(kBulbX, 0).Tint(kit::kInk).Touchable(false);
  auto& tip = AddPackText(tips, "Tip", "TXT_NO_10024", 40).Size(600, 150).Anchor(ui::Right, {0, 0});
  tip.Tint(kit::kInk);
  win.m_txt_tips = tip;
  return win;
}

}  // namespace kk::puzzle_pack
