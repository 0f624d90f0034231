/*
 * Runs the play screen around the board: score, clock, tip buttons, pause and the end of a game.
 * Enabling the panel loads the stored score and time and has the board start its game; each frame
 * then advances the clock and rolls the shown score towards the real one. `targetScore` is the
 * real score and `nowScore` only what the label shows. `isEnd` shuts the three tip buttons from a
 * pause, a close or the end of a game until play goes on. The tip handlers ask the board whether
 * it takes input, then the stock, and offer an ad when the stock is spent.
 */
#include "puzzles/hex_link/game_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/device/native_bridge.h"
#include "engine/storage/store.h"
#include "engine/ui/box.h"
#include "kit/theme.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_hexa.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/panels.h"
#include "puzzles/hex_link/storage.h"
#include "puzzles/hex_link/utils.h"
#include "sdk/remote_settings.h"
#include "shell/game_events.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::hex_link {
namespace {

using Tips = RewardScriptableObject;

/// Idle seconds before the stronger tip hint.
constexpr float kIdleHint = 15;
/// Where the theme button rests while no game is shown.
constexpr float kThemeRest = 82;

}  // namespace

std::filesystem::path GamePanel::SharePath() { return utils::GetWritablePath() / Res::SNAPSHOT_FILE; }

void GamePanel::OnEnable() {
  UpdateCount();
  labNow->SetText(Grouped(StoredScore()));
  txtGuide->node().SetActive(true);
  cancelGo->SetActive(false);
  BasePanel::OnEnable();
  gameGo->SetActive(true);
  UpdateLevel();
  // Comes after `UpdateLevel`, so that the bars are measured against the board as `GameInit` left
  // it.
  PlaceBars();
  UpdateTipStatus1();
  UpdateCount();
}

void GamePanel::OnDisable() {
  BasePanel::OnDisable();
  if (gameGo) gameGo->SetActive(false);
  if (TopPanel::instance) TopPanel::instance->UpdateThemeBtn(kThemeRest);
}

// The bars hug the board, whose height follows the screen's rows.
void GamePanel::PlaceBars() {
  const float boardHeight = ui::Box::Of(board->node()).size().y;
  const Vec2 boardAt = ui::Box::Of(board->node()).anchoredPosition();
  // Positions count as box centres here: a board 1000 high at y 0 puts a bar 200 high at 600, its
  // lower edge on the board's top.
  if (topRect) topRect->SetAnchoredPosition({0, boardAt.y + boardHeight / 2 + topRect->size().y / 2});
  if (bottomRect)
    bottomRect->SetAnchoredPosition({0, boardAt.y - boardHeight / 2 - bottomRect->size().y / 2});
  if (const Ref<TopPanel>& top = TopPanel::instance) {
    const float canvasHeight = ui::Box::Of(node()).size().y;
    // Adding half the canvas turns a height measured from the middle into one measured from the
    // bottom edge: on a canvas 1920 high, a bar at -700 gives 240.
    if (bottomRect) top->UpdateThemeBtn(bottomRect->anchoredPosition().y + canvasHeight / 2 - 20);
    top->SwitchThemeBtn(true);
  }
}

void GamePanel::UpdateLevel() {
  costTimeGo->SetActive(true);
  // The shown and the real score start from the stored one, so a restored game that ends before any merge
  // still reports what it had.
  nowScore = targetScore = StoredScore();
  labNow->SetText(Grouped(nowScore));
  costTim = GameUser::Instance().lastTime;
  // Written as a negated range so that NaN, which fails both comparisons, also falls back to 0,
  // along with negative times and those of 1e7 s or more.
  if (!(costTim >= 0 && costTim < 1e7)) costTim = 0;
  board->GameInit();
  UpdateGuideHand(false, {0, 0});
}

void GamePanel::OnPause() {
  if (!Pressed()) return;
  isEnd = true;
  // The save happens here because `SaveIfPlaying` and the app's own pause skip a board that is not
  // in `RUN`.
  SaveLastGameData();
  board->status = PLAYSTATUS::STOP;
  HexaPuzzleUIManager::selfInstance->Open(HexaPuzzleUIManager::kPause);
}

void GamePanel::OnResume() {
  // Cleared before the board resumes: a game whose end came during the pause ends in `Resume`, and
  // an `isEnd` set by that end has to stand.
  isEnd = false;
  if (const Ref<TopPanel>& top = TopPanel::instance) top->SwitchThemeBtn(true);
  board->Resume();
}

void GamePanel::OnRestart() {
  isEnd = false;
  // The record goes before `UpdateLevel`, which takes the clock from it; the other way round, the
  // new game would start on the old time.
  GameUser::Instance().ClearLastGameData();
  GameUser::Instance().Save();
  UpdateLevel();
}

void GamePanel::OnClose() {
  isEnd = true;
  HexaPuzzleUIManager::Hide(node());
}

void GamePanel::SaveLastGameData() {
  if (!board || board->status == PLAYSTATUS::NONE) return;
  GameUser& user = GameUser::Instance();
  // Neither a tutorial board nor one without cells replaces the kept game.
  if (!user.tutorialDone() || !board || board->dots.empty()) return;
  // The real score, since `nowScore` may still be rolling towards it.
  user.lastRecord = targetScore;
  user.lastTime = static_cast<float>(costTim);
  user.lastGames = board->Levels().levels();
  user.Save();
}

void GamePanel::OnPause(bool paused) {
  if (paused && board && board->status == PLAYSTATUS::RUN) SaveLastGameData();
}

void GamePanel::SaveIfPlaying() {
  if (board && board->status == PLAYSTATUS::RUN) SaveLastGameData();
}

void GamePanel::GameFinish() {
  // Set before the routine starts, so the tip buttons are dead during its waits.
  isEnd = true;
  Start(&GamePanel::Finishing);
}

Routine GamePanel::Finishing() {
  co_await Wait(0.1s);
  // The finished board, for the result's share button.
  const std::filesystem::path path = SharePath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // The old picture goes first, so a failed save leaves none to share rather than that of an
  // earlier game. Errors here are ignored; only the failed save is logged.
  std::filesystem::remove(path, error);
  if (!utils::CaptureScreenshot({0, 0, RoundToInt(screen::kWidth), RoundToInt(screen::Height())})
           .Save(path.string()))
    LogWarning("The finished board could not be kept at {}", path.string());
  co_await Wait(0.5s);
  GameUser& user = GameUser::Instance();
  if (user.isNewGame) {
    // Cleared and saved before the revive offer opens, so the next end leads to the pass panel,
    // even after the app was closed in between, unless the flag is set again.
    user.isNewGame = false;
    user.Save();
    HexaPuzzleUIManager::selfInstance->Open(HexaPuzzleUIManager::kRevive);
  } else {
    ToPassPanel();
  }
}

void GamePanel::ToPassPanel() {
  isEnd = false;
  NextPanel(HexaPuzzleUIManager::selfInstance->NodeOf(HexaPuzzleUIManager::kPass));
}

void GamePanel::GameRevive() {
  isEnd = false;
  board->Revive();
}

void GamePanel::AddScore(std::int64_t addNum) {
  // The sum is made in 64 bits and then held to what `SetInt` can take: 2147483600 plus 100 is
  // stored as 2147483647, and a negative `addNum` stops at 0. The label is left to `OnFrame`.
  const std::int64_t score =
      std::clamp<std::int64_t>(StoredScore() + addNum, 0, std::numeric_limits<int>::max());
  store::SetInt(kScoreKey, static_cast<int>(score));
  targetScore = score;
  Storage::SaveConfig();
}

void GamePanel::DelayNgs(float delayTim) {
  // A call still waiting is dropped, so repeated calls lead to one ad, timed by the last of them.
  Cancel(&GamePanel::InvokeAds);
  After(Seconds(delayTim), &GamePanel::InvokeAds);
}

void GamePanel::InvokeAds() { BrennicAdsInstance::Instance().ShowNGS(false); }

void GamePanel::UpdateGuideHand(bool isShow, Vec2 boardPoint) {
  guideHand->SetActive(isShow);
  // The guide text and the score swap places by the tutorial alone, whether or not the hand shows.
  txtGuide->node().SetActive(board && board->isGuide);
  scoreGo->SetActive(!(board && board->isGuide));
  if (isShow) guideHand->SetLocalPosition(boardPoint);
}

void GamePanel::ShowTipBar(bool shown) { tipBar->powerBar->SetActive(shown); }

void Base::UpdateCount() {
  const auto show = [](Node& video, ui::Text& count, int stock) {
    video.SetActive(stock <= 0);
    count.node().SetActive(stock > 0);
    count.SetText(stock);
  };
  show(*removeVideo, *removeCount, Tips::tipRemoveCount());
  show(*lightVideo, *ligtCount, Tips::tipLightCount());
  show(*undoViedo, *undoCount, Tips::tipUndoCount());
  PaintCounts();
}

void Base::PaintCounts() {
  for (const Ref<ui::Text>& count : {removeCount, ligtCount, undoCount})
    if (count) count->SetColor(kit::kInk);
}

void Base::ShowPowerBar() {
  if (_instance && _instance->powerBar && !(GameHexa::main && GameHexa::main->isGuide))
    _instance->powerBar->SetActive(true);
}

std::string Base::getCurrentActivity() {
  return device::ReadNativeStatic(fmt::format("{}.Player", device::kAppId), "currentActivity");
}

bool Base::IsInterReady() {
  const std::int64_t wait = sdk::remoteSettings().GetInt("AdCountTime", 60);
  const std::int64_t now = utils::CurrentSeconds();
  // The wait is taken from `now` because `lastAdsTime` starts at the lowest 64-bit value, and
  // subtracting that from `now` would overflow. With `now` at 1000 and a wait of 60, an ad at 939
  // passes and one at 940 does not.
  return lastAdsTime < now - wait;
}

// The resting state: all three tips offered and Cancel away. It does not bring back a bar hidden
// by `ShowTipBar`.
void GamePanel::UpdateTipStatus1() {
  if (tipImg) tipImg->SetActive(false);
  for (const Ref<Node>& tip : {lightGo, removeGo, undoGo}) tip->SetActive(true);
  cancelGo->SetActive(false);
  UpdateUndoFace();
  UpdateCount();
}

void GamePanel::UpdateUndoFace() {
  // Asked again on every running frame, as moves make and use up the undo record. Only the face
  // changes; `OnUndo` makes its own check.
  const bool enabled = board->HasUndo();
  undoImg->SetSprite(enabled ? undoEnable : undoDisable);
  // The arrow is light on blue and soft ink on paper.
  if (const Ref<Node> icon = undoImg->node().Find("Icon"))
    icon->Get<ui::Image>()->SetColor(enabled ? kWhite : kit::kSoftInk.WithAlpha(0.7f));
}

// Adds Cancel but leaves the tips as they are; hiding them is up to `ShowTipBar`.
void GamePanel::UpdateTipStatus2() {
  if (tipImg) tipImg->SetActive(false);
  cancelGo->SetActive(true);
  UpdateCount();
}

void GamePanel::InvokeAdsCallback(int type, const std::string& msg) {
  if (type == 0 || (type == 1 && msg == "true")) UpdateTipStatus1();
  // Any result unhooks the panel, so it hears one answer for each time it was hooked up.
  BrennicAdsInstance::Instance().mCallBack.Remove(*this);
}

void GamePanel::OnLight() {
  // A press while the board holds input is dropped before the stock is looked at, so it brings up
  // no ad offer.
  if (isEnd || board->inputHeld()) return;
  if (Tips::tipLightCount() <= 0) {
    shell::OfferReward("Watch an Ad to Get Hint", *this, [this] { OnRewardLight(); });
    return;
  }
  shell::GameFirebaseEvent::HpPowerUp("Light");
  AudioSystem::playEffect(Res::SFX_BTN);
  board->TipLight();
  // The light's stock is taken here, before `UpdateTipStatus1` redraws the counts; `OnRemove` and
  // `OnUndo` do not change theirs themselves.
  Tips::SetTipLightCount(Tips::tipLightCount() - 1);
  UpdateTipStatus1();
  // The pulsing pairs are the hint; the bar is back after the next merge.
  ShowTipBar(false);
}

void GamePanel::OnRemove() {
  if (isEnd || board->inputHeld()) return;
  if (Tips::tipRemoveCount() <= 0) {
    shell::OfferReward("Watch an Ad to Get Hammer", *this, [this] { OnRewardRemove(); });
    return;
  }
  shell::GameFirebaseEvent::HpPowerUp("Remove");
  AudioSystem::playEffect(Res::SFX_BTN);
  board->TipRemove();
  // Has to run before `UpdateTipStatus2`, as it hides the Cancel button that the second call
  // shows.
  UpdateTipStatus1();
  // Only Cancel stays below the board while the hammer is up.
  UpdateTipStatus2();
  ShowTipBar(false);
}

void GamePanel::OnUndo() {
  // The undo record is checked before the stock, so no ad is offered when there is no move to take
  // back.
  if (isEnd || !board->HasUndo() || board->inputHeld()) return;
  if (Tips::tipUndoCount() <= 0) {
    shell::OfferReward("Watch an Ad to Get Undo", *this, [this] { OnRewardUndo(); });
    return;
  }
  shell::GameFirebaseEvent::HpPowerUp("Undo");
  AudioSystem::playEffect(Res::SFX_BTN);
  board->TipUndo();
  UpdateTipStatus1();
}

// A watched ad leaves a stock of one, whatever was there.
void GamePanel::OnRewardLight() {
  Tips::SetTipLightCount(1);
  UpdateTipStatus1();
}

// Cancel shows, but the hammer is armed only by the next press.
void GamePanel::OnRewardRemove() {
  Tips::SetTipRemoveCount(1);
  UpdateTipStatus2();
}

void GamePanel::OnRewardUndo() {
  Tips::SetTipUndoCount(1);
  UpdateCount();
}

void GamePanel::OnCancel() {
  if (!Pressed()) return;
  board->ClearTipStatus();
  UpdateTipStatus1();
}

void GamePanel::UpdateTipTimer(float dt) {
  videoCheckTime += dt;
  if (!isVideoCache && videoCheckTime >= 5) videoCheckTime = 0;
  const std::int64_t until = GameUser::Instance().lastTipTimeCount;
  const std::int64_t now = utils::CurrentSeconds();
  // `until` is a moment in clock seconds, 0 for no timer. While it lies ahead, the return below
  // also keeps the idle time from growing.
  if (until != 0 && until > now) {
    labTipCount->SetText(MinutesSeconds(static_cast<double>(until - now)));
    if (tipTimerIcon) tipTimerIcon->SetActive(true);
    tipStatus0->SetActive(false);
    tipStatus1->SetActive(false);
    return;
  }
  labTipCount->SetText("");
  if (tipTimerIcon) tipTimerIcon->SetActive(false);
  if (isVideoCache) emptyTouchTime += dt;
  tipStatus0->SetActive(emptyTouchTime < kIdleHint);
  tipStatus1->SetActive(emptyTouchTime >= kIdleHint);
}

// Alone, as while the hammer is up, Cancel takes the tips' place; beside them, as after an ad gave a
// hammer, it sits below them, so that the hammer can still be pressed.
void GamePanel::PlaceCancel() {
  if (!cancelGo->activeSelf()) return;
  ui::Box& cancel = ui::Box::Of(*cancelGo);
  const bool beside = tipBar->powerBar->activeSelf();
  const float tipRadius = ui::Box::Of(*removeGo).size().y * removeGo->localScale().y / 2;
  cancel.SetSize(beside ? Vec2(300, 110) : Vec2(360, 130));
  // 15 is the gap and 55 half of Cancel's height of 110. With a tip radius of 80, Cancel sits at
  // -150 and its top edge at -95, 15 below the tips.
  cancel.SetAnchoredPosition({0, beside ? -(tipRadius + 15 + 55) : 0});
}

void GamePanel::OnFrame() {
  PlaceCancel();
  if (board->status == PLAYSTATUS::RUN) {
    costTim += timing::Delta();
    labCostTim->SetText(MinutesSeconds(costTim));
    UpdateTipTimer(timing::Delta());
    UpdateUndoFace();
  }
  // Outside the `RUN` check, so the score still rolls to its final value once the game has
  // stopped.
  if (nowScore != targetScore) {
    // A fifth of the gap per frame, cut to a whole number, up or down: a gap of 100 moves 20, then
    // 16. A gap of 9 gives 1 and jumps to the end, as smaller gaps would round to 0 and never
    // close.
    const auto step = static_cast<std::int64_t>((targetScore - nowScore) * 0.2);
    if (step >= -1 && step <= 1) {
      nowScore = targetScore;
    } else {
      nowScore += step;
    }
    labNow->SetText(Grouped(nowScore));
  }
}

}  // namespace kk::hex_link
