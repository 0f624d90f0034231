#pragma once

#include <array>
#include <cstdint>

#include "engine/core.h"
#include "engine/core/per_run.h"

namespace kk::hex_link {

class BasePanel;
class BkgPanel;
class GamePanel;
class KeyBoardListener;
class MenuPanel;
class PassPanel;
class PausePanel;
class RatePanel;
class RevivePanel;
class RewardPopup;
class SettingPanel;
class TopPanel;

class BrennicAdsInstance;
class BrennicNativeInstance;

/// The game's one-time start-up in a run.
struct InitScript {
  static inline bool& alreadyInited = PerRun(false);
  /// The player record's version.
  static constexpr int version = 2;
  /// Reached by no one: the screen's shape comes from the engine.
  static inline float& heightSize = PerRun(0.0f);
  static inline float& widthSize = PerRun(0.0f);
  /// Only a phone with a game centre signs in; this app has none.
  static inline bool& isLoginGameCenter = PerRun(false);
  static void InitAll();
};

/// What the game's two roots share: the panels, the touch hold, the reseed every 5 s and the
/// return-from-background timers.
class RootTimers : public Component {
 public:
  Ref<MenuPanel> menuPanel;
  Ref<GamePanel> gamePanel;
  Ref<PausePanel> pausePanel;
  Ref<RevivePanel> revivePanel;
  Ref<SettingPanel> settingPanel;
  Ref<PassPanel> passPanel;
  Ref<RewardPopup> rewardPopup;
  Ref<RatePanel> ratePanel;
  Ref<BkgPanel> bkgPanel;
  Ref<TopPanel> topPanel;
  Ref<KeyBoardListener> kbl;
  /// The game's links to the phone's services and its ad layer, which last the run.
  BrennicNativeInstance* BNinstance = nullptr;
  BrennicAdsInstance* BAinstance = nullptr;
  /// The panel switched to last, and the one that started the last switch.
  Ref<BasePanel> curMainPanel, prePanel;

  /// While set, the board ignores every touch; only `StartTimer` sets it.
  bool onClick = false;
  /// Skips the next return-from-background interstitial.
  bool noAdsThisTime = false;
  /// Seconds since the random numbers were last reseeded.
  float resetRandomTim = 0;
  /// No return-from-background interstitial until this has run down.
  float firstNgsTime = 10;

  /// Sets `onClick` every 45 s once started; nothing in the game starts it.
  Routine StartTimer();

  /// A fresh seed for the shared random numbers, or `seed` itself unless it is -1.
  static void UpdateRandomState(std::int64_t seed);
  /// Lets a button be pressed or not, and greys it and everything on it while it cannot.
  static void ButtonVisible(Node& btn, bool visible);

 protected:
  /// The frame's part of both roots: the countdown and the reseed.
  void CountDown(float dt);
};

/// A second root of the same shape, which the scene does not use: its instance is never set, so what reads
/// it finds nothing.
class UIManager final : public RootTimers {
 public:
  static inline Ref<UIManager> selfInstance;
  void OnDestory() { selfInstance = nullptr; }

 private:
  void OnFrame() override;
  void OnPause(bool paused) override;
};

/// The scene's root: the game's start-up, its panels and the switches between them.
class HexaPuzzleUIManager final : public RootTimers {
 public:
  enum Panel { kMenu, kGame, kPause, kPass, kRevive, kSetting, kGift, kRate, kPanelCount };

  static inline Ref<HexaPuzzleUIManager> selfInstance;

  /// Whether the board must ignore touches now.
  static bool TouchesBlocked() { return selfInstance && selfInstance->onClick; }
  void OnDestory() { selfInstance = nullptr; }

  /// A panel's node, shown with its own pop-in when it has one.
  static void Show(Node& panel);
  static void Hide(Node& panel);
  /// The node of that panel.
  Node& NodeOf(Panel panel) const;
  void Open(Panel panel) { Show(NodeOf(panel)); }
  void Close(Panel panel) { Hide(NodeOf(panel)); }
  bool IsOpen(Panel panel) const;
  /// The panel on that node.
  Ref<BasePanel> PanelOf(Panel panel) const;
  /// Whether the last switch started at that panel.
  bool CameFrom(Panel panel) const;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnPause(bool paused) override;

  int previousFrameRate_ = 0;
};

}  // namespace kk::hex_link
