#include "toys/squishy/mesh_deformer.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/storage/store.h"
#include "shell/shell.h"

namespace kk::squishy {

namespace {

/// A frame in which no vertex moves further than this, in the mesh's own units, is not shown.
constexpr float kStillStep = 1e-5f;

}  // namespace

void MeshDeformerSquishy::OnStart() {
  deformingMesh = node().Get<MeshRenderer>();
  if (!deformingMesh) {
    LogWarning("{} has no mesh to deform", node().name());
    SetEnabled(false);
    return;
  }
  originalVertices = deformingMesh->mesh().vertices;
  displacedVertices = originalVertices;
  vertexVelocities.assign(originalVertices.size(), Vec3(0));
}

void MeshDeformerSquishy::AddDeformingForce(Vec3 point, float force) {
  const Vec3 local = node().InverseTransformPoint(point);
  const float frameTime = timing::Delta();
  for (size_t i = 0; i < displacedVertices.size(); ++i) {
    const Vec3 d = (displacedVertices[i] - local) * uniformScale;
    const float attenuated = force / (1 + glm::dot(d, d));
    const float length = glm::length(d);
    const Vec3 direction = length > 1e-5f ? d / length : Vec3(0);
    vertexVelocities[i] += direction * (attenuated * frameTime);
  }
}

void MeshDeformerSquishy::OnFrame() {
  if (!deformingMesh) return;
  const float frameTime = timing::Delta();
  uniformScale = node().localScale().x;
  // Half the velocity goes at once, and the damping takes more of the rest: the dent settles in a few
  // wobbles.
  const float spring = uniformScale * springForce * frameTime;
  const float keep = 0.5f - damping * frameTime;
  const float step = frameTime / uniformScale;
  float largestStep = 0;
  for (size_t i = 0; i < displacedVertices.size(); ++i) {
    Vec3& velocity = vertexVelocities[i];
    velocity -= (displacedVertices[i] - originalVertices[i]) * spring;
    velocity *= keep;
    const Vec3 move = velocity * step;
    displacedVertices[i] += move;
    largestStep = std::max(largestStep, glm::dot(move, move));
  }
  // The last wobbles of a settling body are far below a pixel, and what is left of them after the first
  // such frame adds up to a few times one of them: the mesh keeps the shape it has, so a pile of resting
  // bodies costs only the spring pass.
  if (largestStep > kStillStep * kStillStep) deformingMesh->SetVertices(displacedVertices);
}

void MeshDeformerSquishy::OnPress() {
  const Ref<Node> sound = scenes::Active().Find("squishsound");
  if (!sound) return;
  if (const Ref<AudioSource> source = sound->Get<AudioSource>(); source && !source->playing()) source->Play();
}

void MeshDeformerSquishy::CoinsIncement() { store::SetInt("Total", store::GetInt("Total") + 1); }

void MeshDeformerInputSquishy::OnFrame() {
  if (shell::GatesOpen() && input::PointerHeld()) HandleInput();
}

void MeshDeformerInputSquishy::HandleInput() {
  const Hit hit = Pick(input::PointerPosition());
  if (!hit) return;
  const Ref<MeshDeformerSquishy> deformer = hit.node->Get<MeshDeformerSquishy>();
  if (!deformer) return;
  deformer->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
}

}  // namespace kk::squishy
