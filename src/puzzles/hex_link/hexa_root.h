#pragma once

#include <array>

#include "engine/core.h"

namespace kk::hex_link {

class GamePanel;

/// The scene's root: the game's start-up, its panels and the switches between them.
class HexaPuzzleUIManager final : public Component {
 public:
  enum Panel { kMenu, kGame, kPause, kPass, kRevive, kSetting, kGift, kPanelCount };

  static inline Ref<HexaPuzzleUIManager> selfInstance;
  /// While set, the board ignores every touch.
  bool onClick = false;
  std::array<Ref<Node>, kPanelCount> panels;
  Ref<GamePanel> gamePanel;
  /// The panel that started the last switch.
  Panel prePanel = kGame;
  bool noAdsThisTime = false;
  float firstNgsTime = 10;

  /// Whether the board must ignore touches now.
  static bool TouchesBlocked() { return selfInstance && selfInstance->onClick; }
  /// The game's one-time start-up in a run.
  static void InitAll();

  void Open(Panel panel);
  void Close(Panel panel);
  /// Leaves `from` for `to`, and remembers where the switch began.
  void Switch(Panel from, Panel to);
  bool IsOpen(Panel panel) const;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnPause(bool paused) override;
};

}  // namespace kk::hex_link
