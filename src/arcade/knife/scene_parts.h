#pragma once

#include "arcade/knife/framework.h"
#include "arcade/knife/shop.h"
#include "engine/ui/ui.h"
#include "kit/widgets.h"

/// What both of the knife game's scenes are built with.
namespace kk::knife {

inline constexpr char kGameScene[] = "GameScene";
inline constexpr char kMenuScene[] = "Knife Menu";

/// The sound player, the apple label's keeper, the toast and the fader. Call it last, so the fader lies on
/// top.
void AddKnifeServices(Scene& scene, ui::Canvas& canvas, ui::Text& appleLabel);

/// The start-up object that the scenes' controllers bring along.
Template GameMasterTemplate();

template <class Controller>
void AddController(Scene& scene, std::string sceneName) {
  auto& controller = scene.Add("Controller").With<Controller>();
  controller.gameMaster = GameMasterTemplate();
  controller.sceneName = std::move(sceneName);
}

/// A chip with the apple count.
kit::Chip& AddApples(ui::NodeArg parent);

/// The shop's panel, hidden.
KnifeShop& AddShop(ui::Canvas& canvas);

}  // namespace kk::knife
