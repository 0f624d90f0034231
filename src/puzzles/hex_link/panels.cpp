/*
 * Drives the screens around the board: menu, pause, result, revive offer, settings, theme bar,
 * gift and rating. A panel sets itself up in OnEnable, and its buttons pass control on through the
 * root, which opens and closes panels, or through the game panel, which resumes, restarts or
 * revives. Theme, record and the player's own choices live in GameUser, and the notification
 * answer in Storage. The theme index is read through SafeTheme before it picks a sprite. Panels
 * kept in a static instance are tested before use, because a theme can be chosen without them.
 */
#include "puzzles/hex_link/panels.h"

#include "engine/core/calendar.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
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
#include "shell/links.h"

namespace kk::hex_link {
namespace {

using Root = HexaPuzzleUIManager;

// Neither helper tests its pointer, so the manager and its game panel must exist before a panel
// here calls them.
Root& root() { return *Root::selfInstance; }
GamePanel& game() { return *root().gamePanel; }

// Narrower than InChristmasWindow: 22 and 25 December both count, but 26 December is out while the
// window runs on.
bool ChristmasDays() {
  const auto today = calendar::Today();
  return today.month() == std::chrono::December && today.day() >= std::chrono::day(22) &&
         today.day() <= std::chrono::day(25);
}

/// The panels around the board keep the theme button in sight.
void ShowThemeBtn() {
  if (const Ref<TopPanel>& top = TopPanel::instance) top->SwitchThemeBtn(true);
}

/// How long a panel takes to pop in.
constexpr Seconds kEntryTime = 0.25s;

int SafeTheme(int theme) { return BkgPanel::SafeTheme(theme); }

}  // namespace

bool InChristmasWindow() {
  const auto today = calendar::Today();
  // The window crosses the year's end, so no single range of days can describe it: either month's
  // part is enough.
  return (today.month() == std::chrono::December && today.day() >= std::chrono::day(22)) ||
         (today.month() == std::chrono::January && today.day() <= std::chrono::day(3));
}

void MenuPanel::ChooseTheme() {
  GameUser& user = GameUser::Instance();
  // An index outside the theme list is put back to 0 here, so that the steps below start from a
  // theme that exists.
  if (user.nowTheme != SafeTheme(user.nowTheme)) {
    LogWarning("Ignoring the stored hex theme {}", user.nowTheme);
    user.nowTheme = 0;
  }
  // The draw waits for a first record above zero, so a new player keeps the stored theme. A tap on
  // the theme button sets forceTheme and ends the draws.
  if (!user.forceTheme && user.bestRecord > 0) {
    HexaPuzzleUIManager::UpdateRandomState(-1);
    user.nowTheme = rng::Range(0, 2);
  }
  // This comes after the draw so that the Christmas theme wins over it, and over a theme chosen
  // earlier in the year. Changing the theme inside the window sets forceChristmas, which stops
  // this.
  if (InChristmasWindow() && !user.forceChristmas && ChristmasDays())
    user.nowTheme = BkgPanel::kChristmasTheme;
  if (BkgPanel::instance) BkgPanel::instance->SelectTheme(user.nowTheme);
  if (instance) instance->SwitchSpTheme();
}

void MenuPanel::SwitchSpTheme() {
  // The theme button reaches the snow theme at any time of year, so the theme alone does not
  // decide the logo; the date has to fit as well.
  const bool snowy = GameUser::Instance().nowTheme == BkgPanel::kChristmasTheme && InChristmasWindow();
  logo->SetSprite(snowy ? spTheme1 : commonLogo);
}

// A phone of this app's kind records the permission at once; one that asks the player first answers
// through `OnRequestLocalNotice`.
void MenuPanel::RequestLocalNotice() { Storage::WriteConfig(Storage::kRefuseNotification, "false"); }

void MenuPanel::OnRequestLocalNotice(int type, const std::string& msg) {
  // What is stored is the refusal, so the answer is turned round: "true" from the phone is written
  // as "false". Other types write nothing, yet the callback is still removed below.
  if (type == 4) Storage::WriteConfig(Storage::kRefuseNotification, msg == "true" ? "false" : "true");
  BrennicNativeInstance::Instance().mCallBack.Remove(*this);
}

void MenuPanel::OnRate() {
  if (Pressed()) root().Open(Root::kRate);
}

void MenuPanel::OnEnable() {
  BasePanel::OnEnable();
  ShowThemeBtn();
  alreadyShowNgs = false;
  ShowSound();
  After(kEntryTime, &MenuPanel::OnAnimInAfter, Clock::Real);
}

void MenuPanel::OnAnimInAfter() {
  // The first showing deals with the permission and returns before the ad request; later showings
  // go on to it.
  if (std::exchange(firstIn, false)) {
    // With nothing stored the default "false" counts as not refused. A stored "true" is left
    // alone, so the player's refusal outlives a restart.
    if (Storage::ReadConfig(Storage::kRefuseNotification, "false") == "false") RequestLocalNotice();
    return;
  }
  if (root().prePanel && BrennicAdsInstance::Instance().adData.busyAd)
    BrennicAdsInstance::Instance().ShowNGS(false);
}

// The app's own back step leaves the game from here; what the player did is on disk first.
void MenuPanel::OnBackKeyEvent() { Storage::SaveConfig(); }

void MenuPanel::OnPlay() { PressTo(root().NodeOf(Root::kGame)); }

void MenuPanel::OnSetting() { PressTo(root().NodeOf(Root::kSetting)); }

void PausePanel::OnEnable() {
  BasePanel::OnEnable();
  ShowThemeBtn();
  ShowSound();
  After(kEntryTime, &PausePanel::AfterAnimIn, Clock::Real);
}

// Every pause asks the pacing, busy or not, so that it counts towards the next interstitial.
void PausePanel::AfterAnimIn() { BrennicAdsInstance::Instance().ShowNGS(false); }

void PausePanel::OnResume() {
  PANEL_IN = 0;
  PANEL_OUT = 1;
  // The pause closes before the game goes on. The lambda captures nothing and finds both panels
  // through the root when it runs.
  PressThen([] {
    root().Close(Root::kPause);
    game().OnResume();
  });
}

void PausePanel::OnRestart() {
  PANEL_IN = 0;
  PANEL_OUT = 1;
  PressThen([] {
    root().Close(Root::kPause);
    game().OnRestart();
  });
}

void PausePanel::OnBack() {
  // The press is tested before anything changes, because game().OnClose() must not run for a press
  // that is turned down.
  if (!Pressed()) return;
  PANEL_IN = 0;
  PANEL_OUT = 3;
  game().OnClose();
  NextPanel(root().NodeOf(Root::kMenu));
}

void PausePanel::OnSetting() {
  PANEL_IN = 2;
  PANEL_OUT = 3;
  PressTo(root().NodeOf(Root::kSetting));
}

void PassPanel::OnEnable() {
  BasePanel::OnEnable();
  ShowThemeBtn();
  // Coming back from another panel, such as the settings, shows the finished result again from
  // score_. Going on from here instead would count the score up and clear the last game a second
  // time.
  if (!root().CameFrom(Root::kGame)) {
    labTitle->node().SetActive(true);
    labNow->SetText(Grouped(score_));
    return AdOrRate();
  }
  GameUser& user = GameUser::Instance();
  score_ = game().targetScore;
  // A score equal to the record is not a new best: with a record of 500, a second 500 takes the
  // other branch and shows the best label.
  if (score_ > user.bestRecord) {
    labTitle->SetText(Localization::getLocalString(praises[rng::Range(0, 3)], "AWESOME!"));
    user.bestRecord = score_;
    labBest->node().SetActive(false);
  } else {
    labTitle->SetText(Localization::getLocalString(praises[3], "AWESOME!"));
    labBest->node().SetActive(true);
    labBest->SetText(
        fmt::format("{}: {}", Localization::getLocalString("txtBest", "Best"), Grouped(user.bestRecord)));
  }
  // OnShare does nothing while this is set. CountUp clears it once the title is in.
  isEnd = true;
  labTitle->node().SetActive(false);
  // The save comes after both the new record and the clearing, so the two reach the disk together.
  user.ClearLastGameData();
  user.Save();
  // Every finished game leaves a score of its own; the next one starts from nothing.
  store::Delete(kScoreKey);
  // The first result of this panel shows an interstitial directly instead of asking ShowNGS; later
  // results skip this line.
  if (std::exchange(firstResult_, false)) shell::ShowInterstitialNow();
  // A count still running from an earlier result would write its own numbers into the same label.
  Stop(&PassPanel::CountUp);
  Start(&PassPanel::CountUp, score_);
}

Routine PassPanel::CountUp(std::int64_t score) {
  AudioSystem::playEffect(Res::SFX_LEVEL_COMPLETE);
  labNow->SetText("0");
  co_await Wait(0.2s);
  AudioSystem::playEffect(Res::SFX_SCORE);
  for (int k = 0; k <= 60; ++k) {
    // Multiplying first keeps the steps: 1234 at k = 30 gives 617, while k / 60 alone would be 0
    // until the last step. There is one step a frame, so the 61 steps take about a second at 60
    // frames a second.
    labNow->SetText(Grouped(score * k / 60));
    co_await NextFrame();
  }
  labNow->SetText(Grouped(score));
  labTitle->node().SetActive(true);
  // The title starts small and springs to full size. Sharing opens 0.1 seconds into that movement,
  // before it ends.
  labTitle->node().SetLocalScale(0.6f);
  tween::Scale(labTitle->node(), 1, 0.35s).Ease(Ease::OutBack);
  co_await Wait(0.1s);
  isEnd = false;
  AdOrRate();
}

void PassPanel::AdOrRate() {
  ++cacheGameAdRet;
  // The key is written by RatePanel::Rate. Until the player has rated, only the counter above
  // moves and no ad is asked for.
  if (store::Has("rated")) BrennicAdsInstance::Instance().ShowNGS(false);
}

void PassPanel::OnGoOn() { PressTo(root().NodeOf(Root::kGame)); }

void PassPanel::OnClose() { PressTo(root().NodeOf(Root::kMenu)); }

void PassPanel::OnShare() {
  if (isEnd) return;
  AudioSystem::playEffect(Res::SFX_CAMERA);
  const std::filesystem::path path = GamePanel::SharePath();
  // The picture is made elsewhere, so its absence is an ordinary case: the camera sound has
  // played, but no share sheet opens.
  if (!std::filesystem::exists(path)) {
    LogWarning("There is no picture of the finished board at {}", path.string());
    return;
  }
  device::Share("", "", path);
}

void PassPanel::OnMoreGame() {
  if (Pressed()) device::OpenLink(shell::links::kMoreGames);
}

void PassPanel::OnSetting() { PressTo(root().NodeOf(Root::kSetting)); }

void RevivePanel::OnEnable() {
  BasePanel::OnEnable();
  isInVideo = false;
  timCount = 10;
  labCount->SetText("10");
}

void RevivePanel::OnFrame() {
  // The time stands still during an ad, and also once the panel is on its way out, so the offer
  // cannot run out twice.
  if (isInVideo || isEnd) return;
  timCount -= timing::Delta(Clock::Real);
  if (timCount < 0) {
    labCount->SetText("");
    // Running out takes the same way as the close button, only without the button sound.
    OnClose(false);
    return;
  }
  // The label shows the nearest whole second: 9.6 left reads 10 and 9.4 reads 9. It can read 0 for
  // up to half a second before the offer closes.
  labCount->SetText(static_cast<int>(std::nearbyint(timCount)));
}

void RevivePanel::OnClose(bool isHand) {
  if (isEnd || isInVideo) return;
  if (isHand) AudioSystem::playEffect(Res::SFX_BTN);
  // The offer is closed before the game opens the result, the same order as after a reward.
  NextFunction([] {
    root().Close(Root::kRevive);
    game().ToPassPanel();
  });
}

void RevivePanel::OnRevive() {
  // The event is sent ahead of the checks, so it counts taps, including those that the checks turn
  // down.
  shell::GameFirebaseEvent::HpOnRevive();
  if (isEnd || isInVideo) return;
  const Ref<AdsManager>& ads = AdsManager::Instance;
  if (!ads) return;
  AudioSystem::playEffect(Res::SFX_BTN);
  // The countdown waits for the ad, so that a reward earned near its end is not lost.
  isInVideo = ads->CheckRewardIsAvailable();
  const auto resume = [this] { isInVideo = false; };
  // The first callback pays the reward, after a pause of 0.3 seconds. The other two only let the
  // countdown go on, so the player can try again or let it run out.
  ads->ShowRewardAd({*this, [this] { After(0.3s, &RevivePanel::OnRewardAdCompleted); }}, {*this, resume},
                    {*this, resume});
}

void RevivePanel::InvokeAdsCallback(int type, const std::string& msg) {
  // Type 0 revives whatever the message says, type 1 only with "true". Any other result changes
  // nothing here, but the callback is removed either way, so one registration gives one answer.
  if (type == 0 || (type == 1 && msg == "true")) OnRewardAdCompleted();
  BrennicAdsInstance::Instance().mCallBack.Remove(*this);
}

void RevivePanel::OnRewardAdCompleted() {
  isInVideo = false;
  NextFunction([] {
    root().Close(Root::kRevive);
    game().GameRevive();
  });
}

void SettingPanel::OnEnable() {
  BasePanel::OnEnable();
  ShowThemeBtn();
  // Any stored value other than "false" reads as a refusal, while a missing one reads as allowed,
  // the same default as in the menu.
  const bool refused = Storage::ReadConfig(Storage::kRefuseNotification, "false") != "false";
  notifications->On(!refused);
  ShowFace(notfiOnGo, notfiOffGo, !refused);
  ShowSound();
  After(kEntryTime, &SettingPanel::OnAnimInAfter, Clock::Real);
}

void SettingPanel::OnAnimInAfter() {
  if (BrennicAdsInstance::Instance().adData.busyAd) BrennicAdsInstance::Instance().ShowNGS(false);
}

void SettingPanel::OnClose() {
  const Ref<BasePanel> back = root().prePanel;
  // With no panel to go back to, the settings lead to the game.
  PressTo(back ? back->node() : root().NodeOf(Root::kGame));
}

void SettingPanel::OnNotificationSwitch(bool isOpen) {
  if (!Pressed()) {
    // The toggle already shows its new state when this is called, so a press that is turned down
    // has to be put back by hand.
    notifications->On(!isOpen);
    return;
  }
  ShowFace(notfiOnGo, notfiOffGo, isOpen);
  if (isOpen) {
    // Both branches write the same key, this one "false" by way of the menu's method, so the
    // switch and the first showing of the menu agree.
    MenuPanel::RequestLocalNotice();
  } else {
    Storage::WriteConfig(Storage::kRefuseNotification, "true");
  }
}

void RewardPopup::OnEnable() {
  PopupController::OnEnable();
  static constexpr const char* kWords[] = {" Remove Block Tips", " Light Hint Tips", " Undo Block Tips"};
  const Base& bar = *game().tipBar;
  // The index picks both a word and a picture, so it is held to 0 to 2. The order has to match
  // OnGiftTap: 0 removes, 1 lights, 2 undoes. Tip 1 with an amount of 3 reads "You've Got 3 Light
  // Hint Tips"; the space comes from the word.
  const int tip = std::clamp(bar.randomRewardindex, 0, 2);
  const int amount = bar.randomRewardCount;
  tipImg->SetSprite(tip == 0 ? removeSpr : tip == 1 ? lightSpr : undoSpr);
  bodyText->SetText(fmt::format("You've Got {}{}", amount, kWords[tip]));
}

void TopPanel::OnEnable() {
  BasePanel::OnEnable();
  // For a player who has not chosen a theme, the icon makes its first turn five seconds after the
  // bar appears.
  if (!GameUser::Instance().forceTheme) waiRotTim = 5;
}

void BkgPanel::SelectTheme(int index) {
  // The sprite arrays below hold themeCount entries each, so this one check covers them all: 7
  // becomes 0, not 3.
  index = SafeTheme(index);
  bkgImgs->SetSprite(themeSprite[index]);
  themeBase->SetColor(themeBaseSpr[index]);
  // Text on the night theme, index 1, takes the light colour, and on the others the dark one.
  // Empty references in the list are passed over.
  for (const Ref<ui::Text>& label : lightLabs)
    if (label) label->SetColor(lightDark[index == 1 ? 1 : 0]);
  if (themeIcon) themeIcon->SetSprite(themeIconSpr[index]);
  if (videoIcon) videoIcon->SetSprite(videoIconSpr[index]);
}

void TopPanel::OnTheme() {
  if (!Pressed()) return;
  GameUser& user = GameUser::Instance();
  // The themes go round: after 3 comes 0. A stored index that does not exist counts as 0, so the
  // tap leads to 1.
  user.nowTheme = (SafeTheme(user.nowTheme) + 1) % BkgPanel::themeCount;
  if (BkgPanel::instance) BkgPanel::instance->SelectTheme(user.nowTheme);
  // Both marks are set before the save, so the next ChooseTheme neither draws over this choice
  // nor, after a change inside the window, brings the Christmas theme back.
  if (InChristmasWindow()) user.forceChristmas = true;
  user.forceTheme = true;
  if (MenuPanel::instance) MenuPanel::instance->SwitchSpTheme();
  user.Save();
  // The revive offer has a countdown running, so a theme change over it asks for no interstitial.
  if (!root().IsOpen(Root::kRevive)) DelayNgs(0.32f);
}

void TopPanel::DelayNgs(float delayTim) {
  if (!BrennicAdsInstance::Instance().adData.busyAd) return;
  // Several quick taps on the theme button end in one request, timed from the last of them.
  Cancel(&TopPanel::InvokeAds);
  After(Seconds(delayTim), &TopPanel::InvokeAds);
}

void TopPanel::SwitchThemeBtn(bool isShow) {
  for (const Ref<ui::Box>& group : {themeParentAnim, videoParent}) {
    if (!group) continue;
    Node& node = group->node();
    // Hiding a hidden group is skipped, but showing a visible one goes on, so that a group caught
    // while shrinking grows back.
    if (!isShow && !node.activeSelf()) continue;
    // A shrink still under way would otherwise finish and switch off the group that is being
    // shown.
    tween::Kill(node);
    if (isShow) {
      if (!node.activeSelf()) {
        node.SetActive(true);
        // Only a group that was off starts from 0.6; one already in sight grows from the size it
        // has.
        node.SetLocalScale(0.6f);
      }
      tween::Scale(node, 1, 0.2s).Ease(Ease::OutBack);
    } else {
      // The group is switched off when the shrink ends, not before, or the movement would not be
      // seen. The capture refers to the node itself, not to a local of this loop, so it holds
      // after the loop has moved on.
      tween::Scale(node, 0.6f, 0.15s).OnComplete(node, [&node] { node.SetActive(false); });
    }
  }
}

void TopPanel::UpdateThemeBtn(float y) {
  for (const Ref<ui::Box>& group : {themeParentAnim, videoParent})
    if (group) group->SetAnchoredPosition({group->anchoredPosition().x, y});
}

void TopPanel::InvokeAds() { BrennicAdsInstance::Instance().ShowNGS(false); }

void TopPanel::OnRandomReward() {
  if (!Pressed()) return;
  // Only the reward has a callback: an ad that earns nothing leaves the tip counts as they are.
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardAd({*this, &TopPanel::OnGiftTap});
}

void TopPanel::OnGiftTap() {
  const int tip = rng::Range(0, 3);
  const int amount = rng::Range(2, 4);
  using Tips = RewardScriptableObject;
  if (tip == 0) Tips::SetTipRemoveCount(Tips::tipRemoveCount() + amount);
  if (tip == 1) Tips::SetTipLightCount(Tips::tipLightCount() + amount);
  if (tip == 2) Tips::SetTipUndoCount(Tips::tipUndoCount() + amount);
  Base& bar = *game().tipBar;
  // The gift window reads these two fields in its OnEnable, so they are filled in before it opens.
  bar.randomRewardindex = tip;
  bar.randomRewardCount = amount;
  root().Open(Root::kGift);
  bar.UpdateCount();
}

void TopPanel::OnFrame() {
  const float dt = timing::Delta();
  // Two timers take turns, and -1 means idle: waiRotTim counts down to a turn, rotTim runs through
  // it.
  if (waiRotTim > 0) {
    waiRotTim -= dt;
    if (waiRotTim <= 0) {
      waiRotTim = -1;
      // The choice is tested again here, as the player may have picked a theme during the wait. In
      // that case both timers stay idle and the turning ends.
      if (!GameUser::Instance().forceTheme) rotTim = 1;
    }
  }
  if (rotTim > 0) {
    rotTim -= dt;
    // As rotTim falls from 1 to 0 the angle goes from 0 to -360, one full turn in a second: at
    // 0.75 it is -90. The clamp keeps the last frame from going past the full turn.
    themeIcon->SetLocalEulerAngles({0, 0, std::clamp(rotTim, 0.0f, 1.0f) * 360 - 360});
    if (rotTim <= 0) {
      themeIcon->SetLocalEulerAngles({0, 0, 0});
      rotTim = -1;
      waiRotTim = rng::Range(30.0f, 60.0f);
    }
  }
}

void RatePanel::OnEnable() {
  PopupController::OnEnable();
  const bool rated = store::Has("rated");
  laterBtn->SetActive(!rated);
  thanksContainer->SetActive(rated);
  // The stored value is the star's index from 0, so -1 lights none and 2 lights three.
  LightStars(rated ? store::GetInt("rated") : -1);
}

void RatePanel::LightStars(int upTo) {
  for (int i = 0; i < static_cast<int>(starBtn.size()); ++i)
    starBtn[i]->SetSprite(i <= upTo ? ratedSpr : unratedSpr);
}

void RatePanel::Rate(int index) {
  // The first rating stands: once the key is there, further taps on the stars do nothing.
  if (store::Has("rated")) return;
  AudioSystem::playEffect(Res::SFX_BTN);
  LightStars(index);
  // Only the fifth star, index 4, opens the store page; fewer stars are stored and thanked for in
  // the window.
  if (index > 3) device::OpenLink(shell::links::StorePage());
  store::SetInt("rated", index);
  laterBtn->SetActive(false);
  thanksContainer->SetActive(true);
  After(1s, &RatePanel::ClosePopup);
}

void RatePanel::OnLater() {
  AudioSystem::playEffect(Res::SFX_BTN);
  ClosePopup();
}

}  // namespace kk::hex_link
