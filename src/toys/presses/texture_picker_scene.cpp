#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/lit/lit_material.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/behaviours/knobs.h"
#include "shell/toy_frame.h"
#include "toys/presses/texture_picker.h"

namespace kk::presses {
namespace {

const std::vector<std::string> kSurfaces{"marble", "walnut", "terrazzo", "denim", "tiles", "candy"};

/// The turntable's soft rumble while a finger turns the block.
class TurnSound final : public Component {
 public:
  Ref<kit::RubbingSound> rub;

 private:
  void OnFrame() override {
    const auto touches = input::Touches();
    if (rub && !touches.empty() && touches[0].phase == TouchPhase::Moved)
      rub->Rub(std::abs(touches[0].delta.x));
  }
};

}  // namespace

// A rounded block on a turntable: swipe to turn it, and the button dresses it in another surface.
void BuildTexturePicker(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddTableStudio(scene, {.focus = {0, 1.5f, 0}, .width = 6.4f, .pitch = 24, .table = kClear});

  std::vector<Texture> surfaces;
  for (const std::string& name : kSurfaces) surfaces.emplace_back("presses/surfaces/" + name);
  // Made with a surface already: a lit material picks its shader when it is made.
  Material surface = LitMaterial({.texture = surfaces.front(), .roughness = 0.35f});

  // The block turns with its turntable.
  Node& stand = scene.Add("Turntable").At(0, 0.12f, 0).Turned({0, 30, 0});
  stand.With<MeshRenderer>(mesh::Cylinder(2.7f, 0.24f, 0.1f, 64), kit::Metal(Color::Hex(0xe9e2ea)));
  stand.With<shell::RotateAroundAxis>();
  Node& block = stand.Add("Block").At(0, 1.72f, 0);
  block.With<MeshRenderer>(mesh::RoundedBox(Vec3(3.2f), 0.55f, {.edgeSegments = 6}), surface);
  auto& rub = scene.Add("Turn Sound").With<kit::RubbingSound>("presses/turn");
  rub.slowest = 1;
  rub.fastest = 40;
  rub.quietest = 0.25f;
  scene.Add("Turning").With<TurnSound>().rub = rub;

  auto& picker = scene.Add("TexturesSelection").With<TexturesSelection>();
  picker.texture = surfaces;
  picker.New = surface;

  const Ref<AudioSource> swish = scene.Add("Swish").With<AudioSource>("presses/swap");
  const Ref<Node> blockRef = block;
  kit::Silent(kit::AddTextButton(frame.hud, "New Surface", "New surface", kit::Tone::Coral))
      .Anchor(ui::Bottom, {0, 90})
      .OnClick(picker, &TexturesSelection::Click)
      .OnClick(picker, [swish, blockRef] {
        if (swish) swish->Play();
        if (blockRef) tween::PunchScale(blockRef, Vec3(0.06f), 0.3s);
      });
  kit::AddHint(frame.hud, "Swipe to turn the block");
}

}  // namespace kk::presses
