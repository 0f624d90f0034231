#include "toys/squeeze/squeezer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/audio_source.h"
#include "engine/core/parallel.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/mesh/weld.h"
#include "engine/physics/pick.h"
#include "engine/render/render.h"
#include "shell/shell.h"

namespace kk::Squeezer {
namespace {

// The helpers of the passes are inlined even where the game's code is built with little optimisation.
#define KK_HOT inline __attribute__((always_inline))

KK_HOT float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

Vec3 Normalised(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}

bool IsZero(Vec3 v) { return glm::dot(v, v) < 9.9999994e-11f; }

Vec3 Apply(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }

/// `matrix` applied to a point, for the pressure-space matrices, which only turn: written out, as it runs for
/// every vertex and finger.
KK_HOT Vec3 Rotate(const Mat4& m, Vec3 v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// The marks are shared between the items of a pass. The compiler's own atomics, as the standard's atomic
// references would, but without the library's checks, which cost a branch on every neighbour.
KK_HOT int LoadMark(const int& mark) { return __atomic_load_n(&mark, __ATOMIC_RELAXED); }
KK_HOT void StoreMark(int& mark, int value) { __atomic_store_n(&mark, value, __ATOMIC_RELAXED); }

/// An angle in degrees, brought into (-180, 180].
float Signed(float angle) {
  float a = std::fmod(angle + 360.0f, 360.0f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}
Vec3 Signed(Vec3 angles) { return {Signed(angles.x), Signed(angles.y), Signed(angles.z)}; }

constexpr int kPassLimit = 56;
/// Vertices per batch of a pass. Waking the workers and waiting for them costs more than thousands of
/// vertices of work and makes slow frames on a busy phone, so the ball's passes (5,400 vertices for the
/// first, a few hundred for each ring after it) run in one batch each; only a far larger body is spread.
constexpr int kBatch = 8192;
/// Rounds of smoothing of the drawn skin, and the least offset worth smoothing: about two pixels.
constexpr int kSkinSmoothing = 2;
constexpr float kStillSqr = 2.5e-5f;
/// Neighbours gone through between the markings of the unmarked ones among them.
constexpr int kRun = 64;

/// The sum of the pulls of the neighbours in [c, end) that were reached in an earlier pass, added to `sum`
/// and counted in `n`; the neighbours not yet marked are listed in `fresh`, and their number returned.
/// Written out by component: this loop is most of the frame.
template <bool kSpring>
KK_HOT int FollowRun(Vec3 at, const Connection* c, const Connection* end, int k, float keep, float spring,
                     Vec3& sum, int& n, VertexData** fresh) {
  float sx = sum.x, sy = sum.y, sz = sum.z;
  int count = n, freshCount = 0;
  for (; c != end; ++c) {
    VertexData& u = *c->vertexPtr;
    const int mark = LoadMark(u.loopIndex);
    if (mark >= k) continue;
    if (mark == 0) {
      fresh[freshCount++] = &u;
      continue;
    }
    const float dx = u.current.x - at.x, dy = u.current.y - at.y, dz = u.current.z - at.z;
    float tx = keep * (dx - c->initDistance.x), ty = keep * (dy - c->initDistance.y),
          tz = keep * (dz - c->initDistance.z);
    if constexpr (kSpring) {
      const float d2 = dx * dx + dy * dy + dz * dz, length = std::sqrt(d2);
      if (length > 1e-5f) {
        const float f = spring * (d2 - c->initSqrDistance) / length;
        tx += f * dx;
        ty += f * dy;
        tz += f * dz;
      }
    }
    sx += tx;
    sy += ty;
    sz += tz;
    count += 1;
  }
  sum = Vec3(sx, sy, sz);
  n = count;
  return freshCount;
}

}  // namespace

std::vector<VertexCache> BuildVertexCache(const MeshData& mesh, int reach) {
  const std::vector<uint32_t> first = mesh::FirstInSamePlace(mesh.vertices);
  std::vector<int> entryOf(mesh.vertices.size(), -1);
  std::vector<VertexCache> cache;
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] == i) {
      entryOf[i] = static_cast<int>(cache.size());
      cache.push_back({mesh.vertices[i], static_cast<int>(i), {}, {}});
    }
  }
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] != i) {
      entryOf[i] = entryOf[first[i]];
      cache[entryOf[i]].duplicatedMeshIndexes.push_back(static_cast<int>(i));
    }
  }
  // Vertices that share a triangle.
  std::vector<std::vector<int>> ring(cache.size());
  const std::vector<uint32_t> triangles = mesh.Triangles();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        const int from = entryOf[triangles[t + a]], to = entryOf[triangles[t + b]];
        if (from != to) ring[from].push_back(to);
      }
    }
  }
  for (auto& list : ring) {
    std::ranges::sort(list);
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  // Widened by breadth-first steps.
  std::vector<int> seenAt(cache.size(), -1);
  for (size_t i = 0; i < cache.size(); ++i) {
    std::vector<int> frontier{static_cast<int>(i)};
    seenAt[i] = static_cast<int>(i);
    auto& out = cache[i].neighboursCacheIndexes;
    for (int step = 0; step < std::max(reach, 1); ++step) {
      std::vector<int> next;
      for (const int at : frontier) {
        for (const int n : ring[at]) {
          if (seenAt[n] == static_cast<int>(i)) continue;
          seenAt[n] = static_cast<int>(i);
          next.push_back(n);
          out.push_back(n);
        }
      }
      if (step == 0) cache[i].adjacentCount = static_cast<int>(out.size());
      frontier = std::move(next);
    }
  }
  return cache;
}

Mat4 CreateTransitionMatrix(Vec3 direction) {
  const Vec3 n = Normalised(direction);
  // Any pair across the direction will do.
  const Vec3 helper = std::abs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 t = Normalised(glm::cross(helper, n));
  const Vec3 b = glm::cross(n, t);
  Mat4 matrix(1);
  // glm is column-major: matrix[column][row].
  for (int c = 0; c < 3; ++c) {
    matrix[c][0] = t[c];
    matrix[c][1] = b[c];
    matrix[c][2] = n[c];
  }
  return matrix;
}

void Touch::CalculatePressureSpace(const Mat4& matrix) {
  pressureCurrentPosition = Apply(matrix, localCurrentPosition);
  wasPressureCurrentPosition = Apply(matrix, wasLocalCurrentPosition);
  pressureDelta = pressureCurrentPosition - wasPressureCurrentPosition;
}

void SqueezerJob::Ring::Flush() {
  if (size == 0) return;
  const int at = count->fetch_add(size, std::memory_order_relaxed);
  std::copy_n(held.begin(), size, out + at);
  size = 0;
}

void SqueezerJob::Execute(int index, Ring& marked) const {
  VertexData& v = vertexData[index];
  const auto easeToRest = [&] {
    const float back = Clamp01(returnSpeed);
    v.current =
        Vec3(v.current.x + (v.init.x - v.current.x) * back, v.current.y + (v.init.y - v.current.y) * back,
             v.current.z + (v.init.z - v.current.z) * back);
  };
  if (!anyActive) {
    easeToRest();
    return;
  }
  if (loopIndex == 0) {
    StoreMark(v.loopIndex, 0);
    float sumDeep = 0;
    int targetCount = 0;
    for (const Touch& t : touches) {
      if (!t.isActive) continue;
      const Vec3 p = Rotate(toPressureSpace, v.current);
      const float dx = p.x - t.pressureCurrentPosition.x, dy = p.y - t.pressureCurrentPosition.y;
      const float d2 = dx * dx + dy * dy;
      if (d2 > moveRadiusSqr) continue;
      const float f = 1 - d2 / moveRadiusSqr;
      v.current += Rotate(toObjectSpace, t.pressureDelta * (t.pressureMult * moveSpeedMult * f));
      if (d2 > radiusSqr || t.pressureMult <= 0) continue;
      const float target = t.pressureMult * (maxPressureDeep - (d2 / radiusSqr) * pressureDeepAttenuation);
      const float dz = p.z - t.pressureCurrentPosition.z;
      if (dz > target) continue;
      targetCount += 1;
      StoreMark(v.loopIndex, 1);
      sumDeep += (target - dz) * Clamp01(pressureSpeed);
    }
    if (LoadMark(v.loopIndex) == 1) {
      v.current += pressureDirection * (sumDeep / static_cast<float>(targetCount));
      updatePtr->store(1, std::memory_order_relaxed);
      marked.Add(index);
    }
    const Vec3 offset = v.current - v.init;
    if (glm::dot(offset, offset) >= maxMoveDistanceSqr)
      v.current = v.init + Normalised(offset) * maxMoveDistance;
    return;
  }
  const int k = loopIndex;
  if (LoadMark(v.loopIndex) != k) return;
  const float keep = toVertexCurrentInitWeight, spring = 1 - toVertexCurrentInitWeight;
  Vec3 sum(0);
  int n = 0;
  VertexData* fresh[kRun];
  for (const Connection *c = v.connectionsPtr, *end = c + v.connectionCount; c != end;) {
    // Neighbours a run at a time: the loop over a run calls nothing, so that its sums stay in registers, and
    // the unmarked neighbours it meets are marked after it.
    const Connection* runEnd = c + std::min<ptrdiff_t>(end - c, kRun);
    const int freshCount = spring == 0
                               ? FollowRun<false>(v.current, c, runEnd, k, keep, 0, sum, n, fresh)
                               : FollowRun<true>(v.current, c, runEnd, k, keep, spring, sum, n, fresh);
    c = runEnd;
    for (int f = 0; f < freshCount; ++f) {
      int mark = 0;
      // Several items may reach the same neighbour: the one that marks it lists it.
      if (__atomic_compare_exchange_n(&fresh[f]->loopIndex, &mark, k + 1, false, __ATOMIC_RELAXED,
                                      __ATOMIC_RELAXED)) {
        updatePtr->store(1, std::memory_order_relaxed);
        marked.Add(static_cast<int>(fresh[f] - vertexData));
      }
    }
  }
  if (n >= 1) {
    const float scale = (1 - vertexStretchDamping) * Clamp01(toVertexSpeed) / static_cast<float>(n);
    v.current = Vec3(v.current.x + sum.x * scale, v.current.y + sum.y * scale, v.current.z + sum.z * scale);
  }
  easeToRest();
}

// ---------------------------------------------------------------------------------------------------------
// The body.

void SqueezerOpt::OnStart() {
  if (!hasCache || verticesCache.empty()) {
    LogError("Need to create cache in editor. Find script in inspector. Right click. Recreate cache");
    if (!hasCache) return;
  }
  if (decalDrawer) decalDrawer->size = decalSizeMult * pressureRadius;
  updatePtr_ = std::make_unique<std::atomic<uint8_t>>(0);
  verticesPositions.assign(meshFilter ? meshFilter->mesh().vertices.size() : 0, Vec3(0));
  CalculateVerteciesAndConnection();
  BuildSkinRings();
  ring_.assign(vertices_.size(), 0);
  nextRing_.assign(vertices_.size(), 0);

  const float frameTime = timing::Delta();
  squeezerJob.vertexData = vertices_.data();
  squeezerJob.radiusSqr = pressureRadius * pressureRadius;
  squeezerJob.moveRadiusSqr = (pressureRadius * moveRadiusMult) * (pressureRadius * moveRadiusMult);
  squeezerJob.maxMoveDistance = maxMoveDistance;
  squeezerJob.maxMoveDistanceSqr = maxMoveDistance * maxMoveDistance;
  squeezerJob.pressureSpeed = pressureSpeed * frameTime;
  squeezerJob.maxPressureDeep = pressureDeep;
  squeezerJob.pressureDeepAttenuation = pressureDeepAttenuation;
  squeezerJob.returnSpeed = returnSpeed * frameTime;
  squeezerJob.toVertexSpeed = toVertex * frameTime;
  squeezerJob.toVertexCurrentInitWeight = toVertexCurrentInitWeight;
  squeezerJob.vertexStretchDamping = vertexStretchDamping;
  squeezerJob.moveSpeedMult = moveSpeedMult;
  squeezerJob.loopIndex = 0;
  squeezerJob.touches = {};
  squeezerJob.updatePtr = updatePtr_.get();
  ready_ = true;
  UpdatePressureDirection();
}

void SqueezerOpt::CalculateVerteciesAndConnection() {
  vertices_.assign(verticesCache.size(), VertexData{});
  connections_.clear();
  for (size_t i = 0; i < verticesCache.size(); ++i) {
    const VertexCache& entry = verticesCache[i];
    for (const int f : entry.neighboursCacheIndexes) {
      const Vec3 offset = verticesCache[f].position - entry.position;
      connections_.push_back({&vertices_[f], glm::dot(offset, offset), offset});
    }
    vertices_[i] = {
        0, entry.position, entry.position, nullptr, static_cast<int>(entry.neighboursCacheIndexes.size()), 0};
  }
  Connection* next = connections_.data();
  for (VertexData& v : vertices_) {
    v.connectionsPtr = next;
    next += v.connectionCount;
  }
}

void SqueezerOpt::UpdatePressureDirection() {
  if (!camera) return;
  squeezerJob.pressureDirection = node().InverseTransformDirection(camera->node().forward());
  squeezerJob.toPressureSpace = CreateTransitionMatrix(squeezerJob.pressureDirection);
  squeezerJob.toObjectSpace = glm::transpose(squeezerJob.toPressureSpace);
}

void SqueezerOpt::OnFrame() {
  if (!ready_ || !shell::GatesOpen()) return;
  UpdateVertecies();
  UpdateMesh();
}

void SqueezerOpt::UpdateVertecies() {
  const int count = VertexCount();
  int ringSize = 0;
  for (int k = 0;; ++k) {
    updatePtr_->store(0);
    squeezerJob.loopIndex = k;
    SqueezerJob pass = squeezerJob;
    pass.anyActive = std::ranges::any_of(pass.touches, [](const Touch& t) { return t.isActive; });
    nextRingSize_.store(0, std::memory_order_relaxed);
    // The first pass visits every vertex; each later one only the ring the pass before it reached.
    const bool ring = pass.anyActive && k > 0;
    const int items = ring ? ringSize : count;
    const int* list = ring_.data();
    int* out = nextRing_.data();
    ParallelFor((items + kBatch - 1) / kBatch, [&pass, items, ring, list, out, this](int batch) {
      SqueezerJob::Ring marked{.out = out, .count = &nextRingSize_};
      const int end = std::min(items, (batch + 1) * kBatch);
      for (int i = batch * kBatch; i < end; ++i) pass.Execute(ring ? list[i] : i, marked);
      marked.Flush();
    });
    ringSize = nextRingSize_.load(std::memory_order_relaxed);
    std::swap(ring_, nextRing_);
    lastPasses_ = k + 1;
    if (k == kPassLimit) {
      LogError("To vertex updated {0} times. Force interrupt loop", kPassLimit);
      return;
    }
    if (updatePtr_->load() == 0) return;
  }
}

void SqueezerOpt::BuildSkinRings() {
  const int count = VertexCount();
  skinRingStart_.assign(1, 0);
  skinRing_.clear();
  for (const VertexCache& entry : verticesCache) {
    const auto& neighbours = entry.neighboursCacheIndexes;
    const int adjacent = std::clamp(entry.adjacentCount, 0, static_cast<int>(neighbours.size()));
    skinRing_.insert(skinRing_.end(), neighbours.begin(), neighbours.begin() + adjacent);
    skinRingStart_.push_back(static_cast<int>(skinRing_.size()));
  }
  skinOffsets_.assign(count, Vec3(0));
  smoothedOffsets_.assign(count, Vec3(0));
  inSkinRegion_.assign(count, 0);
}

// The passes leave a dent whose depth wavers from vertex to vertex, most at its rim, and the light picks
// that out as crinkles. The skin is drawn with the dent smoothed over its neighbours, each round reaching
// one ring further into the still skin around it; the body itself keeps the dent as the passes made it.
void SqueezerOpt::SmoothSkin() {
  // Raw pointers: the library's checked indexing would cost more than the sums themselves.
  const int count = VertexCount();
  const VertexData* vertices = vertices_.data();
  const int* ringStart = skinRingStart_.data();
  const int* ring = skinRing_.data();
  Vec3* offsets = skinOffsets_.data();
  Vec3* smoothed = smoothedOffsets_.data();
  uint8_t* inRegion = inSkinRegion_.data();
  skinRegion_.clear();
  for (int i = 0; i < count; ++i) {
    const Vec3 offset = vertices[i].current - vertices[i].init;
    offsets[i] = offset;
    if (glm::dot(offset, offset) > kStillSqr) {
      skinRegion_.push_back(i);
      inRegion[i] = 1;
    }
  }
  for (int round = 0; round < kSkinSmoothing && !skinRegion_.empty(); ++round) {
    for (size_t k = 0, reached = skinRegion_.size(); k < reached; ++k) {
      const int v = skinRegion_[k];
      for (int r = ringStart[v]; r < ringStart[v + 1]; ++r) {
        const int u = ring[r];
        if (inRegion[u]) continue;
        inRegion[u] = 1;
        skinRegion_.push_back(u);
      }
    }
    const int* region = skinRegion_.data();
    const int size = static_cast<int>(skinRegion_.size());
    for (int k = 0; k < size; ++k) {
      const int v = region[k], first = ringStart[v], end = ringStart[v + 1];
      float x = 0, y = 0, z = 0;
      for (int r = first; r < end; ++r) {
        const Vec3& o = offsets[ring[r]];
        x += o.x;
        y += o.y;
        z += o.z;
      }
      const Vec3 self = offsets[v];
      if (end > first) {
        const float share = 1.0f / static_cast<float>(end - first);
        smoothed[v] =
            Vec3((self.x + x * share) * 0.5f, (self.y + y * share) * 0.5f, (self.z + z * share) * 0.5f);
      } else {
        smoothed[v] = self;
      }
    }
    for (int k = 0; k < size; ++k) offsets[region[k]] = smoothed[region[k]];
  }
  for (const int v : skinRegion_) inRegion[v] = 0;
}

void SqueezerOpt::UpdateMesh() {
  if (!meshFilter) return;
  SmoothSkin();
  Vec3* positions = verticesPositions.data();
  const Vec3* offsets = skinOffsets_.data();
  for (size_t i = 0; i < verticesCache.size(); ++i) {
    const Vec3 at = vertices_[i].init + offsets[i];
    positions[verticesCache[i].index] = at;
    for (const int duplicate : verticesCache[i].duplicatedMeshIndexes) positions[duplicate] = at;
  }
  meshFilter->SetVertices(verticesPositions);
}

Touch SqueezerOpt::GetTouchFromJob(int id) const { return squeezerJob.touches.at(id); }
void SqueezerOpt::SetTouchToJob(int id, const Touch& touch) { squeezerJob.touches.at(id) = touch; }
int SqueezerOpt::GetTouchCount() const {
  return static_cast<int>(
      std::ranges::count_if(squeezerJob.touches, [](const Touch& t) { return t.isActive; }));
}

// ---------------------------------------------------------------------------------------------------------
// Fingers.

void SqueezerOpt::StartTouch(int id, Vec3 worldPosition, Vec3 worldHitNormal) {
  if (id >= touchesLength) {
    LogWarning("Can't add touch with id more than {0}", touchesLength);
    return;
  }
  if (id < 0 || !ready_) return;
  try {
    const Vec3 q = node().InverseTransformPoint(worldPosition);
    const Vec3 p = Apply(squeezerJob.toPressureSpace, q);
    const Vec3 nrm = Normalised(node().InverseTransformDirection(worldHitNormal));
    Touch& t = squeezerJob.touches[id];
    t = {};
    t.isActive = true;
    t.localInitPosition = t.localCurrentPosition = t.wasLocalCurrentPosition = q;
    t.pressureCurrentPosition = t.wasPressureCurrentPosition = p;
    t.pressureMult = 1;
    Vec2 screenPoint(screen::kWidth / 2, 0);
    if (camera) screenPoint = Vec2(camera->WorldToScreen(worldPosition));
    AddSoundAtScreenPosition(screenPoint);
    AddDecal(id, q, CreateTransitionMatrix(nrm));
  } catch (const std::exception& error) {
    LogError("{}", error.what());
  }
}

std::pair<Vec3, Vec3> SqueezerOpt::GetInAndOutConstrainsRotation(Quat deltaRotation) const {
  const Vec3 current = Signed(node().localEulerAngles());
  const Vec3 deltaRaw = ToEuler(deltaRotation);
  const Vec3 delta = Signed(deltaRaw);
  const Vec3 turned = glm::clamp(current + delta, -rotationAngleLimit, rotationAngleLimit);
  const Vec3 in = turned - current;
  // Left in [0, 360): a turn the body took whole in the negative sense leaves 360 over, and the finger's
  // point is then worked out again from the turn, which brings it back to nearly where it was.
  const Vec3 out = deltaRaw - in;
  return {in, out};
}

void SqueezerOpt::UpdateTouch(int id, Vec3 worldPosition) {
  if (id >= touchesLength) {
    LogWarning("Can't update tocuh with id more than {0}", touchesLength);
    return;
  }
  if (id < 0 || !ready_) return;
  Touch t = squeezerJob.touches[id];
  if (!t.isActive) return;
  Vec3 q = node().InverseTransformPoint(worldPosition);
  if (GetTouchCount() == 1) {
    const Vec3 base = node().localPosition();
    const Vec3 from = t.localCurrentPosition - base, to = q - base;
    const Quat r = FromToRotation(from, to);
    const auto [in, out] = GetInAndOutConstrainsRotation(r);
    if (!IsZero(in)) {
      node().SetLocalEulerAngles(node().localEulerAngles() + in);
      UpdatePressureDirection();
      t.CalculatePressureSpace(squeezerJob.toPressureSpace);
      squeezerJob.touches[id] = t;
    }
    if (IsZero(out)) return;
    if (!IsZero(in)) q = base + Euler(-in) * to;
  }
  const Vec3 p = Apply(squeezerJob.toPressureSpace, q);
  t.wasLocalCurrentPosition = t.localCurrentPosition;
  t.localCurrentPosition = q;
  t.wasPressureCurrentPosition = t.pressureCurrentPosition;
  t.pressureCurrentPosition = p;
  t.pressureDelta = p - t.wasPressureCurrentPosition;
  t.localCurrentToInitDistance = q - t.localInitPosition;
  t.currentInitDistanceMagnitude = glm::length(t.localCurrentToInitDistance);
  t.pressureMult = std::max(1 - t.currentInitDistanceMagnitude / maxMoveDistance, 0.0f);
  squeezerJob.touches[id] = t;
}

void SqueezerOpt::StopTouch(int id) {
  if (id >= touchesLength) {
    LogWarning("Can't stop touch with id more than {0}", touchesLength);
    return;
  }
  if (id < 0) return;
  squeezerJob.touches[id].isActive = false;
  RemoveDecal(id);
}

// ---------------------------------------------------------------------------------------------------------
// Feedback.

void SqueezerOpt::AddSoundAtScreenPosition(Vec2 screenPosition) {
  shell::Vibrate();
  if (!shell::SoundOn() || soundsPrefabs.empty()) return;
  const AudioClip& clip = soundsPrefabs[rng::Range(0, static_cast<int>(soundsPrefabs.size()))];
  Node& sound = node().Add("Squish Sound");
  auto& source = sound.With<AudioSource>(clip);
  source.pan = (screenPosition.x / screen::kWidth - 0.5f) * soundStereoPower;
  source.Play();
  sound.Destroy(clip.length());
}

void SqueezerOpt::AddDecal(int id, Vec3 localPosition, const Mat4& normalMatrix) {
  RemoveDecal(id);
  auto decal = std::make_unique<DecalCoroutine>();
  decal->decalAppearTime = decalAppearTime;
  decal->decalDisappearTime = decalDisappearTime;
  decal->decalMaxAlpha = decalMaxAlpha;
  decal->decalDrawer = decalDrawer;
  decal->decal = {localPosition, normalMatrix, 0};
  decalCoroutines[id] = std::move(decal);
}

void SqueezerOpt::RemoveDecal(int id) {
  if (!decalCoroutines[id]) return;
  decalCoroutines[id]->needToHide = true;
  fading_.push_back(std::move(decalCoroutines[id]));
}

void SqueezerOpt::OnLateFrame() {
  const float frameTime = timing::Delta();
  for (auto& decal : decalCoroutines) {
    if (decal && !decal->Step(frameTime)) decal.reset();
  }
  std::erase_if(fading_, [frameTime](const auto& decal) { return !decal->Step(frameTime); });
}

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
          Decal held = decal;
          held.power = decalMaxAlpha;
          if (decalDrawer) decalDrawer->DrawDecal(held.localPosition, held.normalMatrix, held.power);
        }
        return true;
      case Phase::StartFadeOut:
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

// ---------------------------------------------------------------------------------------------------------
// Input.

std::pair<SqueezerOpt*, Hit> TouchController::GetHit(Vec2 screenPosition) const {
  const Hit hit = Pick(screenPosition);
  for (Ref<Node> at = hit.node; at; at = at->parent()) {
    if (Ref<SqueezerOpt> body = at->Get<SqueezerOpt>()) return {body.get(), hit};
  }
  return {nullptr, hit};
}

void TouchController::OnFrame() {
  if (!shell::GatesOpen() || !squeezer) return;
  for (const kk::Touch& touch : input::Touches()) {
    switch (touch.phase) {
      case TouchPhase::Began: TouchBegan(touch); break;
      case TouchPhase::Moved: TouchHold(touch); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: TouchEnded(touch); break;
    }
  }
}

void TouchController::TouchBegan(const kk::Touch& touch) {
  const auto [body, hit] = GetHit(touch.position);
  if (body == squeezer.get()) squeezer->StartTouch(touch.id, hit.point, hit.normal);
}

void TouchController::TouchHold(const kk::Touch& touch) {
  const auto [body, hit] = GetHit(touch.position);
  if (body != squeezer.get()) {
    TouchEnded(touch);
    return;
  }
  squeezer->UpdateTouch(touch.id, hit.point);
}

void TouchController::TouchEnded(const kk::Touch& touch) { squeezer->StopTouch(touch.id); }

// ---------------------------------------------------------------------------------------------------------
// Decals.

void DecalDrawer::OnCreate() { layer = node().layer(); }

void DecalDrawer::DrawDecal(Vec3 position, const Mat4& normalMatrix, float power) {
  std::vector<Material>& pool = pools_[pool_];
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
  decalsData.clear();
  pool_ = 1 - pool_;
}

}  // namespace kk::Squeezer
