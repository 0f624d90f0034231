#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/math/vector.h"

namespace kk::Squeezer {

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
  /// Turns the slot's local positions about `point`. The body keeps its fingers in place and never turns
  /// them.
  void RotateInLocalSpace(Vec3 point, Quat rotation);
  static void RotatePoint(Vec3& point, Vec3 pointAround, Quat rotation);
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

}  // namespace kk::Squeezer
