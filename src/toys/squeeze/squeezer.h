#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/camera.h"
#include "toys/squeeze/decals.h"
#include "toys/squeeze/squeezer_job.h"
#include "toys/squeeze/vertex_cache.h"

/// A soft body that dents under up to four fingers, drags its skin along, turns under one finger and springs
/// back when they lift.
namespace kk::Squeezer {

/// The body: its vertices, its four finger slots and the passes of each frame.
class SqueezerOpt final : public Component {
 public:
  Ref<Camera> camera;
  Ref<MeshRenderer> meshFilter;
  float pressureSpeed = 5;
  float returnSpeed = 1;
  float pressureRadius = 0.2f;
  float moveRadiusMult = 1.5f;
  float pressureDeep = 0.4f;
  float pressureDeepAttenuation = 0.5f;
  float maxMoveDistance = 0.4f;
  float toVertex = 4;
  float toVertexCurrentInitWeight = 1;
  float vertexStretchDamping = 0.1f;
  float moveSpeedMult = 0.5f;
  Vec3 rotationAngleLimit{180, 60, 30};
  Ref<DecalDrawer> decalDrawer;
  float decalMaxAlpha = 1;
  float decalSizeMult = 1;
  float decalAppearTime = 0.5f;
  float decalDisappearTime = 0.5f;
  /// Squish sounds: one is picked at random for each press.
  std::vector<AudioClip> soundsPrefabs;
  float soundStereoPower = 1;
  std::vector<VertexCache> verticesCache;
  /// False leaves the cache as it is built, as a scene might hold it.
  bool hasCache = true;

  void StartTouch(int id, Vec3 worldPosition, Vec3 worldHitNormal);
  void UpdateTouch(int id, Vec3 worldPosition);
  void StopTouch(int id);

  Touch GetTouchFromJob(int id) const;
  void SetTouchToJob(int id, const Touch& touch);
  int GetTouchCount() const;
  void UpdatePressureDirection();
  std::pair<Vec3, Vec3> GetInAndOutConstrainsRotation(Quat deltaRotation) const;

  /// The present place of each welded vertex, and its rest place.
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  Vec3 CurrentPosition(int vertex) const { return vertices_[vertex].current; }
  Vec3 RestPosition(int vertex) const { return vertices_[vertex].init; }
  /// Passes run in the latest frame.
  int lastPassCount() const { return lastPasses_; }
  const SqueezerJob& job() const { return squeezerJob_; }
  const DecalCoroutine* decal(int id) const { return decalCoroutines_[id].get(); }

 private:
  void OnStart() override;
  void OnFrame() override;

  void CalculateVerteciesAndConnection();
  void UpdateVertecies();
  void UpdateMesh();
  void BuildSkinRings();
  void SmoothSkin();
  void AddSoundAtScreenPosition(Vec2 screenPosition);
  void AddDecal(int id, Vec3 localPosition, const Mat4& normalMatrix);
  void RemoveDecal(int id);

  SqueezerJob squeezerJob_;
  std::vector<VertexData> vertices_;
  std::vector<Connection> connections_;
  std::vector<Vec3> verticesPositions_;
  /// The decal of each finger slot; one whose finger has lifted fades out in its routine, out of reach.
  std::array<std::shared_ptr<DecalCoroutine>, touchesLength> decalCoroutines_;
  std::unique_ptr<std::atomic<uint8_t>> updatePtr_;
  /// The vertices of the present pass's ring and of the next, each at most every vertex once a frame.
  std::vector<int> ring_, nextRing_;
  std::atomic<int> nextRingSize_ = 0;
  /// The vertices that share a triangle with each, as `skinRing_` from `skinRingStart_[i]` to that of i + 1:
  /// the cache's adjacent neighbours, laid end to end.
  std::vector<int> skinRingStart_, skinRing_;
  /// How far each vertex is drawn from its rest place, and the vertices being smoothed this frame.
  std::vector<Vec3> skinOffsets_, smoothedOffsets_;
  std::vector<int> skinRegion_;
  std::vector<uint8_t> inSkinRegion_;
  bool ready_ = false;
  int lastPasses_ = 0;
};

}  // namespace kk::Squeezer
