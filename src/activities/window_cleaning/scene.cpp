/*
 * Builds two window scenes in which a squeegee's strokes uncover a view: one wipes mist off the
 * glass, the other first has a spray bottle cover the grime with foam. Both call `AddWindow` and
 * then `AddWiping`, whose stroke mask must exist before the mist or the foam is tied to it.
 * Checkpoints spread over the pane feed a counter on the wiper, and its completion starts the
 * celebration. The builders only make nodes and link them; the cleaning components run the phases
 * through those links.
 */
#include "activities/window_cleaning/window_cleaning.h"
#include "engine/gesture/drag_translate.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/mask.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/shell.h"
#include "shell/strokes/checkpoints.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::window_cleaning {
namespace {

// The pane, in world units, and what is drawn over it.
constexpr Vec2 kPaneCentre{0, 1.1f};
// Centred on (0, 1.1), the pane runs from -4.1 to 4.1 across and from -4.4 to 6.6 up.
constexpr Vec2 kPaneSize{8.2f, 11};
constexpr Vec2 kWiperRest{0, -7.1f};
constexpr float kWiperWidth = 1.7f;
constexpr int kCheckpointColumns = 6;
constexpr int kCheckpointRows = 8;
/// Keeps the checkpoints off the frame's shadow, where the blade cannot quite reach.
constexpr float kCheckpointInset = 0.55f;

/// Laid on by the spray and wiped off by the blade.
constexpr char kLather[] = "window_cleaning/foam";

// The mist and the foam lie between the view and the frame, and the tools go over them all. The
// sill takes `kFrame + 1`, which is 6, so a new layer at that number would share its place.
enum Order { kView, kMist, kFoam = 2, kFrame = 5, kTool = 8, kBottle = 9 };

// These names end the picture paths of both the clear and the misted sets, so the two lists keep
// the same order and one index fits both.
const std::vector<std::string>& Views() {
  static const std::vector<std::string> views{"harbour", "meadow", "peaks"};
  return views;
}

// The prefix "view_" gives "window_cleaning/view_harbour" and so on, in the order of `Views`.
std::vector<Sprite> Pictures(const std::string& prefix) {
  std::vector<Sprite> pictures;
  for (const std::string& view : Views()) pictures.emplace_back("window_cleaning/" + prefix + view);
  return pictures;
}

/// The wall, the frame and the sill; returns the pane's node, where the view goes.
Node& AddWindow(Scene& scene) {
  Node& window = scene.Add("Window").At(kPaneCentre);
  window.Add("Frame").With<SpriteRenderer>("window_cleaning/frame", kFrame);
  window.Add("Sill").At(0, -kPaneSize.y / 2 - 0.55f).With<SpriteRenderer>("window_cleaning/sill", kFrame + 1);
  return window;
}

// What the builders still need after `AddWiping`. It holds references to things the scene keeps,
// so it owns nothing and must not be used once those nodes are gone.
struct Wiping {
  shell::DragDrop2D& wiper;
  Node& strokes;
  Node& checkpoints;
};

Template Stroke() {
  return {"Stroke", [](Node& stroke) {
            auto& line = stroke.With<LineRenderer>(kWiperWidth);
            line.brush = "window_cleaning/wipe_brush";
          }};
}

/// The strokes that uncover, the holder, the squeegee and its checkpoints.
Wiping AddWiping(Scene& scene, Node& window) {
  Node& strokes = window.Add("Strokes");
  // The strokes are drawn under this mask. Whatever is masked with `Outside` vanishes where a
  // stroke has passed, which is how wiping shows the view beneath.
  strokes.With<Mask>();

  Node& dock = scene.Add("Wiper Dock").At(kWiperRest);
  // The corners are children of the dock, so the dock's own place is taken off: low is (-4.1, 2.7)
  // and high is (4.1, 13.7). Moving `kWiperRest` therefore leaves the area on the pane.
  const Vec2 low = kPaneCentre - kPaneSize / 2.f - kWiperRest;
  const Vec2 high = kPaneCentre + kPaneSize / 2.f - kWiperRest;
  Node& bottomLeft = dock.Add("BL").At(low);
  Node& topRight = dock.Add("TR").At(high);

  Node& squeak = scene.Add("Squeak");
  squeak.With<AudioSource>("window_cleaning/squeak").Looping();

  auto& holder = scene.Add("Clean Window").With<shell::GameManagerCleanWindow>();
  holder.BL = bottomLeft;
  holder.TR = topRight;
  holder.ToolParent = dock;
  holder.LineParent = strokes;
  holder.Cream_s = squeak;

  Node& tool = dock.Add("Wiper");
  tool.Add("Picture").With<SpriteRenderer>("window_cleaning/squeegee", kTool);
  // Kinematic and without gravity, the tool stays where the drag or a tween puts it instead of
  // falling.
  auto& body = tool.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  (void)body;
  auto& box = tool.With<BoxCollider2D>(Vec2(kWiperWidth, 1.4f));
  box.offset = {0, -0.3f, 0};
  auto& wiper = tool.With<shell::DragDrop2D>();
  wiper.line = Stroke();
  wiper.lineParent = strokes;
  wiper.startWidth = wiper.endWidth = kWiperWidth;
  wiper.threshold = 0.05f;
  squeak.With<shell::StrokeVoice>().tool = tool;

  Node& checkpoints = window.Add("Checkpoints");
  // The inset comes off both sides, which leaves 7.1 by 9.9 of the pane for the checkpoints.
  const Vec2 span = kPaneSize - 2 * kCheckpointInset;
  for (int row = 0; row < kCheckpointRows; ++row) {
    for (int column = 0; column < kCheckpointColumns; ++column) {
      // Dividing by the count less one puts the first and last checkpoints right on the edges of
      // the span: columns run from -3.55 to 3.55 in steps of 1.42. Each count must be at least 2,
      // and the `float` casts keep the division from rounding down to 0.
      const Vec2 at =
          -span / 2.f + span * Vec2(column / float(kCheckpointColumns - 1), row / float(kCheckpointRows - 1));
      checkpoints.Add("Checkpoint")
          .At(at)
          .Tagged(shell::CompleteCheck::kCheckpointTag)
          .With<BoxCollider2D>(Vec2(0.3f))
          .trigger = true;
    }
  }
  return {wiper, strokes, checkpoints};
}

ParticleSettings Glints() {
  ParticleSettings glints = kit::Sparkles(Color::Hex(0xfff6c8));
  glints.burst = 40;
  glints.shape = EmitterShape::Box(kPaneSize.x * 0.9f, kPaneSize.y * 0.9f);
  glints.speed = {0.2f, 1};
  glints.lifetime = {0.6f, 1.4f};
  // Switching the node on is enough to start the burst, so both builders add it hidden.
  glints.playOnEnable = true;
  return glints;
}

}  // namespace

void BuildCleanWindows(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("window_cleaning/wall_mint")});
  Node& window = AddWindow(scene);
  const Wiping wiping = AddWiping(scene, window);

  auto& cleaning = scene.Add("Window Cleaning").With<WindowsCleaning>();
  cleaning.windowsSp = Pictures("view_");
  cleaning.blurSp = Pictures("misted_");
  // The first picture of each list just fills the renderers until `WindowsCleaning::OnStart` picks
  // a view at random.
  cleaning.wind = window.Add("View").With<SpriteRenderer>(cleaning.windowsSp.front(), kView);
  auto& mist = window.Add("Mist").With<SpriteRenderer>(cleaning.blurSp.front(), kMist);
  // The mist is drawn over the view and disappears along the strokes.
  mist.node().With<Masked>(wiping.strokes.Get<Mask>(), Masking::Outside);
  cleaning.blur = mist;

  Node& glints = window.Add("Glints").Hidden();
  glints.With<ParticleSystem>(Glints());
  cleaning.SetParticles = glints;
  Node& confetti = scene.Add("Confetti").At(0, -8);
  confetti.With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
  cleaning.TaskParticles = confetti;

  auto& counter = wiping.wiper.node().With<shell::CompleteCheck1>();
  counter.completeCheckGO = wiping.checkpoints;
  counter.nextObj = cleaning.node();
  // The path to the end of the scene: the counter raises `nextEvent`, `MaskingComplete` starts the
  // particles, and `celebrated` runs the handler added below.
  counter.nextEvent.Add(cleaning, &WindowsCleaning::MaskingComplete);
  shell::AddToolHint(frame.canvas, wiping.wiper.node(), 520);
  kit::AddHint(frame.hud, "Drag the wiper over the misty glass");

  // The rest of the mist lifts, the glass rings, and after a moment the next window comes.
  auto& chime = cleaning.node().With<AudioSource>();
  // `cleaning` is itself a reference, so capturing it by reference binds to the component and not
  // to this function's local name, and it still holds after the builder returns.
  cleaning.celebrated.Add(cleaning, [&cleaning, chime = Ref(chime), mist = Ref(mist)] {
    chime->PlayOneShot("window_cleaning/shine");
    tween::Fade(*mist, 0, 0.8s);
    // The fade takes 0.8 s, which leaves 1.8 s of clear glass before the reload.
    cleaning.After(2.6s, [&cleaning] {
      if (shell::InterstitialAvailable()) {
        shell::ReloadWithAd();
      } else {
        cleaning.OPEN();
      }
    });
  });
}

void BuildSprayWindow(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("window_cleaning/wall_peach")});
  Node& window = AddWindow(scene);
  const Wiping wiping = AddWiping(scene, window);

  auto& cleaning = scene.Add("Spray Cleaning").With<NewWindowCleaning>();
  cleaning.BgSprites = Pictures("view_");
  cleaning.MainWindow = window.Add("View").With<SpriteRenderer>(cleaning.BgSprites.front(), kView);

  Node& grime = window.Add("Grime");
  cleaning.DirtyTex = "window_cleaning/grime";
  cleaning.DirtyPlan_Material = grime.With<Paintable>(cleaning.DirtyTex);
  // The grime shares the foam's layer; `SwitchToViper` hides it in the same step that shows the
  // foam.
  grime.Get<SpriteRenderer>()->sortingOrder = kFoam;
  cleaning.DirtyObject = grime;

  auto& foam = window.Add("Foam").With<SpriteRenderer>(kLather, kFoam);
  foam.node().With<Masked>(wiping.strokes.Get<Mask>(), Masking::Outside);
  // The foam sprite stays off through the spraying, when the lather is painted into the grime's
  // own texture. `SwitchToViper` turns it on for the wiper.
  foam.node().SetActive(false);
  cleaning.CleanObject = foam;

  // The bottle waits at the lower right, above the foam gauge's row even on the shortest screen, and is held
  // over the pane.
  Node& dock = scene.Add("Bottle Dock").At(2.9f, -9.1f);
  // The same local place as `kBottleRest` in window_cleaning.cpp, to which the bottle glides back;
  // change the two together. The tag is what `OnFrame` looks for under the pointer.
  Node& bottle = dock.Add("Spray Bottle").At(0, 2.87f).Tagged(NewWindowCleaning::kBottleTag);
  bottle.With<BoxCollider3D>(Vec3(2.2f, 3.4f, 0.5f)).offset = {0, 0.2f, 0};
  bottle.With<Selectable>();
  bottle.With<DragTranslate>();
  cleaning.bottle = bottle;
  cleaning.BottleSimpleSprite =
      bottle.Add("Resting").With<SpriteRenderer>("window_cleaning/bottle_resting", kBottle).node();
  // "Resting" and "Squeezed" must stay the bottle's first and second children, since the squeeze
  // pose below finds them by index.
  Node& pressed = bottle.Add("Squeezed");
  pressed.With<SpriteRenderer>("window_cleaning/bottle_pressed", kBottle);
  pressed.SetActive(false);
  cleaning.BottlePressedSprite = pressed;
  auto& squeeze = bottle.With<Animator>().State(
      {.name = "Squeeze", .duration = 0.24s, .loops = true, .pose = [](Node& node, float t) {
         const bool down = t < 0.5f;
         node.child(0).SetActive(!down);
         node.child(1).SetActive(down);
       }});
  // `Spray` switches the animation on, and `StopSpraying` switches it off again.
  squeeze.SetEnabled(false);

  // Where the mist of the nozzle lands on the glass: it lays down the very lather that the blade wipes off
  // later, so the pane does not change when the one takes over from the other.
  Node& brush = bottle.Add("Painter").At(-0.9f, 2.3f);
  // As a child of the bottle the brush travels with it. It starts inactive, so that carrying the
  // bottle paints nothing until `Spray` shows the node.
  brush.With<Painter>(
      cleaning.DirtyPlan_Material,
      Brush{.mode = Brush::Mode::Replace, .radius = 1.15f, .hardness = 0.45f, .texture = Texture(kLather)});
  brush.SetActive(false);
  cleaning.Painter = brush;
  Node& water = bottle.Add("Water").At(-0.8f, 1.45f);
  water.With<ParticleSystem>(
      ParticleSettings{.sprites = {"kit/particle_puff"},
                       .colors = {Color::Hex(0xe8f6ff, 0.8f), Color::Hex(0xffffff, 0.6f)},
                       .rate = 70,
                       .direction = Vec3(-0.1f, 1, 0),
                       .spread = 14,
                       .lifetime = {0.25f, 0.4f},
                       .speed = {3.5f, 5.5f},
                       .size = {0.15f, 0.45f},
                       .drag = 3,
                       .sizeOverLife = {{0, 0.4f}, {1, 1.6f}}});
  water.SetActive(false);
  cleaning.WaterParticles = water;
  auto& hiss = bottle.Add("Hiss").With<AudioSource>("window_cleaning/spray").Looping();
  cleaning.ShowerSound = hiss;

  // The foam gauge.
  auto& gauge = kit::AddWell(frame.hud, "Foam Gauge").Size(560, 96).Anchor(ui::Bottom, {0, 40});
  auto& fill =
      ui::AddImage(gauge, "Fill", "kit/rounded").Stretch(14).Tint(kit::kBlue).Filled(ui::Fill::FromLeft, 0);
  fill.Touchable(false);
  auto& share = kit::AddLabel(gauge, "Foamed", "0 %", kit::kButtonText).Tint(kit::kInk).Stretch(8);
  cleaning.CounterImage = fill;
  cleaning.Fillbar = gauge.node();
  // The fill set here is also what `Spray` compares with `kFoamedShare` to end the phase, so the
  // gauge is more than a display. The text is cut, not rounded: 0.456 reads "45 %", and "100 %"
  // needs the full share.
  cleaning.DirtyPlan_Material->onShareChanged.Add(fill, [&fill, share = Ref(share)](float painted) {
    fill.SetFillAmount(painted);
    share->SetText(fmt::format("{} %", static_cast<int>(painted * 100)));
  });

  // The window comes in out of white, under the top bar, which stays put as it does in every scene.
  auto& fade = ui::AddColor(frame.canvas, "Fade", kWhite).Stretch(0).Touchable(false);
  fade.node().MoveToFirst();
  // `NewWindowCleaning::OnStart` plays this preset by the name "Start", so the two strings must
  // match.
  fade.node().With<TweenPreset>("Start",
                                [](Node& node) { return tween::Fade(*node.Get<ui::Image>(), 0, 0.7s); });
  cleaning.FadePanel = fade.node();
  shell::AddToolHint(frame.canvas, bottle, 420);
  kit::AddHint(frame.hud, "Spray the glass, then wipe it");

  // The wiper waits off to the right until the foam is on.
  wiping.wiper.node().At(15, 0);
  // With its collider off the wiper cannot be gripped on its way in; `EnableWipper` turns it on
  // once the wiper has arrived.
  wiping.wiper.node().Get<BoxCollider2D>()->SetEnabled(false);
  cleaning.Wiper = wiping.wiper.node();
  auto& counter = wiping.wiper.node().With<shell::CompleteCheck>();
  counter.completeCheckGO = wiping.checkpoints;

  // The last of the foam slides off and the glass rings, under the countdown or into the next window.
  Node& glints = window.Add("Glints").Hidden();
  glints.With<ParticleSystem>(Glints());
  // Activating the glints starts their burst by itself, through `playOnEnable`.
  counter.completed.Add(foam, [&foam, glints = Ref(glints)] {
    kit::PlaySound("window_cleaning/shine");
    glints->SetActive(true);
    tween::Fade(foam, 0, 0.6s);
  });
}

}  // namespace kk::window_cleaning
