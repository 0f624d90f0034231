#pragma once

#include <string>

#include "kit/widgets.h"
#include "shell/home.h"

/// The top bar and its pieces, for a game that lays out its own screens. Each piece brings the scene's `Home`
/// or sound switch with it, and a scene may have any number of them, one on each page, say.
namespace kk::shell {

inline constexpr float kTopBarHeight = kit::kTouchSize + 2 * kit::kMargin;

/// Home, perhaps Replay, the title, Sound and Settings, along the top of `safeArea`.
ui::Box& AddTopBar(ui::NodeArg safeArea, std::string title, bool replay = false);

// Round buttons, for the caller to place. They are named "Home", "Replay" and "Sound".
ui::Button& AddHomeButton(ui::NodeArg parent);
ui::Button& AddReplayButton(ui::NodeArg parent);
ui::Button& AddSoundButton(ui::NodeArg parent);

/// Sound and Settings at the right end of `bar`, a box of kTopBarHeight across the top of the screen.
/// Returns the settings drawer, which has room for one more row.
ui::Column& AddSettings(ui::NodeArg bar);

/// Gives the scene its `Home` and its sound switch, without any buttons. Calling it again does nothing.
void AddSceneServices();

/// The scene's `Home`, which its Home buttons call; made if need be, so a builder can use it.
Home& SceneHome();

/// Sends the presses of the scene's Home buttons, the top bar's and AddHomeButton's, to `route` (a method of
/// `owner`, or a lambda) for as long as `owner` lives, rather than straight to the menu. The buttons keep
/// their click; the route leaves by `Home::HomeScene` or a way of its own.
///
///   shell::RouteHome(game, &Game::LeaveAfterAd);
template <std::derived_from<Object> Owner, class Call>
void RouteHome(Owner& owner, Call route) {
  SceneHome().Route(owner, std::move(route));
}

}  // namespace kk::shell
