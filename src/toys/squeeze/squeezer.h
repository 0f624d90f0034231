#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core.h"
#include "engine/input/touch.h"
#include "engine/mesh/mesh_data.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/hit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

/// A soft body that dents under up to four fingers, drags its skin along, turns under one finger and springs
/// back when they lift.
namespace kk::Squeezer {

class DecalDrawer;

/// One welded vertex: every mesh vertex at this place moves with it.
struct VertexCache {
  Vec3 position{0};
  int index = 0;
  std::vector<int> duplicatedMeshIndexes;
  std::vector<int> neighboursCacheIndexes;
  /// How many of the neighbours, from the first, share a triangle with this one: the skin's own ring.
  int adjacentCount = 0;
};

/// The welded table of a mesh. Neighbours are the vertices that share a triangle, first, and theirs in turn
/// up to `reach` steps, so that a dent travels over the whole body in a few passes.
std::vector<VertexCache> BuildVertexCache(const MeshData& mesh, int reach = 2);

struct Connection;

struct VertexData {
  int index = 0;
  Vec3 init{0};
  Vec3 current{0};
  Connection* connectionsPtr = nullptr;
  int connectionCount = 0;
  /// 0 untouched, 1 pressed by a finger, k >= 2 reached in pass k - 1.
  int loopIndex = 0;
};

struct Connection {
  VertexData* vertexPtr = nullptr;
  float initSqrDistance = 0;
  Vec3 initDistance{0};
};

/// One finger slot.
struct Touch {
  bool isActive = false;
  Vec3 localInitPosition{0};
  Vec3 localCurrentPosition{0};
  Vec3 wasLocalCurrentPosition{0};
  Vec3 localCurrentToInitDistance{0};
  Vec3 pressureCurrentPosition{0};
  Vec3 wasPressureCurrentPosition{0};
  Vec3 pressureDelta{0};
  float currentInitDistanceMagnitude = 0;
  /// 1 when the finger lands, falling to 0 as it slides `maxMoveDistance` away.
  float pressureMult = 0;

  void CalculatePressureSpace(const Mat4& matrix);
};

inline constexpr int touchesLength = 4;

/// Everything one pass over the vertices needs; each pass works on its own copy.
struct SqueezerJob {
  VertexData* vertexData = nullptr;
  float radiusSqr = 0;
  float moveRadiusSqr = 0;
  float maxMoveDistance = 0;
  float maxMoveDistanceSqr = 0;
  float pressureSpeed = 0;
  float maxPressureDeep = 0;
  float pressureDeepAttenuation = 0;
  float returnSpeed = 0;
  float toVertexSpeed = 0;
  float toVertexCurrentInitWeight = 0;
  float vertexStretchDamping = 0;
  float moveSpeedMult = 0;
  int loopIndex = 0;
  std::array<Touch, touchesLength> touches{};
  Mat4 toPressureSpace{1};
  Mat4 toObjectSpace{1};
  Vec3 pressureDirection{0};
  std::atomic<uint8_t>* updatePtr = nullptr;
  /// Whether any slot holds a finger, worked out once for the pass.
  bool anyActive = false;

  /// Collects the vertices a pass marks, so that the next pass visits only them.
  struct Ring {
    int* out = nullptr;
    std::atomic<int>* count = nullptr;
    std::array<int, 256> held;
    int size = 0;
    void Add(int vertex) {
      held[size++] = vertex;
      if (size == static_cast<int>(held.size())) Flush();
    }
    void Flush();
  };

  void Execute(int index, Ring& marked) const;
};

/// Rows (t, 0), (b, 0), (n, 0), (0, 0, 0, 1), with n along `direction` and t, b across it.
Mat4 CreateTransitionMatrix(Vec3 direction);

/// Fades one press decal in while its finger is down and out after it lifts.
class DecalCoroutine {
 public:
  struct Decal {
    Vec3 localPosition{0};
    Mat4 normalMatrix{1};
    float power = 0;
  };

  float decalAppearTime = 0.5f;
  float decalDisappearTime = 0.5f;
  float decalMaxAlpha = 1;
  Ref<DecalDrawer> decalDrawer;
  bool needToHide = false;
  Decal decal;

  /// One frame of the routine: false once it has ended.
  bool Step(float frameTime);

 private:
  enum class Phase { Start, FadeIn, Hold, StartFadeOut, FadeOut, Last, Done };
  void Request() const;
  Phase phase_ = Phase::Start;
  float timer_ = 0;
};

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
  const SqueezerJob& job() const { return squeezerJob; }
  const DecalCoroutine* decal(int id) const { return decalCoroutines[id].get(); }

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

  void CalculateVerteciesAndConnection();
  void UpdateVertecies();
  void UpdateMesh();
  void BuildSkinRings();
  void SmoothSkin();
  void AddSoundAtScreenPosition(Vec2 screenPosition);
  void AddDecal(int id, Vec3 localPosition, const Mat4& normalMatrix);
  void RemoveDecal(int id);

  SqueezerJob squeezerJob;
  std::vector<VertexData> vertices_;
  std::vector<Connection> connections_;
  std::vector<Vec3> verticesPositions;
  std::array<std::unique_ptr<DecalCoroutine>, touchesLength> decalCoroutines;
  /// Decals whose fingers have lifted, fading out on their own.
  std::vector<std::unique_ptr<DecalCoroutine>> fading_;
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

/// Sends each finger that lands on the body, moves on it and lifts to the body's finger slots.
class TouchController final : public Component {
 public:
  Ref<Camera> camera;
  Ref<SqueezerOpt> squeezer;

  /// The body under a screen point, if any, with the hit.
  std::pair<SqueezerOpt*, Hit> GetHit(Vec2 screenPosition) const;

 private:
  void OnFrame() override;
  void TouchBegan(const kk::Touch& touch);
  void TouchHold(const kk::Touch& touch);
  void TouchEnded(const kk::Touch& touch);
};

/// Draws, one frame later, a copy of the body's mesh for each decal asked for, with a shader that shows the
/// press around its point.
class DecalDrawer final : public Component {
 public:
  struct DecalDrawData {
    Vec3 position{0};
    Mat4 normalMatrix{1};
    float power = 0;
    Material material;
  };

  Shader decalShader;
  /// The renderer whose posed mesh, at its placement, is drawn for each decal.
  Ref<MeshRenderer> mesh;
  Texture decalTexture;
  int layer = 0;
  float size = 0.2f;
  std::vector<DecalDrawData> decalsData;

  void DrawDecal(Vec3 position, const Mat4& normalMatrix, float power);
  void SetSize(float newSize) { size = newSize; }
  /// Decals drawn in the latest frame.
  int drawnCount() const { return drawn_; }

 private:
  void OnCreate() override;
  void OnFrame() override;

  /// Two pools in turn: the frame's draws keep their values until the frame is drawn.
  std::array<std::vector<Material>, 2> pools_;
  int pool_ = 0;
  int drawn_ = 0;
};

}  // namespace kk::Squeezer
