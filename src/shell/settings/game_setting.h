#pragma once

#include <string>

#include "engine/core/scene.h"
#include "shell/links.h"

namespace kk::ui {
class Slider;
}

namespace kk::shell {

enum class MoreGameAccount { Orrimel, Bellacourt, Sarvenna, Custom };

/// A game's own panel for the saved settings of GameSfxController, with links to a publisher's pages.
class GameSetting final : public Component {
 public:
  static inline Ref<GameSetting> Instance;

  MoreGameAccount moreGameAccount = MoreGameAccount::Custom;
  std::string customPrivacyPolicy = links::kPrivacyPolicy;
  std::string customMoreGame = links::kMoreGames;

  Ref<Node> settingPanel;
  /// Each stands at 1 for on and 0 for off.
  Ref<ui::Slider> musicSlider;
  Ref<ui::Slider> soundSlider;
  Ref<ui::Slider> vibrationSlider;

  void ShowSettingPanel() { settingPanel->SetActive(true); }
  void HideSettingPanel() { settingPanel->SetActive(false); }

  // Each use flips the setting.
  void OnMusicSliderValueChange();
  void OnSoundSliderValueChange();
  void OnVibrationSliderValueChange();

  void RateUs();
  void MoreGameButton();
  void PrivacyPolicy();

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;

  void SetMoreGameButtonData();

  std::string privacyPolicyLink_;
  std::string moreGameAccountLink_;
};

/// Adds the panel, hidden, and a GameSfxController for it.
GameSetting& AddGameSetting(Scene& scene);

}  // namespace kk::shell
