/*
 * Builds the game's rows in the app's settings drawer and carries out what their buttons do.
 * AddGameSettings puts one panel component on the drawer, stores the buttons it makes in that
 * component's two structs and binds the clicks to it. A switch has no flag of its own: a tap reads
 * which face is active, passes the change to the audio manager if there is one, and shows the
 * other face. The remaining buttons close the drawer, open the skin screen or open a link.
 */
#include "puzzles/water_sort/settings_panel.h"

#include "engine/device/device.h"
#include "kit/kit.h"
#include "puzzles/water_sort/skin_shop.h"
#include "puzzles/water_sort/sound.h"
#include "shell/sound/sound_switch.h"

namespace kk::water_sort {
namespace {

constexpr Vec2 kRowSize{900, 132};
constexpr Vec2 kFaceSize{220, 120};
constexpr float kLinkText = 38;

/// A switch of the game that is thrown on while the app's sound is off brings the app's sound back with
/// it, so that the player hears what was just asked for.
void WakeAppSound() {
  if (!shell::SoundOn()) shell::SettingsController::SwitchSound(true);
}

// Both faces call the same handler, which works out the direction from the face that is showing.
// The row and its faces are named after the switch: "Music" gives "Music Row", "MusicOn" and
// "MusicOff".
TwoFaces AddSwitchRow(Node& drawer, SettingPanelWaterSort& panel, const std::string& name, Sprite icon,
                      void (SettingPanelWaterSort::*handler)(), bool clicks) {
  auto& row = kit::AddSettingRow(drawer, name + " Row", std::move(icon), name).Size(kRowSize);
  const auto face = [&](const std::string& label, kit::Tone tone) -> Node& {
    auto& button =
        kit::AddTextButton(row, name + label, label, tone).Size(kFaceSize).Anchor(ui::Right, {-10, -2});
    // The effects switch decides for itself whether it clicks.
    if (!clicks) kit::Silent(button);
    return button.TouchMargin(8).OnClick(panel, handler).node();
  };
  TwoFaces faces{face("On", kit::Tone::Green), face("Off", kit::Tone::Paper)};
  // The two faces lie on the same spot, so one has to be hidden before the row is first seen.
  faces.Show(true);
  return faces;
}

}  // namespace

void TwoFaces::Show(bool on) const {
  // Both references must be set here, while ShowsOn and ShowsOff take an unset one as not showing.
  onButton->SetActive(on);
  offButton->SetActive(!on);
}

void SoundSetting::OnOffMusicButton() const {
  // The button's own click is the click.
  const Ref<AudioManagerWaterSort> sounds = AudioManagerWaterSort::instance;
  // The test is of the face's own active flag, so it holds even while the drawer around it is
  // hidden. With neither face active, a tap does nothing.
  if (musicButton.ShowsOn()) {
    if (sounds) sounds->BgController(false);
    musicButton.Show(false);
  } else if (musicButton.ShowsOff()) {
    WakeAppSound();
    if (sounds) sounds->BgController(true);
    musicButton.Show(true);
  }
}

void SoundSetting::OnOffSoundButton() const {
  Log("sds");
  const Ref<AudioManagerWaterSort> sounds = AudioManagerWaterSort::instance;
  if (soundButton.ShowsOn()) {
    Log("Off");
    // The flag here means muted, the reverse of the one that BgController takes for the music.
    if (sounds) sounds->SetSoundMute(true);
    soundButton.Show(false);
  } else if (soundButton.ShowsOff()) {
    Log("ONN");
    WakeAppSound();
    if (sounds) sounds->SetSoundMute(false);
    // The button itself is silent, so the click is played here, after the unmuting, or it would
    // not be heard. Switching off plays none.
    kit::PlaySound("kit/click");
    soundButton.Show(true);
  }
}

void ShopInSetting::SkinButton() const {
  // The drawer slides away, and the skin screen comes up with its marks as they stand.
  if (settingPanel) settingPanel->SettingButtonForOpen();
  if (shopPanel) shopPanel->Open();
}

void ShopInSetting::PrivacyPolicyButton() const { device::OpenLink(privacyPolicyString); }

// The store page is looked up at each tap; the other two links come from strings held in this
// struct.
void ShopInSetting::RateUsButton() const { device::OpenLink(shell::links::StorePage()); }

void ShopInSetting::MoreGameButton() const { device::OpenLink(moreGameText); }

void ShopInSetting::CrossButton() const {
  if (settingPanel) settingPanel->SettingButtonForOpen();
}

void AddGameSettings(Node& topBar, SkinShop& shop) {
  const Ref<shell::SettingsController> settings = topBar.Get<shell::SettingsController>();
  const Ref<Node> drawer = topBar.FindDeep("Settings Panel");
  // Both are needed: the drawer to hold the rows, the controller to close it. Without either, the
  // top bar is left as it was.
  if (!drawer || !settings) return;
  auto& panel = drawer->With<SettingPanelWaterSort>();
  // The click handlers below keep a reference to this struct. It is part of the panel that owns
  // those clicks, so it lasts as long as they do.
  ShopInSetting& links = panel.shopInSetting;
  links.settingPanel = settings;
  links.shopPanel = shop;

  panel.soundSetting.musicButton =
      AddSwitchRow(*drawer, panel, "Music", "kit/icon_music", &SettingPanelWaterSort::MusicButton, true);
  panel.soundSetting.soundButton = AddSwitchRow(*drawer, panel, "Effects", "kit/icon_sound_on",
                                                &SettingPanelWaterSort::SoundButton, false);

  auto& skins = kit::AddSettingRow(drawer, "Skins Row", "kit/icon_palette", "Tubes").Size(kRowSize);
  // The drawer gives way to the skin screen without a sound.
  links.skinButton = kit::Silent(kit::AddTextButton(skins, "Skins", "Open", kit::Tone::Blue))
                         .Size(kFaceSize)
                         .Anchor(ui::Right, {-10, -2})
                         .OnClick(panel, [&links] { links.SkinButton(); });

  auto& row = ui::AddRow(drawer, "Links Row", 12).Size(912, 130);
  // The method to open is passed as a member pointer and copied into the handler, so one builder
  // serves all three links.
  const auto link = [&](const char* name, const char* label,
                        void (ShopInSetting::*open)() const) -> ui::Button& {
    auto& button = kit::AddTextButton(row, name, label, kit::Tone::Paper).Size(252, 120);
    // One size for the three, which the longest sets.
    Node& caption = *button.node().Find("Label");
    // The caption is found by the name "Label" and used unchecked, so the kit's text button must
    // have a direct child of that name.
    caption.Get<ui::Box>()->Stretch({14, 32, 14, 10});
    caption.Get<ui::Text>()->FontSize(kLinkText);
    return button.OnClick(panel, [&links, open] { (links.*open)(); });
  };
  links.privacyPolicyButton = link("Privacy Policy", "Privacy", &ShopInSetting::PrivacyPolicyButton);
  links.rateUsButton = link("Rate Us", "Rate us", &ShopInSetting::RateUsButton);
  links.moreGamesButton = link("More Games", "More games", &ShopInSetting::MoreGameButton);
  links.crossButton = kit::AddRoundButton(row, "Cross", "kit/icon_close", kit::Tone::Coral)
                          .Size(124, 124)
                          .OnClick(panel, [&links] { links.CrossButton(); });
}

}  // namespace kk::water_sort
