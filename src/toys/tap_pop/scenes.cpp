#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/parts.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/tap_pop/reset_managers.h"

namespace kk::tap_pop {
namespace {

enum Order { kBacking, kCells };

/// A sheet: its backing picture on the sheet itself, and nothing but cells below it, since a manager counts
/// the sheet's children.
struct SheetPlan {
  Sprite backing;
  Sprite cell;
  int columns;
  int rows;
  Vec2 pitch;
  /// Every other row shifts by half a cell, as in bubble wrap.
  bool staggered = false;
  /// Tints of the cells, row by row, drawn in white.
  std::vector<Color> rowTints = {};
};

Template Sheet(const SheetPlan& plan) {
  return {"Sheet", [plan](Node& sheet) {
            sheet.With<SpriteRenderer>(plan.backing, kBacking);
            const Vec2 middle = Vec2(plan.columns - 1, plan.rows - 1) / 2.f;
            for (int row = 0; row < plan.rows; ++row) {
              const float shift = plan.staggered && row % 2 == 1 ? 0.5f : 0;
              for (int column = 0; column < plan.columns; ++column) {
                const Vec2 place{column - middle.x + shift - (plan.staggered ? 0.25f : 0), middle.y - row};
                Node& cell = sheet.Add("Cell").At(place * plan.pitch).Tagged(kCellTag);
                auto& look = cell.With<SpriteRenderer>(plan.cell, kCells);
                if (!plan.rowTints.empty()) look.SetColor(plan.rowTints[row % plan.rowTints.size()]);
                // The whole cell, so that a sliding finger never slips between two.
                cell.With<BoxCollider3D>(Vec3(plan.pitch, 0.2f));
              }
            }
          }};
}

/// One scene's holder, with the pop and chime sounds, the first sheet and the effect of each pop.
template <class Holder, class Manager>
struct Toy {
  Holder& holder;
  Manager& manager;
};

template <class Holder, class Manager>
Toy<Holder, Manager> AddToy(Scene& scene, const SheetPlan& plan, const char* popSound) {
  Node& root = scene.Add("Tap Pop");
  auto& holder = root.With<Holder>();
  auto& manager = root.Add("Wrap Manager").template With<Manager>();
  manager.Sprite1 = plan.cell;
  manager.Prefab = Sheet(plan);
  manager.MainObj = root.Add("Sheets");
  manager.myObj1 = Spawn(manager.Prefab, Vec3(0), manager.MainObj);

  holder.BubbleWrapSheet = manager.myObj1;
  holder.WrapManager = manager.node();
  holder.WrapsPop = kit::AddSound(root, "Pop Sound", popSound);
  holder.Chime = kit::AddSound(root, "Chime", "kit/chime");
  return {holder, manager};
}

ui::Text& AddScore(const shell::Frame& frame, Sprite icon) {
  auto& chip = kit::AddChip(frame.hud, "Score", "Score: 0", std::move(icon), 300)
                   .Anchor(ui::Top, {0, -kit::kBelowHint});
  return *chip.text;
}

/// The effect that the scored sheets move from cell to cell.
Node& AddSharedEffect(Scene& scene, ParticleSettings effect) {
  Node& node = scene.Add("Pop Effect").At(0, 0, -0.5f);
  node.With<ParticleSystem>(kit::OnDemand(std::move(effect)));
  return node;
}

ParticleSettings Flecks(Sprite sprite, Color color, int count, float speed) {
  return {.sprites = {std::move(sprite)},
          .colors = {color},
          .burst = count,
          .shape = EmitterShape::Ring(0.35f),
          .lifetime = {0.3f, 0.55f},
          .speed = {speed * 0.5f, speed},
          .size = {0.1f, 0.26f},
          .spin = {-200, 200},
          .gravity = 4,
          .drag = 4};
}

Template PopEffect(ParticleSettings settings) {
  return {"Pop", [settings](Node& pop) {
            auto effect = settings;
            effect.destroyWhenDone = true;
            pop.With<ParticleSystem>(effect);
          }};
}

const std::vector<Color>& NeonTints() {
  static const std::vector<Color> tints{Color::Hex(0xff6fae), Color::Hex(0xffb347), Color::Hex(0xfff07a),
                                        Color::Hex(0x7dffb0), Color::Hex(0x6fd8ff), Color::Hex(0xb79bff)};
  return tints;
}

const std::vector<Color>& FairyTints() {
  static const std::vector<Color> tints{Color::Hex(0xff5d73), Color::Hex(0xffc83d), Color::Hex(0x5ee08f),
                                        Color::Hex(0x57b8ff), Color::Hex(0xd17bff), Color::Hex(0xff9548)};
  return tints;
}

}  // namespace

// Clear wrap on a desk, with a running score; the scene starts over at the 63rd pop.
void BuildBubbleWrap01(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Wood});
  kit::AddHint(frame.hud, "Tap the bubbles to pop them");
  const SheetPlan plan{"tap_pop/film_clear", "tap_pop/wrap_clear", 7, 9, {1.16f, 1.16f}, true};
  auto [holder, manager] = AddToy<GameManagerTubeLight, TubeLightManager>(scene, plan, "tap_pop/wrap_pop");
  auto& sheet = scene.Add("Wrap").With<TubeLightSheet>();
  sheet.Sprite2 = "tap_pop/wrap_popped_clear";
  sheet.style = {.reloadAfter = 63};
  holder.WrapParticles = AddSharedEffect(scene, Flecks("kit/particle_dot", kWhite, 8, 5));
  holder.TextCount = AddScore(frame, "tap_pop/chip_wrap");
}

// Sweet pink wrap: a full sheet makes way for a fresh one, and the 77th pop starts it all over.
void BuildBubbleWrap(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  kit::AddHint(frame.hud, "Tap the bubbles to pop them");
  const SheetPlan plan{"tap_pop/film_candy", "tap_pop/wrap_candy", 7, 9, {1.2f, 1.2f}};
  auto [holder, manager] = AddToy<GameManagerBubbleWrap, BubbleWrapManager>(scene, plan, "tap_pop/wrap_soft");
  manager.rules = {.replaceFull = 63};
  auto& sheet = scene.Add("Wrap").With<BubbleWrapScript>();
  sheet.Sprite2 = "tap_pop/wrap_popped_candy";
  sheet.style = {.reloadAfter = 77};
  sheet.PopParticles = PopEffect(Flecks("kit/particle_dot", Color::Hex(0xffd6ec), 7, 4));
}

// Warm bulbs on a board. They break and drop, and a new board slides in.
void BuildBulb25(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk});
  kit::AddHint(frame.hud, "Tap a bulb to break it");
  const SheetPlan plan{"tap_pop/board_bulbs", "tap_pop/bulb", 4, 5, {2.1f, 2.2f}};
  auto [holder, manager] = AddToy<GameManagerTubeLight, TubeLightManager>(scene, plan, "tap_pop/bulb_break");
  manager.rules = {.replacesSheet = true};
  auto& sheet = scene.Add("Bulbs").With<TubeLightSheet>();
  sheet.Sprite2 = "tap_pop/bulb_broken";
  sheet.style = {.falls = true};
  holder.WrapParticles = AddSharedEffect(scene, Flecks("kit/particle_shard", Color::Hex(0xfff3c4), 12, 6));
  holder.TextCount = AddScore(frame, "tap_pop/chip_bulb");
}

// Strings of fairy lights in the dark; each one tinkles and falls.
void BuildBulbBreak(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Night});
  kit::AddHint(frame.hud, "Tap a light to break it");
  const SheetPlan plan{"tap_pop/board_fairy", "tap_pop/fairy", 5, 6, {1.7f, 1.85f}, false, FairyTints()};
  Node& holders = scene.Add("Holders");
  auto& pops = holders.With<GameManagerBubbleWrap>();
  auto [holder, manager] = AddToy<GameManagerBulb, BulbBreakManager>(scene, plan, "tap_pop/fairy_tink");
  manager.replacesSheet = true;
  pops.WrapManager = holder.WrapManager;
  pops.WrapsPop = holder.WrapsPop;
  auto& sheet = scene.Add("Lights").With<BubbleWrapScript>();
  sheet.Sprite2 = "tap_pop/fairy_broken";
  sheet.style = {.falls = true};
  sheet.PopParticles = PopEffect(kit::Sparkles(Color::Hex(0xfff2b0)));
}

// Cubes of butter in a dish, to press flat once each.
void BuildButter60(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Marble, .replay = true});
  kit::AddHint(frame.hud, "Tap a cube to press it flat");
  const SheetPlan plan{"tap_pop/dish", "tap_pop/butter_cube", 4, 6, {1.9f, 1.62f}};
  auto [holder, manager] =
      AddToy<GameManagerTubeLight, TubeLightManager>(scene, plan, "tap_pop/butter_press");
  manager.rules = {.once = true};
  auto& sheet = scene.Add("Butter").With<TubeLightSheet>();
  sheet.Sprite2 = "tap_pop/butter_cube_pressed";
  sheet.style = {.punch = false};
  holder.WrapParticles = AddSharedEffect(scene, Flecks("kit/particle_dot", Color::Hex(0xffe79a), 6, 3));
  holder.TextCount = AddScore(frame, "tap_pop/chip_butter");
}

// Stamped butter pats on a board; a fresh board pushes the squashed one away.
void BuildButterPop(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Tiles});
  kit::AddHint(frame.hud, "Tap a pat to squash it");
  const SheetPlan plan{"tap_pop/board_pats", "tap_pop/butter_pat", 4, 5, {2.05f, 2.05f}};
  auto [holder, manager] =
      AddToy<GameManagerBubbleWrap, BubbleWrapManager>(scene, plan, "tap_pop/butter_pat");
  manager.rules = {.adEvery = 2, .squashed = true};
  auto& sheet = scene.Add("Pats").With<BubbleWrapScript>();
  sheet.Sprite2 = "tap_pop/butter_pat_smeared";
  sheet.style = {.punch = false};
  sheet.PopParticles = PopEffect(Flecks("kit/particle_dot", Color::Hex(0xfff0b8), 6, 3));
}

// Glowing tubes in six colours; each one cracks dark and they all light again.
void BuildTubeLight36(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Slate});
  kit::AddHint(frame.hud, "Tap a tube to crack it");
  const SheetPlan plan{"tap_pop/board_tubes", "tap_pop/tube", 3, 6, {2.85f, 1.75f}, false, NeonTints()};
  auto [holder, manager] = AddToy<GameManagerTubeLight, TubeLightManager>(scene, plan, "tap_pop/tube_pop");
  auto& sheet = scene.Add("Tubes").With<TubeLightSheet>();
  sheet.Sprite2 = "tap_pop/tube_broken";
  holder.WrapParticles = AddSharedEffect(scene, Flecks("kit/particle_shard", Color::Hex(0xe8f6ff), 12, 6));
  holder.TextCount = AddScore(frame, "tap_pop/chip_tube");
}

}  // namespace kk::tap_pop
