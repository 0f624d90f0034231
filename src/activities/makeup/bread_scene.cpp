/*
 * Builds the jam-spreading scene and hands its parts to a BreadJamController, which runs them from
 * then on. The slice carries the Paintable, a box to press and a smaller trigger for the blade;
 * the knife carries a Painter aimed at that Paintable and a tip that sounds the spreading. Jar
 * buttons call JamSelection to change the brush. The Paintable and the jam lists must be filled
 * before the knife's brush is made from them.
 */
#include "activities/makeup/jam.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/ads/display_ads.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::makeup {
namespace {

constexpr Vec2 kBread{0, 1.4f};
/// The crumb, where the jam goes, about the slice's middle.
constexpr Vec2 kCrumbSize{5.6f, 6.2f};
constexpr Vec2 kCrumbOffset{0, -0.3f};
// The knife lies at kKnifeRest within this node, so at (3.42, -5.5) in the scene.
constexpr Vec2 kKnifeParent{3.0f, -6.4f};
/// The round end of the blade, which spreads.
constexpr Vec2 kBladeEnd{0, 2.05f};
constexpr Seconds kTimedAds = 45s;
/// Where the pointing hand presses on the bread, and how many screen pixels it sweeps up from there.
constexpr Vec2 kHintStart{0.6f, -2.4f};
constexpr float kHintReach = 380;

enum Order { kBoard = 1, kSlice = 2, kKnife = 8, kKnifeTop = 9 };

// A jam's place in this list is its number: the textures, blade sprites, buttons and rings follow
// the same order.
const std::vector<std::string>& Jams() {
  static const std::vector<std::string> jams{"strawberry", "blueberry", "apricot"};
  return jams;
}

}  // namespace

void BuildBreadJam(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint, .replay = true});
  scene.Add("Board").At(kBread + Vec2(0, -0.1f)).With<SpriteRenderer>("makeup/board", kBoard);

  auto& jam = scene.Add("Bread Jam").With<BreadJamController>();
  Node& bread = scene.Add("Bread").At(kBread).Tagged("Player");
  jam.JamStartingTexture = "makeup/bread";
  jam.JamStartingMat = bread.With<Paintable>(jam.JamStartingTexture);
  bread.Get<SpriteRenderer>()->sortingOrder = kSlice;
  bread.With<BoxCollider3D>(Vec3(7.2f, 7.6f, 0.4f));
  // The trigger runs from -3.4 to 2.8 up the slice, within the box's -3.8 to 3.8, so a blade on
  // the crust is off the spreading surface.
  Node& surface = bread.Add("Jam Surface").At(kCrumbOffset).Tagged(TipFeel::kSurfaceTag);
  surface.With<BoxCollider2D>(kCrumbSize).trigger = true;
  for (const std::string& name : Jams()) {
    jam.JamTextures.emplace_back("makeup/jam_spread_" + name);
    jam.JamUpperSprites.emplace_back("makeup/butter_knife_jam_" + name);
  }

  Node& rest = scene.Add("Knife Rest").At(kKnifeParent);
  Node& knife = rest.Add("Knife").At(BreadJamController::kKnifeRest);
  knife.With<SpriteRenderer>("makeup/butter_knife", kKnife);
  knife.With<Selectable>();
  knife.With<DragTranslate>();
  jam.Knife = knife;
  jam.UpperLayer = knife.Add("Jam On Blade").With<SpriteRenderer>(jam.JamUpperSprites.front(), kKnifeTop);
  Node& painter = knife.Add("Knife Painter").At(kBladeEnd);
  painter.With<Painter>(jam.JamStartingMat, Brush{.mode = Brush::Mode::Replace,
                                                  .radius = 0.45f,
                                                  .hardness = 0.7f,
                                                  .texture = jam.JamTextures.front()});
  painter.Get<Painter>()->smooth = true;
  // Stays off until the controller takes up the knife.
  painter.SetActive(false);
  jam.KnifePainter = painter;
  // JamSelection rewrites only this copy's mode, colour and texture, so radius 0.45 and hardness
  // 0.7 carry over from jam to jam.
  jam.blendMode = painter.Get<Painter>()->brush;

  // Shares the painter's spot, so the blade feels the surface where it lays the jam.
  Node& tip = knife.Add("Tip").At(kBladeEnd);
  tip.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  tip.With<CircleCollider2D>(0.3f).trigger = true;
  tip.With<BreadJamVibrationController>().Audio = tip.With<AudioSource>("makeup/spread").Looping();

  // The jams to pick, with a ring round the one on the knife.
  auto& row = ui::AddRow(frame.hud, "Jams", 24).Anchor(ui::BottomLeft, {60, 50});
  auto& sounds = jam.node().With<AudioSource>();
  std::vector<Ref<ui::Image>> rings;
  for (std::size_t i = 0; i < Jams().size(); ++i) {
    auto& tile = kit::AddTileButton(row, "Jam " + Jams()[i], "makeup/jar_" + Jams()[i], {190, 190});
    rings.push_back(kit::AddSelectionRing(tile, kit::kPink));
  }
  rings.front()->node().SetActive(true);
  // A second pass, since each handler copies the rings: made in the first, jar 0's handler would
  // hold one ring and could not clear the others.
  for (std::size_t i = 0; i < rings.size(); ++i) {
    row.node()
        .child(static_cast<int>(i))
        .Get<ui::Button>()
        ->OnClick(jam, [&jam, rings, i, sounds = Ref(sounds)] {
          jam.JamSelection(static_cast<int>(i));
          for (std::size_t j = 0; j < rings.size(); ++j) {
            if (rings[j]) rings[j]->node().SetActive(j == i);
          }
          sounds->PlayOneShot("makeup/plop");
        });
  }

  scene.Add("Timed ads").With<shell::DisplayAds>(kTimedAds, shell::Root{.breadAd = true});
  // The hand presses low on the crumb and sweeps up it, as a spread goes.
  shell::AddToolHint(frame.canvas, bread.Add("Hint Start").At(kHintStart), kHintReach);
  kit::AddHint(frame.hud, "Press the bread to spread the jam");
}

}  // namespace kk::makeup
