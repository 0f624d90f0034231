#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"
#include "engine/physics/pick.h"

/// Small pieces of scene wiring: for animation cues, for buttons, and for objects that lead elsewhere.
namespace kk::shell {

/// Lets an animation switch its own animator off.
class StopAnim final : public Component {
 public:
  void End();
  void DisableAnimatorThis() { End(); }
};
using disableAnimator = StopAnim;

/// Passes the end of an animation on.
class AnimationComplete final : public Component {
 public:
  Event<> Receiver;

  void Complete() { Receiver(); }
};

class EnableDisable final : public Component {
 public:
  Event<> oNEnable, oNDisable;

 private:
  void OnEnable() override { oNEnable(); }
  void OnDisable() override { oNDisable(); }
};

class Replay final : public Component {
 public:
  /// Starts the scene afresh.
  void Click();
  /// Sends the object "Callout" off the screen.
  void Click1();
  void ErrorMethod() { Log("CalloutMissing"); }
};

/// Starts the scene afresh when it is pressed.
class Current final : public Component, public PointerListener {
  void OnPress() override;
};

class SceneSwitching final : public Component, public PointerListener {
 public:
  std::string SceneName;

 private:
  void OnPress() override;
};

/// Shows one of several objects at random, and another at each click. Every fifth click asks for an ad.
class ObjectsOpen final : public Component {
 public:
  static inline int& clickCount = PerRun(0);

  std::vector<Ref<Node>> Open;
  /// The index in Open of the one shown now.
  int X = 0;

  void Click();

 private:
  void OnStart() override { ShowAnother(); }
  void ShowAnother();
};

}  // namespace kk::shell
