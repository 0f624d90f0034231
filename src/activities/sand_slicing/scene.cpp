#include <cmath>

#include "activities/sand_slicing/sand_cutting.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/slicer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/kit.h"
#include "kit/parts.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "shell/toy_frame.h"

namespace kk::sand_slicing {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

constexpr float kBoardTop = SandCutting::kBottom;
constexpr float kBoardThickness = 0.45f;
/// The carving block stands on a butcher's block, deep enough to hide a cut that has gone on past the bottom.
constexpr float kBlockThickness = 0.9f;

/// Sand that shades from one colour at the top to another at the bottom, through the whole block, so
/// that a cut face matches the skin around it.
struct SandLook {
  Color top;
  Color bottom;
};

void PaintSand(MeshData& mesh, const SandLook& look, float bottom, float height) {
  mesh.Paint(
      [&](Vec3 at) { return Lerp(look.bottom, look.top, std::clamp((at.y - bottom) / height, 0.f, 1.f)); });
}

ParticleSettings Grains(const SandLook& look) {
  ParticleSettings grains = kit::Crumbs(look.top);
  grains.colors = {look.top, look.bottom, Lerp(look.top, look.bottom, 0.5f), look.top.Lighter(0.25f)};
  grains.burst = 0;
  grains.threeD = true;
  grains.playOnEnable = false;
  grains.lifetime = {0.5f, 0.9f};
  grains.speed = {0.4f, 1.4f};
  grains.spread = 70;
  grains.direction = kUp;
  grains.size = {0.035f, 0.07f};
  grains.floor = kBoardTop + 0.02f;
  grains.bounce = 0.1f;
  grains.layer = SortingLayer::Default;
  return grains;
}

Node& AddBoard(Scene& scene, Vec3 size, float middleZ) {
  Node& board = scene.Add("Board").At(0, kBoardTop - size.y / 2, middleZ);
  board.With<MeshRenderer>(mesh::RoundedBox(size, 0.14f), kit::Wood(hex(0xc98f5c)));
  board.With<BoxCollider3D>().friction = 0.9f;
  return board;
}

/// A kitchen knife whose edge runs along x at the node's height, with its handle towards +x.
void BuildKnife(Node& knife, float length, float bladeHeight) {
  const Outline blade = outline::Rounded({{-length / 2, 0},
                                          {length / 2, 0},
                                          {length / 2, bladeHeight},
                                          {-length / 2 + 0.55f, bladeHeight},
                                          {-length / 2, 0.18f}},
                                         0.06f);
  kit::AddPart(knife, "Blade", {0, 0, 0}, mesh::Extrude(blade, {.depth = 0.035f, .bevel = 0.012f}),
               kit::Metal(hex(0xd7dde6)));
  kit::AddPart(knife, "Bolster", {length / 2 + 0.06f, bladeHeight * 0.62f, 0},
               mesh::RoundedBox({0.14f, bladeHeight * 0.56f, 0.12f}, 0.05f), kit::Metal(hex(0xaab3c2)));
  kit::AddPart(knife, "Handle", {length / 2 + 0.75f, bladeHeight * 0.62f, 0},
               mesh::Capsule(0.16f, 1.35f).Scale({1, 1, 0.8f}).Rotate({0, 0, 90}), kit::Wood(hex(0x6e4a33)));
  const Material brass = kit::Metal(hex(0xe9c77b));
  for (int i = 0; i < 2; ++i) {
    kit::AddPart(knife, fmt::format("Rivet {}", i + 1),
                 {length / 2 + 0.45f + 0.6f * float(i), bladeHeight * 0.62f, -0.13f},
                 mesh::Sphere(0.045f, 12), brass);
  }
}

// Slicing: a loaf of sand on a board, cut off one thin piece at a time.

constexpr int kPieces = 10;
constexpr float kLoafWidth = 2.2f;
constexpr float kLoafHeight = SandCutting::kTop - kBoardTop;
/// How far the top of a piece leans away from the blade, and sinks, when it is cut through.
constexpr float kLean = 0.2f;
constexpr float kSag = 0.03f;
/// The weight that a piece reaches as the knife meets the board.
constexpr float kCutThrough = 56 * SandCutting::kWeightStep;

constexpr SandLook kBerry{hex(0xffb3cf), hex(0xa99cf2)};

/// Draws the pieces behind the one under the blade as one solid, without the faces where they touch.
/// Ten pieces drawn one behind another shade the same pixels ten times over; the loaf shades them once.
class Loaf final : public Component {
 public:
  Ref<SandCutting> cutting;
  /// What is left of the loaf behind piece i, for each i; empty behind the last.
  std::vector<SharedMesh> behind;

 private:
  void OnStart() override { Show(); }
  void OnFrame() override {
    if (cutting && cutting->piece != shown_) Show();
  }

  void Show() {
    if (!cutting) return;
    shown_ = cutting->piece;
    const auto& pieces = cutting->SandPiece;
    for (int i = shown_; i < std::ssize(pieces); ++i) {
      if (const Ref<Node>& piece = pieces[static_cast<size_t>(i)]) {
        if (const Ref<MeshRenderer> mesh = piece->Get<MeshRenderer>()) mesh->SetEnabled(i == shown_);
      }
    }
    const Ref<MeshRenderer> mesh = node().Get<MeshRenderer>();
    const bool any = shown_ < std::ssize(behind) && behind[static_cast<size_t>(shown_)];
    if (any) mesh->SetMesh(behind[static_cast<size_t>(shown_)]);
    mesh->SetEnabled(any);
  }

  int shown_ = -1;
};

/// Piece i lies between z = 0.23 (i - 1) and 0.23 i of the row, so that the row's slide by one spacing
/// brings the next under the blade, which stands at z = 0.
void AddPieces(Node& row, SandCutting& cutting, const Material& sand) {
  auto& loaf = row.Add("Loaf").With<Loaf>();
  loaf.cutting = cutting;
  const float front = -SandCutting::kPieceSpacing;
  const float length = SandCutting::kPieceSpacing * kPieces;
  MeshData rest = mesh::RoundedBox({kLoafWidth, kLoafHeight, length}, 0.16f)
                      .Move({0, kBoardTop + kLoafHeight / 2, front + length / 2});
  for (int i = 0; i < kPieces; ++i) {
    MeshData cut;
    if (auto halves =
            i + 1 < kPieces
                ? mesh::Slice(rest, {0, 0, front + SandCutting::kPieceSpacing * float(i + 1)}, kForward)
                : std::nullopt) {
      cut = std::move(halves->lower);
      rest = std::move(halves->upper);
      MeshData left = rest;
      PaintSand(left, kBerry, kBoardTop, kLoafHeight);
      loaf.behind.push_back(Share(std::move(left)));
    } else {
      cut = std::move(rest);
      loaf.behind.emplace_back();
    }
    PaintSand(cut, kBerry, kBoardTop, kLoafHeight);
    const Vec3 middle = cut.bounds().center();
    cut.Move(-middle);
    const float bottom = kBoardTop - middle.y;
    // The cut: the piece parts from the blade, its top first, as the blade goes down.
    cut.AddBlendShape(
        [bottom](Vec3 at) {
          const float up = (at.y - bottom) / kLoafHeight;
          return at + Vec3(0, -kSag * up, -kLean * up);
        },
        kCutThrough);
    Node& part = row.Add(fmt::format("Piece {}", i + 1)).At(middle);
    part.With<MeshRenderer>(std::move(cut), sand);
    cutting.SandPiece.emplace_back(part);
  }
  loaf.node().With<MeshRenderer>(loaf.behind.front(), sand);
}

// Carving: one block of sand, and a knife that saws down through it.

constexpr Vec3 kBlock{3.4f, 1.7f, 2.3f};
/// Half the width of the groove that the blade opens.
constexpr float kGroove = 0.42f;
/// The weight at which the cut reaches the board.
constexpr float kCarvedThrough = 150;

constexpr SandLook kMint{hex(0x9fe8cf), hex(0x6fb7e8)};

MeshData CarvedBlock() {
  // Cells no finer than the groove needs: every one of them is posed again at each step of the cut.
  MeshData block = mesh::RoundedBox(kBlock, 0.18f, {.cell = 0.24f});
  // Closer columns near the middle, where the groove bends the surface.
  const float half = kBlock.x / 2;
  block.Deform([half](Vec3 at) {
    const float u = std::abs(at.x) / half;
    return Vec3(at.x * (0.35f + 0.65f * u), at.y, at.z);
  });
  PaintSand(block, kMint, -kBlock.y / 2, kBlock.y);
  const float bottom = -kBlock.y / 2;
  block.AddBlendShape(
      [bottom](Vec3 at) {
        const float near = std::max(0.f, 1 - std::abs(at.x) / kGroove);
        const float open = near * near;
        const float up = (at.y - bottom) / kBlock.y;
        // The sand under the blade goes down to the board; beside it, a little is pushed aside.
        const float aside = (at.x < 0 ? -1.f : 1.f) * 0.08f * open * up;
        return Vec3(at.x + aside, at.y - (at.y - bottom) * open, at.z);
      },
      kCarvedThrough);
  return block;
}

}  // namespace

void BuildSandSlicing(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddTableStudio(scene, {.focus = {0.35f, 2.05f, -0.8f},
                              .width = 5.0f,
                              .pitch = 36,
                              .yaw = -32,
                              .table = kWhite,
                              .picture = Texture("kit/table_birch"),
                              .tableHeight = kBoardTop - kBoardThickness});
  scene.Add("Gravity").With<SceneGravity3D>(Vec3(0, -16, 0));
  AddBoard(scene, {3.8f, kBoardThickness, 6.4f}, -0.2f);

  Node& row = scene.Add("Sand").At(0, 0, -0.0001f);
  auto& cutting = row.With<SandCutting>();
  cutting.Sand = row;
  auto& grip = row.With<BoxCollider3D>(
      Vec3(kLoafWidth + 0.3f, kLoafHeight + 0.4f, kPieces * SandCutting::kPieceSpacing + 0.4f));
  grip.offset = Vec3(0, kBoardTop + kLoafHeight / 2,
                     kPieces * SandCutting::kPieceSpacing / 2 - SandCutting::kPieceSpacing);
  AddPieces(row, cutting, kit::Sand(kWhite));

  Node& knife = scene.Add("Knife").At(0, cutting.move, 0).Turned({0, 180, 0});
  BuildKnife(knife, 2.7f, 1.0f);
  cutting.Knife = knife;
  cutting.Tabletuk = kit::AddSound(knife, "Tabletuk", "sand_slicing/tuk");
  cutting.SandCuttingSound = kit::AddSound(knife, "SandCuttingSound", "sand_slicing/cut", true);

  Node& trickle = scene.Add("Grains").At(0, SandCutting::kTop + 0.02f, -0.02f);
  auto grains = Grains(kBerry);
  grains.shape = EmitterShape::Box(kLoafWidth * 0.9f, 0.02f, 0.05f);
  cutting.crumbs = trickle.With<ParticleSystem>(grains);
  Node& crumble = scene.Add("Crumble");
  auto puff = Grains(kBerry);
  puff.shape = EmitterShape::Box(kLoafWidth, 0.1f, 1);
  puff.speed = {1, 2.6f};
  puff.size = {0.05f, 0.1f};
  cutting.puff = crumble.With<ParticleSystem>(puff);

  Node& confetti = ui::AddBox(frame.canvas, "Confetti").Anchor(ui::Top, {0, -200}).node();
  confetti.With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
  confetti.With<AudioSource>("kit/win");
  cutting.confeti = confetti;

  auto& hint = kit::AddHint(frame.hud, "Hold the sand to slice it");
  cutting.rowCut.Add(hint, [&hint] { hint.Show("Tap once more to finish"); });
}

void BuildSandCarving(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint, .replay = true});
  kit::AddTableStudio(scene, {.focus = {0, 2.3f, 0.1f},
                              .width = 5.2f,
                              .pitch = 40,
                              .yaw = 28,
                              .table = kWhite,
                              .picture = Texture("kit/table_wood"),
                              .tableHeight = kBoardTop - kBlockThickness});
  AddBoard(scene, {4.4f, kBlockThickness, 4.2f}, -0.3f);

  auto& carver = scene.Add("Carver").With<SandCuttingNew>();
  Node& sand = scene.Add("Sand Block").At(0, kBoardTop + kBlock.y / 2, 0);
  sand.With<MeshRenderer>(CarvedBlock(), kit::Sand(kWhite));
  carver.Sands.emplace_back(sand);

  // Upright in the middle of the block, edge on the board, sawing to and fro along its length.
  Node& knife = scene.Add("Knife").At(0, kBoardTop + 0.02f, 0.25f).Turned({0, 90, 0});
  BuildKnife(knife, 2.9f, kBlock.y + 0.35f);
  auto& saw = knife.With<TweenPreset>(
      "Saw",
      [](Node& node) {
        return tween::MoveLocalZ(node, node.localPosition().z - 0.35f, 0.28s)
            .Ease(Ease::InOutSine)
            .Forever(Loop::Yoyo);
      },
      TweenPreset::Trigger::WhileEnabled);
  saw.SetEnabled(false);
  carver.Knife = knife;
  auto& rub = knife.With<kit::RubbingSound>("sand_slicing/carve");
  rub.fastest = 3;
  rub.quietest = 0.45f;
  rub.slowPitch = 0.9f;
  rub.fastPitch = 1.08f;
  rub.hold = 0.2s;
  carver.carving = rub;
  Node& spill = scene.Add("Grains").At(0, kBoardTop + kBlock.y + 0.02f, 0);
  auto grains = Grains(kMint);
  grains.shape = EmitterShape::Box(0.3f, 0.02f, kBlock.z * 0.9f);
  grains.floor = kBoardTop + 0.02f;
  carver.crumbs = spill.With<ParticleSystem>(grains);

  kit::AddHint(frame.hud, "Drag down to carve the sand");
}

}  // namespace kk::sand_slicing
