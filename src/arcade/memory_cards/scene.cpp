#include <algorithm>
#include <array>

#include "arcade/memory_cards/flip_puzzle.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/box.h"
#include "engine/ui/image.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::memory_cards {
namespace {

constexpr Vec2 kCard{1.6f, 2.2f};
constexpr Vec2 kPitch{1.9f, 2.5f};
constexpr float kThickness = 0.1f;
/// Boards cleared for one level.
constexpr int kBoardsPerLevel = 2;

/// Columns and rows of the layouts, one a level, from a warm-up to the full table.
constexpr std::array<std::pair<int, int>, 5> kGrids{{{2, 2}, {2, 3}, {3, 4}, {4, 4}, {4, 5}}};

/// The pictures, a pair each; the largest layout uses them all.
constexpr std::array kPictures{"heart", "star",   "moon",   "drop", "leaf",
                               "sun",   "flower", "cherry", "gem",  "clover"};

JsonData GridLayout(int columns, int rows) {
  const Vec2 grid{columns * kPitch.x - (kPitch.x - kCard.x), rows * kPitch.y - (kPitch.y - kCard.y)};
  // As wide as needed to leave a margin at the sides, and tall enough for the rows below the top bar,
  // but never so close that a small board looms.
  const float width = std::max({grid.x / 0.84f, grid.y / 0.66f * 9 / 16, 5.0f});
  const float height = width * 16 / 9;
  JsonData layout{.cameraSize = height / 2, .parentPosition = {0, -0.07f * height, 0}};
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vec2 at = Vec2((column - (columns - 1) / 2.f) * kPitch.x, ((rows - 1) / 2.f - row) * kPitch.y);
      // Dealt by hand: each card sits a little askew.
      const float askew = ((row * 7 + column * 3) % 5 - 2) * 0.8f;
      layout.flipJsonData.push_back({.position = {at, 0}, .rotation = {0, 0, askew}});
    }
  }
  return layout;
}

Template CardTemplate() {
  // One material for every card's stock, so that the table is drawn together.
  const Material stockMaterial = kit::Plastic(Color::Hex(0xf4ead6));
  return {"Card", [stockMaterial](Node& card) {
            card.Tagged(kFlipTag);
            card.With<BoxCollider3D>(Vec3(kCard, 0.3f));
            card.With<AudioSource>();
            auto& block = card.With<FlipBlock>();
            block.flipOutSound = "memory_cards/flip_out";
            block.flipBackSound = "memory_cards/flip_back";
            block.flipCardSelected = "memory_cards/card_face";
            block.flipCardUnSelected = "memory_cards/card_back";
            Node& turn = card.Add("Turn");
            block.turner = turn;
            // The card stock, which shows as an edge when the card is side-on, and casts the shadow.
            static const MeshData stock =
                mesh::RoundedBox({kCard.x - 0.1f, kCard.y - 0.1f, kThickness}, kThickness / 2);
            block.stock = turn.Add("Stock").With<MeshRenderer>(stock, stockMaterial);
            block.stock->drawn = false;
            // Below the card's pictures, which always lie in front of it: they are then painted plainly,
            // not among the meshes.
            block.stock->sortingOrder = -1;
            block.flipItem = turn.Add("Item").At(0, 0, -kThickness / 2 - 0.01f);
            block.flipItem->With<SpriteRenderer>();
            block.questionIcon = turn.Add("Question")
                                     .At(0, 0, -kThickness / 2 - 0.02f)
                                     .With<SpriteRenderer>("memory_cards/question", 1)
                                     .node();
            block.flipCardIcon =
                turn.Add("Icon").At(0, 0.05f, -kThickness / 2 - 0.02f).With<SpriteRenderer>(Sprite(), 1);
          }};
}

/// The level's end, held in front of the camera over the cards, and shown when the level is complete.
void AddWin(Scene& scene, Camera& camera, FlipPuzzleController& game) {
  auto& win = ui::AddCameraCanvas(scene, camera, "Particles", 10);
  win.node().SetActive(false);
  win.node().With<AudioSource>("memory_cards/level").PlayingOnEnable();
  win.node().Add("Confetti").At(0, 3, 0).With<ParticleSystem>(kit::Confetti());
  kit::AddRays(win, 900, kit::kYellow);
  kit::AddBanner(win, "Band", "Level complete!", {820, 170});
  game.canvas = win;
  game.particles = win.node();
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Felt});
  kit::AddFrontStudio(scene, {.wallDepth = 0.4f, .perspective = false});
  kit::AddHint(frame.hud, "Tap two cards to find a pair");

  auto& game = scene.Add("FlipPuzzleController").With<FlipPuzzleController>();
  game.node().With<AudioSource>();
  game.finishCount = kBoardsPerLevel;
  game.levels.resize(kGrids.size());
  for (const char* picture : kPictures)
    game.randomSprites.emplace_back(fmt::format("memory_cards/pic_{}", picture));
  game.correctSound1 = "memory_cards/pair_1";
  game.correctSound2 = "memory_cards/pair_2";
  game.wrongSound1 = "memory_cards/miss_1";
  game.wrongSound2 = "memory_cards/miss_2";
  game.finalParticleSound1 = "memory_cards/board_1";
  game.finalParticleSound2 = "memory_cards/board_2";
  game.leaveEffect = Effect("Sparkles", kit::Sparkles(kit::kYellow));

  AddWin(scene, *frame.camera, game);

  auto& plate =
      kit::AddPlate(frame.hud, "Level Plate", {360, 100}).Anchor(ui::Top, {0, -kit::kBelowHint - 60});
  game.levelText = kit::AddHeadline(plate, "Level", "Level 1", 60).SingleLine().Size(330, 90);

  auto& layouts = scene.Add("FlipPuzzleLevelGenerator").With<FlipPuzzleLevelGenerator>();
  layouts.flipPuzzleController = game;
  layouts.parent = scene.Add("Board");
  layouts.card = CardTemplate();
  for (const auto& [columns, rows] : kGrids) layouts.jsonData.push_back(GridLayout(columns, rows));
}

}  // namespace kk::memory_cards
