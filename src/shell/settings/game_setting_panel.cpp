/*
 * Builds the settings dialog for a scene and wires it to a GameSetting on the canvas. Each setting
 * gets a row with a slider that shows the state and a button stretched over the row that flips it,
 * and the links below are text buttons. The sliders are handed to GameSetting here because its
 * OnStart writes to all three.
 */
#include "kit/dialog.h"
#include "shell/canvas_order.h"
#include "shell/modal.h"
#include "shell/settings/game_setting.h"
#include "shell/settings/game_sfx_controller.h"

namespace kk::shell {
namespace {

using Handler = void (GameSetting::*)();

ui::Slider& AddSwitch(kit::Dialog& dialog, GameSetting& setting, const std::string& name, Sprite icon,
                      Handler flip) {
  auto& row = kit::AddSettingRow(dialog.body(), name + " Row", std::move(icon), name);
  auto& slider = kit::AddSlider(row, name + " Slider", 130, kit::kGreen).Anchor(ui::Right, {-60, 0});
  // A button takes the touch, so that one use is one flip wherever the finger lands.
  kit::Clicky(ui::AddButton(row, name + " Switch").Stretch()).OnClick(setting, flip);
  return slider;
}

void AddLink(kit::Dialog& dialog, GameSetting& setting, const std::string& label, Handler open) {
  kit::AddTextButton(dialog.body(), label, label, kit::Tone::Blue).OnClick(setting, open);
}

}  // namespace

GameSetting& AddGameSetting(Scene& scene) {
  // The controller has to exist along with the panel, whose handlers reach it through
  // GameSfxController::Instance without a null check.
  scene.Add("GameSfxController").With<GameSfxController>();

  auto& canvas = ui::AddCanvas(scene, "GameSetting", kScenePanelOrder);
  auto& setting = canvas.node().With<GameSetting>();
  auto& dialog = kit::AddDialog(canvas, "Game Settings", "Settings");
  // Showing and hiding switch the dialog's node and not the canvas, so the GameSetting component
  // on the canvas is not switched off with the panel.
  setting.settingPanel = dialog.node();
  dialog.node().With<Modal>();
  dialog.AddCloseButton();

  setting.musicSlider =
      AddSwitch(dialog, setting, "Music", "kit/icon_music", &GameSetting::OnMusicSliderValueChange);
  setting.soundSlider =
      AddSwitch(dialog, setting, "Sound", "kit/icon_sound_on", &GameSetting::OnSoundSliderValueChange);
  setting.vibrationSlider = AddSwitch(dialog, setting, "Vibration", "kit/icon_vibration",
                                      &GameSetting::OnVibrationSliderValueChange);
  AddLink(dialog, setting, "Rate us", &GameSetting::RateUs);
  AddLink(dialog, setting, "More games", &GameSetting::MoreGameButton);
  AddLink(dialog, setting, "Privacy", &GameSetting::PrivacyPolicy);
  return setting;
}

}  // namespace kk::shell
