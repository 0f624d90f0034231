/*
 * Drives the pack's dialogs for a question, the end of a game and a simulated ad, along with a
 * frame rate counter and a video badge. Each Make function builds the nodes, attaches the
 * component and binds the buttons to its methods; OnStart then settles what is shown and starts
 * the countdowns. The dialogs leave through CloseTop, which has DialogManager destroy the top
 * dialog, so what is needed after that is copied out first or reached through a global.
 */
#include "puzzle_pack/core/dialogs.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/tween/tween.h"
#include "kit/widgets.h"
#include "puzzle_pack/bridge/java_invoke.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"

namespace kk::puzzle_pack {
namespace {

// Closes whatever is on top of the manager's stack, not a particular dialog, so the caller counts
// on being the top one. Without a manager nothing happens.
void CloseTop() {
  if (const Ref<DialogManager> manager = DialogManager::GetInstance()) manager->Close();
}

// A null node is passed over, so callers need not check which buttons their layout has.
void Show(Ref<Node> node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// Confirm.

void Confirm::OnStart() {
  // The type is read only here, so it must be set before the dialog starts. It changes which
  // buttons are seen, not what they do: OK, Video and Confirm are all bound to OnClickOk.
  switch (m_type) {
    case ConfirmType::OK:
      Show(m_btn_ok, false), Show(m_btn_cancel, false), Show(m_btn_vedio, false), Show(m_btn_confirm, true);
      break;
    case ConfirmType::OkAndCancel:
    // Looks the same as OkAndCancel, without the video button.
    case ConfirmType::VIDEO2:
      Show(m_btn_ok, true), Show(m_btn_cancel, true), Show(m_btn_vedio, false), Show(m_btn_confirm, false);
      break;
    case ConfirmType::VIDEO:
      Show(m_btn_ok, false), Show(m_btn_cancel, true), Show(m_btn_vedio, true), Show(m_btn_confirm, false);
      break;
  }
}

void Confirm::SetText(const std::string& txt, bool isID) {
  if (!m_txt_content) return;
  // An id goes to the language component, which is added if need be. Plain text is written
  // straight to the label.
  if (isID) {
    m_txt_content->With<LanguageComponent>().SetText(txt);
    return;
  }
  // A language component left from an earlier id is switched off, so that it does not compete with
  // the plain text for the label.
  if (const Ref<LanguageComponent> language = m_txt_content->node().Get<LanguageComponent>())
    language->SetEnabled(false);
  m_txt_content->SetText(txt);
}

void Confirm::SetValue(int value) {
  // The label exists only when MakeConfirm was called with withValue; otherwise the value is
  // dropped.
  if (m_txt_value) m_txt_value->SetText(fmt::format("{}", value));
}

void Confirm::SetCallFunc(std::function<void()> ok, std::function<void()> cancel) {
  m_onClickOkHandle = std::move(ok);
  m_onClickCancelHandle = std::move(cancel);
}

void Confirm::OnClickOk() {
  // Taken first: closing destroys this dialog.
  auto ok = std::move(m_onClickOkHandle);
  // Closed before the handler runs, so that a dialog opened by the handler is not the one on top
  // when the close comes.
  CloseTop();
  if (ok) ok();
}

void Confirm::OnClickCancel() {
  auto cancel = std::move(m_onClickCancelHandle);
  CloseTop();
  if (cancel) cancel();
}

// Builds all four answer buttons whatever the type, and OnStart hides those that do not apply.
// With withValue a gem and an amount stand above the message.
Confirm& MakeConfirm(ui::NodeArg parent, bool withValue) {
  auto& dialog = PackDialog(parent, withValue ? "Video Confirm Dialog" : "Confirm Dialog", "TXT_NO_10040");
  auto& confirm = dialog.node().With<Confirm>();
  if (withValue) {
    auto& row = dialog.AddRow("Value");
    ui::AddImage(row, "Gem", "kit/gem").Size(110, 110);
    confirm.m_txt_value = kit::AddLabel(row, "Amount", "0", kit::kTitleText);
  }
  auto& content = dialog.AddMessage("");
  confirm.m_txt_content = content;
  auto& answers = dialog.AddRow("Answers");
  confirm.m_btn_cancel = PackButton(answers, "Cancel", "TXT_NO_10031", kit::Tone::Coral)
                             .Size(360, 150)
                             .OnClick(confirm, &Confirm::OnClickCancel)
                             .node();
  confirm.m_btn_ok =
      PackButton(answers, "OK", "TXT_NO_10030").Size(360, 150).OnClick(confirm, &Confirm::OnClickOk).node();
  auto& video = PackButton(answers, "Video", "TXT_NO_10030", kit::Tone::Violet).Size(360, 150);
  video.OnClick(confirm, &Confirm::OnClickOk);
  kit::AddIconBadge(video, "Watch", "kit/icon_video");
  confirm.m_btn_vedio = video.node();
  confirm.m_btn_confirm =
      PackButton(dialog.body(), "Confirm", "TXT_NO_10030").OnClick(confirm, &Confirm::OnClickOk).node();
  return confirm;
}

// Finish.

void Finish::Load(int gameId, int number) {
  // The saved game and its score are cleared as soon as the result is loaded. OnClickAds sets the
  // saved id again if the player goes on.
  GM::GetInstance().SetSavedGameID(0);
  GM::GetInstance().SaveScore(gameId, 0);
  m_gameID = gameId;
  m_number = number;
  // Both labels lie on the same tile, so showing one means hiding the other. An id other than 1 or
  // 2 leaves them as they were.
  if (gameId == 2) {
    if (m_g00201) m_g00201->SetText(fmt::format("{}", number));
    Show(m_g00201 ? &m_g00201->node() : Ref<Node>(), true);
    Show(m_g00101 ? &m_g00101->node() : Ref<Node>(), false);
  } else if (gameId == 1) {
    if (m_g00101) m_g00101->SetText(fmt::format("{}", number));
    Show(m_g00101 ? &m_g00101->node() : Ref<Node>(), true);
    Show(m_g00201 ? &m_g00201->node() : Ref<Node>(), false);
  }
}

void Finish::OnStart() {
  // Either kind of loaded reward ad selects type 1, the video offer; with neither it is type 2,
  // the gem price. The choice is made once, so an ad that loads later does not change the button.
  m_type = AdsUtil::isRewardAdsLoaded() || AdsUtil::isRewardISAdsLoaded() ? 1 : 2;
  Show(m_btn_continue, false);
  Show(m_btn_coins, false);
  if (m_progress) {
    // The ring runs from full to empty in 10 s, and running out counts as declining. The button
    // that declines is fully grown after 2.2 s, which leaves about 7.8 s to use it.
    tween::Fill(*m_progress, 0, 10s).Ease(Ease::Linear).InRealTime().OnComplete(*this, &Finish::OnClickAgain);
  }
  const Ref<Node> offer = m_type == 1 ? m_btn_continue : m_btn_coins;
  if (offer) {
    offer->SetActive(true);
    Sequence(*offer)
        .Then(tween::Scale(offer, 1.1f, 1s))
        .Then(tween::Scale(offer, 1, 1s))
        .Forever()
        .InRealTime();
  }
  if (m_btn_no) {
    // Declining comes a little later, so that a tap meant for the game does not take the score.
    m_btn_no->SetLocalScale(Vec3(0));
    tween::Scale(m_btn_no, 1, 0.2s).Delay(2s).InRealTime();
  }
  GM::GetInstance().SetFirstFinishGame();
}

void Finish::OnClickAds() {
  // Both offers end here, the video button directly and the gem button through OnClickCoin. An id
  // other than 1 or 2 does nothing and leaves the dialog open.
  if (m_gameID == 2) {
    GM::GetInstance().SetSavedGameID(2);
    CloseTop();
    if (GameHooks.game2Continue) GameHooks.game2Continue();
  } else if (m_gameID == 1) {
    GM::GetInstance().SetSavedGameID(1);
    if (GameHooks.game1Continue) GameHooks.game1Continue();
    CloseTop();
  }
}

void Finish::OnClickCoin() {
  // The amount matches the price that MakeFinish writes on the button. When the check fails, the
  // dialog stays open and its countdown runs on.
  if (!GM::GetInstance().isFullGEM(100)) {
    ToastManager::Show("TXT_NO_50001", true);
    return;
  }
  OnClickAds();
}

void Finish::OnClickAgain() { ShowFinish(); }

void Finish::ShowFinish() {
  // Stops the countdown first, so that it cannot run out and ask for the score a second time after
  // a tap.
  if (m_progress) tween::Kill(&m_progress->node());
  const int game = m_gameID;
  CloseTop();
  if (game != 1 && game != 2) return;
  // A game's own score hook takes precedence. With game1Score set, game 1 calls only that; with it
  // empty, showScore(1) is called if it is set.
  if (const auto& own = game == 1 ? GameHooks.game1Score : GameHooks.game2Score) return own();
  if (GameHooks.showScore) GameHooks.showScore(game);
}

void Finish::StopTweens() {
  // The pulse on the offer repeats forever and the declining button may still be waiting out its
  // delay, so neither can be left to end by itself.
  for (const Ref<Node>& button : {m_btn_continue, m_btn_coins, m_btn_no}) {
    if (button) tween::Kill(button);
  }
  if (m_progress) tween::Kill(&m_progress->node());
}

void Finish::OnDestroy() { StopTweens(); }

void Finish::OnFocus(bool focused) {
  if (focused) {
    Log("unit ads true");
  } else {
    Log("unit ads false");
  }
}

Finish& MakeFinish(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "Finish Dialog", "TXT_NO_10041");
  auto& finish = dialog.node().With<Finish>();
  auto& tile = ui::AddBox(dialog.body(), "Tile").Size(260, 260);
  auto& ring = ui::AddImage(tile, "Ring", "kit/round_paper")
                   .Stretch()
                   .Tint(kit::kInk.WithAlpha(0.25f))
                   .Touchable(false);
  finish.m_progress = &ui::AddImage(ring, "Countdown", "kit/round_gold")
                           .Stretch()
                           .Filled(ui::Fill::Clockwise, 1)
                           .Touchable(false);
  // Inset by 22 on each side, the face is 216 wide on the 260 tile and covers the middle of the
  // countdown, which leaves a band 22 wide to be seen.
  ui::AddImage(tile, "Face", "kit/round_paper").Stretch({22, 22, 22, 22}).Touchable(false);
  finish.m_g00101 = kit::AddHeadline(tile, "G00101", "1", 110);
  finish.m_g00201 = kit::AddHeadline(tile, "G00201", "1", 110);
  // Both labels are built in the same place, so one starts hidden until Load chooses by game.
  finish.m_g00201->node().SetActive(false);
  auto& watch = PackButton(dialog.body(), "Continue", "TXT_NO_10004", kit::Tone::Violet);
  watch.OnClick(finish, &Finish::OnClickAds);
  kit::AddIconBadge(watch, "Watch", "kit/icon_video");
  finish.m_btn_continue = watch.node();
  finish.m_btn_coins = kit::AddPriceButton(dialog.body(), "Coins", "100", "kit/gem")
                           .OnClick(finish, &Finish::OnClickCoin)
                           .node();
  finish.m_btn_no = PackButton(dialog.body(), "No", "TXT_NO_10042", kit::Tone::Paper)
                        .OnClick(finish, &Finish::OnClickAgain)
                        .node();
  return finish;
}

// The simulated ad.

void ADSimulator::OnStart() {
  if (!m_timer) return;
  m_timer->SetText(fmt::format("{}", m_count));
  // Ticks once a second. From a count of 5, the fifth tick reaches 0, closes the dialog and
  // reports the ad as completed. The sequence has just five rounds, so a higher starting count
  // would not get to 0.
  Sequence(*m_timer)
      .Wait(1s)
      .Call(*this,
            [this] {
              --m_count;
              if (m_timer) m_timer->SetText(fmt::format("{}", m_count));
              if (m_count > 0) return;
              CloseTop();
              JavaInvokeCShape::GetInstance()->OnAdsComplateCallback("win");
            })
      .Loops(5)
      .InRealTime();
}

void ADSimulator::OnClickClose() {
  CloseTop();
  JavaInvokeCShape::GetInstance()->OnAdsCancelCallback("win");
}

void ADSimulator::OnDestroy() {
  // Ends the count with the dialog, so that leaving by the cross is not followed by the completion
  // callback.
  if (m_timer) tween::Kill(m_timer);
}

ADSimulator& MakeADSimulator(ui::NodeArg parent) {
  auto& dialog = PackDialog(parent, "AD Simulator", "TXT_NO_10043");
  auto& ad = dialog.node().With<ADSimulator>();
  auto& caption = dialog.AddMessage("");
  Localise(caption, "TXT_NO_10044");
  auto& clock = ui::AddBox(dialog.body(), "Clock").Size(240, 240);
  ui::AddImage(clock, "Face", "kit/round_violet").Stretch().Touchable(false);
  ad.m_timer = kit::AddHeadline(clock, "Timer", "5", 130).Tint(kWhite);
  // Through the manager, which destroys the dialog; the kit's click stays.
  auto& cross = dialog.AddCloseButton();
  // Has to come before OnClick below, as it would otherwise remove that handler too.
  cross.onClick.Clear();
  kit::Clicky(cross).OnClick(ad, &ADSimulator::OnClickClose);
  return ad;
}

// The frame rate.

void FPS::OnStart() { setFPS(); }

void FPS::setFPS() { device::SetTargetFrameRate(60); }

void FPS::OnFrame() { showFPS(); }

// Shows an average over a window of at least fpsbydt seconds, not the rate of a single frame: 30
// frames in 0.5 s read as "FPS:60.0". Count and time then start again from zero together.
void FPS::showFPS() {
  ++framecount;
  passetime += timing::RealDelta();
  if (passetime < fpsbydt) return;
  realtimefps = static_cast<float>(framecount) / passetime;
  if (lb_fps) lb_fps->SetText(fmt::format("FPS:{:.1f}", realtimefps));
  framecount = 0;
  passetime = 0;
}

// The video badge.

void VideoTip::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  // The badge appears on every refresh; isWatch decides only whether it moves.
  if (m_video) m_video->SetActive(true);
  if (m_videoTimer) m_videoTimer->SetText(timer);
  if (isWatch) {
    PlayAdsTipAni();
  } else {
    StopAdsTipsAni();
  }
}

void VideoTip::PlayAdsTipAni() {
  if (!m_video) return;
  // Refreshes may come again and again, so the running sequence is ended before a new one starts
  // on the same node.
  tween::Kill(m_video);
  const auto tip = [this](float degrees, Seconds time) {
    return tween::RotateBy(m_video, {0, 0, degrees}, time).Ease(Ease::Linear);
  };
  // One round takes 2.7 s: 2 s of swelling and shrinking, then 0.7 s of shaking. The turns add up
  // to zero (20 - 20 + 10 - 10 + 0), so the angle does not drift from round to round.
  Sequence(*m_video)
      .Then(tween::Scale(m_video, 1.2f, 1s).Ease(Ease::Linear))
      .Then(tween::Scale(m_video, 1, 1s).Ease(Ease::Linear))
      .Then(tip(20, 0.2s))
      .Then(tip(-20, 0.2s))
      .Then(tip(10, 0.1s))
      .Then(tip(-10, 0.1s))
      .Then(tip(0, 0.1s))
      .Forever()
      .InRealTime();
}

void VideoTip::StopAdsTipsAni() {
  if (!m_video) return;
  tween::Kill(m_video);
  // The sequence can be cut off at any point, so angle and scale are put back by hand; otherwise
  // the badge could stay tilted or enlarged.
  m_video->SetLocalRotation(Quat(1, 0, 0, 0));
  m_video->SetLocalScale(Vec3(1));
}

}  // namespace kk::puzzle_pack
