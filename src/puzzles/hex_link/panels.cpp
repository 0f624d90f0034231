#include "puzzles/hex_link/panels.h"

#include "engine/core/calendar.h"
#include "engine/core/timing.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/dialog.h"
#include "puzzles/hex_link/ads_bridge.h"
#include "puzzles/hex_link/audio_system.h"
#include "puzzles/hex_link/game_hexa.h"
#include "puzzles/hex_link/game_panel.h"
#include "puzzles/hex_link/hexa_root.h"
#include "puzzles/hex_link/localization.h"
#include "puzzles/hex_link/storage.h"
#include "services/ads/ads_manager.h"
#include "shell/ads/ad_pacing.h"
#include "shell/game_events.h"

namespace kk::hex_link {
namespace {

using Root = HexaPuzzleUIManager;

Root& root() { return *Root::selfInstance; }
GamePanel& game() { return *root().gamePanel; }

bool ChristmasDays() {
  const auto today = calendar::Today();
  return today.month() == std::chrono::December && today.day() >= std::chrono::day(22) &&
         today.day() <= std::chrono::day(25);
}

struct ThemeLook {
  const char* backdrop;
  Color frame;
  Color caption;
};

constexpr std::array<ThemeLook, TopPanel::kThemeCount> kThemes{{
    {"hex_link/theme_meadow", Color::Hex(0x3c7a5a), Color::Hex(0x1f3d2e)},
    {"hex_link/theme_night", Color::Hex(0x1b2550), Color::Hex(0xf3efff)},
    {"hex_link/theme_sand", Color::Hex(0x8a5a34), Color::Hex(0x4a2e14)},
    {"hex_link/theme_snow", Color::Hex(0x8e2a33), Color::Hex(0x3a1218)},
}};

int SafeTheme(int theme) { return theme >= 0 && theme < TopPanel::kThemeCount ? theme : 0; }

}  // namespace

bool InChristmasWindow() {
  const auto today = calendar::Today();
  return (today.month() == std::chrono::December && today.day() >= std::chrono::day(22)) ||
         (today.month() == std::chrono::January && today.day() <= std::chrono::day(3));
}

void MenuPanel::ChooseTheme() {
  GameUser& user = GameUser::Instance();
  if (user.nowTheme != SafeTheme(user.nowTheme)) {
    LogWarning("Ignoring the stored hex theme {}", user.nowTheme);
    user.nowTheme = 0;
  }
  if (!user.forceTheme && user.bestRecord > 0) user.nowTheme = rng::Range(0, 2);
  if (InChristmasWindow() && !user.forceChristmas && ChristmasDays())
    user.nowTheme = TopPanel::kChristmasTheme;
  if (TopPanel::instance) TopPanel::instance->SelectTheme(user.nowTheme);
  if (instance) instance->SwitchSpTheme();
}

void MenuPanel::SwitchSpTheme() {
  const bool snowy = GameUser::Instance().nowTheme == TopPanel::kChristmasTheme && InChristmasWindow();
  logo->SetSprite(snowy ? "hex_link/logo_snow" : "hex_link/logo");
}

void MenuPanel::OnPlay() {
  AudioSystem::PlayEffect("btn");
  root().Switch(Root::kMenu, Root::kGame);
}

void MenuPanel::OnSetting() {
  AudioSystem::PlayEffect("btn");
  root().prePanel = Root::kMenu;
  root().Open(Root::kSetting);
}

void PausePanel::OnSoundSwitch(bool isOpen) {
  AudioSystem::SwitchSound(isOpen);
  AudioSystem::PlayEffect("btn");
}

void PausePanel::OnEnable() {
  sound->On(AudioSystem::isSound);
  // Every pause asks the pacing, busy or not, so that it counts towards the next interstitial.
  BrennicAdsInstance::Instance().ShowNGS(false);
}

void PausePanel::OnResume() {
  AudioSystem::PlayEffect("btn");
  root().Close(Root::kPause);
  game().OnResume();
}

void PausePanel::OnRestart() {
  AudioSystem::PlayEffect("btn");
  root().Close(Root::kPause);
  game().OnRestart();
}

void PausePanel::OnBack() {
  AudioSystem::PlayEffect("btn");
  root().Close(Root::kPause);
  root().Switch(Root::kGame, Root::kMenu);
}

void PausePanel::OnSetting() {
  AudioSystem::PlayEffect("btn");
  root().prePanel = Root::kPause;
  root().Open(Root::kSetting);
}

void PassPanel::OnEnable() {
  if (root().prePanel != Root::kGame) {
    labTitle->node().SetActive(true);
    labNow->SetText(Grouped(score_));
    return AdOrRate();
  }
  GameUser& user = GameUser::Instance();
  score_ = game().targetScore;
  if (score_ > user.bestRecord) {
    labTitle->SetText(Localization::getLocalString(fmt::format("txtPass{}", rng::Range(0, 3)), "AWESOME!"));
    user.bestRecord = score_;
    labBest->node().SetActive(false);
  } else {
    labTitle->SetText(Localization::getLocalString("txtPass3", "AWESOME!"));
    labBest->node().SetActive(true);
    labBest->SetText(
        fmt::format("{}: {}", Localization::getLocalString("txtBest", "Best"), Grouped(user.bestRecord)));
  }
  labTitle->node().SetActive(false);
  user.ClearLastGameData();
  user.Save();
  // Every finished game leaves a score of its own; the next one starts from nothing.
  store::Delete(kScoreKey);
  if (std::exchange(firstResult_, false)) shell::ShowInterstitialNow();
  Stop(&PassPanel::CountUp);
  Start(&PassPanel::CountUp, score_);
}

Routine PassPanel::CountUp(std::int64_t score) {
  AudioSystem::PlayEffect("levelcomplete");
  labNow->SetText("0");
  co_await Wait(0.2s);
  AudioSystem::PlayEffect("sfx_score");
  for (int k = 0; k <= 60; ++k) {
    labNow->SetText(Grouped(score * k / 60));
    co_await NextFrame();
  }
  labNow->SetText(Grouped(score));
  labTitle->node().SetActive(true);
  labTitle->node().SetLocalScale(0.6f);
  tween::Scale(labTitle->node(), 1, 0.35s).Ease(Ease::OutBack);
  co_await Wait(0.1s);
  AdOrRate();
}

void PassPanel::AdOrRate() {
  ++cacheGameAdRet;
  if (store::Has("rated")) BrennicAdsInstance::Instance().ShowNGS(false);
}

void PassPanel::OnGoOn() {
  AudioSystem::PlayEffect("btn");
  root().Switch(Root::kPass, Root::kGame);
}

void PassPanel::OnClose() {
  AudioSystem::PlayEffect("btn");
  root().Switch(Root::kPass, Root::kMenu);
}

void PassPanel::OnSetting() {
  AudioSystem::PlayEffect("btn");
  root().prePanel = Root::kPass;
  root().Open(Root::kSetting);
}

void RevivePanel::OnEnable() {
  isEnd_ = false;
  isInVideo = false;
  timCount = 10;
  labCount->SetText("10");
}

void RevivePanel::OnFrame() {
  if (isInVideo || isEnd_) return;
  timCount -= timing::Delta(Clock::Real);
  if (timCount < 0) {
    labCount->SetText("");
    OnClose(false);
    return;
  }
  labCount->SetText(static_cast<int>(std::nearbyint(timCount)));
}

void RevivePanel::OnClose(bool isHand) {
  if (isEnd_ || isInVideo) return;
  if (isHand) AudioSystem::PlayEffect("btn");
  isEnd_ = true;
  root().Close(Root::kRevive);
  game().ToPassPanel();
}

void RevivePanel::OnRevive() {
  shell::GameFirebaseEvent::HpOnRevive();
  if (isEnd_ || isInVideo) return;
  const Ref<AdsManager>& ads = AdsManager::Instance;
  if (!ads) return;
  // The countdown waits for the ad, so that a reward earned near its end is not lost.
  isInVideo = ads->CheckRewardIsAvailable();
  const auto resume = [this] { isInVideo = false; };
  ads->ShowRewardAd({*this, [this] { After(0.3s, &RevivePanel::OnRewardAdCompleted); }}, {*this, resume},
                    {*this, resume});
}

void RevivePanel::OnRewardAdCompleted() {
  isInVideo = false;
  if (isEnd_) return;
  isEnd_ = true;
  root().Close(Root::kRevive);
  game().GameRevive();
}

void SettingPanel::OnEnable() {
  const bool refused = Storage::ReadConfig(Storage::kRefuseNotification, "false") != "false";
  notifications->On(!refused);
  sound->On(AudioSystem::isSound);
}

void SettingPanel::OnSoundSwitch(bool isOpen) {
  AudioSystem::SwitchSound(isOpen);
  AudioSystem::PlayEffect("btn");
}

void SettingPanel::OnClose() {
  AudioSystem::PlayEffect("btn");
  root().Close(Root::kSetting);
}

void SettingPanel::OnNotificationSwitch(bool isOpen) {
  AudioSystem::PlayEffect("btn");
  Storage::WriteConfig(Storage::kRefuseNotification, isOpen ? "false" : "true");
}

void TopPanel::OnStart() {
  if (!GameUser::Instance().forceTheme) waiRotTim = 5;
}

void TopPanel::SelectTheme(int index) {
  const ThemeLook& look = kThemes[SafeTheme(index)];
  backdrop->SetSprite(look.backdrop);
  boardFrame->SetColor(look.frame);
  caption->SetColor(look.caption);
}

void TopPanel::OnTheme() {
  AudioSystem::PlayEffect("btn");
  GameUser& user = GameUser::Instance();
  user.nowTheme = (SafeTheme(user.nowTheme) + 1) % kThemeCount;
  SelectTheme(user.nowTheme);
  if (InChristmasWindow()) user.forceChristmas = true;
  user.forceTheme = true;
  if (MenuPanel::instance) MenuPanel::instance->SwitchSpTheme();
  user.Save();
  if (!root().IsOpen(Root::kRevive) && BrennicAdsInstance::Instance().adData.busyAd) {
    Cancel(&TopPanel::InvokeAds);
    After(0.32s, &TopPanel::InvokeAds);
  }
}

void TopPanel::InvokeAds() { BrennicAdsInstance::Instance().ShowNGS(false); }

void TopPanel::OnRandomReward() {
  AudioSystem::PlayEffect("btn");
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardAd({*this, &TopPanel::OnGiftTap});
}

void TopPanel::OnGiftTap() {
  static constexpr const char* kWords[] = {" Remove Block Tips", " Light Hint Tips", " Undo Block Tips"};
  static constexpr const char* kPictures[] = {"hex_link/tip_hammer", "hex_link/tip_light",
                                              "hex_link/tip_undo"};
  const int tip = rng::Range(0, 3);
  const int amount = rng::Range(2, 4);
  using Tips = RewardScriptableObject;
  if (tip == 0) Tips::SetTipRemoveCount(Tips::tipRemoveCount() + amount);
  if (tip == 1) Tips::SetTipLightCount(Tips::tipLightCount() + amount);
  if (tip == 2) Tips::SetTipUndoCount(Tips::tipUndoCount() + amount);
  giftText->SetText(fmt::format("You've Got {}{}", amount, kWords[tip]));
  giftPicture->SetSprite(kPictures[tip]);
  root().Open(Root::kGift);
  game().UpdateCount();
}

void TopPanel::OnFrame() {
  const float dt = timing::Delta();
  if (waiRotTim > 0) {
    waiRotTim -= dt;
    if (waiRotTim <= 0) {
      waiRotTim = -1;
      if (!GameUser::Instance().forceTheme) rotTim = 1;
    }
  }
  if (rotTim > 0) {
    rotTim -= dt;
    themeIcon->SetLocalEulerAngles({0, 0, std::clamp(rotTim, 0.0f, 1.0f) * 360 - 360});
    if (rotTim <= 0) {
      themeIcon->SetLocalEulerAngles({0, 0, 0});
      rotTim = -1;
      waiRotTim = rng::Range(30.0f, 60.0f);
    }
  }
}

}  // namespace kk::hex_link
