/*
 * Sends pulses to the device through one shared service. A call made while no instance is set is
 * dropped silently, and the isVibrate test sits inside the service, so direct calls on it obey the
 * switch too.
 */
#include "shell/haptics.h"

#include "engine/device/device.h"
#include "shell/persistence.h"

namespace kk::shell {

void Vibrate() {
  if (VibrationManager::instance) VibrationManager::instance->Vibrate();
}

void LightVibrate() {
  if (VibrationManager::instance) VibrationManager::instance->LightVibrate();
}

void VibrationManager::OnCreate() { KeepFirst(instance, *this); }
void VibrationManager::OnStart() { device::SetKeepAwake(true); }

void VibrationManager::Vibrate() const {
  if (isVibrate) device::Vibrate(device::Haptic::Medium);
}

void VibrationManager::LightVibrate() const {
  if (isVibrate) device::Vibrate(device::Haptic::Light);
}

}  // namespace kk::shell
