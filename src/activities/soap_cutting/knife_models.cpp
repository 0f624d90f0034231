#include "activities/soap_cutting/knife_models.h"

#include <cstdint>

#include "engine/core/timing.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "kit/materials.h"

namespace kk::soap_cutting {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

/// Turns the shop's display knife.
class Spinner final : public Component {
  void OnFrame() override { node().Rotate(Vec3(0, 60 * timing::Delta(), 0), Space::World); }
};

}  // namespace

std::vector<KnifeLook> Knives() {
  return {{"steel", hex(0xdfe4ec), hex(0x7b5cd6)}, {"gold", hex(0xffd86b), hex(0x5a3a22)},
          {"rose", hex(0xffc4d6), hex(0xffffff)},  {"mint", hex(0xbdf0de), hex(0x2f6e8f)},
          {"sky", hex(0xbfe3ff), hex(0xf2a541)},   {"night", hex(0x6f7890), hex(0xe5484d)}};
}

/// A bench scraper: a steel blade ground to an edge at the front, and a round grip along its back.
void BuildKnifeModel(Node& model, const KnifeLook& look) {
  // The blade's side view, front edge first: flat below, its top falling to a fine edge.
  const Outline side = {{-0.5f, 0}, {0.5f, 0}, {0.5f, 0.1f}, {-0.26f, 0.1f}, {-0.5f, 0.014f}};
  model.Add("Blade").With<MeshRenderer>(
      mesh::Extrude(side, {.depth = 2.2f, .bevel = 0.006f, .bevelSegments = 1}).Rotate({0, -90, 0}),
      kit::Metal(look.blade.Darker(0.3f)));
  // The bright line of the ground edge.
  model.Add("Edge")
      .At(0, 0.02f, -0.47f)
      .With<MeshRenderer>(mesh::RoundedBox({2.2f, 0.02f, 0.06f}, 0.008f),
                          kit::Metal(look.blade.Lighter(0.5f)));
  model.Add("Collar")
      .At(0, 0.12f, 0.38f)
      .With<MeshRenderer>(mesh::RoundedBox({2.24f, 0.14f, 0.26f}, 0.06f), kit::Metal(hex(0x8d97a8)));
  model.Add("Grip")
      .At(0, 0.3f, 0.42f)
      .With<MeshRenderer>(mesh::Capsule(0.2f, 2.3f).Rotate({0, 0, 90}), kit::Plastic(look.handle));
}

KnifeControl& AddKnife(Scene& scene, SoundsManager& sounds) {
  Node& knife = scene.Add("Knife").At(0, 3.4f, 2.9f);
  knife.With<BoxCollider3D>(Vec3(2.2f, 0.5f, 1.0f)).trigger = true;
  auto& control = knife.With<KnifeControl>();
  control.soundsManager = sounds;
  control.maxX = 2.7f;
  control.maxZ = 2.9f;
  Node& models = knife.Add("Models");
  int index = 0;
  for (const KnifeLook& look : Knives()) {
    Node& model = models.Add(look.name);
    BuildKnifeModel(model, look);
    model.SetActive(index++ == 0);
    control.knifeRenderers.emplace_back(model);
  }
  Node& extra = knife.Add("Edge Guard");
  extra.With<BoxCollider3D>(Vec3(2.2f, 1.0f, 0.2f)).trigger = true;
  control.additionnalCollider = extra;
  return control;
}

Node& AddShowcase(Scene& scene, const kit::Studio& studio) {
  // Between the top bar and the shop's card.
  const Vec3 at = studio.camera.ScreenToWorld(Vec2(540, screen::Height() * 0.8f), 10);
  Node& showcase = scene.Add("Showcase").At(at).Scaled(0.42f).Turned({-25, 0, 0});
  int index = 0;
  for (const KnifeLook& look : Knives()) {
    Node& model = showcase.Add(look.name);
    BuildKnifeModel(model, look);
    model.SetActive(index++ == 0);
  }
  showcase.With<Spinner>();
  return showcase;
}

}  // namespace kk::soap_cutting
