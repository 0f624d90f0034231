/*
 * Runs a sliding settings panel with switches for sound and vibration. The sound switch only calls
 * SoundControllerNew, and the icons follow that object's switched event. For vibration,
 * SwitchVibration sets the flags and repaints the icons itself, and each use of the settings
 * button repaints them from GameManager::isVib.
 */
#include "shell/settings/settings_controller.h"

#include "engine/tween/tween.h"
#include "kit/sounds.h"
#include "services/analytics/analytics_manager.h"
#include "shell/haptics.h"
#include "shell/shared_state.h"
#include "shell/sound/sound_switch.h"

namespace kk::shell {
namespace {

constexpr Seconds kSlideTime = 1s;

}  // namespace

void SettingsController::OnStart() {
  ShowSound(SoundControllerNew::Sound);
  SoundControllerNew::instance->switched.Add(*this, &SettingsController::ShowSound);
}

void SettingsController::SwitchSound(bool on) {
  AnalyticsManager::TriggerFirebaseEvent(on ? "Sound Turned On" : "Sound Turned Off");
  if (on) {
    SoundControllerNew::instance->EnableSound();
    // The control's own click was dropped while the sound was off: it is heard as the sound comes back.
    kit::PlaySound("kit/click");
  } else {
    SoundControllerNew::instance->DisableSound();
  }
}

void SettingsController::SwitchVibration(bool on) {
  AnalyticsManager::TriggerFirebaseEvent(on ? "Vibration Turned On" : "Vibration Turned Off");
  if (VibrationManager::instance) VibrationManager::instance->isVibrate = on;
  GameManager::isVib = on;
  ShowVibration(on);
}

void SettingsController::SettingButtonForOpen() {
  // While click is true, the next use opens the panel: open takes the old value, and click is
  // flipped for the use after it.
  const bool open = click;
  click = !open;
  modal->SetEnabled(open);
  outside->SetActive(open);
  ShowVibration(GameManager::isVib);
  // A panel that is still hidden is first put at its closed height, so that the slide starts from
  // there.
  if (!SettingPanel->activeSelf()) {
    Vec3 resting = SettingPanel->localPosition();
    resting.y = ClosedY();
    SettingPanel->SetLocalPosition(resting);
  }
  SettingPanel->SetActive(true);
  if (window && open) {
    const float height = SettingPanel->Get<ui::Box>()->size().y - kOpenY;
    // The window grows to the panel's height less kOpenY if it is shorter, and is not shrunk again
    // on closing.
    window->SetSize({window->size().x, std::max(window->size().y, height)});
  }
  // A second use within the slide time would otherwise leave two tweens pulling the panel to
  // different heights.
  tween::Kill(SettingPanel);
  tween::MoveLocalY(SettingPanel, open ? kOpenY : ClosedY(), kSlideTime).Ease(Ease::OutQuart).InRealTime();
}

float SettingsController::ClosedY() const {
  // A panel taller than kClosedY has to travel its whole height: if kClosedY were 500 and the
  // panel 700 high, the result would be 700.
  return std::max(kClosedY, SettingPanel->Get<ui::Box>()->size().y);
}

void SettingsController::ShowSound(bool on) {
  SoundOn->SetActive(on);
  SoundOff->SetActive(!on);
  if (soundIcon) soundIcon->SetSprite(on ? "kit/icon_sound_on" : "kit/icon_sound_off");
}

void SettingsController::ShowVibration(bool on) {
  VibrationOn->SetActive(on);
  VibrationOff->SetActive(!on);
}

}  // namespace kk::shell
