#pragma once

#include <cstdint>

namespace kk {

/// World axes along or about which physics may not move a body. Combine them with `|`.
enum class Freeze : uint8_t {
  None = 0,
  X = 1,
  Y = 2,
  Z = 4,
  RotationX = 8,
  RotationY = 16,
  RotationZ = 32,
  Position = X | Y | Z,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};

constexpr Freeze operator|(Freeze a, Freeze b) {
  return static_cast<Freeze>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// The settings of a 2D or 3D body. Any may be changed at any time.
struct BodySettings {
  /// A kinematic body is moved by its node alone. It pushes other bodies and meets triggers.
  bool kinematic = false;
  float mass = 1;
  /// 0 switches gravity off.
  float gravityScale = 1;
  /// Roughly the share of speed lost each second.
  float drag = 0;
  float angularDrag = 0.05f;
  Freeze frozen = Freeze::None;
  /// For thrown things: keeps a fast body from passing through what it should hit.
  bool continuous = false;

  /// True if all of `axes` are frozen.
  bool IsFrozen(Freeze axes) const { return (frozen | axes) == frozen; }
  bool operator==(const BodySettings&) const = default;
};

enum class ForceMode {
  Force,           ///< Acts for the next physics step.
  Acceleration,    ///< The same, whatever the mass.
  Impulse,         ///< Changes the velocity at once.
  VelocityChange,  ///< The same, whatever the mass.
};

}  // namespace kk
