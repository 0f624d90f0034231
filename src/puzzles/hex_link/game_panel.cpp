#include "puzzles/hex_link/game_panel.h"

#include <algorithm>
#include <limits>

#include "engine/core/timing.h"
#include "engine/storage/store.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_hexa.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/storage.h"
#include "shell/game_events.h"
#include "shell/rewards/watch_ad_panel.h"

namespace kk::hex_link {
namespace {

using Tips = RewardScriptableObject;

}  // namespace

void GamePanel::OnEnable() {
  BasePanel::OnEnable();
  board->node().SetActive(true);
  cancelGo->SetActive(false);
  UpdateLevel();
  UpdateTipStatus1();
}

void GamePanel::OnDisable() {
  BasePanel::OnDisable();
  if (board) board->node().SetActive(false);
}

void GamePanel::UpdateLevel() {
  costTimeGo->SetActive(true);
  // The shown and the real score start from the stored one, so a restored game that ends before any merge
  // still reports what it had.
  nowScore = targetScore = StoredScore();
  labNow->SetText(Grouped(nowScore));
  costTim = GameUser::Instance().lastTime;
  if (!(costTim >= 0 && costTim < 1e7)) costTim = 0;
  board->GameInit();
  UpdateGuideHand(false, {0, 0});
}

void GamePanel::OnPause() {
  if (isEnd) return;
  isEnd = true;
  AudioSystem::PlayEffect(Res::SFX_BTN);
  SaveLastGameData();
  board->status = PLAYSTATUS::STOP;
  HexaPuzzleUIManager::selfInstance->Open(HexaPuzzleUIManager::kPause);
}

void GamePanel::OnResume() {
  isEnd = false;
  board->Resume();
}

void GamePanel::OnRestart() {
  isEnd = false;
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
  if (!user.tutorialDone() || !board || board->dots.empty()) return;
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
  isEnd = true;
  Start(&GamePanel::Finishing);
}

Routine GamePanel::Finishing() {
  co_await Wait(0.1s);
  co_await Wait(0.5s);
  GameUser& user = GameUser::Instance();
  if (user.isNewGame) {
    user.isNewGame = false;
    user.Save();
    HexaPuzzleUIManager::selfInstance->Open(HexaPuzzleUIManager::kRevive);
  } else {
    ToPassPanel();
  }
}

void GamePanel::ToPassPanel() {
  isEnd = false;
  NextPanel(*HexaPuzzleUIManager::selfInstance->panels[HexaPuzzleUIManager::kPass]);
}

void GamePanel::GameRevive() {
  isEnd = false;
  board->Revive();
}

void GamePanel::AddScore(std::int64_t addNum) {
  const std::int64_t score =
      std::clamp<std::int64_t>(StoredScore() + addNum, 0, std::numeric_limits<int>::max());
  store::SetInt(kScoreKey, static_cast<int>(score));
  targetScore = score;
  store::Save();
}

void GamePanel::DelayNgs(float delayTim) {
  Cancel(&GamePanel::InvokeAds);
  After(Seconds(delayTim), &GamePanel::InvokeAds);
}

void GamePanel::InvokeAds() { BrennicAdsInstance::Instance().ShowNGS(false); }

void GamePanel::UpdateGuideHand(bool isShow, Vec2 boardPoint) {
  guideHand->SetActive(isShow);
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
}

void GamePanel::UpdateTipStatus1() {
  for (const Ref<Node>& tip : {lightGo, removeGo, undoGo}) tip->SetActive(true);
  cancelGo->SetActive(false);
  undoImg->SetColor(board->HasUndo() ? kWhite : Color::Hex(0xffffff, 0.45f));
  UpdateCount();
}

void GamePanel::UpdateTipStatus2() {
  cancelGo->SetActive(true);
  UpdateCount();
}

void GamePanel::OnLight() {
  if (isEnd || board->inputHeld()) return;
  if (Tips::tipLightCount() <= 0) {
    shell::OfferReward("Watch an Ad to Get Hint", *this, [this] { OnRewardLight(); });
    return;
  }
  shell::GameFirebaseEvent::HpPowerUp("Light");
  AudioSystem::PlayEffect(Res::SFX_BTN);
  board->TipLight();
  Tips::SetTipLightCount(Tips::tipLightCount() - 1);
  UpdateTipStatus1();
}

void GamePanel::OnRemove() {
  if (isEnd || board->inputHeld()) return;
  if (Tips::tipRemoveCount() <= 0) {
    shell::OfferReward("Watch an Ad to Get Hammer", *this, [this] { OnRewardRemove(); });
    return;
  }
  shell::GameFirebaseEvent::HpPowerUp("Remove");
  AudioSystem::PlayEffect(Res::SFX_BTN);
  board->TipRemove();
  UpdateTipStatus1();
  UpdateTipStatus2();
}

void GamePanel::OnUndo() {
  if (isEnd || !board->HasUndo() || board->inputHeld()) return;
  if (Tips::tipUndoCount() <= 0) {
    shell::OfferReward("Watch an Ad to Get Undo", *this, [this] { OnRewardUndo(); });
    return;
  }
  shell::GameFirebaseEvent::HpPowerUp("Undo");
  AudioSystem::PlayEffect(Res::SFX_BTN);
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
  if (isEnd) return;
  AudioSystem::PlayEffect(Res::SFX_BTN);
  board->ClearTipStatus();
  UpdateTipStatus1();
}

void GamePanel::OnFrame() {
  if (board->status == PLAYSTATUS::RUN) {
    costTim += timing::Delta();
    labCostTim->SetText(MinutesSeconds(costTim));
    undoImg->SetColor(board->HasUndo() ? kWhite : Color::Hex(0xffffff, 0.45f));
  }
  if (nowScore != targetScore) {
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
