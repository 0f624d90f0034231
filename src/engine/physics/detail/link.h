#pragma once

#include <optional>

#include "engine/core/node.h"
#include "engine/physics/detail/world.h"

namespace kk::physics {

/// Keeps a node and its actor in step with each other.
class Link {
 public:
  Link(World& world, Node& node);
  ~Link();

  Actor& actor() { return *actor_; }

  /// Starts a step. Call `AddPart` for each solid collider, then `Commit`.
  void Begin();
  /// `part.matrix` leads to the world.
  void AddPart(Part part);
  /// Tells the actor whatever has changed since the last step.
  void Commit(const BodySettings& settings, float seconds);

  /// After the step, moves the node to where its actor went.
  void Follow(Motion& motion);

  /// Puts the node `share` of the way through the last step, for drawing, and back.
  void ShowBetweenSteps(float share);
  void Restore();

 private:
  Pose nodePose() const { return {node_.position(), node_.rotation()}; }
  Pose localPose() const { return {node_.localPosition(), node_.localRotation()}; }
  void SetLocalPose(const Pose& pose);
  void CarryActor(bool kinematic, float seconds);

  Node& node_;
  /// The node's pose at the start of this step.
  Pose current_;
  /// The node's pose when it and the actor last agreed.
  Pose agreed_;
  std::unique_ptr<Actor> actor_;
  std::vector<Part> parts_;
  std::vector<Part> nextParts_;
  std::optional<BodySettings> settings_;
  bool sweeping_ = false;

  /// In the parent's space: before the last step, after it, and as put between the two.
  Pose before_;
  Pose after_;
  std::optional<Pose> shown_;
};

}  // namespace kk::physics
