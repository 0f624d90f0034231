#include "arcade/fruit_merge/modes/cage.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/storage/store.h"
#include "engine/tween/preset.h"
#include "kit/sounds.h"

namespace kk::fruit_merge {
namespace {

constexpr char kIntroducedKey[] = "FirstTimeTutorial";
constexpr Seconds kArrivalTime = 1.5s;
constexpr Seconds kDoorTime = 1s;
constexpr Seconds kFlightTime = 3s;

}  // namespace

void CageLevelController::LoadLevel(const LevelInfo& level) {
  hintPanel->Ask(level.fruitIndex, level.fruitCount);
  hintPanel->node().SetActive(true);
  if (store::Has(kIntroducedKey)) return;
  Start(Introduce());
  store::SetInt(kIntroducedKey, 1);
}

Routine CageLevelController::Introduce() {
  ShowBoard(false);
  hintPanel->node().SetActive(false);
  idleParrot->SetActive(false);
  startParrot->SetActive(true);
  co_await Wait(kArrivalTime);

  idleParrot->SetActive(true);
  startParrot->SetActive(false);
  chatPanel->SetActive(true);
  kit::PlaySound("fruit_merge/squawk");
  typeWriter->dialogues = dialogue;
  typeWriter->TextCompletedEvent.Add(*this, &CageLevelController::AddCallBack);
  Start(typeWriter->PlayText());
}

void CageLevelController::AddCallBack() {
  chatPanel->SetActive(false);
  hintPanel->node().SetActive(true);
  ShowBoard(true);
  typeWriter->TextCompletedEvent.Remove(*this);
}

void CageLevelController::ShowBoard(bool on) {
  gameManager->SetActive(on);
  if (const Ref<GameManagerFruitMerge> manager = gameManager->Get<GameManagerFruitMerge>()) {
    if (const Ref<Node> fruit = manager->held()) fruit->SetActive(on);
  }
  if (const Ref<UIManagerFruitMerge> interface = UIManagerFruitMerge::Instance;
      interface && interface->menuPanel)
    interface->menuPanel->SetActive(on);
}

void CageLevelController::CheckFruit(int value) {
  if (!hintPanel->Deliver(value)) return;
  LevelManager_SurvivalMode::instance->LevelComplete();
  Start(SetFree());
}

Routine CageLevelController::SetFree() {
  TweenPreset::Play(*cageDoor);
  kit::PlaySound("kit/unlock");
  co_await Wait(kDoorTime);

  idleParrot->SetActive(false);
  flyParrot->SetActive(true);
  completeParticles->Play();
  kit::PlaySound("fruit_merge/squawk");
  co_await Wait(kFlightTime);

  cageParent->SetActive(false);
  UIManagerFruitMerge::Instance->LevelComplete();
  sunShineRays->SetActive(false);
}

}  // namespace kk::fruit_merge
