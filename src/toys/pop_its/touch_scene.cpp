#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/button.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/behaviours/lookup.h"
#include "shell/toy_frame.h"
#include "toys/pop_its/models.h"
#include "toys/pop_its/touch_popit.h"

namespace kk::pop_its {
namespace {

// The stripes of art/bands.svg's "candy" row, from the top.
const std::vector<Color> kCandy{Color::Hex(0xff8fb1), Color::Hex(0xffb38a), Color::Hex(0xffe08a),
                                Color::Hex(0xa8e6a3), Color::Hex(0x8fd3ff), Color::Hex(0xc5a3ff)};

/// Seven pops a few notes apart, played in turn.
void AddBubblePops(Scene& scene) {
  Node& sounds = scene.Add("Pop Sounds");
  for (int i = 0; i < kBubblePops; ++i) {
    sounds.Add(fmt::format("Bublepop{}", i))
        .With<AudioSource>(AudioClip(fmt::format("pop_its/bublepop_{}", i)));
  }
  scene.Add("Press").With<AudioSource>("pop_its/press");
}

/// A little puck with a dot, which a press turns to show which face is up.
void AddFaceMarker(Scene& scene) {
  Node& marker = scene.Add("Face Marker").At(-3.7f, -5.3f, -0.3f);
  Node& puck = marker.Add("Puck").Turned({90, 0, 0});
  puck.With<MeshRenderer>(mesh::Cylinder(0.55f, 0.3f, 0.12f, 40), kit::Plastic(Color::Hex(0xffffff)));
  Node& dot = marker.Add("Dot").At(0, 0.3f, -0.16f);
  dot.With<MeshRenderer>(mesh::Sphere(0.13f, 20), kit::Plastic(Color::Hex(0xff8fb1)));
  marker.With<SphereCollider3D>(0.7f);
  marker.With<Rotating>();
}

}  // namespace

// A silicone pop-it with two faces: a bubble pushed in on the face that is up stands out on the other, and
// the turn button turns it over to push them back.
void BuildPopIt3D(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint, .replay = true});
  kit::AddHint(frame.hud, "Push the bubbles in, then turn it over");
  kit::AddFrontStudio(scene, {.wallDepth = 1.5f});
  const PopItModel model = MakeModel({.outline = outline::Rounded(outline::Polygon(6, 5.2f), 0.9f),
                                      .pitch = 1.3f,
                                      .staggered = true,
                                      .bands = kCandy,
                                      .depth = 0.55f,
                                      .margin = 0.55f});
  // The turner is what turns; the pop-it's children 0 and 1 are its faces.
  Node& turner = scene.Add("Turner").At(0, 0.4f, 0);
  Node& popit = turner.Add("Pop It 3D");
  const Material silicone = Silicone({}, /*twoSided=*/true);
  AddFace(popit, "Face 0", model, silicone, false);
  Node& back = AddFace(popit, "Face 1", model, silicone, true);
  // Every bubble stands out on face 0, so each is pushed in on face 1.
  for (Node& bubble : back.children()) bubble.Get<MeshRenderer>()->SetBlendShapeWeight(0, kBubblePressed);
  ShowFace(back, false);
  AddTray(popit, model, Silicone("pop_its/bands_candy"));
  scene.Add("Main Object").With<shell::MainObject>().Object = popit;

  auto& buttons = scene.Add("Buttons").With<UIButtonScript>();
  buttons.Object = popit;
  shell::RouteHome(buttons, &UIButtonScript::HomeButton);
  if (const Ref<Node> replay = frame.topBar.node().Find("Replay")) {
    auto& button = *replay->Get<ui::Button>();
    button.onClick.Clear();
    button.OnClick(buttons, &UIButtonScript::ReplayButton);
  }
  const Ref<AudioSource> woosh = scene.Add("Woosh").With<AudioSource>("pop_its/flip");
  kit::AddRoundButton(frame.hud, "Turn Over", "kit/icon_swap", kit::Tone::Green)
      .Anchor(ui::Bottom, {0, 250})
      .Scale(1.25f)
      .OnClick(buttons, [&buttons, woosh] {
        woosh->Play();
        buttons.Rotate();
      });

  scene.Add("Touches").With<Rotating1>();
  AddBubblePops(scene);
  AddFaceMarker(scene);
}

}  // namespace kk::pop_its
