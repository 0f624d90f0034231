#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/pick.h"
#include "engine/render/material.h"

/// The tooth-gear board: a gear set in one of several finishes, and the tools that put its gears to work.
namespace kk::spinners {

/// Runs the board's pickers: which finish the gears have, and which tools stand on the board.
class ToothGearManager final : public Component {
 public:
  /// The visible parts of every gear, which take the chosen finish.
  std::vector<Ref<MeshRenderer>> Gears;
  /// The finish picker, shown until a finish is chosen.
  Ref<Node> Pannel;
  /// The finishes to choose from.
  std::vector<Material> GearSprite;
  /// For each tool, what marks it as in use and the gears that it brings to the board.
  std::vector<Ref<Node>> GearsTool;
  std::vector<Ref<Node>> GearsManager;

  void GearSelect(int Select);
  /// Brings a tool to the board for good: only starting afresh takes it away again.
  void GearToolSelect(int Select);
  void reloadScene();
};

/// A gear that a tap sets turning and a swipe sends round: each press pushes it on, each release holds it
/// back a little. After a swipe it ticks, and buzzes tooth by tooth, for as long as it moves.
class Rotation final : public Component, public PointerListener {
 public:
  bool SwipeDown = false;
  /// The hint that shows where to tap, until the first tap or swipe.
  Ref<Node> HandIndicator;
  /// The torque of a press.
  float speed = 0.1f;

  void SwipeNow();

 private:
  void OnPress() override;
  void OnRelease() override;
  void OnFrame() override;

  float lastAngle_ = 0;
  /// How far it has turned since its last pulse, in degrees.
  float sinceBuzz_ = 0;
};

/// A small gear that each tap or swipe sends round, ticking as it turns.
class Rotation1 final : public Component, public PointerListener {
 public:
  float speed = 0.1f;

  void SwipeNow();

 private:
  void OnPress() override;
  void OnFrame() override;
};

/// A gear that slides along its axle: held and pushed past either stop it sounds, once, until it comes back
/// between them.
class SoundGear final : public Component, public PointerListener {
 public:
  /// Whether the push has been heard.
  bool one = false;

 private:
  void OnPress() override;
  void OnRelease() override;
  void OnFrame() override;
};

}  // namespace kk::spinners
