#pragma once

#include <string>

#include "activities/soap_cutting/game_flow.h"
#include "activities/soap_cutting/knife.h"
#include "activities/soap_cutting/rewards.h"
#include "activities/soap_cutting/shop.h"
#include "engine/core.h"
#include "engine/ui/ui.h"
#include "shell/toy_frame.h"

/// The interface over the table: the play panel, the end of a bar, the end of the soap, and the shop.
namespace kk::soap_cutting {

/// Shows `follower` exactly while `leader` is shown, or exactly while it is not: the shop's 3D display goes
/// with its panel, and the knife in hand steps aside for it.
class ShowWhile final : public Component {
 public:
  ShowWhile(Ref<Node> leader, Ref<Node> follower, bool inverse = false)
      : leader_(leader), follower_(follower), inverse_(inverse) {}

 private:
  void OnLateFrame() override {
    if (!leader_ || !follower_) return;
    const bool shown = leader_->active() != inverse_;
    if (follower_->activeSelf() != shown) follower_->SetActive(shown);
  }

  Ref<Node> leader_, follower_;
  bool inverse_;
};

/// A panel that covers the screen, for one state of the game.
ui::Group& AddPanelGroup(ui::NodeArg parent, std::string name);

/// The level, the coins, the shop's button and the hint.
void AddGamePanel(const shell::Frame& frame, GameControllerSoap& game, ui::Group& panel);

/// The card of a finished bar, with the ball that fills towards a present.
LevelComplete& AddCompletePanel(ui::Group& panel, GameControllerSoap& game);

void AddGameOverPanel(ui::Group& panel);

/// The shop's panel, hidden, with a button for each knife.
ShopManager& AddShop(ui::Box& hud, GameControllerSoap& game, KnifeControl& knife, Node& showcase);

}  // namespace kk::soap_cutting
