#pragma once

#include <array>
#include <cstdint>

#include "engine/core.h"

namespace kk::hex_link {

class BasePanel;
class GamePanel;
class KeyBoardListener;

/// The game's one-time start-up in a run.
struct InitScript {
  /// The player record's version.
  static constexpr int version = 2;
  static void InitAll();
};

/// The scene's root: the game's start-up, its panels and the switches between them.
class HexaPuzzleUIManager final : public Component {
 public:
  enum Panel { kMenu, kGame, kPause, kPass, kRevive, kSetting, kGift, kPanelCount };

  static inline Ref<HexaPuzzleUIManager> selfInstance;
  /// While set, the board ignores every touch.
  bool onClick = false;
  std::array<Ref<Node>, kPanelCount> panels;
  Ref<GamePanel> gamePanel;
  Ref<KeyBoardListener> kbl;
  /// The panel switched to last, and the one that started the last switch.
  Ref<BasePanel> curMainPanel, prePanel;
  bool noAdsThisTime = false;
  /// Seconds since the random numbers were last reseeded.
  float resetRandomTim = 0;
  float firstNgsTime = 10;

  /// Whether the board must ignore touches now.
  static bool TouchesBlocked() { return selfInstance && selfInstance->onClick; }
  /// A fresh seed for the shared random numbers, or `seed` itself unless it is -1.
  static void UpdateRandomState(std::int64_t seed);

  /// A panel's node, shown with its own pop-in when it has one.
  static void Show(Node& panel);
  static void Hide(Node& panel);
  void Open(Panel panel) { Show(*panels[panel]); }
  void Close(Panel panel) { Hide(*panels[panel]); }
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
