/*
 * Runs the fade of a press mark and queues the mesh draws that show it. Step works through its
 * phases and sends the mark's place and strength to DrawDecal, which stores a request with a
 * pooled material. OnFrame turns the stored requests into draws and empties the queue, so a mark
 * shows only while it is requested again each frame. VertexDrawer queues pressure points in a
 * similar way, but adds a base draw and clones its materials.
 */
#include "toys/squeeze/decals.h"

#include <utility>

#include "engine/core/timing.h"
#include "engine/render/render.h"
#include "toys/squeeze/maths.h"

namespace kk::Squeezer {

void DecalCoroutine::Request() const {
  if (decalDrawer) decalDrawer->DrawDecal(decal.localPosition, decal.normalMatrix, decal.power);
}

bool DecalCoroutine::Step(float frameTime) {
  // Each call is one frame of the routine: it asks for one draw and then waits.
  for (;;) {
    switch (phase_) {
      case Phase::Start:
        timer_ = decalAppearTime;
        phase_ = Phase::FadeIn;
        continue;
      case Phase::FadeIn:
        // The timer is tested first, so an appear time of 0 goes straight on to Hold and never
        // reaches the division below.
        if (timer_ <= 0) {
          phase_ = Phase::Hold;
          continue;
        }
        if (needToHide) {
          phase_ = Phase::StartFadeOut;
          continue;
        }
        decal.power = decalMaxAlpha * Clamp01(1 - timer_ / decalAppearTime);
        Request();
        timer_ -= frameTime;
        return true;
      case Phase::Hold:
        if (needToHide) {
          phase_ = Phase::StartFadeOut;
          continue;
        }
        {
          // Full strength goes into a copy, so decal.power keeps its last fade-in value, which
          // StartFadeOut then reads.
          Decal held = decal;
          held.power = decalMaxAlpha;
          if (decalDrawer) decalDrawer->DrawDecal(held.localPosition, held.normalMatrix, held.power);
        }
        return true;
      case Phase::StartFadeOut:
        // A mark let go early gets a shorter timer: at power 0.4 of 1, with 0.5 s to disappear, it
        // starts at 0.2 s.
        timer_ = decal.power / decalMaxAlpha * decalDisappearTime;
        phase_ = Phase::FadeOut;
        continue;
      case Phase::FadeOut:
        if (timer_ <= 0) {
          phase_ = Phase::Last;
          continue;
        }
        decal.power = decalMaxAlpha * (1 - Clamp01(1 - timer_ / decalAppearTime));
        Request();
        timer_ -= frameTime;
        return true;
      case Phase::Last:
        decal.power = 0;
        Request();
        phase_ = Phase::Done;
        return true;
      case Phase::Done: return false;
    }
  }
}

Routine DecalCoroutine::DecalCoroutineLoop(std::shared_ptr<DecalCoroutine> decal) {
  while (decal->Step(timing::Delta())) co_await NextFrame();
}

void DecalDrawer::OnCreate() { layer = node().layer(); }

void DecalDrawer::DrawDecal(Vec3 position, const Mat4& normalMatrix, float power) {
  std::vector<Material>& pool = pools_[pool_];
  // The number of requests already queued picks the material, so two marks in one frame don't
  // share one. The pool grows to the busiest frame and is then reused.
  const size_t slot = decalsData.size();
  if (slot >= pool.size()) {
    pool.push_back(Material(decalShader).SetDepth(Depth::Test).SetCull(Cull::Back));
  }
  Material& material = pool[slot];
  if (decalTexture) material.SetMainTexture(decalTexture);
  material.SetFloat("_DecalSize", size);
  decalsData.push_back({position, normalMatrix, power, material});
}

void DecalDrawer::OnFrame() {
  drawn_ = 0;
  if (mesh) {
    const Mat4 placement = mesh->node().localToWorld();
    for (DecalDrawData& request : decalsData) {
      request.material.SetVector("_MousePosition", Vec4(request.position, 0));
      request.material.SetFloat("_DecalPower", request.power);
      request.material.SetMatrix("_NormalMatrix", request.normalMatrix);
      render::DrawMesh(mesh->buffer(), placement, request.material, layer, 1);
      ++drawn_;
    }
  }
  // Cleared even without a mesh, or requests would pile up and the slots would not start again
  // from 0.
  decalsData.clear();
  pool_ = 1 - pool_;
}

void VertexDrawer::OnCreate() { layer = node().layer(); }

void VertexDrawer::AddPressure(Vec3 position, Vec3 normal) {
  // A clone per point keeps the positions apart; it also means that a later SetSize does not reach
  // points already queued.
  vertexData.push_back({position, normal, mat ? mat.Clone() : Material()});
}

void VertexDrawer::SetSize(float size) {
  if (mat) mat.SetFloat("_DecalSize", size);
}

void VertexDrawer::DrawBase() {
  if (!mesh) return;
  render::DrawMesh(mesh->buffer(), Mat4(1), initMaterial, layer);
  ++drawn_;
}

void VertexDrawer::OnStart() {
  drawn_ = 0;
  DrawBase();
  // With two points queued, the first frame's count ends at 1 + 1 + 2 = 4.
  started_ = true;
}

void VertexDrawer::OnFrame() {
  // The first frame also holds the start's draw.
  if (!std::exchange(started_, false)) drawn_ = 0;
  DrawBase();
  if (mesh) {
    for (VertexDrawData& point : vertexData) {
      point.material.SetVector("_Position", Vec4(point.position, 0));
      point.material.SetVector("_Normal", Vec4(point.normal, 0));
      render::DrawMesh(mesh->buffer(), Mat4(1), point.material, layer);
      ++drawn_;
    }
  }
  vertexData.clear();
}

}  // namespace kk::Squeezer
