/*
 * Turns finger events into dents, turns, sounds and marks on a mesh. The touch methods write
 * finger slots in squeezerJob_, in the body's own space and in a space aligned with the camera's
 * view. Each frame, UpdateVertecies runs the job in passes over the welded vertices until a pass
 * asks for no more, and UpdateMesh smooths the result and spreads it to the mesh's vertices.
 * OnStart has to build the vertices and connections first, because the job holds a raw pointer to
 * them; until it sets ready_, frames and new touches are ignored.
 */
#include "toys/squeeze/squeezer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/audio_source.h"
#include "engine/core/parallel.h"
#include "engine/core/timing.h"
#include "shell/shell.h"
#include "toys/squeeze/maths.h"

namespace kk::Squeezer {
namespace {

// Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
bool IsZero(Vec3 v) { return glm::dot(v, v) < 9.9999994e-11f; }

/// An angle in degrees, brought into (-180, 180].
float Signed(float angle) {
  // The remainder keeps its sign, hence the correction below: -400 gives -40, then 320, and
  // returns as -40. An angle of 350 returns as -10.
  float a = std::fmod(angle + 360.0f, 360.0f);
  if (a < 0) a += 360;
  return a > 180 ? a - 360 : a;
}
Vec3 Signed(Vec3 angles) { return {Signed(angles.x), Signed(angles.y), Signed(angles.z)}; }

// The highest pass index, counted from 0, so a frame runs at most 57 passes.
constexpr int kPassLimit = 56;
/// Vertices per batch of a pass. Waking the workers and waiting for them costs more than thousands of
/// vertices of work and makes slow frames on a busy phone, so the ball's passes (5,400 vertices for the
/// first, a few hundred for each ring after it) run in one batch each; only a far larger body is spread.
constexpr int kBatch = 8192;
/// Rounds of smoothing of the drawn skin, and the least offset worth smoothing: about two pixels.
constexpr int kSkinSmoothing = 2;
// A squared length: it stands for an offset of 0.005.
constexpr float kStillSqr = 2.5e-5f;

}  // namespace

void SqueezerOpt::OnStart() {
  if (!hasCache || verticesCache.empty()) {
    LogError("Need to create cache in editor. Find script in inspector. Right click. Recreate cache");
    // Without a cache ready_ stays false and the body does nothing; an empty cache is logged too,
    // but the start goes on with no vertices.
    if (!hasCache) return;
  }
  if (decalDrawer) decalDrawer->size = decalSizeMult * pressureRadius;
  updatePtr_ = std::make_unique<std::atomic<uint8_t>>(0);
  verticesPositions_.assign(meshFilter ? meshFilter->mesh().vertices.size() : 0, Vec3(0));
  CalculateVerteciesAndConnection();
  BuildSkinRings();
  ring_.assign(vertices_.size(), 0);
  nextRing_.assign(vertices_.size(), 0);

  const float frameTime = timing::Delta();
  // From here on vertices_ must not be resized, or this pointer would dangle. The settings below
  // are copied, so changing those fields later does not reach the passes.
  squeezerJob_.vertexData = vertices_.data();
  squeezerJob_.radiusSqr = pressureRadius * pressureRadius;
  squeezerJob_.moveRadiusSqr = (pressureRadius * moveRadiusMult) * (pressureRadius * moveRadiusMult);
  squeezerJob_.maxMoveDistance = maxMoveDistance;
  squeezerJob_.maxMoveDistanceSqr = maxMoveDistance * maxMoveDistance;
  squeezerJob_.pressureSpeed = pressureSpeed * frameTime;
  squeezerJob_.maxPressureDeep = pressureDeep;
  squeezerJob_.pressureDeepAttenuation = pressureDeepAttenuation;
  squeezerJob_.returnSpeed = returnSpeed * frameTime;
  squeezerJob_.toVertexSpeed = toVertex * frameTime;
  squeezerJob_.toVertexCurrentInitWeight = toVertexCurrentInitWeight;
  squeezerJob_.vertexStretchDamping = vertexStretchDamping;
  squeezerJob_.moveSpeedMult = moveSpeedMult;
  squeezerJob_.loopIndex = 0;
  squeezerJob_.touches = {};
  squeezerJob_.updatePtr = updatePtr_.get();
  ready_ = true;
  UpdatePressureDirection();
}

void SqueezerOpt::CalculateVerteciesAndConnection() {
  // Sized in full before the loop, because the connections keep the addresses of its elements.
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
  // The start pointers are handed out only now, since connections_ could still move in memory
  // while it grew. Connection counts of 3, 5 and 4 give starts at 0, 3 and 8.
  Connection* next = connections_.data();
  for (VertexData& v : vertices_) {
    v.connectionsPtr = next;
    next += v.connectionCount;
  }
}

// Has to run again whenever the body turns, because the camera's direction is held in the body's
// own space. Without a camera the job keeps the matrices it has.
void SqueezerOpt::UpdatePressureDirection() {
  if (!camera) return;
  squeezerJob_.pressureDirection = node().InverseTransformDirection(camera->node().forward());
  squeezerJob_.toPressureSpace = CreateTransitionMatrix(squeezerJob_.pressureDirection);
  // The transpose stands in for the inverse, which holds only while toPressureSpace is
  // orthonormal.
  squeezerJob_.toObjectSpace = glm::transpose(squeezerJob_.toPressureSpace);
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
    // Reset before each pass, so that the test at the end sees only what this pass asked for.
    updatePtr_->store(0);
    squeezerJob_.loopIndex = k;
    // The workers share this copy, whose loopIndex and anyActive stay fixed for the whole pass.
    SqueezerJob pass = squeezerJob_;
    pass.anyActive = std::ranges::any_of(pass.touches, [](const Touch& t) { return t.isActive; });
    nextRingSize_.store(0, std::memory_order_relaxed);
    // The first pass visits every vertex; each later one only the ring the pass before it reached.
    const bool ring = pass.anyActive && k > 0;
    // With no finger down, later passes also go over every vertex, as no ring is used then.
    const int items = ring ? ringSize : count;
    const int* list = ring_.data();
    int* out = nextRing_.data();
    // The batch count is rounded up: 5,400 items make one batch, 8,193 make two, and an empty ring
    // makes none.
    ParallelFor((items + kBatch - 1) / kBatch, [&pass, items, ring, list, out, this](int batch) {
      SqueezerJob::Ring marked{.out = out, .count = &nextRingSize_};
      const int end = std::min(items, (batch + 1) * kBatch);
      for (int i = batch * kBatch; i < end; ++i) pass.Execute(ring ? list[i] : i, marked);
      marked.Flush();
    });
    ringSize = nextRingSize_.load(std::memory_order_relaxed);
    // The ring just collected becomes the input of the next pass, and the old list is overwritten
    // as its output.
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
  // Begins with a 0 and gains one entry per vertex, so the last vertex also has an end to read.
  // Adjacent counts of 3 and 5 give 0, 3, 8.
  skinRingStart_.assign(1, 0);
  skinRing_.clear();
  for (const VertexCache& entry : verticesCache) {
    const auto& neighbours = entry.neighboursCacheIndexes;
    // The clamp keeps a count that doesn't fit its list from reading past the end. The adjacent
    // neighbours have to come first in that list.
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
    // Only vertices that have moved clearly start the region. A smaller offset is drawn as it is
    // unless the region grows to include it.
    if (glm::dot(offset, offset) > kStillSqr) {
      skinRegion_.push_back(i);
      inRegion[i] = 1;
    }
  }
  for (int round = 0; round < kSkinSmoothing && !skinRegion_.empty(); ++round) {
    // The size is fixed before the loop, so vertices added in this round spread only in the next,
    // one ring at a time. Indexes are used because push_back may move the list.
    for (size_t k = 0, reached = skinRegion_.size(); k < reached; ++k) {
      const int v = skinRegion_[k];
      for (int r = ringStart[v]; r < ringStart[v + 1]; ++r) {
        const int u = ring[r];
        if (inRegion[u]) continue;
        inRegion[u] = 1;
        skinRegion_.push_back(u);
      }
    }
    // Taken after the region has stopped growing for this round, as growth could leave the pointer
    // dangling.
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
        // Half the result is the vertex's own offset and half the mean of its neighbours': 0.3
        // among neighbours that average 0.1 becomes 0.2.
        const float share = 1.0f / static_cast<float>(end - first);
        smoothed[v] =
            Vec3((self.x + x * share) * 0.5f, (self.y + y * share) * 0.5f, (self.z + z * share) * 0.5f);
      } else {
        // A vertex without neighbours has no mean to take, so it keeps its offset.
        smoothed[v] = self;
      }
    }
    // Written back only once the whole region is worked out, so each sum reads the offsets of the
    // round before, whatever the order.
    for (int k = 0; k < size; ++k) offsets[region[k]] = smoothed[region[k]];
  }
  // The marks must be 0 again for the next frame, or a vertex still marked would be passed over as
  // the region grows. Clearing the region alone spares a sweep of the whole array.
  for (const int v : skinRegion_) inRegion[v] = 0;
}

void SqueezerOpt::UpdateMesh() {
  if (!meshFilter) return;
  SmoothSkin();
  Vec3* positions = verticesPositions_.data();
  const Vec3* offsets = skinOffsets_.data();
  for (size_t i = 0; i < verticesCache.size(); ++i) {
    const Vec3 at = vertices_[i].init + offsets[i];
    // One welded vertex may stand for several mesh vertices. They all get the same place, so the
    // skin doesn't split where they meet. The cache must belong to this mesh, since the indexes
    // are not checked here.
    positions[verticesCache[i].index] = at;
    for (const int duplicate : verticesCache[i].duplicatedMeshIndexes) positions[duplicate] = at;
  }
  meshFilter->SetVertices(verticesPositions_);
}

Touch SqueezerOpt::GetTouchFromJob(int id) const { return squeezerJob_.touches.at(id); }
void SqueezerOpt::SetTouchToJob(int id, const Touch& touch) { squeezerJob_.touches.at(id) = touch; }
int SqueezerOpt::GetTouchCount() const {
  return static_cast<int>(
      std::ranges::count_if(squeezerJob_.touches, [](const Touch& t) { return t.isActive; }));
}

// ---------------------------------------------------------------------------------------------------------
// Fingers.

void SqueezerOpt::StartTouch(int id, Vec3 worldPosition, Vec3 worldHitNormal) {
  if (id >= touchesLength) {
    LogWarning("Can't add touch with id more than {0}", touchesLength);
    return;
  }
  // The job's matrices are first set up in OnStart, so a touch that comes earlier is dropped.
  if (id < 0 || !ready_) return;
  try {
    const Vec3 q = node().InverseTransformPoint(worldPosition);
    const Vec3 p = Apply(squeezerJob_.toPressureSpace, q);
    const Vec3 nrm = Normalised(node().InverseTransformDirection(worldHitNormal));
    Touch& t = squeezerJob_.touches[id];
    // Clears what the slot's last finger left behind.
    t = {};
    t.isActive = true;
    // Start, present and previous points are all equal, so the first move is measured from the
    // press itself.
    t.localInitPosition = t.localCurrentPosition = t.wasLocalCurrentPosition = q;
    t.pressureCurrentPosition = t.wasPressureCurrentPosition = p;
    t.pressureMult = 1;
    // Without a camera the sound is placed at mid-screen, which gives a pan of 0.
    Vec2 screenPoint(screen::kWidth / 2, 0);
    if (camera) screenPoint = Vec2(camera->WorldToScreen(worldPosition));
    AddSoundAtScreenPosition(screenPoint);
    AddDecal(id, q, CreateTransitionMatrix(nrm));
  } catch (const std::exception& error) {
    LogError("{}", error.what());
  }
}

std::pair<Vec3, Vec3> SqueezerOpt::GetInAndOutConstrainsRotation(Quat deltaRotation) const {
  // Read as signed angles to suit the symmetric limits: a stored 350 counts as -10, not as far
  // beyond 60.
  const Vec3 current = Signed(node().localEulerAngles());
  const Vec3 deltaRaw = ToEuler(deltaRotation);
  const Vec3 delta = Signed(deltaRaw);
  // Each axis is limited on its own. At y = 50 with a limit of 60, a turn of 20 stops at 60, so 10
  // goes to the body and 10 is left over.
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
  // Works on a copy, so the slot changes only where the copy is stored back.
  Touch t = squeezerJob_.touches[id];
  if (!t.isActive) return;
  Vec3 q = node().InverseTransformPoint(worldPosition);
  // Only a lone finger turns the body; with two or more down, each move goes straight to the
  // press.
  if (GetTouchCount() == 1) {
    const Vec3 base = node().localPosition();
    const Vec3 from = t.localCurrentPosition - base, to = q - base;
    const Quat r = FromToRotation(from, to);
    const auto [in, out] = GetInAndOutConstrainsRotation(r);
    if (!IsZero(in)) {
      node().SetLocalEulerAngles(node().localEulerAngles() + in);
      UpdatePressureDirection();
      // The turn has changed the pressure space, so the touch's points are worked out again in it.
      // Otherwise pressureDelta would compare points from two different spaces.
      t.CalculatePressureSpace(squeezerJob_.toPressureSpace);
      squeezerJob_.touches[id] = t;
    }
    // The body took up the whole move, so nothing is left to drag the skin. The slot was stored
    // above, before this return.
    if (IsZero(out)) return;
    // The body has turned since q was taken, so the point is turned back by the same angles.
    if (!IsZero(in)) q = base + Euler(-in) * to;
  }
  const Vec3 p = Apply(squeezerJob_.toPressureSpace, q);
  // The previous points have to be saved before the present ones are overwritten, as pressureDelta
  // is the difference between them.
  t.wasLocalCurrentPosition = t.localCurrentPosition;
  t.localCurrentPosition = q;
  t.wasPressureCurrentPosition = t.pressureCurrentPosition;
  t.pressureCurrentPosition = p;
  t.pressureDelta = p - t.wasPressureCurrentPosition;
  t.localCurrentToInitDistance = q - t.localInitPosition;
  t.currentInitDistanceMagnitude = glm::length(t.localCurrentToInitDistance);
  // Falls as the finger moves from where it pressed: 0.1 away with a limit of 0.4 gives 0.75, and
  // from 0.4 on it stays at 0.
  t.pressureMult = std::max(1 - t.currentInitDistanceMagnitude / maxMoveDistance, 0.0f);
  squeezerJob_.touches[id] = t;
}

void SqueezerOpt::StopTouch(int id) {
  if (id >= touchesLength) {
    LogWarning("Can't stop touch with id more than {0}", touchesLength);
    return;
  }
  if (id < 0) return;
  // The rest of the slot is left as it is; the next StartTouch resets it.
  squeezerJob_.touches[id].isActive = false;
  RemoveDecal(id);
}

// ---------------------------------------------------------------------------------------------------------
// Feedback.

void SqueezerOpt::AddSoundAtScreenPosition(Vec2 screenPosition) {
  // Comes before the sound check, so a press also vibrates with the sound off.
  shell::Vibrate();
  if (!shell::SoundOn() || soundsPrefabs.empty()) return;
  const AudioClip& clip = soundsPrefabs[rng::Range(0, static_cast<int>(soundsPrefabs.size()))];
  Node& sound = node().Add("Squish Sound");
  auto& source = sound.With<AudioSource>(clip);
  // With soundStereoPower at 0.8, the pan runs from -0.4 at the left edge to 0.4 at the right.
  source.pan = (screenPosition.x / screen::kWidth - 0.5f) * soundStereoPower;
  source.Play();
  sound.Destroy(clip.length());
}

void SqueezerOpt::AddDecal(int id, Vec3 localPosition, const Mat4& normalMatrix) {
  // A mark still held in this slot is told to fade, or its routine would go on drawing it with
  // nothing left to hide it.
  RemoveDecal(id);
  auto decal = std::make_shared<DecalCoroutine>();
  decal->decalAppearTime = decalAppearTime;
  decal->decalDisappearTime = decalDisappearTime;
  decal->decalMaxAlpha = decalMaxAlpha;
  decal->decalDrawer = decalDrawer;
  decal->decal = {localPosition, normalMatrix, 0};
  // The slot takes its share first, because the move below empties the local pointer.
  decalCoroutines_[id] = decal;
  Start(DecalCoroutine::DecalCoroutineLoop(std::move(decal)));
}

void SqueezerOpt::RemoveDecal(int id) {
  if (!decalCoroutines_[id]) return;
  // The routine holds its own share, so the mark can fade out after the slot is freed. A second
  // call finds the slot empty and does nothing.
  decalCoroutines_[id]->needToHide = true;
  decalCoroutines_[id].reset();
}

}  // namespace kk::Squeezer
