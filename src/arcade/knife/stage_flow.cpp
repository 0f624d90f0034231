// Between the targets of the round, and after its end.
#include "arcade/knife/game_state.h"
#include "arcade/knife/main_menu.h"
#include "arcade/knife/round.h"
#include "arcade/knife/shop.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/render/render.h"
#include "engine/ui/group.h"
#include "kit/dialog.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/shell.h"

namespace kk::knife {
namespace {

/// How long the game-over screen ignores touches: a player still tapping to throw would otherwise press
/// "Play again" before seeing the score.
constexpr Seconds kGameOverGrace = 0.6s;

}  // namespace

// Clears the beaten target, moves the stage on and picks the way to the next one by the stage just
// left. From 4 to 5 the boss is announced, from 5 to 6 its defeat is shown and an ad asked for,
// and from 2 to 3 the new target follows after 0.3 s. The stage is stored first, so setupGame runs
// with the new number on each path.
void GamePlayManager::NextLevel() {
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  if (currentCircle) currentCircle->destroyMeAndAllKnives();
  const int old = GameManagerKnife::Stage();
  GameManagerKnife::SetStage(old + 1);
  if (old % 5 == 0) {
    Start(OnBossFightEnd());
    shell::AskForAd();
  } else if ((old + 1) % 5 == 0) {
    Start(OnBossFightStart());
  } else {
    After(0.3s, &GamePlayManager::setupGame);
  }
}

// Banner and sounds are taken by value, so the coroutine owns them across its 2 s wait. The next
// target is set up here, once the banner is down, so callers must not do it too.
Routine GamePlayManager::ShowBanner(Ref<Node> banner, std::vector<std::string> sounds) {
  banner->SetActive(true);
  // The last sound of a list of several is never drawn.
  if (shell::SoundOn() && !sounds.empty()) {
    PlayKnifeSound(sounds[rng::Range(0, static_cast<int>(sounds.size()) - 1)]);
  }
  co_await Wait(2s);
  banner->SetActive(false);
  setupGame();
}

Routine GamePlayManager::OnBossFightStart() { co_await ShowBanner(bossFightStart, bossFightStartSounds); }

Routine GamePlayManager::OnBossFightEnd() { co_await ShowBanner(bossFightEnd, bossFightEndSounds); }

void GamePlayManager::GameOver() {
  GameManagerKnife::isGameOver = true;
  gameOverView->SetActive(true);
  // The card's own group, which the dialog leaves alone as it opens.
  const Ref<kit::Dialog> dialog = gameOverView->Get<kit::Dialog>();
  if (const Ref<ui::Group> group = dialog ? dialog->body().node().Get<ui::Group>() : Ref<ui::Group>()) {
    group->interactable = false;
    // The group is held by Ref and tested again, since the scene may have been left within the 0.6
    // s.
    After(kGameOverGrace, [group] {
      if (group) group->interactable = true;
    });
  }
  gameOverSocreLbl->SetText(GameManagerKnife::score());
  gameOverStageLbl->SetText(fmt::format("Stage {}", GameManagerKnife::Stage()));
  // Equalling the record counts: 12 against a best of 12 shows the badge too.
  const bool best = GameManagerKnife::score() >= GameManagerKnife::HighScore();
  if (best) GameManagerKnife::SetHighScore(GameManagerKnife::score());
  newBestScore->SetActive(best);
}

void GamePlayManager::RestartGame() {
  // A second press while the countdown runs would restart twice.
  if (countingDown_) return;
  Log("CheckInternetConnectivity");
  shell::CheckConnection();
  PlayClick();
  // The count starts at 1 and outlives the scene's reload. The first restart makes it 2, the
  // second finds 2, tries an ad and sets 0, and from then on each third restart tries one: the
  // fifth, the eighth and so on.
  if (restartCount == 2) {
    restartCount = 0;
    // Asked once and kept, so that the report below matches the path taken.
    const bool available = shell::InterstitialAvailable();
    if (available) {
      Start(ShowAdWithTimer());
    } else {
      RestartScene();
    }
    shell::ReportInterstitial(available);
  } else {
    RestartScene();
    ++restartCount;
  }
}

Routine GamePlayManager::ShowAdWithTimer() {
  const Ref<shell::SceneAdManager> ads = shell::SceneAdManager::instance;
  // Without the shell's overlay there is nowhere to count down, so the game restarts without an
  // ad.
  if (!ads) {
    RestartScene();
    co_return;
  }
  // From here until the count ends, RestartGame ignores presses and OnDisable knows that there is
  // an overlay to take down.
  countingDown_ = true;
  ads->loadingAdGameObject->SetActive(true);
  for (const char* count : {"3", "2", "1"}) {
    ads->loadingAdTimerGameObject->SetText(count);
    // Counts in real seconds, three in all, whatever the game's own clock is doing.
    co_await WaitReal(1s);
  }
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
  // Overlay and flag are cleared before the reload, which leaves OnDisable nothing to undo.
  ads->loadingAdGameObject->SetActive(false);
  countingDown_ = false;
  RestartScene();
}

void GamePlayManager::OnDisable() {
  // The overlay is the shell's and outlives this scene: leaving in mid-count must not leave it up.
  if (!countingDown_) return;
  countingDown_ = false;
  if (shell::SceneAdManager::instance) shell::SceneAdManager::instance->loadingAdGameObject->SetActive(false);
}

void GamePlayManager::RestartScene() { scenes::Reload(); }

void GamePlayManager::ShowAd() {
  if (!AdsManager::Instance) return;
  const bool available = shell::InterstitialAvailable();
  if (available) AdsManager::Instance->ShowInterstitial();
  shell::ReportInterstitial(available);
  if (available) RestartScene();
}

void GamePlayManager::OpenShop() {
  PlayClick();
  // showShop sets the shop up itself if needed, so this works however early the button is pressed.
  if (KnifeShop::intance) KnifeShop::intance->showShop();
}

// Plays the click and no more; the buttons that use it load the menu themselves.
void GamePlayManager::BackToHome() { PlayClick(); }

void GamePlayManager::SettingClick() { PlayClick(); }

void GamePlayManager::FBClick() {
  PlayClick();
  Start(CROneStepSharing());
}

void GamePlayManager::ShareClick() {
  PlayClick();
  Start(CROneStepSharing());
}

Routine GamePlayManager::CROneStepSharing() {
  // Waits until the frame is drawn, so that the capture holds a finished picture.
  co_await EndOfFrame();
  // The name is fixed, so each new picture replaces the last and they don't pile up.
  const std::string path = (DataFolder() / "screenshot.png").string();
  // If saving fails, the share sheet isn't opened, as there would be no picture to offer.
  if (!render::Capture().Save(path)) {
    LogWarning("The screenshot could not be saved to {}", path);
    co_return;
  }
  device::Share("", "", path);
}

}  // namespace kk::knife
