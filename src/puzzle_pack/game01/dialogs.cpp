/*
 * Holds the behaviour and the layout of two dialogs: a hint offer that passes its answer to
 * callbacks, and a score dialog that ends or prolongs a run. Prolonging refills the queue of lives
 * and keeps board and score; ending wipes the saved run first, then starts a new board or goes to
 * the main page. The score dialog reaches the board through the model's singleton and skips that
 * part when there is none. The template functions at the end build the nodes, fill the components'
 * fields and connect the buttons.
 */
#include "puzzle_pack/game01/dialogs.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/game_frame.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/game01/board_model.h"
#include "puzzle_pack/game01/play_screen.h"
#include "shell/links.h"

namespace kk::puzzle_pack {
// --- idle hint ---

void G1Dialog::OnClickADS() {
  // The callback runs while this dialog is still open. It should not leave another dialog on top,
  // because CloseTop would then close that one.
  if (OnClickAdsHandle) OnClickAdsHandle();
  DialogManager::CloseTop();
}

void G1Dialog::OnClickClose() {
  if (OnClickCloseHandle) OnClickCloseHandle();
  DialogManager::CloseTop();
}

// --- score dialog ---

void G1UIManager::OnCreate() {
  GM& gm = GM::GetInstance();
  // The price doubles with each continue paid for in the run: a count of 0 costs the base, a count
  // of 3 costs eight times as much.
  m_needGEM = std::pow(2.0, gm.ConsumeCount()) * Constant::CONSATNT_CONSUME_BASE;
  if (m_txt_needGEM) m_txt_needGEM->SetText(static_cast<int>(m_needGEM));
  NumberScoreDialog::OnCreate();
}

void G1UIManager::Continue() {
  const auto model = Game1DataLoader::GetInstance();
  // Keeps the save marked as this game's, so that Open can resume it.
  GM::GetInstance().SetSavedGameID(gameID);
  if (model) {
    model->FillLife(false);
    // FillLife only changes and saves the queue; this event tells the listeners to show it.
    model->DoFillLife();
  }
  DialogManager::CloseTop();
}

void G1UIManager::OnClickDiamond() {
  GM& gm = GM::GetInstance();
  const int price = static_cast<int>(m_needGEM);
  // With too few gems the dialog stays open, so the player can still choose another way on.
  if (!gm.isFullGEM(price)) {
    ToastManager::Show("TXT_NO_50001", true);
    return;
  }
  gm.SetSavedGameID(gameID);
  gm.ConsumeGEM(price);
  // Raises the price of the next continue. Only GiveUp resets the count here.
  gm.AddConsumeCount();
  Continue();
}

// Costs no gems and leaves the count alone, so the gem price does not rise.
void G1UIManager::OnClickAds() { Continue(); }

// Ends the run for good. With the saved id at 0, Open starts a new board instead of resuming, and
// the cleared count brings the continue price back to its base.
void G1UIManager::GiveUp() {
  GM& gm = GM::GetInstance();
  gm.SaveScore(gameID, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  if (const auto model = Game1DataLoader::GetInstance()) model->SetScore(0);
}

void G1UIManager::OnClickAgain() {
  GiveUp();
  // Must follow GiveUp: StartNewGame sets the saved id again, and GiveUp would wipe it back to 0.
  if (const auto model = Game1DataLoader::GetInstance()) model->StartNewGame();
  DialogManager::CloseTop();
}

void G1UIManager::OnClickHome() {
  // No new game is started here, so the saved id stays 0 and the next visit begins with a fresh
  // board.
  GiveUp();
  DialogManager::CloseTop();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G1UIManager::OnClickShare() { device::OpenLink(shell::links::kPrivacyPolicy); }

void G1UIManager::CommonClass::OnClickShare() { AwardFirstShare(); }

// --- templates ---

G1Dialog& MakeG1Dialog(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "G1 Hint Dialog", "TXT_NO_50065");
  auto& hint = dialog.node().With<G1Dialog>();
  dialog.AddPicture("puzzle_pack/game01/prop_1", 200);
  auto& message = dialog.AddMessage(Language::GetText("TXT_NO_50070"));
  // Sets the same id as the text above, so the message also changes when the language does.
  Localise(message, "TXT_NO_50070");
  auto& answers = dialog.AddRow("Answers");
  PackButton(answers, "Close", "TXT_NO_10042", kit::Tone::Paper)
      .Size(340, 150)
      .OnClick(hint, &G1Dialog::OnClickClose);
  PackButton(answers, "Take", "TXT_NO_50071", kit::Tone::Green)
      .Size(340, 150)
      .OnClick(hint, &G1Dialog::OnClickADS);
  return hint;
}

G1UIManager& MakeG1UIManager(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "G1 Score Dialog", "TXT_NO_50062");
  auto& score = dialog.node().With<G1UIManager>();
  const ScoreColumns columns = AddScoreColumns(dialog, "TXT_NO_50061");
  score.m_txt_score_value = columns.score;
  score.m_txt_record_value = columns.record;

  // A tip under a blinking ring.
  auto& tips = ui::AddBox(dialog.body(), "Tips").Size(720, 120);
  auto& anchor = ui::AddBox(tips, "Anchor").Size(90, 90).Anchor(ui::Left, {10, 0});
  score.m_tips_component.push_back(anchor.node());
  auto& ring = ui::AddImage(tips, "img_circle", "kit/glow").Size(120, 120).Touchable(false);
  // Ring and anchor are both children of the tips box, so the position can be copied as it is. The
  // ring stays outside the anchor, which holds only the bulb.
  ring.node().SetPosition(anchor.node().position());
  ui::AddImage(anchor, "Bulb", "kit/icon_hint").Stretch(10).Tint(Color::Hex(0xffc93c)).Touchable(false);
  score.m_img_circle = ring;
  auto& tip = AddPackText(tips, "txt_tips", "TXT_NO_50068", kit::kSmallText).Stretch({120, 0, 0, 0});
  tip.Tint(kit::kInk);
  score.m_txt_tips = tip;
  // The first id is the one the tip already shows.
  score.m_tips_content = {"TXT_NO_50068", "TXT_NO_50069", "TXT_NO_50072"};

  auto& offers = dialog.AddRow("Offers");
  auto& gems =
      kit::AddPriceButton(offers, "Diamond", "100", "kit/gem").OnClick(score, &G1UIManager::OnClickDiamond);
  // The label's "100" is a placeholder; OnCreate writes the real price through this field.
  score.m_txt_needGEM = gems.node().GetInChildren<ui::Text>();
  // Continues at once: no video plays, so the button promises none.
  auto& again = PackButton(offers, "Ads", "TXT_NO_10004", kit::Tone::Gold).Size(340, 150);
  again.OnClick(score, &G1UIManager::OnClickAds);
  auto& answers = dialog.AddRow("Answers");
  kit::AddRoundButton(answers, "Home", "kit/icon_home", kit::Tone::Blue)
      .OnClick(score, &G1UIManager::OnClickHome);
  PackButton(answers, "Again", "TXT_NO_50063", kit::Tone::Green)
      .Size(360, 150)
      .OnClick(score, &G1UIManager::OnClickAgain);
  kit::AddRoundButton(answers, "Share", "kit/icon_share", kit::Tone::Violet)
      .OnClick(score, &G1UIManager::OnClickShare);
  return score;
}

}  // namespace kk::puzzle_pack
