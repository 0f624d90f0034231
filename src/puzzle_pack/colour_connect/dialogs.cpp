/*
 * Builds the pack's pause, settings, win, level-up and confirm dialogs and carries out what their
 * buttons do. AddPackDialogs makes the widgets and hands them to one PackDialogs component;
 * opening and closing go through its DialogManager when it has one. ShowWin pays for the level and
 * copies its numbers into fields, since the buttons still need them after the board has moved on.
 * Next, Again and Double then lead through GoOn, which starts the following level and closes the
 * dialog. AfterWin comes last and shows a level-up if one was announced meanwhile.
 */
#include "puzzle_pack/colour_connect/dialogs.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/level_map.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/ads/remote_config.h"
#include "shell/game_events.h"
#include "shell/rewards/watch_ad_panel.h"
#include "shell/shared_state.h"

namespace kk::puzzle_pack {
namespace {

// `id` is what Language::Set receives, and also the key that RefreshSwitches compares to place the
// tick.
struct Choice {
  int id;
  const char* name;
};
/// Each in its own language, so that a player can find theirs whatever is shown.
constexpr Choice kLanguages[] = {{10, "English"}, {40, "中文"},      {22, "日本語"},
                                 {30, "Русский"}, {20, "Indonesia"}, {28, "Português"}};

// Ties a text to its id through a LanguageComponent. A text without one has to be set again by
// hand when the language changes.
void Localise(ui::Text& text, std::string id) { text.With<LanguageComponent>().m_id = std::move(id); }

// The title is looked up first and the id moved into the component after; the other way round the
// lookup would get an empty id.
kit::Dialog& PackDialog(ui::NodeArg canvas, std::string name, std::string titleId) {
  auto& dialog = kit::AddDialog(canvas, std::move(name), Language::GetText(titleId));
  Localise(dialog.title(), std::move(titleId));
  return dialog;
}

void PlayButtonSound() {
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_button");
}

}  // namespace

// The label gets its text at once and its id for later changes. As in PackDialog, the id is moved
// only after its last use.
ui::Button& PackButton(ui::NodeArg parent, std::string name, std::string textId, kit::Tone tone) {
  auto& button = kit::AddTextButton(parent, std::move(name), Language::GetText(textId), tone);
  Localise(button.label(), std::move(textId));
  return button;
}

// Without a manager the dialog opens by itself, and `isIgnoreBack` then has no effect.
void PackDialogs::Show(kit::Dialog& dialog, bool isIgnoreBack) {
  if (manager) {
    manager->show(dialog, isIgnoreBack);
  } else {
    dialog.Open();
  }
}

// With a manager this closes whatever is on top, not `dialog` by name. Call it while the dialog
// meant is the top one, and before opening another.
void PackDialogs::CloseTop(kit::Dialog& dialog) {
  if (manager) {
    manager->Close();
  } else {
    dialog.Close();
  }
}

// Asks the manager and then each dialog, because one opened without the manager is unknown to it.
bool PackDialogs::AnyOpen() const {
  if (manager && manager->IsShow()) return true;
  for (const Ref<kit::Dialog>& dialog : {pause, settings, win, levelUp, confirm}) {
    if (dialog && dialog->node().activeSelf()) return true;
  }
  return false;
}

// The tip loops run forever, so they are stopped first. The dialogs are then switched off directly
// as well, which covers those the manager did not open.
void PackDialogs::CloseAll() {
  StopTips();
  if (manager) manager->CloseAll();
  for (const Ref<kit::Dialog>& dialog : {pause, settings, win, levelUp, confirm}) {
    if (dialog) dialog->node().SetActive(false);
  }
}

void PackDialogs::OnCreate() {
  // Experience is added while the win dialog is being prepared, so a level-up is only noted here
  // and shown later by AfterWin.
  GlobalEventHandle::AddExpHandle.Add(*this, [this](bool up) {
    if (up) levelUpWaiting_ = true;
  });
}

void PackDialogs::ShowPause(int level) {
  // A second request while any dialog is up does nothing, so pause cannot open over the win
  // dialog.
  if (!pause || AnyOpen()) return;
  if (pauseLevel) pauseLevel->SetText(fmt::format("{} {}", Language::GetText("TXT_NO_10007"), level));
  Show(*pause);
}

// Leaves the board as it stands; unlike the restart, it destroys and starts nothing.
void PackDialogs::OnPauseHome() {
  if (board) {
    G3BoardGenerator& model = board->Model();
    GlobalEventHandle::DoRefreshCheckPoint(model.Map_config().G003);
  }
  GM::GetInstance().SetSavedGameID(0);
  GM::GetInstance().ResetToNewGame();
  GM::GetInstance().ResetConsumeCount();
  GlobalEventHandle::DoGoHome();
  // Closed before homeRequested is raised, so listeners do not find the pause dialog still on top.
  if (pause) CloseTop(*pause);
  // The pack has no page of its own behind the board: home is the app's menu.
  homeRequested();
}

// The dialog closes even if there is no board to restart.
void PackDialogs::OnPauseRestart() {
  if (pause) CloseTop(*pause);
  if (!board) return;
  GM::GetInstance().SetSavedGameID(3);
  // The old views go before the same level is started again by its id.
  board->Model().DestroyMap();
  board->Model().StartNewGame(board->Model().CheckPoint());
}

void PackDialogs::OnPauseContinue() {
  if (pause) CloseTop(*pause);
}

void PackDialogs::OnPauseLevels() {
  if (pause) CloseTop(*pause);
  if (levelMap) levelMap->Show();
}

void PackDialogs::ShowSettings() {
  if (!settings || AnyOpen()) return;
  // The switches and ticks are brought up to date before the dialog appears, as sound or language
  // may have changed since it was last open.
  RefreshSwitches();
  Show(*settings);
}

// Sets the on and off words and moves the language tick. Without an audio manager it returns
// before the ticks too.
void PackDialogs::RefreshSwitches() {
  const auto audio = AudioManagerConnect::GetInstance();
  if (!audio) return;
  // A switch holds 1 for on; any other value reads as off.
  const auto word = [](int on) { return Language::GetText(on == 1 ? "TXT_NO_10022" : "TXT_NO_10023"); };
  if (musicState) musicState->SetText(word(audio->Switch_bg()));
  if (effectState) effectState->SetText(word(audio->Switch_eff()));
  // The device's number for Chinese is shown as the pack's own.
  const int current = Language::GetInstance().Id() == 6 ? 40 : Language::GetInstance().Id();
  for (const auto& [id, tick] : languageTicks) {
    if (tick) tick->SetActive(id == current);
  }
}

// The switch alone does not start or stop the track, so both are done here, and then the label is
// refreshed.
void PackDialogs::OnClickMusicBtn() {
  const auto audio = AudioManagerConnect::GetInstance();
  if (!audio) return;
  if (audio->Switch_bg() == 1) {
    audio->SetMusicSwitch(0);
    audio->StopBgMusic();
  } else {
    audio->SetMusicSwitch(1);
    audio->PlayBgMusic();
  }
  RefreshSwitches();
}

void PackDialogs::OnClickEffectBtn() {
  const auto audio = AudioManagerConnect::GetInstance();
  if (!audio) return;
  audio->SetEffectSwitch(audio->Switch_eff() == 1 ? 0 : 1);
  RefreshSwitches();
}

// The on and off words are plain texts without a LanguageComponent, so they need this refresh to
// appear in the new language; the tick moves with it.
void PackDialogs::ChooseLanguage(int id) {
  Language::GetInstance().Set(id);
  RefreshSwitches();
  if (board) board->RefreshBoard();
}

void PackDialogs::ShowWin() {
  if (!win || !board) return;
  const LevelModel& level = board->Model().Map_config();
  // Read before SaveScore below. Once this level is recorded, the first-pass test would fail.
  const int best = GM::GetInstance().GetScoreRecord(3);
  // Copies for the buttons: GoOn replaces the board's level and still needs the old level's group
  // afterwards.
  m_level = level.ID;
  m_next = level.Next;
  m_lv = level.G003;
  m_award = level.Award;
  m_exp = level.Target * 10;
  if (winAward) winAward->SetText(fmt::format("+ {}", m_award));
  // The award is for the first pass of a level; a level played again gives the smaller prize of Again.
  isShowAward_ = best + 1 <= level.ID;
  // A first pass shows the award, Next and, if the award is above 0, Double. A replay shows Again
  // in their place.
  if (winAwardRow) winAwardRow->SetActive(isShowAward_);
  if (winNext) winNext->node().SetActive(isShowAward_);
  if (winDouble) winDouble->node().SetActive(isShowAward_ && m_award > 0);
  if (winAgain) winAgain->node().SetActive(!isShowAward_);
  if (m_level > 15) GM::GetInstance().SetFirstFinishGame();
  // Paid when the dialog opens, not on a button, so leaving by Home keeps the award; Double adds
  // the same amount once more.
  if (isShowAward_) GM::GetInstance().AddDiamond(m_award, true);
  // This may raise AddExpHandle, which sets levelUpWaiting_ for AfterWin. A level with a target of
  // 5 gives 50.
  GM::GetInstance().AddExp(m_exp);
  // The day's tasks of the colour-connect board: squares filled and levels finished.
  TaskData::GetInstance().Add(100101, level.Row * level.Col, true);
  TaskData::GetInstance().Add(100102, 1, true);
  board->Model().SaveScore();
  board->Model().SetVictory(true);
  // Must come before Show and PlayTips, because it also hides the win dialog and stops the tips.
  CloseAll();
  GM::GetInstance().SetSavedGameID(0);
  // The win dialog stays through the back key: the player chooses how to go on.
  Show(*win, true);
  if (auto audio = AudioManagerConnect::GetInstance()) {
    if (audio->audioAchievement) audio->audioAchievement->Play();
  }
  PlayTips();
}

namespace {
// Shown in this order and round again. The index wraps by the list's size, so a new id needs no
// other change.
constexpr const char* kTips[] = {"TXT_NO_10024", "TXT_NO_10025", "TXT_NO_10026"};
}

void PackDialogs::PlayTips() {
  // Without this, a second call would lay new loops over the running ones.
  StopTips();
  if (!winTip || !winTipGlow) return;
  tipIndex_ = 0;
  // An earlier fade may have been stopped halfway, so the glow starts from full again.
  winTipGlow->SetColor(winTipGlow->color().WithAlpha(1));
  // One breath lasts two seconds, from full down to 0.3 and back. Real time keeps it moving while
  // game time is stopped.
  Sequence(*winTipGlow)
      .Then(tween::Fade(*winTipGlow, 0.3f, 1s))
      .Then(tween::Fade(*winTipGlow, 1, 1s))
      .Forever()
      .InRealTime();
  // Each round sets the next tip, makes it invisible and fades it in over 0.3 s; the fade runs
  // within the 4 s wait. The index goes 0, 1, 2 and back to 0.
  Sequence(*winTip)
      .Call(*this,
            [this] {
              if (auto language = winTip->node().Get<LanguageComponent>())
                language->SetText(kTips[tipIndex_]);
              winTip->SetColor(winTip->color().WithAlpha(0));
              tween::Fade(*winTip, 1, 0.3s).InRealTime();
              tipIndex_ = (tipIndex_ + 1) % static_cast<int>(std::size(kTips));
            })
      .Wait(4s)
      .Forever()
      .InRealTime();
}

void PackDialogs::StopTips() {
  if (winTip) tween::Kill(&winTip->node());
  if (winTipGlow) tween::Kill(&winTipGlow->node());
}

// Runs after GoOn has closed the win dialog, so the level-up opens over the next level.
void PackDialogs::AfterWin() {
  StopTips();
  if (levelUpWaiting_) ShowLevelUp();
}

void PackDialogs::ShowLevelUp() {
  if (!levelUp) return;
  // Cleared once it is certain that the dialog can be shown, so one announcement opens it once.
  levelUpWaiting_ = false;
  const int lv = GM::GetInstance().Lv();
  if (levelUpValue) levelUpValue->SetText(fmt::format("{} {}", Language::GetText("TXT_NO_10034"), lv));
  // A level without a row in the table still shows its number, but the award's whole row is
  // hidden.
  const TPlayer* row = Configs::TPlayers.Find(lv);
  if (levelUpAward) levelUpAward->SetText(fmt::format("+{}", row ? row->Item : 0));
  if (levelUpAward) levelUpAward->node().parent()->SetActive(row != nullptr);
  // Only Collect closes it, so that the back key cannot lose the level's gems.
  Show(*levelUp, true);
  if (levelUpGlow) {
    // The glow swells and fades, rests a second, and again.
    tween::Kill(&levelUpGlow->node());
    // Each round begins by putting scale and alpha back. Otherwise the second round would start
    // invisible and already at its largest.
    Sequence(*levelUpGlow)
        .Call(*this,
              [this] {
                levelUpGlow->node().SetLocalScale(Vec3(0.8f));
                levelUpGlow->SetColor(levelUpGlow->color().WithAlpha(1));
              })
        .Then(tween::Fade(*levelUpGlow, 0, 1s))
        .With(tween::Scale(&levelUpGlow->node(), 1.2f, 1s))
        .Wait(1s)
        .Forever()
        .InRealTime();
  }
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayEffect("sound_eff_achive");
}

// The gems are paid here and not when the dialog opens. The row is found by the player's level at
// the moment of the tap.
void PackDialogs::OnClickLevelUpOK() {
  if (const TPlayer* row = Configs::TPlayers.Find(GM::GetInstance().Lv())) {
    GM::GetInstance().AddDiamond(row->Item, true);
  }
  if (levelUpGlow) tween::Kill(&levelUpGlow->node());
  if (levelUp) CloseTop(*levelUp);
  PlayButtonSound();
}

// Keeps the two answers for the buttons and replaces any left from an earlier question. With an
// empty `cancel` the Cancel button is hidden and only OK remains.
void PackDialogs::ShowConfirm(const std::string& textId, std::function<void()> ok,
                              std::function<void()> cancel) {
  if (!confirm) return;
  if (confirmText) {
    // The question goes in by id through the component, not as finished text, so it follows the
    // chosen language.
    if (auto language = confirmText->node().Get<LanguageComponent>()) language->SetText(textId);
  }
  if (confirmCancel) confirmCancel->node().SetActive(static_cast<bool>(cancel));
  onOk_ = std::move(ok);
  onCancel_ = std::move(cancel);
  Show(*confirm);
}

void PackDialogs::OnClickConfirmOk() {
  // Closed before the answer runs: CloseTop takes the topmost dialog, which afterwards could be
  // one that the answer opened.
  if (confirm) CloseTop(*confirm);
  // The callback is taken out of its field before it runs, so a further tap finds nothing to call.
  if (auto ok = std::exchange(onOk_, {})) ok();
  onCancel_ = {};
}

void PackDialogs::OnClickConfirmCancel() {
  if (confirm) CloseTop(*confirm);
  // The same exchange as for OK; the answer not chosen is dropped afterwards, so nothing it
  // captured is kept alive.
  if (auto cancel = std::exchange(onCancel_, {})) cancel();
  onOk_ = {};
}

// Counts finished levels and shows an interstitial when the remote setting says one is due. Levels
// with an id below 3 are skipped and not counted.
void PackDialogs::DecideInterstitial() {
  using shell::AdState;
  if (m_level < 3 || !AdsManager::Instance || !AdsManager::Instance->FirebaseRemoteConfigObject ||
      !shell::RemoteConfig::Instance) {
    return;
  }
  // A reference to the shared count, so the steps below change it for the whole app.
  int& count = shell::GlobalData::ConnectAdCount;
  bool due = false;
  switch (shell::RemoteConfig::Instance->connectAdState) {
    case AdState::NoAdd:
      if (count == 0) Log("No Ad");
      break;
    // From a count of 0, Direct is due at once.
    case AdState::Direct:
      due = count >= 0;
      if (!due) ++count;
      break;
    // From 0, the first call only raises the count to 1 and the second is due.
    case AdState::TwoTap:
      Log("Connect Game : Two tap {}", count);
      due = count >= 1;
      if (!due) ++count;
      break;
    // From 0, two calls raise the count to 2 and the third is due.
    case AdState::ThreeTap:
      due = count >= 2;
      if (!due) ++count;
      break;
  }
  if (!due) return;
  const bool available = AdsManager::Instance->CheckInterstitialIsAvailable();
  // The count goes back to 0 only if an ad was there to show. Otherwise it stays, and the next
  // finished level tries again at once.
  if (available) {
    AdsManager::Instance->ShowInterstitial();
    count = 0;
  }
  shell::ReportInterstitial(available);
}

void PackDialogs::OnClickNext() {
  if (!board) return;
  // The counter is raised further down, so 1 is added for the report: with 4 stored, level 5 is
  // reported complete here and, after the raise, level 6 as started.
  shell::GameFirebaseEvent::CcLevelComplete(AddSaturated(store::GetInt("levelConnect"), 1));
  // Comes before GoOn, so the choice is made on the level just finished and before the next one is
  // built.
  DecideInterstitial();
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayBgMusic();
  Log("On next lv");
  GoOn();
  PlayButtonSound();
  store::AddInt("levelConnect", 1);
  shell::GameFirebaseEvent::CcLevelStart(AddSaturated(store::GetInt("levelConnect"), 1));
  // Last, because GoOn closes the topmost dialog and would take a level-up dialog opened earlier
  // instead of the win dialog.
  AfterWin();
}

// Pays a fixed 5 gems and then goes on just as Next does. The test for an open dialog keeps a late
// tap from paying again.
void PackDialogs::OnClickAgain() {
  if (!board || !win || !win->open()) return;
  GM::GetInstance().AddDiamond(5, true);
  GlobalEventHandle::DoRefreshCheckPoint(m_lv);
  OnClickNext();
}

void PackDialogs::OnCoinDouble() {
  if (!board || !win || !win->open()) return;
  if (auto audio = AudioManagerConnect::GetInstance()) audio->PlayBgMusic();
  // The reward comes later, so the dialog is tested again inside the callback: a player who has
  // left the win meanwhile gets neither a second award nor a jump to another level.
  shell::OfferReward(Language::GetText("TXT_NO_10033"), *this, [this] {
    if (!win || !win->open()) return;
    GM::GetInstance().AddDiamond(m_award, true);
    GoOn();
    store::AddInt("levelConnect", 1);
    AfterWin();
  });
}

// Expects a board; its callers have checked for one. The next level is stored before it is built,
// so a later visit can pick it up.
void PackDialogs::GoOn() {
  // A level that names no level after it replays itself rather than leave the board empty.
  const int next = Configs::TG00301.Has(m_next) ? m_next : m_level;
  if (next != m_next) LogWarning("Colour-connect level {} names no level {} after it", m_level, m_next);
  store::SetInt("levelNumber", next);
  GM::GetInstance().SetSavedGameID(3);
  // Clears the old level's views before StartNewGame replaces the level they were built from.
  board->Model().DestroyMap();
  if (const LevelModel* row = Configs::TG00301.Find(next)) {
    // Reaching a group opens it.
    if (GM::GetInstance().GetG003ScoreRecord(row->G003) < 0)
      GM::GetInstance().SaveG003ScoreRecord(row->G003, 0);
  }
  board->Model().StartNewGame(next);
  // Refreshes the group of the level just won, kept in m_lv, and not that of the new level.
  GlobalEventHandle::DoRefreshCheckPoint(m_lv);
  if (win) CloseTop(*win);
}

// Builds the next level before leaving, so the board is ready when the player comes back. The
// saved game is set to 0 here, where GoOn sets 3.
void PackDialogs::OnClickHome() {
  if (!board) return;
  // The next visit goes on from the level after this one.
  const int next = Configs::TG00301.Has(m_next) ? m_next : m_level;
  store::SetInt("levelNumber", next);
  board->Model().DestroyMap();
  board->Model().StartNewGame(next);
  GM::GetInstance().SetSavedGameID(0);
  GM::GetInstance().ResetToNewGame();
  GM::GetInstance().ResetConsumeCount();
  GlobalEventHandle::DoRefreshCheckPoint(m_lv);
  PlayButtonSound();
  if (win) CloseTop(*win);
  StopTips();
  homeRequested();
}

// Builds each dialog once, closed over the component's fields; the Show methods later fill in
// texts and choose which buttons are visible.
PackDialogs& AddPackDialogs(ui::NodeArg canvas) {
  auto& dialogs = canvas->Add("Pack Dialogs").With<PackDialogs>();
  // The manager sits on the same node as the component, so both live and go together.
  dialogs.manager = dialogs.node().With<DialogManager>();
  using D = PackDialogs;

  auto& pause = PackDialog(canvas, "Pause Dialog", "TXT_NO_10003");
  dialogs.pause = pause;
  // Left empty; ShowPause writes the level's number into it.
  dialogs.pauseLevel = pause.AddMessage("");
  PackButton(pause.body(), "Continue", "TXT_NO_10004").OnClick(dialogs, &D::OnPauseContinue);
  PackButton(pause.body(), "Restart", "TXT_NO_10005", kit::Tone::Blue).OnClick(dialogs, &D::OnPauseRestart);
  PackButton(pause.body(), "Levels", "TXT_NO_10008", kit::Tone::Violet).OnClick(dialogs, &D::OnPauseLevels);
  PackButton(pause.body(), "Home", "TXT_NO_10006", kit::Tone::Coral).OnClick(dialogs, &D::OnPauseHome);

  auto& settings = PackDialog(canvas, "Settings Dialog", "TXT_NO_10009");
  dialogs.settings = settings;
  // Settings has no button of its own for leaving, so it needs the close button.
  settings.AddCloseButton();
  auto& music = PackButton(settings.body(), "Music", "TXT_NO_10010", kit::Tone::Blue)
                    .Width(kit::Dialog::kContentWidth)
                    .OnClick(dialogs, &D::OnClickMusicBtn);
  // Made without an id: RefreshSwitches writes this word, and the one for effects, each time.
  dialogs.musicState = ui::AddText(music, "State", "", 40).Anchor(ui::Right, {-40, 0}).Touchable(false);
  auto& effects = PackButton(settings.body(), "Effects", "TXT_NO_10011", kit::Tone::Blue)
                      .Width(kit::Dialog::kContentWidth)
                      .OnClick(dialogs, &D::OnClickEffectBtn);
  dialogs.effectState = ui::AddText(effects, "State", "", 40).Anchor(ui::Right, {-40, 0}).Touchable(false);
  auto& caption = settings.AddMessage(Language::GetText("TXT_NO_10012"));
  Localise(caption, "TXT_NO_10012");
  auto& languages = ui::AddBox(settings.body(), "Languages").Size(760, 3 * 140);
  // Two columns and three rows for the six languages. They take 2 × 370 + 20 = 760 across and 3 ×
  // 126 + 2 × 14 = 406 of the 420 down, so a seventh would need a taller box.
  languages.With<ui::Grid>(Vec2(370, 126), 2).Spacing(20, 14);
  for (const Choice& choice : kLanguages) {
    // The name is plain text, not an id, since it must not change with the language.
    auto& button = kit::AddTextButton(languages, choice.name, choice.name, kit::Tone::Paper)
                       .OnClick(dialogs, [&dialogs, id = choice.id] { dialogs.ChooseLanguage(id); });
    button.label().FontSize(44);
    // Every button has a tick, and RefreshSwitches leaves only the current one showing.
    auto& tick = kit::AddIconBadge(button, "Chosen", "kit/icon_check", kit::Tone::Green);
    dialogs.languageTicks.emplace_back(choice.id, tick.node());
  }

  auto& win = PackDialog(canvas, "Win Dialog", "TXT_NO_10013");
  dialogs.win = win;
  auto& done = win.AddMessage(Language::GetText("TXT_NO_10020"));
  Localise(done, "TXT_NO_10020");
  auto& award = win.AddRow("Award");
  dialogs.winAwardRow = award.node();
  ui::AddImage(award, "Gem", "kit/gem").Size(110, 110);
  dialogs.winAward = kit::AddLabel(award, "Amount", "+ 0", kit::kTitleText);
  // These four play the pack's own button sound in their handlers, so they take no click from the kit.
  dialogs.winNext =
      kit::Silent(PackButton(win.body(), "Next", "TXT_NO_10014")).OnClick(dialogs, &D::OnClickNext);
  dialogs.winAgain =
      kit::Silent(PackButton(win.body(), "Again", "TXT_NO_10032")).OnClick(dialogs, &D::OnClickAgain);
  // Not silenced like the others, because OnCoinDouble plays no button sound of its own.
  auto& twice = PackButton(win.body(), "Double", "TXT_NO_10027", kit::Tone::Violet);
  twice.OnClick(dialogs, &D::OnCoinDouble);
  kit::AddIconBadge(twice, "Watch", "kit/icon_video");
  dialogs.winDouble = twice;
  kit::Silent(PackButton(win.body(), "Home", "TXT_NO_10006", kit::Tone::Coral))
      .OnClick(dialogs, &D::OnClickHome);
  auto& tips = ui::AddBox(win.body(), "Tips").Size(kit::Dialog::kContentWidth, 150);
  dialogs.winTipGlow = ui::AddImage(tips, "Glow", "kit/glow")
                           .Size(120, 120)
                           .Anchor(ui::Left, {10, 0})
                           .Tint(kit::kYellow)
                           .Touchable(false);
  // Placed over the glow's middle: 38 + 32 and 10 + 60 both come to 70 from the left.
  ui::AddImage(tips, "Bulb", "kit/icon_hint")
      .Size(64, 64)
      .Anchor(ui::Left, {38, 0})
      .Tint(kit::kInk)
      .Touchable(false);
  // Starts with the first id in kTips, the one PlayTips begins with.
  auto& tip = AddPackText(tips, "Tip", "TXT_NO_10024", 40).Size(600, 150).Anchor(ui::Right, {0, 0});
  tip.Tint(kit::kInk);
  dialogs.winTip = tip;

  auto& up = PackDialog(canvas, "Level Up Dialog", "TXT_NO_10028");
  dialogs.levelUp = up;
  auto& badge = ui::AddBox(up.body(), "Badge").Size(300, 300);
  dialogs.levelUpGlow =
      ui::AddImage(badge, "Glow", "kit/glow").Size(300, 300).Tint(kit::kYellow).Touchable(false);
  ui::AddImage(badge, "Star", "kit/star_full").Size(220, 220).Touchable(false);
  dialogs.levelUpValue = up.AddMessage("");
  auto& gems = up.AddRow("Award");
  ui::AddImage(gems, "Gem", "kit/gem").Size(110, 110);
  // Must stay a direct child of its row, because ShowLevelUp hides the row by way of the label's
  // parent.
  dialogs.levelUpAward = kit::AddLabel(gems, "Amount", "+0", kit::kTitleText);
  kit::Silent(PackButton(up.body(), "Collect", "TXT_NO_10029", kit::Tone::Gold))
      .OnClick(dialogs, &D::OnClickLevelUpOK);

  auto& ask = PackDialog(canvas, "Confirm Dialog", "TXT_NO_10001");
  dialogs.confirm = ask;
  auto& question = ask.AddMessage("");
  // ShowConfirm looks for the LanguageComponent added here; without it the question's text would
  // never be set. The id given is just a start value.
  Localise(question, "TXT_NO_10001");
  dialogs.confirmText = question;
  auto& answers = ask.AddRow("Answers");
  // Hidden or shown by ShowConfirm for each question, depending on whether a cancel answer was
  // given.
  dialogs.confirmCancel = PackButton(answers, "Cancel", "TXT_NO_10031", kit::Tone::Coral)
                              .Size(360, 150)
                              .OnClick(dialogs, &D::OnClickConfirmCancel);
  dialogs.confirmOk =
      PackButton(answers, "OK", "TXT_NO_10030").Size(360, 150).OnClick(dialogs, &D::OnClickConfirmOk);
  return dialogs;
}

}  // namespace kk::puzzle_pack
