#pragma once

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/physics/contact.h"

/// Counters that ride on a stroke tool and tell when the surface is done. The checkpoints are small
/// trigger boxes under one parent, spread over what is to be worked; each counts once, because its box
/// is switched off when it is counted.
namespace kk::shell {

/// Brings the interstitial and a fresh scene when all but five checkpoints tagged "col" are passed.
class CompleteCheck final : public Component, public ContactListener {
 public:
  static constexpr char kCheckpointTag[] = "col";
  /// How many are left unpassed when the scene is done.
  static constexpr int kSpared = 5;

  int triggeredObjs = 0;
  /// The checkpoints' parent.
  Ref<Node> completeCheckGO;
  /// Raised once the surface is done, just before the ad is asked for: for a cheer that the countdown shows.
  Event<> completed;

  /// Waits a moment and starts the scene again.
  Routine SwitchScene();

 private:
  void OnTriggerEnter(const Contact& other) override;
};

/// Raises `nextEvent` when all but one checkpoint are passed, and counts again from nothing, so that the
/// activity can bring another surface and switch the checkpoints back on.
class CompleteCheck1 final : public Component, public ContactListener {
 public:
  int triggeredObjs = 0;
  /// The receiver of the message; while it is missing only the count starts again.
  Ref<Node> nextObj;
  Event<> nextEvent;
  Ref<Node> completeCheckGO;

 private:
  void OnTriggerEnter(const Contact& other) override;
};

/// Switches every checkpoint under `parent` back on.
void RearmCheckpoints(Node& parent);

}  // namespace kk::shell
