/*
 * Adds and removes gears by toggling nodes that already exist, and swaps materials and the
 * background between two looks. The count of shown gears doubles as the index of the next hidden
 * one, so both buttons work at the same place in the list.
 */
#include "toys/cycle/gears_controller.h"

#include "engine/mesh/mesh_renderer.h"

namespace kk::cycle {
namespace {

/// Dresses the first child of `part`, which carries its mesh.
void Dress(const Ref<Node>& part, const Material& look) {
  if (!part || part->childCount() == 0) return;
  if (const Ref<MeshRenderer> mesh = part->child(0).Get<MeshRenderer>()) mesh->SetMaterial(look);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void Play(const Ref<AudioSource>& sound) {
  if (sound) sound->Play();
}

}  // namespace

void GearsController::PlusButton() {
  if (counter >= static_cast<int>(Gears.size())) return;
  Play(Increase_Decrease_Sound);
  Show(Gears[counter], true);
  ++counter;
  if (counter == static_cast<int>(Gears.size())) Show(Plus, false);
  Show(Minus, true);
}

void GearsController::MinusButton() {
  if (counter <= 2) return;
  Play(Increase_Decrease_Sound);
  // Lowered before use: with five shown, the last gear is at index 4.
  --counter;
  Show(Gears[counter], false);
  if (counter == 2) Show(Minus, false);
  Show(Plus, true);
}

void GearsController::SwitchToNeeon() {
  Play(NightShiftSound);
  // Kept from before the flip, since it picks the look for this switch.
  const bool neon = NeonSwitch;
  NeonSwitch = !neon;
  if (BgPanel) BgPanel->SetSprite(BG[neon ? 1 : 0]);
  const std::vector<Material>& looks = neon ? NeonSprites : SimpleSprites;
  // Hidden gears are dressed too, so one added later already matches the rest.
  for (size_t i = 0; i < Gears.size() && i < looks.size(); ++i) Dress(Gears[i], looks[i]);
  Dress(Liver, LiverSprites[neon ? 1 : 0]);
}

}  // namespace kk::cycle
