#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/pick.h"

/// A soft body that dents where it is pushed and springs back with a damped wobble.
namespace kk::squishy {

/// Keeps a velocity for each vertex of its node's mesh, adds pushes that fade with distance from the pressed
/// point, and pulls every vertex back to its rest place with a spring, every frame.
class MeshDeformerSquishy final : public Component, public PointerListener {
 public:
  float springForce = 20;
  float damping = 5;
  Ref<MeshRenderer> deformingMesh;
  std::vector<Vec3> originalVertices;
  std::vector<Vec3> displacedVertices;
  std::vector<Vec3> vertexVelocities;
  float uniformScale = 1;
  int Addition = 0;

  /// One push at a world point. Vertices move away from it.
  void AddDeformingForce(Vec3 point, float force);
  /// One more in the stored "Total"; for a scene event to call.
  void CoinsIncement();

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnPress() override;
};

/// Pushes the body under the held pointer once a frame, just in front of its surface.
class MeshDeformerInputSquishy final : public Component {
 public:
  float force = 10;
  float forceOffset = 0.1f;

 private:
  void OnFrame() override;
  void HandleInput();
};

}  // namespace kk::squishy
