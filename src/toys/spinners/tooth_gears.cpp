#include "toys/spinners/tooth_gears.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics2d/body.h"
#include "shell/haptics.h"

namespace kk::spinners {
namespace {

// How far along its axle a sliding gear may go, either way, before it meets the next gear.
constexpr float kStop = 13;
// The push of a small gear's tap.
constexpr float kSmallPush = 40;
// A swiped gear buzzes once for each tooth of a board gear that goes by.
constexpr float kTooth = 360.f / 16;

float Unwrapped(float degrees) { return degrees - 360 * std::round(degrees / 360); }

void Twist(Node& gear, float torque) { gear.Get<Body2D>()->AddTorque(torque); }

void PlayIfSilent(Node& node) {
  if (const auto sound = node.Get<AudioSource>()) sound->PlayIfSilent();
}

void Play(Node& node) {
  if (const auto sound = node.Get<AudioSource>()) sound->Play();
}

}  // namespace

void ToothGearManager::GearSelect(int Select) {
  if (Select < 0 || Select >= int(GearSprite.size())) return;
  Pannel->SetActive(false);
  for (const Ref<MeshRenderer>& gear : Gears) gear->SetMaterial(GearSprite[Select]);
}

void ToothGearManager::GearToolSelect(int Select) {
  if (Select < 0 || Select >= int(GearsTool.size()) || Select >= int(GearsManager.size())) return;
  GearsTool[Select]->SetActive(true);
  GearsManager[Select]->SetActive(true);
}

void ToothGearManager::reloadScene() { scenes::Reload(); }

void Rotation::OnPress() {
  Twist(node(), -speed);
  Play(node());
  if (HandIndicator) HandIndicator->SetActive(false);
}

void Rotation::OnRelease() {
  Twist(node(), speed * 0.25f);
  Play(node());
}

void Rotation::SwipeNow() {
  Twist(node(), -speed);
  SwipeDown = true;
  Log("hello");
  if (HandIndicator) HandIndicator->SetActive(false);
}

void Rotation::OnFrame() {
  const float angle = node().localEulerAngles().z;
  const float turned = std::abs(Unwrapped(angle - lastAngle_));
  lastAngle_ = angle;
  if (!node().changed() || !SwipeDown) return;
  // A pulse a tooth rather than a pulse a frame: a gear that coasts for seconds would hold the phone in
  // one long buzz, stronger the faster the screen refreshes.
  sinceBuzz_ += turned;
  if (sinceBuzz_ >= kTooth) {
    sinceBuzz_ = std::fmod(sinceBuzz_, kTooth);
    shell::Vibrate();
  }
  PlayIfSilent(node());
  node().ClearChanged();
}

void Rotation1::OnPress() {
  Twist(node(), -kSmallPush);
  Play(node());
}

void Rotation1::SwipeNow() { Twist(node(), -kSmallPush); }

void Rotation1::OnFrame() {
  if (!node().changed()) return;
  PlayIfSilent(node());
  node().ClearChanged();
}

void SoundGear::OnPress() {
  one = false;
  Log("{}", one);
}

void SoundGear::OnRelease() { one = true; }

void SoundGear::OnFrame() {
  if (!input::PointerHeld()) return;
  const float along = node().localPosition().z;
  const auto sound = node().Get<AudioSource>();
  if (along >= -kStop && along <= kStop) {
    one = false;
    if (sound && sound->playing()) sound->Stop();
  } else if (!one) {
    if (sound) sound->PlayIfSilent();
    one = true;
  }
}

}  // namespace kk::spinners
