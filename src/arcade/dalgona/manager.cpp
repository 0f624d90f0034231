/*
 * Puts the candy, tray and needle in place for a round, then turns the number of failed tries into
 * stars and coins. OnStart runs the whole intro itself, and the needle becomes draggable once its
 * flight ends in NeedleReached. Scenes hand progress to each other through the store, under
 * CandyItem, LevelTries, CurrentDayCoins and coins. References are tested before use, because a
 * scene may fill in just some of them.
 */
#include "arcade/dalgona/manager.h"

#include "arcade/dalgona/needle.h"
#include "engine/core/random.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::dalgona {

void DalgonaManager::OnStart() {
  CandyItem = store::GetInt("CandyItem", 0);
  // LevelComplete counts up without a limit, so the wrap happens here: with four candies,
  // finishing index 3 stores 4, which is out of range and becomes 0.
  if (CandyItem < 0 || CandyItem >= static_cast<int>(dalgonaBiscuits.size())) {
    Log("CandyItem {}", CandyItem);
    CandyItem = 0;
    store::SetInt("CandyItem", 0);
  }
  if (!dalgonaBiscuits.empty()) _currentBiscuit = dalgonaBiscuits[CandyItem];
  if (NeedleController::Instance && CandyItem < static_cast<int>(dalgonaBiscuitsSides.size()))
    NeedleController::Instance->numberOfSides = dalgonaBiscuitsSides[CandyItem];
  NeedleSelection(0);
  FinishNeedleSelection();
}

void DalgonaManager::NeedleSelection(int NeedleNumber) {
  if (NeedleImage) NeedleImage->SetEnabled(true);
  if (NeedleShadow) NeedleShadow->SetActive(true);
  if (NeedleNumber >= 0 && NeedleNumber < static_cast<int>(NeedlesSelectionSprites.size())) {
    if (NeedleImage) NeedleImage->SetSprite(NeedlesSelectionSprites[NeedleNumber]);
    if (NeedleShadowImage) NeedleShadowImage->SetSprite(NeedlesSelectionSprites[NeedleNumber]);
  }
  selected = true;
}

void DalgonaManager::FinishNeedleSelection() {
  // NeedleSelection has to run first, as it is what sets the flag.
  if (!selected) return;
  if (Needle) {
    tween::MoveLocal(Needle, kNeedleRest, 1s)
        .Ease(Ease::Linear)
        .OnComplete(*this, &DalgonaManager::NeedleReached);
    tween::RotateLocal(Needle, Vec3(0, 0, -84.474f), 1s).Ease(Ease::Linear);
    // Flat things keep a depth scale of 1, or they would have no thickness to be touched through.
    tween::Scale(Needle, Vec3(0.15f, 0.15f, 1), 1s).Ease(Ease::Linear);
  }
  if (progressBar) {
    if (const Ref<SceneTween> comeIn = progressBar->Get<SceneTween>()) comeIn->Restart();
  }
  if (Tray) tween::MoveLocalX(Tray, -0.065f, 1s).Ease(Ease::Linear);
  if (_currentBiscuit) {
    _currentBiscuit->SetActive(true);
    tween::MoveLocalX(_currentBiscuit, 0.02f, 1s).Ease(Ease::Linear);
  }
}

void DalgonaManager::NeedleReached() {
  if (!Needle) return;
  if (const Ref<Selectable> selectable = Needle->Get<Selectable>()) selectable->SetEnabled(true);
  if (const Ref<SelectByFinger> finger = Needle->Get<SelectByFinger>()) finger->SetEnabled(true);
  if (const Ref<DragTranslate> drag = Needle->Get<DragTranslate>()) drag->SetEnabled(true);
}

void DalgonaManager::StarsController() {
  const int tries = store::GetInt("LevelTries", 0);
  if (tries < 0) return;
  const int stars = static_cast<int>(Stars.size());
  int shown = 0;
  // LevelTries counts failed tries. With three stars, no failure shows 3, one failure 2, and two
  // or more 1; the clamps keep the count valid for a short or empty list.
  if (tries > 1) {
    CurrentDayCoins = rng::Range(0, 100);
    shown = std::min(1, stars);
  } else if (tries == 1) {
    CurrentDayCoins = rng::Range(120, 200);
    shown = std::max(stars - 1, 0);
  } else {
    CurrentDayCoins = rng::Range(300, 401);
    shown = stars;
  }
  for (int i = 0; i < stars; ++i) {
    if (Stars[i]) Stars[i]->SetActive(i < shown);
  }
  store::SetInt("CurrentDayCoins", CurrentDayCoins);
  if (CurrentCoins) CurrentCoins->SetText(CurrentDayCoins);
  // Cleared only after it was read above. A second call for the same candy would score it as
  // carved without a failure.
  store::SetInt("LevelTries", 0);
}

void DalgonaManager::AddToBalance() {
  // Pays again on every call, so both callers also hide the buttons before their wait begins.
  TotalDayCoins = store::GetInt("coins", 0) + CurrentDayCoins;
  if (TotalCoins) TotalCoins->SetText(TotalDayCoins);
  store::SetInt("coins", TotalDayCoins);
}

void DalgonaManager::HideButtons() {
  if (ClaimButton) ClaimButton->SetActive(false);
  if (NoThanksButton) NoThanksButton->SetActive(false);
}

// The waits end with this scene, so that leaving it first never brings the player back.
void DalgonaManager::Claim2xFunction() {
  // Doubling comes before AddToBalance, which pays out CurrentDayCoins: 150 won on a balance of
  // 500 becomes 300 and gives 800.
  CurrentDayCoins *= 2;
  store::SetInt("CurrentDayCoins", CurrentDayCoins);
  if (CurrentCoins) CurrentCoins->SetText(CurrentDayCoins);
  AddToBalance();
  HideButtons();
  After(
      3s, [] { scenes::Load("BakingScene"); }, Clock::Real);
}

void DalgonaManager::NoThanksFunction() {
  HideButtons();
  AddToBalance();
  After(
      2s, [] { scenes::Load("BakingScene"); }, Clock::Real);
}

void DalgonaManager::LevelComplete() {
  ++CandyItem;
  shell::OpenAdCountdown();
  // Stored before the load, since the next scene's manager reads it in OnStart.
  store::SetInt("CandyItem", CandyItem);
  scenes::Load("CookieCuttingScene");
}

}  // namespace kk::dalgona
