/*
 * Answers the gate questions from live state; with no ShowAd instance, play counts as not paused.
 */
#include "shell/gates.h"

#include "engine/ui/query.h"
#include "shell/ads/show_ad.h"

namespace kk::shell {

bool PausedForAd() { return ShowAd::Instance && ShowAd::Instance->gameState != GameState::GamePlay; }

bool IsPointerOverUIObject() { return ui::IsPointerOver(); }

}  // namespace kk::shell
