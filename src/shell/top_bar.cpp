/*
 * Builds the top bar from pieces that also work alone, and wires them to their controllers. `Home`
 * and the sound switch sit on one "Shell" node in the active scene, so all the buttons of a scene
 * share them, while the settings controller and its modal sit on the bar itself. AddSettings
 * prepares the controller first, then hands it to AddDrawer, which fills in the panel, the switch
 * faces and the icon.
 */
#include "shell/top_bar.h"

#include "engine/core/scene.h"
#include "shell/canvas_order.h"
#include "shell/home.h"
#include "shell/modal.h"
#include "shell/settings/settings_controller.h"
#include "shell/sound/sound_switch.h"

namespace kk::shell {
namespace {

// How far in from its end of the bar the second button stands: Replay on the left, Sound on the
// right.
constexpr float kSecondButton = kit::kMargin + kit::kTouchSize + 12;
constexpr float kTitleSize = 58;
constexpr Vec2 kTitleRoom{420, kit::kTouchSize};

constexpr float kDrawerWidth = 1000;
constexpr Vec2 kRowSize{900, 132};

// Finds the service on the "Shell" node, making the node first if need be, so it can be called
// before or after any button is built.
template <class T>
T& SceneService() {
  Scene& scene = scenes::Active();
  const Ref<Node> holder = scene.Find("/Shell");
  return (holder ? *holder : scene.Add("Shell")).Ensure<T>();
}

/// Adds the two faces of a switch. Tapping the one that shows throws the switch the other way.
std::pair<Ref<Node>, Ref<Node>> AddSwitchRow(SettingsController& settings, const std::string& name,
                                             Sprite icon, void (SettingsController::*turnOn)(),
                                             void (SettingsController::*turnOff)()) {
  auto& row = kit::AddSettingRow(settings.SettingPanel, name + " Row", std::move(icon), name).Size(kRowSize);
  const auto face = [&](const std::string& label, kit::Tone tone, auto handler) -> Node& {
    auto& button =
        kit::AddTextButton(row, name + label, label, tone).Size(220, 120).Anchor(ui::Right, {-10, -2});
    return button.TouchMargin(8).OnClick(settings, handler).node();
  };
  // The order matters to the callers, which unpack the pair as the on face and then the off face.
  // Both faces lie on the same spot.
  return {face("On", kit::Tone::Green, turnOff), face("Off", kit::Tone::Paper, turnOn)};
}

ui::Column& AddDrawer(ui::NodeArg bar, SettingsController& settings) {
  // The drawer hangs from the top edge of a window below the bar, which hides it while it is drawn up.
  auto& layer =
      ui::AddBox(bar, "Drawer").Pivot(ui::Top).Anchor(ui::Bottom, {0, 12}).Size(screen::kWidth, 600);
  layer.With<ui::Canvas>(kDrawerOrder);
  auto& window = ui::AddBox(layer, "Window").Pivot(ui::Top).Stretch().With<ui::Clip>();
  auto& card = kit::AddCard(window, "Settings Panel").Width(kDrawerWidth).Pivot(ui::Top);
  card.Anchor(ui::Top, {0, SettingsController::kClosedY}).Hidden();
  // Must be set before the rows are added, because AddSwitchRow puts them under this panel.
  settings.SettingPanel = card.node();
  settings.window = layer;

  using S = SettingsController;
  std::tie(settings.SoundOn, settings.SoundOff) =
      AddSwitchRow(settings, "Sound", "kit/icon_sound_on", &S::SoundOnFuntion, &S::SoundOffFuntion);
  // The icon belongs to the row, which is reached here as the parent of the face, so this has to
  // follow the assignment above.
  settings.soundIcon = settings.SoundOn->parent()->Find("Icon")->Get<ui::Image>();
  std::tie(settings.VibrationOn, settings.VibrationOff) = AddSwitchRow(
      settings, "Vibration", "kit/icon_vibration", &S::VibrationOnFunction, &S::VibrationOffFunction);
  // With a third row of the same height the content takes 3 * 132 + 2 * 12 = 420, plus at most 94
  // of padding: 514 of the window's 600.
  return card.With<ui::Column>().Spacing(12).Padding({40, 54, 40, 40});
}

}  // namespace

void AddSceneServices() {
  SceneService<Home>();
  SceneService<SoundControllerNew>();
}

Home& SceneHome() { return SceneService<Home>(); }

ui::Button& AddHomeButton(ui::NodeArg parent) {
  AddSceneServices();
  auto& button = kit::AddRoundButton(parent, "Home", "kit/icon_home").OnClick(SceneHome(), &Home::Press);
  // With several Home buttons, the one added last is kept here.
  SceneHome().HomeBTN = button.node();
  return button;
}

ui::Button& AddReplayButton(ui::NodeArg parent) {
  return kit::AddRoundButton(parent, "Replay", "kit/icon_replay")
      .OnClick(SceneService<Home>(), &Home::replay);
}

ui::Button& AddSoundButton(ui::NodeArg parent) {
  auto& button = kit::AddRoundButton(parent, "Sound", "kit/icon_sound_on");
  auto& icon = *button.node().Find("Icon")->Get<ui::Image>();
  const auto show = [&icon](bool on) { icon.SetSprite(on ? "kit/icon_sound_on" : "kit/icon_sound_off"); };

  auto& sound = SceneService<SoundControllerNew>();
  sound.switched.Add(icon, show);
  // The button is built with the sound-on picture, so one added while the service runs must take
  // the present setting at once.
  if (sound.running()) show(SoundOn());
  // The setting is read at the tap, not when the button is built, so the switch still goes the
  // right way after another control has changed it.
  return button.OnClick(sound, [] { SettingsController::SwitchSound(!SoundOn()); });
}

ui::Column& AddSettings(ui::NodeArg bar) {
  auto& settings = bar->With<SettingsController>();
  constexpr auto kToggleDrawer = &SettingsController::SettingButtonForOpen;
  settings.modal = bar->With<Modal>();
  settings.modal->SetEnabled(false);

  // The touch area starts at the bar's lower edge, leaving the bar's own buttons free, and lies
  // one order below the drawer, so that taps on the drawer don't land here.
  auto& outside = ui::AddButton(bar, "Outside").Pivot(ui::Top).Anchor(ui::Bottom);
  outside.Size(screen::Size()).Hidden().OnClick(settings, kToggleDrawer).With<ui::Canvas>(kDrawerOrder - 1);
  // The negative inset carries the shade a screen's height further up, over the bar as well; being
  // untouchable, it takes no taps there.
  ui::AddColor(outside, "Dimmer", kit::kDimmer.WithAlpha(0.35f))
      .Stretch({0, 0, 0, -screen::Height()})
      .Touchable(false);
  outside.pressedScale = 1;
  // While the drawer is open, the back key closes it as a tap beside it does.
  outside.node().With<BackKeyCloses>().cross = outside;
  settings.outside = outside.node();

  AddSoundButton(bar).Anchor(ui::Right, {-kSecondButton, 0});
  kit::AddRoundButton(bar, "Settings", "kit/icon_settings")
      .Anchor(ui::Right, {-kit::kMargin, 0})
      .OnClick(settings, kToggleDrawer);
  return AddDrawer(bar, settings);
}

ui::Box& AddTopBar(ui::NodeArg safeArea, std::string title, bool replay) {
  auto& bar = ui::AddBox(safeArea, "Top Bar").Anchor(ui::Top).StretchX().Height(kTopBarHeight);
  AddHomeButton(bar).Anchor(ui::Left, {kit::kMargin, 0});
  if (replay) AddReplayButton(bar).Anchor(ui::Left, {kSecondButton, 0});
  // On one line, shrunk if need be to the room between the buttons: a title broken in two crowds the bar.
  kit::AddHeadline(bar, "Title", std::move(title), kTitleSize).SingleLine().Size(kTitleRoom).At(0, 6);
  AddSettings(bar);
  return bar;
}

}  // namespace kk::shell
