/*
 * Builds the kinetic sand scene and the templates from which its blocks are spawned. Each template
 * makes a board, a layered block already divided into slices, a row of marks and a knife, and
 * links the knife with the carriage that moves it. The cutting is therefore done on the meshes
 * when a block is built; in play the blade only sets finished pieces free. The slice depth, the
 * front of the block and the heights used here must agree with the marks and with the limits in
 * the knife's code.
 */
#include "activities/kinetic_sand/sand.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/slicer.h"
#include "kit/effects.h"
#include "kit/kit.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "shell/toy_frame.h"

namespace kk::kinetic_sand {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

// The board is centred at 1.7 and is 0.6 thick, so its top lies at 2, which is also the lowest
// point the knife can reach.
constexpr float kBoardTop = 2;
// The block's top is at 2 + 3.4 = 5.4, below the 6.4 at which the knife starts to count as
// cutting.
constexpr float kHeight = 3.4f;
constexpr float kWidth = 4.4f;
constexpr float kSliceDepth = 0.8f;

/// One block: its colours from the top layer down, and how many slices are cut off before the last.
struct BlockPlan {
  const char* name;
  std::vector<Color> layers;
  int cuts;
};

std::vector<BlockPlan> Plans() {
  return {
      {"Berry Block", {hex(0xf58fb8), hex(0xc68bf0), hex(0x7fb6f7)}, 4},
      {"Sunset Block", {hex(0xffc36b), hex(0xff9270), hex(0xf2709a)}, 5},
      {"Mint Block", {hex(0x8fe0c4), hex(0xf7e27e), hex(0x8fc8f2)}, 4},
      {"Cloud Block", {hex(0xb9a8f5), hex(0xf2f0f7), hex(0xf5a3c7)}, 5},
  };
}

/// Gives a piece of the block a node of its own, centred on it, so that it turns about its middle.
Node& AddPart(Node& slice, std::string name, MeshData mesh, const Material& sand) {
  const Vec3 middle = mesh.bounds().center();
  // The mesh is moved to its own origin and the node takes over the offset, so the part stays
  // where it was in the block. A top layer centred at y 4.83 in a slice at 3.7 gets a local y of
  // 1.13.
  mesh.Move(-middle);
  Node& part = slice.Add(std::move(name)).At(middle - slice.localPosition());
  part.With<MeshRenderer>(std::move(mesh), sand);
  part.With<BoxCollider3D>().friction = 0.8f;
  // Kinematic parts hold the block together; the blade's contact switches this off for the part it
  // touches.
  part.With<Body3D>(BodySettings{.kinematic = true, .mass = 0.6f, .angularDrag = 0.6f});
  return part;
}

/// A slice that lands crumbles: grains of all its layers scatter over the board and settle on it.
ParticleSettings SandPuff(const std::vector<Color>& layers) {
  auto puff = kit::Crumbs(layers.front());
  puff.colors.clear();
  for (const Color layer : layers) {
    // Each layer gives its own colour and a lighter one, so three layers make six.
    puff.colors.push_back(layer);
    puff.colors.push_back(layer.Lighter(0.2f));
  }
  puff.burst = 70;
  puff.shape = EmitterShape::Box(kWidth, 0.4f, kSliceDepth);
  puff.lifetime = {0.9f, 1.5f};
  // Up and out of the slice that lies over them, to land round it.
  puff.direction = kUp;
  puff.spread = 65;
  puff.speed = {3.5f, 7};
  puff.size = {0.14f, 0.34f};
  puff.floor = kBoardTop + 0.04f;
  puff.bounce = 0.15f;
  // Grains stay opaque for three quarters of their life and fade out over the rest.
  puff.alphaOverLife = {{0.75f, 1}, {1, 0}};
  puff.threeD = true;
  puff.playOnEnable = false;
  puff.layer = SortingLayer::Default;
  return puff;
}

void BuildSlices(Node& root, const BlockPlan& plan, float front) {
  // Four cuts give 0.8 * 5 + 0.4 = 4.4, so the end slice is 1.2 deep instead of 0.8. BlockTemplate
  // works out the same length for the board, and the two formulas must stay alike.
  const float length = kSliceDepth * float(plan.cuts + 1) + 0.4f;
  const float back = front + length;
  MeshData block = mesh::RoundedBox({kWidth, kHeight, length}, 0.35f)
                       .Move({0, kBoardTop + kHeight / 2, front + length / 2});

  // Horizontal layers first, top down.
  std::vector<MeshData> layers;
  MeshData rest = block;
  const int count = static_cast<int>(plan.layers.size());
  for (int k = 1; k < count; ++k) {
    // Three layers are parted at about 4.27 and 3.13. Going down, the upper half is a finished
    // layer and the lower half is what remains to be cut.
    const float y = kBoardTop + kHeight - kHeight * float(k) / float(count);
    auto halves = mesh::Slice(rest, {0, y, 0}, kUp);
    if (!halves) continue;
    layers.push_back(std::move(halves->upper));
    rest = std::move(halves->lower);
  }
  layers.push_back(std::move(rest));

  std::vector<Material> sands;
  for (const Color color : plan.layers) sands.push_back(kit::Sand(color));

  // Each layer is cut from the front, one slice at a time, so no mesh is cut twice.
  std::vector<MeshData> rests = std::move(layers);
  for (int i = 0; i <= plan.cuts; ++i) {
    const bool end = i == plan.cuts;
    // The extra unit at either end only shifts the slice's node: the first one spans -2.2 to -0.4
    // and is centred at -1.3. The meshes stay in place, because AddPart subtracts the node's
    // position.
    const float from = i == 0 ? front - 1 : front + kSliceDepth * float(i);
    const float to = end ? back + 1 : front + kSliceDepth * float(i + 1);
    Node& slice = root.Add(end ? "End Slice" : fmt::format("Slice {}", i + 1))
                      .At(0, kBoardTop + kHeight / 2, (from + to) / 2);
    if (end) slice.SetTag("end");
    auto& pieces = slice.With<SpongePieces>();
    // The cut slices tip towards the front, where the camera is, and the end slice tips away from
    // it.
    pieces.tipDirection = end ? 1.f : -1.f;
    for (int k = 0; k < static_cast<int>(rests.size()); ++k) {
      MeshData& rest = rests[static_cast<size_t>(k)];
      MeshData piece;
      // The lower half is the piece in front of the plane, and the upper half stays in rests for
      // the next slice. The end slice takes whatever is left without a cut.
      if (auto halves = end ? std::nullopt : mesh::Slice(rest, {0, 0, to}, kForward)) {
        piece = std::move(halves->lower);
        rest = std::move(halves->upper);
      } else {
        piece = std::move(rest);
      }
      const bool top = k == 0;
      const bool bottom = k + 1 == static_cast<int>(rests.size());
      Node& part = AddPart(slice,
                           top      ? "Top"
                           : bottom ? "Bottom"
                                    : fmt::format("Layer {}", k + 1),
                           std::move(piece), sands[static_cast<size_t>(k)]);
      // The end slice gets no receivers: the blade does not free it, the carriage does after the
      // last cut.
      if (end) continue;
      auto& receiver = part.With<CollisionReceiver>();
      receiver.isStartPoint = top;
      receiver.isEndPoint = bottom;
      // Only middle parts are listed, because the listed receivers are destroyed when the slice
      // falls. The top one is still needed for the landing puff, and the bottom one runs the
      // routine that settles the slice.
      if (!top && !bottom) pieces.collisionReceiver.emplace_back(part);
      if (top) {
        Node& puff = part.Add("Puff");
        receiver.hitParticle = puff.With<ParticleSystem>(SandPuff(plan.layers));
        // The landing sound is played from the puff's node, so the source has to sit here.
        puff.With<AudioSource>("kinetic_sand/land");
      }
    }
  }
}

// The knife's origin is the tip of its edge: the edge is 0.24 high and centred at 0.12. The height
// of the node is therefore the height at which the blade cuts.
void BuildKnife(Node& knife) {
  const Material steel = kit::Metal();
  knife.Add("Blade")
      .At(0, 1.45f, 0)
      .With<MeshRenderer>(mesh::RoundedBox({5.4f, 2.5f, 0.08f}, 0.035f), kit::Metal(hex(0xb9c2d0)));
  // The ground edge catches the light.
  knife.Add("Edge").At(0, 0.12f, 0).With<MeshRenderer>(mesh::RoundedBox({5.4f, 0.24f, 0.05f}, 0.02f), steel);
  knife.Add("Spine").At(0, 2.72f, 0).With<MeshRenderer>(mesh::RoundedBox({5.4f, 0.12f, 0.16f}, 0.05f), steel);
  Node& handle = knife.Add("Handle").At(3.6f, 2.3f, 0).Turned({0, 0, -12});
  handle.With<MeshRenderer>(mesh::Capsule(0.32f, 2.4f).Rotate({0, 0, 90}), kit::Wood(hex(0xb9784a)));
  handle.With<BoxCollider3D>(Vec3(2.6f, 0.9f, 0.9f)).trigger = true;
  knife.Add("Rivet").At(3.2f, 2.38f, -0.3f).With<MeshRenderer>(mesh::Sphere(0.09f, 12), steel);
  knife.Add("Rivet 2").At(4.1f, 2.2f, -0.3f).With<MeshRenderer>(mesh::Sphere(0.09f, 12), steel);
  auto& blade = knife.With<BoxCollider3D>(Vec3(5.2f, 2.7f, 0.16f));
  blade.trigger = true;
  // The box reaches from z -0.18 to -0.02, just in front of the knife. Standing on a mark, the
  // blade touches the slice to be cut and not the one behind it.
  blade.offset = Vec3(0, 1.35f, -0.1f);
  knife.With<Body3D>(BodySettings{.kinematic = true});
}

// The builder keeps its own copy of the plan, because the list from Plans is gone by the time a
// block is spawned.
Template BlockTemplate(const BlockPlan& plan) {
  return {
      plan.name, [plan](Node& root) {
        constexpr float front = -1.2f;
        const float length = kSliceDepth * float(plan.cuts + 1) + 0.4f;
        // The knife recognises the board by this tag. With four cuts the board runs from z -7.7 to
        // 4.7 and the block from -1.2 to 3.2, which leaves most of the room in front, where the
        // slices fall.
        Node& board = root.Add("Board").Tagged("plane").At(0, kBoardTop - 0.3f, front + length / 2 - 2.5f);
        board.With<MeshRenderer>(mesh::RoundedBox({7.2f, 0.6f, length + 8}, 0.25f), kit::Wood(hex(0xe8c08a)));
        board.With<BoxCollider3D>();
        BuildSlices(root, plan, front);

        auto& logic = root.With<KineticSandLogic>();
        // There is one mark more than there are cuts: four cuts give marks at z -0.4, 0.4, 1.2, 2
        // and 2.8. The knife does not slide to the last; reaching its index tells the carriage
        // that the block is cut through. Their height of 8.5 is the middle of the sliding range.
        for (int i = 0; i <= plan.cuts; ++i) {
          logic.knifePoses.emplace_back(
              root.Add(fmt::format("Cut {}", i + 1)).At(0, 8.5f, front + kSliceDepth * float(i + 1)));
        }
        Node& knife = root.Add("Knife");
        BuildKnife(knife);
        auto& control = knife.With<KnifeController>();
        control.sandLogic = logic;
        control.ac = knife.With<AudioSource>("kinetic_sand/cut").Looping();
        auto& cutting = knife.With<kit::RubbingSound>();
        // Speeds at which the blade goes down, in units a second.
        cutting.fastest = 6;
        cutting.quietest = 0.55f;
        cutting.slowPitch = 0.94f;
        cutting.rise = 0.03s;
        cutting.fade = 0.08s;
        control.cutting = cutting;
        control.groundHit_AC = knife.Add("Thunk").With<AudioSource>("kinetic_sand/thunk");
        logic.knifePos = knife;
      }};
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  const kit::Studio studio = kit::AddTableStudio(scene, {.table = kClear, .tableHeight = 1.4f});
  scene.Add("Gravity").With<SceneGravity3D>(Vec3(0, -25, 0));

  Node& cameraNode = studio.camera.node();
  const Vec3 focus(60.8f, 6.2f, 0.4f);
  // The x must equal the first block's 60 plus the 6.2 that UpdateCamPos adds, or the view would
  // shift as the level starts. Height and depth are read back from the Camera Start node.
  const Vec3 eye(66.2f, 16.8f, -20.4f);
  cameraNode.SetPosition(eye);
  cameraNode.LookAt(focus);
  Node& start = scene.Add("Camera Start").At(eye);

  auto& manager = scene.Add("Level Manager").With<KineticSandLevelManager>();
  manager.camera = cameraNode;
  manager.camStartPos = start;
  for (const BlockPlan& plan : Plans()) manager.levelTemplates.push_back(BlockTemplate(plan));
  // The game's sound setting quiets the kit's sounds too: the cheer, and the buttons' clicks.
  kit::GateSounds(manager, [] { return !KnifeController::Muted(); });
  // A whole block cut is cheered, as the camera moves on to the next.
  manager.blockDone.Add(manager, [] { kit::PlaySound("kit/chime"); });
  // The ground follows the row of blocks.
  studio.ground.node().SetParent(cameraNode, Keep::WorldPose);

  kit::AddHint(frame.hud, "Drag the knife down to cut");
}

}  // namespace kk::kinetic_sand
