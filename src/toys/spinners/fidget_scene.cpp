#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/outline.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/lit/lit_material.h"
#include "kit/backdrop.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/spinners/fidget.h"

namespace kk::spinners {
namespace {

constexpr float kDepth = 0.55f;
// Where the three weights sit, from the middle.
constexpr float kArm = 2.8f;
constexpr float kLobe = 1.3f;
constexpr float kHub = 1.5f;
constexpr float kWeightRadius = 0.85f;
constexpr float kReach = kArm + kLobe;
constexpr float kPi = std::numbers::pi_v<float>;

/// Three round lobes about a round middle, joined by smooth waists: the far edge of the circles along each
/// ray from the middle, the largest of them blended softly with the others.
Outline Trefoil() {
  constexpr int kSteps = 180;
  constexpr float kSoftness = 6;
  Outline points;
  for (int i = 0; i < kSteps; ++i) {
    const float angle = 2 * kPi * float(i) / kSteps;
    float sum = std::exp(kSoftness * kHub);
    for (int lobe = 0; lobe < 3; ++lobe) {
      const float apart = angle - 2 * kPi * float(lobe) / 3;
      const float across = kArm * std::sin(apart);
      if (std::abs(across) >= kLobe) continue;
      const float far = kArm * std::cos(apart) + std::sqrt(kLobe * kLobe - across * across);
      if (far > 0) sum += std::exp(kSoftness * far);
    }
    points.push_back(std::log(sum) / kSoftness * Vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

std::vector<Outline> WeightHoles(float radius) {
  std::vector<Outline> holes;
  for (int i = 0; i < 3; ++i) {
    const float angle = 2 * kPi * float(i) / 3;
    holes.push_back(outline::Circle(radius, kArm * Vec2(std::cos(angle), std::sin(angle)), 40));
  }
  return holes;
}

MeshData Disc(float radius, float height, float edge) {
  return mesh::Cylinder(radius, height, edge, 40).Rotate({90, 0, 0});
}

/// The bearing and the weights, which both spinners share: steel, with a cap on the bearing.
void AddMetalwork(Node& spinner, const Material& steel, const Material& cap) {
  for (int i = 0; i < 3; ++i) {
    const float angle = 2 * kPi * float(i) / 3;
    spinner.Add("Weight " + std::to_string(i + 1))
        .At(WithZ(kArm * Vec2(std::cos(angle), std::sin(angle)), 0))
        .With<MeshRenderer>(Disc(kWeightRadius, kDepth + 0.1f, 0.12f), steel);
  }
  spinner.Add("Bearing").With<MeshRenderer>(Disc(1.05f, kDepth + 0.16f, 0.1f), steel);
  Node& held = spinner.Add("Cap").At(0, 0, -0.2f).Tagged("end");
  held.With<MeshRenderer>(Disc(0.8f, kDepth + 0.3f, 0.24f), cap);
  held.With<CircleCollider2D>(0.8f).trigger = true;
}

Node& AddSpinner(Node& parent, const char* name, const Material& material) {
  Node& spinner = parent.Add(name);
  spinner.With<MeshRenderer>(
      mesh::Extrude(Trefoil(), {.depth = kDepth, .bevel = 0.2f, .holes = WeightHoles(kWeightRadius)}),
      material);
  spinner.With<CircleCollider2D>(kReach);
  spinner.With<Body2D>(
      BodySettings{.mass = 0.3f, .gravityScale = 0, .angularDrag = 0.12f, .frozen = Freeze::Position});
  spinner.With<FidgetRotate>();
  return spinner;
}

// Soft plastic colours for the plain spinner.
const std::vector<Color>& Skins() {
  static const std::vector<Color> skins{Color::Hex(0xff6f7d), Color::Hex(0x5bb8ff), Color::Hex(0xffc94a),
                                        Color::Hex(0x6fd38a), Color::Hex(0xb28cff), Color::Hex(0xff9a5c),
                                        Color::Hex(0x3fd0c4), Color::Hex(0xff8fc8)};
  return skins;
}

}  // namespace

// A fidget spinner held up to the player: swipe to spin it, tap to brake it; a plain one in many colours,
// or a glowing one in the dark.
void BuildFidget(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {});
  auto& backdrop = kit::AddBackdrop(scene, kit::Backdrop::Night);
  kit::AddFrontStudio(scene, {.wallDepth = 1.2f});

  Node& toy = scene.Add("Fidget").At(0, 0.6f, 0);
  auto& fidget = toy.With<FidgetScript>();
  fidget.fidgetAS = toy.With<AudioSource>("spinners/bearing_whirr");
  fidget.FidgetSprites = Skins();

  Node& plain = AddSpinner(toy, "Plain Spinner", kit::Plastic(kWhite));
  AddMetalwork(plain, kit::Metal(), kit::Plastic(Color::Hex(0xf4f4f8)));
  plain.Get<MeshRenderer>()->SetColor(rng::Pick(Skins()));

  Node& neon = AddSpinner(
      toy, "Neon Spinner",
      LitMaterial({.color = Color::Hex(0x2b1f52), .roughness = 0.3f, .emission = Color::Hex(0x4a1c7a)}));
  const Material tube = LitMaterial({.color = Color::Hex(0x6ffcff), .emission = Color::Hex(0x39e6ff)});
  for (const Outline& hole : WeightHoles(kWeightRadius + 0.16f)) {
    Vec2 centre(0);
    for (const Vec2 point : hole) centre += point;
    centre /= float(hole.size());
    neon.Add("Glow Ring")
        .At(WithZ(centre, -kDepth / 2 - 0.02f))
        .With<MeshRenderer>(mesh::Torus(kWeightRadius + 0.16f, 0.07f, 48).Rotate({90, 0, 0}), tube);
  }
  AddMetalwork(neon, kit::Metal(Color::Hex(0x8c6cff)),
               LitMaterial({.color = Color::Hex(0xff4fd8), .emission = Color::Hex(0xd62fb4)}));

  fidget.NeonFidget = neon;
  fidget.SimpleFidget = plain;
  fidget.BG = backdrop;
  fidget.SimpleBg = kit::BackdropSprite(kit::Backdrop::Peach);
  fidget.NeonBg = kit::BackdropSprite(kit::Backdrop::Night);
  // The neon spinner is the one in use at first; the switch goes over to the plain one.
  fidget.obj = neon;
  fidget.rigidbody = neon.Get<Body2D>();
  plain.SetActive(false);

  auto& picker = ui::AddBox(frame.hud, "Color Picker").Size(170, 170).Anchor(ui::BottomLeft, {60, 60});
  kit::AddRoundButton(picker, "Skin", "kit/icon_palette", kit::Tone::Coral)
      .Scale(1.2f)
      .OnClick(fidget, &FidgetScript::CHangeFidgetButton);
  fidget.ColorPicker = picker.node();
  picker.node().SetActive(false);
  kit::AddTileButton(frame.hud, "Neon", "spinners/mode_neon", {170, 170})
      .Anchor(ui::BottomRight, {-60, 60})
      .OnClick(fidget, &FidgetScript::SwitchToNeon);
  kit::AddHint(frame.hud, "Swipe to spin, tap to stop");
}

}  // namespace kk::spinners
