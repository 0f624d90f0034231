/*
 * Animates the keys, rockers and plungers of the clicker toys. A control's press runs its own
 * action or hands a key name to the toy's ButtonPress, which turns the name into a node and starts
 * a routine that moves it down, waits, moves it back and plays a sound. The toys differ in the
 * axis and depths they give each key. Some also draw random colours for their materials when
 * created.
 */
#include "toys/clickers/clickers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"

namespace kk::clickers {
namespace {

constexpr Seconds kTravel = 0.1s;
// Longer than kTravel, so that the way down is over before the way up starts: down by 0.1 s, at
// rest until 0.15 s, back up at 0.25 s.
constexpr Seconds kHold = 0.15s;
constexpr float kPlungerDown = -1.84f;

Tween MoveAlong(const Ref<Node>& key, Travel axis, float to) {
  switch (axis) {
    case Travel::X: return tween::MoveLocalX(key, to, kTravel).Ease(Ease::Linear);
    case Travel::Y: return tween::MoveLocalY(key, to, kTravel).Ease(Ease::Linear);
    case Travel::Z: break;
  }
  return tween::MoveLocalZ(key, to, kTravel).Ease(Ease::Linear);
}

/// The names the keys' controls pass, c1 to c8 in order.
constexpr std::array<std::string_view, 8> kKeyNames = {"button1", "button2", "button3", "button4",
                                                       "button5", "button6", "button7", "button8"};

/// "button3" is 3; anything else is 0.
int KeyNumber(const std::string& name) {
  const auto found = std::ranges::find(kKeyNames, name);
  return found == kKeyNames.end() ? 0 : static_cast<int>(found - kKeyNames.begin()) + 1;
}

void Paint(Material& material, const std::vector<Color>& colors) {
  if (material && !colors.empty()) material.SetColor(rng::Pick(colors));
}

}  // namespace

// Empty for an unknown name, a number above `known`, or one past the end of `keys`; callers test
// for that. With five keys, "button5" is keys[4] and "button6" is empty.
Ref<Node> Clicker::Key(const std::string& name, int known) const {
  const int number = KeyNumber(name);
  if (number < 1 || number > known || number > static_cast<int>(keys.size())) return {};
  return keys[number - 1];
}

void Clicker::ButtonPress(const std::string& name) {
  if (pulses_) shell::Vibrate();
  if (const Ref<Node> key = Key(name, 8)) Start(Press(key, {Travel::Y, buttondownval, buttonupval}));
}

// The hold counts from the press, not from the end of the way down. Two quick presses run side by side,
// and both finish.
Routine Clicker::Press(Ref<Node> key, Stroke stroke) {
  MoveAlong(key, stroke.axis, stroke.down);
  co_await Wait(kHold);
  MoveAlong(key, stroke.axis, stroke.up);
  PlaySound(btsound);
}

void Clicker::OnOffButton() {
  if (dynamic_cast<BoxActivity*>(this)) shell::Vibrate();
  PlaySound(onoffsound);
  // Uses the flag before it flips: false tilts to -rockerTilt_, and the next press to
  // +rockerTilt_.
  const float tilt = onoffcheck ? rockerTilt_ : -rockerTilt_;
  onoff->SetLocalEulerAngles(rockerAxis_ == Travel::Z ? Vec3(0, 0, tilt) : Vec3(tilt, 0, 0));
  onoffcheck = !onoffcheck;
}

void Clicker::PlayUpper(const Ref<Node>& button) {
  if (dynamic_cast<BoxActivity*>(this)) shell::Vibrate();
  PlaySound(upersound);
  if (button) TweenPreset::Restart(*button);
}

// A toy may leave a sound unset: an empty holder, or one without an AudioSource, stays silent.
void Clicker::PlaySound(const Ref<Node>& holder) const {
  if (!holder) return;
  if (const Ref<AudioSource> source = holder->Get<AudioSource>()) source->Play();
}

void BoxActivity::ButtonPress(const std::string& name) {
  shell::Vibrate();
  if (const Ref<Node> key = Key(name, 5)) Start(Press(key, {Travel::X, -5.5f, -6}));
}

void BoxActivity1::OnCreate() {
  Paint(Buttons, ButtonsMaterialColos);
  Paint(Back, BackColos);
}

void PenClicker::ButtonPress(const std::string& name) {
  const int number = KeyNumber(name);
  if (const Ref<Node> key = Key(name, 8)) {
    Start(Press(key, {number <= sideKeys_ ? Travel::Z : Travel::Y, buttondownval, buttonupval}));
  }
}

void PenClicker::ButtonPress1(const std::string& name) {
  const int number = KeyNumber(name);
  const Ref<Node> key = Key(name, 8);
  if (!key) return;
  // Keys 1 to 4 go in along Z, 5 and 6 drop to the plunger depth, and 7 and 8 take the usual
  // stroke along Y.
  if (number <= 4) {
    Start(Press(key, {Travel::Z, buttondownval, buttonupval}));
  } else if (number <= 6) {
    Start(Press(key, {Travel::Y, kPlungerDown, buttonupval}));
  } else {
    Start(Press(key, {Travel::Y, buttondownval, buttonupval}));
  }
}

// `down` is the caller's own flag, flipped here, so the plunger stays where it is put until the
// next call.
void PenClicker::Plunge(const Ref<Node>& plunger, bool& down, float up) {
  PlaySound(updownsound);
  tween::MoveLocalY(plunger, down ? up : kPlungerDown, 0.5s);
  down = !down;
}

void PenActicity::OnCreate() {
  if (Back && !BackColos.empty()) Back.SetColor(rng::Pick(BackColos));
}

void PenActicity1::OnCreate() {
  const Color key = ButtonsMaterialColos.empty() ? Color{} : rng::Pick(ButtonsMaterialColos);
  const Color body = BackColos.empty() ? Color{} : rng::Pick(BackColos);
  if (Back && !BackColos.empty()) Back.SetColor(body);
  if (Buttons && !ButtonsMaterialColos.empty()) Buttons.SetColor(key);
}

void KeyControl::OnPress() {
  // An action replaces the key press; with neither set, nothing happens.
  if (action) {
    action();
  } else if (clicker) {
    clicker->ButtonPress(key);
  }
}

}  // namespace kk::clickers
