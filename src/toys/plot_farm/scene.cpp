/*
 * Builds the field, its crops, tools and buttons, and hands them to FarmingControllerNew, which
 * does the work from then on. Crops, clippings and harvests are templates: their builders run when
 * the controller spawns them, after BuildScene's own data is gone, and so carry copies of what
 * they need. Much of the wiring goes by order: crops, drawer buttons and pictures follow ItemType,
 * and a crop's last child must be its ripe look.
 */
#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/behaviours/contacts.h"
#include "shell/toy_frame.h"
#include "toys/plot_farm/farming_controller.h"

namespace kk::plot_farm {
namespace {

using shell::CanBeWaterd;
using shell::DestoyParticles;
using shell::ParticlesSpawning;

// Higher numbers draw over lower ones: soil, wet patch, crop, then the tools. The water drops take
// kTool - 1 and so pass behind the can.
enum Order { kPlot = 1, kWetSoil = 2, kCrop = 3, kTool = 9 };

struct Kind {
  const char* name;
  /// Its pictures' names.
  const char* art;
  /// What a ripe one throws up when it is cut.
  std::vector<Color> harvest;
  Varying harvestSize;
};

// Listed in the order of ItemType, since Crops is filled from it and EnumChange indexes Crops by
// that value: wheat must come second, at 1.
std::array<Kind, 3> Kinds() {
  return {Kind{"Corn", "corn", {Color::Hex(0xffd23f), Color::Hex(0xf5b82e)}, {0.42f, 0.55f}},
          Kind{"Wheat", "wheat", {Color::Hex(0xf2cf6b), Color::Hex(0xd9a84a)}, {0.3f, 0.4f}},
          Kind{"Rose",
               "rose",
               {Color::Hex(0xe8344e), Color::Hex(0xff6f86), Color::Hex(0xc21f3a)},
               {0.42f, 0.56f}}};
}

// The field, front row first: each row further back is smaller and higher.
constexpr int kColumns = 3;
constexpr std::array kRowY{-4.15f, -1.2f, 1.55f, 4.15f};
constexpr std::array kRowScale{1.05f, 0.97f, 0.89f, 0.81f};
// Multiplied by the row's scale: the front columns stand 3.25 * 1.05 = 3.41 apart and the back
// ones 3.25 * 0.81 = 2.63.
constexpr float kColumnGap = 3.25f;
/// Rows further back lie further from the camera, so that a crop in front covers what grows behind it.
constexpr float kRowDepth = 0.1f;
constexpr Vec3 kPlotSize{2.9f, 1.9f, 0.4f};

/// Green clippings and crumbs of soil, for every cut.
Template Clippings() {
  return {"Clippings", [](Node& clippings) {
            clippings.With<ParticleSystem>(ParticleSettings{
                .sprites = {"plot_farm/clipping"},
                .colors = {Color::Hex(0x6fbf3f), Color::Hex(0x8fd34f), Color::Hex(0x4f9a2f)},
                .burst = 14,
                .direction = kUp,
                .spread = 70,
                .lifetime = {0.6f, 1.0f},
                .speed = {3, 6},
                .size = {0.16f, 0.3f},
                .angle = {0, 360},
                .spin = {-500, 500},
                .gravity = 14,
                .drag = 1,
            });
            clippings.Add("Soil").With<ParticleSystem>(ParticleSettings{
                .sprites = {"plot_farm/crumb"},
                .colors = {Color::Hex(0x7a5232), Color::Hex(0x5e3d24)},
                .burst = 8,
                .direction = kUp,
                .spread = 60,
                .lifetime = {0.4f, 0.7f},
                .speed = {2, 4},
                .size = {0.08f, 0.16f},
                .gravity = 18,
            });
            clippings.With<DestoyParticles>();
          }};
}

/// A ripe crop's yield, thrown up as it is cut.
Template Harvest(const Kind& kind) {
  const std::string sprite = fmt::format("plot_farm/yield_{}", kind.art);
  // Captured by copy: this runs when a crop is cut, while the Kind passed in belongs to a
  // temporary array that is gone once BuildScene's loop ends.
  return {fmt::format("{} Harvest", kind.name), [kind, sprite](Node& harvest) {
            harvest.With<ParticleSystem>(ParticleSettings{
                .sprites = {sprite},
                .burst = 6,
                .direction = kUp,
                .spread = 40,
                .lifetime = {0.9f, 1.2f},
                .speed = {6, 9},
                .size = kind.harvestSize,
                .angle = {-30, 30},
                .spin = {-240, 240},
                .gravity = 16,
                .alphaOverLife = {{0.7f, 1}, {1, 0}},
            });
            // Takes the first harvest colour, so a Kind must list at least one.
            ParticleSettings sparkle = kit::Sparkles(kind.harvest.front());
            sparkle.burst = 6;
            harvest.Add("Sparkle").With<ParticleSystem>(std::move(sparkle));
            harvest.With<DestoyParticles>();
          }};
}

/// A crop as planted: young and green until it is watered, when its last child, the ripe look, shows.
Template Crop(const Kind& kind) {
  return {kind.name, [kind](Node& crop) {
            const std::string name = kind.art;
            crop.With<CanBeWaterd>();
            // Cut removes only crops that carry this component; without it the plant would stay on
            // its plot.
            auto& particles = crop.With<ParticlesSpawning>();
            particles.GrassParticles = Clippings();
            particles.ObjectParticles = Harvest(kind);
            crop.With<GrowIn>();
            crop.Add("Young").With<SpriteRenderer>(fmt::format("plot_farm/young_{}", name), kCrop);
            // Must stay the last child, because Water shows whichever comes last. Its own children
            // appear with it, so a single switch brings both the wet soil and the ripe plant.
            Node& watered = crop.Add("Watered");
            watered.Add("Wet Soil").With<SpriteRenderer>("plot_farm/wet_soil", kWetSoil);
            // Young and ripe share one draw order, so this small step toward the camera puts the
            // ripe picture in front; the young one is not hidden.
            Node& ripe = watered.Add("Ripe").At(0, 0, -0.01f);
            ripe.With<SpriteRenderer>(fmt::format("plot_farm/ripe_{}", name), kCrop);
            ripe.With<GrowIn>();
            watered.SetActive(false);
          }};
}

void AddPlots(Scene& scene, FarmingControllerNew& farm) {
  Node& plots = scene.Add("Plots");
  int number = 0;
  for (std::size_t row = 0; row < kRowY.size(); ++row) {
    const float scale = kRowScale[row];
    for (int column = 0; column < kColumns; ++column) {
      const float x = kColumnGap * scale * float(column - 1);
      // A plot starts without children, because the controller takes the first child for its crop.
      Node& plot = plots.Add(fmt::format("Plot {}", ++number))
                       .At(x, kRowY[row], kRowDepth * float(row))
                       .Scaled(scale)
                       .Tagged("Player");
      // `number` is already counted up, so a row of three runs b, c, a, and each column keeps one
      // picture.
      plot.With<SpriteRenderer>(fmt::format("plot_farm/plot_{}", "abc"[number % 3]), kPlot);
      plot.With<BoxCollider3D>(kPlotSize);
      plot.With<CropType>();
      // Only plots in this list are armed again; one left out would react once and then no more.
      farm.AllColliders.emplace_back(plot);
    }
  }
}

/// The watering can, which pours where the finger holds.
Node& AddWaterStream(Scene& scene) {
  // Stands at x = 100, where the controller also parks it between drags. The node's origin is the
  // point that follows the finger, so the can sits above it and to the right.
  Node& stream = scene.Add("Water Stream").At(100, 0, -1);
  stream.Add("Can").At(1.05f, 2.35f).With<SpriteRenderer>("plot_farm/can", kTool);
  // A middling drop falls about 4 * 0.36 + 0.5 * 6 * 0.36 * 0.36 = 1.83 in its life, so it ends
  // near the splash at the node's origin.
  stream.Add("Drops")
      .At(0.05f, 1.75f)
      .With<ParticleSystem>(ParticleSettings{
          .sprites = {"plot_farm/drop"},
          .colors = {Color::Hex(0xcfeeff, 0.95f), Color::Hex(0x9fd8ff, 0.9f)},
          .rate = 140,
          .shape = EmitterShape::Box(0.35f, 0),
          .direction = Vec3(0, -1, 0),
          .spread = 8,
          .lifetime = {0.32f, 0.4f},
          .speed = {3.5f, 4.5f},
          .size = {0.09f, 0.15f},
          .gravity = 6,
          .streak = 0.03f,
          .alphaOverLife = {{0.8f, 1}, {1, 0}},
          .order = kTool - 1,
      });
  stream.Add("Splash").With<ParticleSystem>(ParticleSettings{
      .colors = {Color::Hex(0xe6f7ff, 0.8f)},
      .rate = 30,
      .shape = EmitterShape::Box(0.5f, 0.1f),
      .direction = kUp,
      .spread = 60,
      .lifetime = {0.2f, 0.35f},
      .speed = {1, 2},
      .size = {0.05f, 0.09f},
      .gravity = 8,
      .order = kTool - 1,
  });
  stream.With<AudioSource>("plot_farm/pour").Looping();
  stream.SetActive(false);
  return stream;
}

// `ring` is written, not read: it hands the selection ring's node back to ToolMarks, which
// switches it.
ui::Button& AddTool(ui::Row& row, std::string name, Sprite picture, Ref<Node>& ring) {
  auto& button = kit::AddTileButton(row, std::move(name), std::move(picture), {190, 190});
  ring = kit::AddSelectionRing(button, kit::kYellow).node();
  return button;
}

void AddControls(const shell::Frame& frame, FarmingControllerNew& farm) {
  // The crop panel slides up from behind the tool bar.
  auto& drawer = ui::AddBox(frame.hud, "Crop Drawer").Size(1040, 300).Anchor(ui::Bottom, {0, 210});
  auto& panel = kit::AddCard(drawer, "Crop Panel").Size(1000, 260);
  // Equals kPanelClosed in the controller, whose isClicked starts false, so the first press slides
  // the panel up.
  panel.node().SetLocalPosition({0, -500, 0});
  farm.fieldButton = panel.node();
  auto& crops = ui::AddRow(panel, "Crops", 34);
  constexpr std::array kChoices{"Corn", "Wheat", "Rose", "Clear"};
  constexpr std::array kPictures{"corn", "wheat", "rose", "clear"};
  for (int i = 0; i < 4; ++i) {
    // The loop's number is the ItemType value, with 3 for Clear. It is captured by copy, since the
    // click comes after the loop has ended.
    kit::AddTileButton(crops, kChoices[i], fmt::format("plot_farm/pick_{}", kPictures[i]), {200, 200})
        .OnClick(farm, [&farm, i] { farm.EnumChange(i); });
  }

  auto& bar = kit::AddCard(frame.hud, "Tool Bar").Size(760, 230).Anchor(ui::Bottom, {0, 20});
  auto& tools = ui::AddRow(bar, "Tools", 50);
  auto& marks = farm.node().Add("Tool Marks").With<ToolMarks>();
  // FieldSelectionButton and the two handlers below play BtnSound themselves, so these tiles are
  // made Silent.
  kit::Silent(AddTool(tools, "Seeds", "plot_farm/pick_corn", marks.cropsRing))
      .OnClick(farm, &FarmingControllerNew::FieldSelectionButton);
  kit::Silent(AddTool(tools, "Water", "plot_farm/tool_water", marks.waterRing))
      .OnClick(farm, &FarmingControllerNew::WateringActivation);
  kit::Silent(AddTool(tools, "Cut", "plot_farm/tool_cut", marks.cutRing))
      .OnClick(farm, &FarmingControllerNew::CuttingActivation);
  // Looks the picture up by path, so renaming the Seeds tile breaks this link.
  marks.cropsPicture = tools.node().Find("Seeds/Picture");
  marks.cropPictures = {"plot_farm/pick_corn", "plot_farm/pick_wheat", "plot_farm/pick_rose",
                        "plot_farm/pick_clear"};
}

}  // namespace

// A field of twelve plots: choose a crop and drag to plant it, water it and it ripens, cut it to harvest.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("plot_farm/farmland")});
  auto& farm = scene.Add("Farm").With<FarmingControllerNew>();
  for (const Kind& kind : Kinds()) farm.Crops.push_back(Crop(kind));
  // Corn is in hand at the start, so that the first drag plants.
  farm.CurrentObject = farm.Crops.front();
  AddPlots(scene, farm);
  farm.WaterParticles = AddWaterStream(scene);

  Node& sickle = scene.Add("Sickle").At(0, 0, -1);
  sickle.Add("Blade").At(0.55f, 0.55f).With<SpriteRenderer>("plot_farm/sickle", kTool);
  sickle.SetActive(false);
  // ToolInHand switches the sickle on and off, so it lives on a node of its own that stays active.
  scene.Add("Tool In Hand").With<ToolInHand>().sickle = sickle;

  Node& sounds = scene.Add("Sounds");
  farm.PlantingSound = sounds.Add("Planting").With<AudioSource>("plot_farm/dig");
  farm.CuttingSound = sounds.Add("Cutting").With<AudioSource>("plot_farm/cut");
  farm.BtnSound = sounds.Add("Button").With<AudioSource>("plot_farm/packet");

  AddControls(frame, farm);
  kit::AddHint(frame.hud, "Drag over the plots to plant");
}

}  // namespace kk::plot_farm
