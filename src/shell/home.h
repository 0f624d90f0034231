#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/timing.h"

namespace kk::shell {

/// The ways out of a game's scene. AddToyFrame adds one; a game's own dialogs can use `Home::Instance` too.
class Home final : public Component {
 public:
  static inline Ref<Home> Instance;

  /// The Home button, whose own source, if it has one, is heard on the way out.
  Ref<Node> HomeBTN;

  /// Returns to the menu.
  void HomeScene();
  /// These two play the source of the pressed control, if it has one.
  void replay();
  void SceneSwitch(std::string_view sceneName);

  /// What the scene's Home buttons call: HomeScene, unless a game has routed the press another way
  /// (`RouteHome`).
  void Press();

 private:
  template <std::derived_from<Object> Owner, class Call>
  friend void RouteHome(Owner& owner, Call route);

  /// A later route takes the place of an earlier one.
  template <std::derived_from<Object> Owner, class Call>
  void Route(Owner& owner, Call route) {
    route_.Clear();
    route_.Add(owner, std::move(route));
  }

  void OnCreate() override;
  void OnStart() override;

  Event<> route_;
};

/// From a game to the menu, from there to the boot scene, and from there out of the app.
void StepBack();

/// While one of these is enabled, the screen it sits on answers the back key itself and the app takes no
/// step back: for a game shown inside another scene, with dialogs of its own.
class BackKeyOwner final : public Component {
 public:
  static bool Any() { return count_ > 0 || answered_ == timing::Frame(); }
  /// Says that this frame's press has been answered, by whatever closed on it: the app takes no step back
  /// even if that closing disabled the last owner.
  static void Answered() { answered_ = timing::Frame(); }
  /// Whether something has answered this frame's press so far.
  static bool AnsweredNow() { return answered_ == timing::Frame(); }

 private:
  static inline int& count_ = PerRun(0);
  static inline std::int64_t& answered_ = PerRun<std::int64_t>(-1);
  void OnEnable() override { ++count_; }
  void OnDisable() override { --count_; }
};

/// The persistent handler of the back key: one step for each press, unless a BackKeyOwner is enabled.
class DontDest final : public Component {
 private:
  static inline Ref<DontDest> instance_;

  void OnCreate() override;
  void OnFrame() override;
};

/// Puts back the app-wide settings that a game may have been left in the middle of changing.
void RestoreDefaults();

}  // namespace kk::shell
