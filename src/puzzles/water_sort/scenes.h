#pragma once

#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/ui/box.h"

namespace kk::water_sort {

class SkinShop;
class PowerUpShop;

void BuildMenu(Scene& scene);
void BuildGame(Scene& scene);

/// The skin screen, on a canvas that covers the screen.
void AddSkinShop(ui::NodeArg canvas, SkinShop& shop);

/// The power-up shop, opened by a button beside `coinsChip`.
void AddPowerUpShop(ui::NodeArg canvas, ui::NodeArg hud, PowerUpShop& shop);

/// A tube of the given skin, filled with `Init`.
Template MenuTube(int skin);

}  // namespace kk::water_sort
