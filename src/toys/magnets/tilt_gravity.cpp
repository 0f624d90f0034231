#include "toys/magnets/tilt_gravity.h"

#include "engine/device/device.h"
#include "engine/physics3d/physics3d.h"
#include "shell/toy_holders.h"

namespace kk::magnets {
namespace {

constexpr Vec3 kDown{0, -9.81f, 0};

}  // namespace

void BallGyroControl::OnEnable() { device::SetGyroscope(true); }

void BallGyroControl::OnFrame() { physics3d::SetGravity(shell::TiltGravity()); }

// Whatever way the scene ends, Home, the back key or a load from elsewhere, the next one finds gravity
// pulling down, not sideways and not switched off.
void BallGyroControl::OnDisable() {
  physics3d::SetGravity(kDown);
  device::SetGyroscope(false);
}

}  // namespace kk::magnets
