/*
 * Picks the help for the current mode, either a window on the stack or an overlay with a pointing
 * hand, and records in the store what was shown. The hand's overlay carries a HelpClassic, which
 * finds its two end points a second later and then loops between them until StopHelp destroys the
 * overlay.
 */
#include "puzzles/blocks/help.h"

#include <fmt/format.h>

#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "puzzles/blocks/blocks_game.h"
#include "puzzles/blocks/stack_manager.h"

namespace kk::blocks {

void InGameHelp::StartHelp() {
  auto& play = GamePlay::Instance();
  const Game* game = play.game();
  if (!game) return;
  const ModeRules& rules = game->rules();
  // Classic and challenge have no screen of their own, so both get the hand.
  if (rules.help.empty()) return ShowBasicHelp();
  if (game->mode() == GameMode::TIMED) play.PauseTimer();
  StackManager::Instance().SpawnUIScreen(rules.help, true);
  // The flag is kept for each mode by name, such as isHelpShown_TIMED.
  store::SetInt(fmt::format("isHelpShown_{}", ModeName(game->mode())), 1);
}

void InGameHelp::ShowBasicHelp() {
  if (helpObject) return;
  // Kept off the window stack, so that a restart under it leaves no second play screen behind.
  auto& overlay = ui::AddBox(node(), "Help-Classic").Stretch();
  kit::AddHint(overlay, "Drag a shape onto the board");
  auto& hand = kit::AddPointingHand(overlay, "Hand");
  hand.node().SetActive(false);
  overlay.node().With<HelpClassic>().handImage = hand.node();
  helpObject = overlay.node();
  GamePlay::Instance().isHelpOnScreen = true;
}

void InGameHelp::StopHelp() {
  if (helpObject) {
    helpObject->Destroy();
    // Recorded only when the hand was really up, not when just a help screen had been opened.
    store::SetInt("isBasicHelpShown", 1);
  }
  if (GamePlay::Exists()) GamePlay::Instance().isHelpOnScreen = false;
  Destroy();
}

void HelpClassic::OnStart() { After(1s, &HelpClassic::StartHelp); }

void HelpClassic::StartHelp() {
  const Ref<Node> container = scenes::Active().Find("Tray/Slot 0");
  const Ref<Node> area = scenes::Active().Find("Gameplay/Game-Content");
  // If the slot or the play area cannot be found, the hand stays hidden and no loop starts.
  if (!container || !area || !handImage) return;
  // A little right of and below the first container's middle, where a finger would take its shape.
  firstPosition = Vec2(container->position()) + Vec2(20, -40);
  handImage->SetActive(true);
  handImage->SetPosition(firstPosition);
  secondPosition = Vec2(area->position());
  AnimateInLoop();
}

void HelpClassic::AnimateInLoop() {
  tween::Move(*handImage, secondPosition, 1.2s).Ease(Ease::InOutSine).Forever(Loop::Restart);
}

}  // namespace kk::blocks
