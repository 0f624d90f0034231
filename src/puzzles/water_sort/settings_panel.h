#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "shell/links.h"
#include "shell/settings/settings_controller.h"

namespace kk::water_sort {

class SkinShop;

/// A switch drawn as two faces, one shown at a time; which one shows is its state.
struct TwoFaces {
  Ref<Node> onButton;
  Ref<Node> offButton;

  bool ShowsOn() const { return onButton && onButton->activeSelf(); }
  bool ShowsOff() const { return offButton && offButton->activeSelf(); }
  void Show(bool on) const;
};

/// The game's music and effects switches.
struct SoundSetting {
  TwoFaces musicButton;
  TwoFaces soundButton;

  void OnOffMusicButton() const;
  void OnOffSoundButton() const;
};

/// The drawer's ways out: the skin screen, the web pages and the drawer's own cross.
struct ShopInSetting {
  Ref<ui::Button> skinButton, privacyPolicyButton, rateUsButton, moreGamesButton, crossButton;
  Ref<shell::SettingsController> settingPanel;
  Ref<SkinShop> shopPanel;
  std::string privacyPolicyString = shell::links::kPrivacyPolicy;
  std::string moreGameText = shell::links::kMoreGames;

  void SkinButton() const;
  void PrivacyPolicyButton() const;
  void RateUsButton() const;
  void MoreGameButton() const;
  void CrossButton() const;
};

/// The game's rows of the app's settings drawer.
class SettingPanelWaterSort final : public Component {
 public:
  SoundSetting soundSetting;
  ShopInSetting shopInSetting;

  void MusicButton() { soundSetting.OnOffMusicButton(); }
  void SoundButton() { soundSetting.OnOffSoundButton(); }
};

/// Fills the drawer of the top bar `topBar` with the game's rows, the skin screen's among them.
void AddGameSettings(Node& topBar, SkinShop& shop);

}  // namespace kk::water_sort
