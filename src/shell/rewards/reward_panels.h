#pragma once

#include "engine/core/scene.h"
#include "engine/ui/box.h"
#include "shell/rewards/unlock.h"

namespace kk::shell {

/// Covers an item's button with a lock, named "Lock", until the player has watched an ad for it. The item's
/// node name is its key in the store, so it must be unique in the app.
///
///   shell::AddLock(kit::AddTileButton(row, "Star Bubbles", "wrap/star").OnClick(toy, &Toy::PickStars));
unlcokVerify& AddLock(ui::NodeArg item);

/// The panel that the scene's locks open, with the buttons "Watch" and "Close". Built on first use.
RewardPanelController& RewardPanel();

/// For the boot scene: the WatchAdPanel, whose buttons have the same names, and the NoRewardAdSpawner.
void AddRewardServices(Scene& scene, Template noRewardNotice);

}  // namespace kk::shell
