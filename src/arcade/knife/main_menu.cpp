#include "arcade/knife/main_menu.h"

#include "arcade/knife/framework.h"
#include "arcade/knife/game_state.h"
#include "arcade/knife/shop.h"
#include "arcade/knife/toast.h"
#include "engine/input/capture.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/tween/tween.h"
#include "shell/home.h"

namespace kk::knife {
namespace {

constexpr Seconds kBlink = 0.4s;

}  // namespace

void KnifeMainMenu::OnStart() {
  Every(0s, 1s, &KnifeMainMenu::updateGiftStatus);
  // The shop may not have started yet: it sets itself up on being asked.
  if (KnifeShop::intance) KnifeShop::intance->UpdateUI();
}

void KnifeMainMenu::updateGiftStatus() {
  if (GameManagerKnife::GiftAvalible()) {
    giftButton->Interactable(true);
    Sequence(*this)
        .Then(tween::Fade(giftLableCanvasGroup, 0, kBlink))
        .Then(tween::Fade(giftLableCanvasGroup, 1, kBlink));
    giftLable->SetText("READY!");
    return;
  }
  giftButton->Interactable(false);
  giftLableCanvasGroup->SetAlpha(1);
  const auto left = std::chrono::floor<std::chrono::seconds>(GameManagerKnife::RemendingTimeSpanForGift());
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(left);
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left - hours);
  const auto seconds = left - hours - minutes;
  giftLable->SetText(fmt::format("{:02}:{:02}:{:02}", hours.count() % 24, minutes.count(), seconds.count()));
}

void KnifeMainMenu::OnGiftClick() {
  PlayClick();
  const int apples = rng::Range(minGiftApple, maxGiftApple);
  if (Toast::instance) Toast::instance->ShowMessage(fmt::format("You got {} Apples", apples), 1.5s);
  GameManagerKnife::SetApple(AddSaturated(GameManagerKnife::Apple(), apples));
  GameManagerKnife::SetNextGiftTime(calendar::LocalNow() + std::chrono::minutes(timeForNextGift));
  updateGiftStatus();
  giftBlackScreen->SetActive(true);
  Spawn(giftParticle, giftBlackScreen);
  PlayKnifeSound(giftSfx);
  After(2s, &KnifeMainMenu::HideGiftParticle);
}

void KnifeMainMenu::HideGiftParticle() { giftBlackScreen->SetActive(false); }

void KnifeMainMenu::OnPlayClick() {
  PlayClick();
  GeneralFunction::LoadSceneWithLoadingScreen("GameScene");
}

void KnifeMainMenu::RateGame() {
  PlayClick();
  CUtils::OpenStore();
}

void KnifeMainMenu::OpenShopUI() {
  PlayClick();
  if (KnifeShop::intance) KnifeShop::intance->showShop();
}

void KnifeMainMenu::OpenSettingUI() { PlayClick(); }

void GeneralFunction::OnAttach() {
  // The game answers the back key itself: the app takes no step back on the first press.
  node().With<shell::BackKeyOwner>();
}

void GeneralFunction::OnLateFrame() {
  // Late, so that a dialog or the shop that closed on this press has said so.
  if (input::RawKeyDown(Key::Back)) {
    backPressed_ = input::Reaches(node()) && !shell::BackKeyOwner::AnsweredNow();
  }
}

void GeneralFunction::OnFrame() {
  if (!input::KeyUp(Key::Back) || !std::exchange(backPressed_, false)) return;
  const auto now = static_cast<float>(timing::Now());
  if (EscTime > 0 && now - EscTime < kEscWindow) {
    // The knife game is one of the app's: leaving it goes back to the app's menu.
    shell::StepBack();
    return;
  }
  if (Toast::instance) Toast::instance->ShowMessage("Press again to exit game", 2s);
  EscTime = now;
}

void GeneralFunction::OnCreate() {
  if (intance && intance.get() != this) {
    node().DestroyNow();
    return;
  }
  intance = this;
  ShowApples();
}

void GeneralFunction::ShowApples() {
  if (appleLbl) appleLbl->SetText(GameManagerKnife::Apple());
}

void GeneralFunction::LoadSceneByName(std::string_view sceneName) { scenes::Load(sceneName); }

void GeneralFunction::LoadSceneWithLoadingScreen(std::string_view sceneName) {
  if (ScreenFader::instance) {
    ScreenFader::instance->GotoScene(sceneName);
  } else {
    scenes::Load(sceneName);
  }
}

std::string GeneralFunction::LoadedSceneName() { return scenes::Active().name(); }

}  // namespace kk::knife
