#include "activities/makeup/held_tool.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::makeup {
namespace {

constexpr Vec2 kLipsPlace{0, 1.3f};
constexpr Vec2 kLipsSize{7.6f, 3.8f};
constexpr Vec2 kLipstickDock{-0.6f, -5.2f};
constexpr Vec2 kLinerDock{-3.3f, -5.2f};
/// The liner's point, above the finger that holds it.
constexpr Vec2 kLinerPoint{0, 1.74f};
constexpr float kLinerWidth = 0.085f;
/// The lipstick's bullet, where it paints.
constexpr Vec2 kBullet{0, 1.45f};
/// Where the slanted top of the bullet meets the lips.
constexpr Vec2 kBulletTop{0, 2.25f};

enum Order { kLips = 2, kGloss = 3, kLinerLines = 4, kTool = 8, kToolTop = 9 };

const std::vector<Color>& Shades() {
  static const std::vector<Color> shades{
      Color::Hex(0xc8102e), Color::Hex(0xe0245e), Color::Hex(0xa3153f), Color::Hex(0xf0566b),
      Color::Hex(0xd9534f), Color::Hex(0x8e2453), Color::Hex(0xc06c84), Color::Hex(0xe8747c),
      Color::Hex(0x9b2d6a), Color::Hex(0xff6f61),
  };
  return shades;
}

/// The lips' outline in their own space: the upper lip's bow, the corners and the full lower lip.
std::vector<Vec2> LipOutline() {
  std::vector<Vec2> points;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float x = Lerp(-3.6f, 3.6f, t);
    // The upper edge rises to the bow, with a dip in the middle.
    const float bow = 1.45f * std::sin(t * kPi) - 0.3f * std::exp(-std::pow((t - 0.5f) * 14, 2.f));
    points.push_back({x, bow});
  }
  for (int i = kSteps - 1; i > 0; --i) {
    const float t = static_cast<float>(i) / kSteps;
    points.push_back({Lerp(-3.6f, 3.6f, t), -1.7f * std::sin(t * kPi)});
  }
  return points;
}

/// Bare lips, with a clear layer over them for the sheen of what is painted.
Template Lips() {
  return {"Lips", [](Node& lips) {
            lips.With<Paintable>(Sprite("makeup/lips")).node().Get<SpriteRenderer>()->sortingOrder = kLips;
            lips.Tagged(TipFeel::kSurfaceTag);
            lips.With<PolygonCollider2D>(LipOutline()).trigger = true;
            Node& gloss = lips.Add("Gloss");
            gloss.With<Paintable>(Sprite("makeup/lips_clear"));
            gloss.Get<SpriteRenderer>()->sortingOrder = kGloss;
          }};
}

Template Shimmer() {
  return {"Shimmer", [](Node& shimmer) {
            shimmer.At(kLipsPlace);
            ParticleSettings glints = kit::Sparkles(Color::Hex(0xfff3f6));
            glints.burst = 24;
            glints.shape = EmitterShape::Box(kLipsSize.x * 0.8f, kLipsSize.y * 0.6f);
            glints.speed = {0.1f, 0.6f};
            glints.lifetime = {0.6f, 1.4f};
            shimmer.With<ParticleSystem>(glints);
            shimmer.With<AudioSource>().PlayOneShot("kit/sparkle", 0.5f);
          }};
}

struct Lipstick {
  Node& node;
  Ref<SpriteRenderer> tip;
  Node& painter;
};

Lipstick AddLipstick(Scene& scene) {
  Node& dock = scene.Add("Lipstick Dock").At(kLipstickDock);
  // The bullet paints the colour through the lips' creases, and its sheen on the layer above.
  const HeldTool lipstick = AddHeldTool<LipstickVibrationcontroller>(
      dock, "Lipstick",
      {.grip = {1.5f, 4.3f, 0.5f},
       .gripOffset = {0, 0.55f, 0},
       .tip = kBulletTop,
       .tipRadius = 0.3f,
       .color = {.radius = 0.34f, .hardness = 0.75f},
       .sheen =
           {.mode = Brush::Mode::Replace, .radius = 0.36f, .hardness = 0.6f, .texture = "makeup/lips_gloss"}},
      "makeup/glide");
  lipstick.tip.Get<LipstickVibrationcontroller>()->Particles = Shimmer();
  lipstick.node.Add("Case").With<SpriteRenderer>("makeup/lipstick", kTool);
  auto& bullet =
      lipstick.node.Add("Bullet").At(kBullet).With<SpriteRenderer>("makeup/lipstick_bullet", kTool);
  lipstick.node.Add("Bullet Shine").At(kBullet).With<SpriteRenderer>("makeup/lipstick_shine", kToolTop);
  return {lipstick.node, bullet, lipstick.painter};
}

/// The liner pencil, which draws a fine line wherever its point goes over the lips.
shell::DragDropLipstick& AddLiner(Scene& scene, Node& strokes, LipArtController& art) {
  Node& dock = scene.Add("Liner Dock").At(kLinerDock);
  auto& holder = scene.Add("Liner Holder").With<shell::GameManagerCleanWindow>();
  // Where the pencil can be while its point is on or about the lips.
  const Vec2 margin{0.35f, 0.35f};
  holder.BL = dock.Add("BL").At(kLipsPlace - kLipsSize / 2.f - margin - kLinerPoint - kLinerDock);
  holder.TR = dock.Add("TR").At(kLipsPlace + kLipsSize / 2.f + margin - kLinerPoint - kLinerDock);
  holder.ToolParent = dock;
  holder.LineParent = strokes;
  Node& scratch = scene.Add("Pencil Sound");
  scratch.With<AudioSource>("makeup/pencil").Looping();
  holder.Cream_s = scratch;

  Node& pencil = dock.Add("Liner");
  pencil.With<BoxCollider2D>(Vec2(0.8f, 3.6f));
  auto& body = pencil.Add("Body").With<SpriteRenderer>("makeup/liner_body", kTool);
  pencil.Add("Wood").With<SpriteRenderer>("makeup/liner_wood", kToolTop);
  Node& point = pencil.Add("Point").At(kLinerPoint);

  auto& liner = pencil.With<shell::DragDropLipstick>();
  liner.startingPoint = point;
  liner.lineParent = strokes;
  liner.startWidth = kLinerWidth;
  liner.endWidth = kLinerWidth;
  liner.threshold = 0.03f;
  // Each line in the shade of the lipstick, a little deeper.
  liner.line = {"Liner Line", [art = Ref(art)](Node& line) {
                  const Color shade = art ? art->color() : Shades().front();
                  auto& stroke = line.With<LineRenderer>(kLinerWidth, Lerp(shade, kBlack, 0.3f));
                  stroke.smooth = true;
                  stroke.sortingOrder = kLinerLines;
                }};
  scratch.With<shell::StrokeVoice>().tool = pencil;
  // The pencil's barrel follows the lipstick's colour.
  art.colorChosen.Add(body, [&body](Color shade) { body.SetColor(Lerp(shade, kBlack, 0.3f)); });
  return liner;
}

}  // namespace

void BuildLipstick(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  frame.camera->backgroundColor = Color::Hex(0xf1c3a4);
  scene.Add("Face").With<SpriteRenderer>("makeup/face").sortingLayer = SortingLayer::Background;

  auto& art = scene.Add("Lip Art").With<LipArtController>();
  art.MainCamera = frame.camera;
  art.LipstickColors = Shades();
  art.LipPaintParent = scene.Add("Lip Paint Parent").At(kLipsPlace);
  art.LipsTexture = Texture("makeup/lips_creases");
  art.SpawnableLips = Lips();

  Node& linerLines = scene.Add("Liner Lines");
  auto& liner = AddLiner(scene, linerLines, art);

  const Lipstick lipstick = AddLipstick(scene);
  art.Lipstick = lipstick.node;
  art.LipstickTipColor = lipstick.tip;
  art.LipstickPainter = lipstick.painter;

  auto& sounds = art.node().With<AudioSource>();
  auto& row = ui::AddRow(frame.hud, "Buttons", 60).Anchor(ui::Bottom, {0, 50});
  kit::AddRoundButton(row, "New Colour", "kit/icon_palette", kit::Tone::Coral)
      .OnClick(art, [&art, sounds = Ref(sounds)] {
        art.LipstickActivation();
        sounds->PlayOneShot("makeup/twist");
      });
  kit::AddRoundButton(row, "Wipe", "makeup/icon_tissue", kit::Tone::Paper)
      .OnClick(art, [&art, liner = Ref(liner), sounds = Ref(sounds)] {
        art.DestroyLipPaint();
        if (liner) liner->Clear();
        sounds->PlayOneShot("makeup/tissue");
      });

  shell::AddToolHint(frame.canvas, lipstick.node, 460);
  kit::AddHint(frame.hud, "Paint the lips with the lipstick");
}

}  // namespace kk::makeup
