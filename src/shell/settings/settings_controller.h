#pragma once

#include "engine/core/node.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"

namespace kk::shell {

/// The app's settings: a drawer with the scene's sound switch and the run's vibration switch. Neither is
/// saved.
class SettingsController final : public Component {
 public:
  /// Where the drawer rests in its parent, open and closed.
  static constexpr float kOpenY = -6;
  static constexpr float kClosedY = 512;

  // The two faces of each switch; one is shown at a time.
  Ref<Node> SoundOn;
  Ref<Node> SoundOff;
  Ref<Node> VibrationOn;
  Ref<Node> VibrationOff;
  Ref<Node> SettingPanel;
  /// The Sound row's picture, which shows the switch's position as the row's faces do.
  Ref<ui::Image> soundIcon;
  /// The window the drawer slides in, which grows to the drawer's height when it opens.
  Ref<ui::Box> window;
  /// Enabled while the drawer is open, to keep touches from the game under it.
  Ref<Component> modal;
  /// Shown while the drawer is open: the rest of the screen, where a tap closes it.
  Ref<Node> outside;

  /// Throws the scene's sound switch, and reports it.
  static void SwitchSound(bool on);

  void SoundOnFuntion() { SwitchSound(true); }
  void SoundOffFuntion() { SwitchSound(false); }
  void VibrationOnFunction() { SwitchVibration(true); }
  void VibrationOffFunction() { SwitchVibration(false); }

  /// True while the next press opens the drawer.
  bool click = true;

  /// Opens the drawer, or closes it.
  void SettingButtonForOpen();
  /// For a control that has opened or closed the drawer by other means: the next press then opens it
  /// (`BoolTrue`) or closes it (`BoolFalse`).
  void BoolFalse() { click = false; }
  void BoolTrue() { click = true; }

 private:
  void OnStart() override;

  void ShowSound(bool on);
  void SwitchVibration(bool on);
  void ShowVibration(bool on);

  /// Far enough up to hide the whole drawer, however many rows a scene has given it.
  float ClosedY() const;
};

}  // namespace kk::shell
