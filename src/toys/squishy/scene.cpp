#include <array>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/squishy/mesh_deformer.h"
#include "toys/squishy/procedural_shapes.h"
#include "toys/squishy/squishy_components.h"

namespace kk::squishy {

namespace {

/// The ball's radius and the cube's edge, in world units: the ball fills most of the width above the line
/// below which a swipe turns the cube, and the cube sits under that line.
constexpr float kBallRadius = 4.1f;
constexpr float kCubeEdge = 3.5f;
/// Segments of the ball's cube, and of the rounded cube's edges with the rounding: some 3,500 and 2,400
/// vertices, so a dent bends smoothly.
constexpr int kBallGrid = 24;
constexpr int kCubeSize = 20;
constexpr int kCubeRoundness = 6;
/// A stiffer spring than the deformer's own, and a push to match, so that a held finger sinks well into
/// the ball and the dent rounds out again soon after it lifts.
constexpr float kSpring = 300;
constexpr float kPush = 1000;
/// Pushing from a little way in front of the skin spreads the dent into a round, soft hollow.
constexpr float kPushOffset = 0.7f;

/// The foam ball's colours, from the buttons left to right.
constexpr std::array kBallColors{Color::Hex(0xffb43a), Color::Hex(0xff7aa8), Color::Hex(0x64c8ff),
                                 Color::Hex(0x7be0a4), Color::Hex(0xb792ff)};

/// World height of a point so many screen pixels above the bottom, with the camera on the middle.
float HeightAt(float pixels) { return (pixels - screen::Height() / 2) / 100; }

MeshDeformerSquishy& AddSoftBody(Node& body) {
  auto& deformer = body.With<MeshDeformerSquishy>();
  deformer.springForce = kSpring;
  return deformer;
}

}  // namespace

// A foam ball and a rounded cube that dent under the finger and spring back; swipe low to turn the cube.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  kit::AddFrontStudio(scene, {.wallDepth = kBallRadius + 0.8f});
  scene.Add("squishsound").With<AudioSource>("squishy/squish");

  const float top = screen::Height() - 330;
  const float line = CubeSwipeSquishy::kSwipeLine;
  const Material ballMaterial = kit::Rubber(kBallColors[0]);
  // A little above the middle of its band, so that its shadow falls past the cube.
  Node& ball = scene.Add("Squishy Ball").At(0, HeightAt((line + top) / 2) + 0.75f, 0);
  ball.SetLocalScale(kBallRadius);
  ball.With<MeshRenderer>(MeshData{}, ballMaterial);
  ball.With<CubeSphereSquishy>().gridSize = kBallGrid;
  AddSoftBody(ball);

  // The cube turns about its own up axis inside a holder tipped towards the player, so its top shows.
  Node& holder = scene.Add("Cube Holder").At(0, HeightAt(430), 0).Turned({-22, 0, 0});
  Node& turner = holder.Add("Cube").Turned({0, 35, 0});
  const float scale = kCubeEdge / kCubeSize;
  Node& cube = turner.Add("Squishy Cube").At(Vec3(-kCubeEdge / 2));
  cube.SetLocalScale(scale);
  auto& cubeMesh = cube.With<MeshRenderer>(MeshData{}, kit::Rubber(Color::Hex(0xb08cff)));
  cubeMesh.SetMaterial(1, kit::Rubber(Color::Hex(0x6fdcb2)));
  cubeMesh.SetMaterial(2, kit::Rubber(Color::Hex(0xff9cc6)));
  auto& rounded = cube.With<RoundedCubeSquishy>();
  rounded.xSize = rounded.ySize = rounded.zSize = kCubeSize;
  rounded.roundness = kCubeRoundness;
  AddSoftBody(cube);

  auto& input = scene.Add("Squish Input").With<MeshDeformerInputSquishy>();
  input.force = kPush;
  input.forceOffset = kPushOffset;
  scene.Add("Cube Swipe").With<CubeSwipeSquishy>().cube = turner;

  auto& colors = scene.Add("Ball Colours").With<SquishBallController>();
  colors.ballColors.assign(kBallColors.begin(), kBallColors.end());
  colors.BallMaterial = ballMaterial;
  for (int i = 0; i < std::ssize(kBallColors); ++i) {
    auto& button = kit::AddRoundButton(frame.hud, "Colour " + std::to_string(i + 1), "squishy/swatch")
                       .Anchor(ui::Bottom, {(static_cast<float>(i) - 2) * 170, 50});
    button.node().Find("Icon")->Get<ui::Image>()->Tint(kBallColors[static_cast<size_t>(i)]);
    button.OnClick(colors, [&colors, i] { colors.ColorChange(i); });
  }

  kit::AddHint(frame.hud, "Press the squishies; swipe low to turn the cube");
}

}  // namespace kk::squishy
