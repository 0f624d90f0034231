#include "shell/settings/settings_controller.h"

#include "engine/input/capture.h"
#include "engine/tween/tween.h"
#include "services/analytics/analytics_manager.h"
#include "shell/haptics.h"
#include "shell/shared_state.h"
#include "shell/sound/sound_switch.h"

namespace kk::shell {
namespace {

constexpr Seconds kSlideTime = 1s;

}  // namespace

void SettingsController::OnStart() {
  ShowVibration(GameManager::isVib);
  ShowSound(SoundControllerNew::Sound);
  SoundControllerNew::instance->switched.Add(*this, &SettingsController::ShowSound);
}

void SettingsController::OnFrame() {
  if (open_ && input::RawKeyDown(Key::Back) && input::Reaches(node())) SettingButtonForOpen();
}

void SettingsController::SoundOnFuntion() {
  AnalyticsManager::TriggerFirebaseEvent("Sound Turned On");
  SoundControllerNew::instance->EnableSound();
}

void SettingsController::SoundOffFuntion() {
  AnalyticsManager::TriggerFirebaseEvent("Sound Turned Off");
  SoundControllerNew::instance->DisableSound();
}

void SettingsController::VibrationOnFunction() {
  AnalyticsManager::TriggerFirebaseEvent("Vibration Turned On");
  SetVibration(true);
}

void SettingsController::VibrationOffFunction() {
  AnalyticsManager::TriggerFirebaseEvent("Vibration Turned Off");
  SetVibration(false);
}

void SettingsController::SettingButtonForOpen() {
  open_ = !open_;
  inputCapture->SetEnabled(open_);
  outside->SetActive(open_);
  SettingPanel->SetActive(true);
  tween::Kill(SettingPanel);
  tween::MoveLocalY(SettingPanel, open_ ? kOpenY : kClosedY, kSlideTime).Ease(Ease::OutQuart).OnClock(Clock::Real);
}

void SettingsController::ShowSound(bool on) {
  SoundOn->SetActive(on);
  SoundOff->SetActive(!on);
}

void SettingsController::SetVibration(bool on) {
  if (VibrationManager::instance) VibrationManager::instance->isVibrate = on;
  GameManager::isVib = on;
  ShowVibration(on);
}

void SettingsController::ShowVibration(bool on) {
  VibrationOn->SetActive(on);
  VibrationOff->SetActive(!on);
}

}  // namespace kk::shell
