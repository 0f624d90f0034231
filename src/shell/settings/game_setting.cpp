/*
 * Keeps three sliders in step with the saved music, sound and vibration settings, and opens a
 * publisher's links. Each slider doubles as the record of its setting: a use reads it, moves it to
 * the opposite end and passes the new state to GameSfxController, which saves it. The links are
 * picked once, at start.
 */
#include "shell/settings/game_setting.h"

#include <array>

#include "engine/device/device.h"
#include "engine/ui/slider.h"
#include "shell/settings/game_sfx_controller.h"

namespace kk::shell {
namespace {

struct Publisher {
  const char* moreGames;
  const char* privacyPolicy;
};

/// In the order of MoreGameAccount.
constexpr std::array<Publisher, 3> kPublishers{{
    {"market://search?q=pub:Orrimel", "https://orrimel.example/privacy"},
    {"market://search?q=pub:Bellacourt", "https://bellacourt.example/privacy"},
    {"market://search?q=pub:Sarvenna", "https://sarvenna.example/privacy"},
}};

void Show(ui::Slider& slider, GameSfxState state) { slider.Value(state == GameSfxState::UnPause ? 1 : 0); }

// The slider still shows the old state here: 0 gives UnPause and moves it to 1, while 1 gives
// Pause and moves it to 0.
GameSfxState Flip(ui::Slider& slider) {
  const GameSfxState state = slider.value() <= 0 ? GameSfxState::UnPause : GameSfxState::Pause;
  Show(slider, state);
  return state;
}

GameSfxController& Sfx() { return *GameSfxController::Instance; }

}  // namespace

void GameSetting::OnStart() {
  // These fields stand at Pause until GameSfxController has read the store in its own OnStart,
  // which therefore has to come first.
  Show(*musicSlider, Sfx().gameMusicSfx);
  Show(*soundSlider, Sfx().gameSoundSfx);
  Show(*vibrationSlider, Sfx().gameVibration);
  SetMoreGameButtonData();
}

void GameSetting::SetMoreGameButtonData() {
  // Custom has the value 3, one past the table's last index, so it is handled apart: at() would
  // throw for it.
  const Publisher publisher = moreGameAccount == MoreGameAccount::Custom
                                  ? Publisher{customMoreGame.c_str(), customPrivacyPolicy.c_str()}
                                  : kPublishers.at(static_cast<std::size_t>(moreGameAccount));
  moreGameAccountLink_ = publisher.moreGames;
  privacyPolicyLink_ = publisher.privacyPolicy;
}

void GameSetting::OnMusicSliderValueChange() { Sfx().ChangeGameMusicState(Flip(*musicSlider)); }
void GameSetting::OnSoundSliderValueChange() { Sfx().ChangeGameSoundState(Flip(*soundSlider)); }
void GameSetting::OnVibrationSliderValueChange() { Sfx().ChangeGameVibrationState(Flip(*vibrationSlider)); }

void GameSetting::RateUs() { device::OpenLink(links::StorePage()); }
void GameSetting::MoreGameButton() { device::OpenLink(moreGameAccountLink_); }
void GameSetting::PrivacyPolicy() { device::OpenLink(privacyPolicyLink_); }

}  // namespace kk::shell
