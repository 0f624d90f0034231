/*
 * Builds the nail salon: a nail that is painted with a brush, and a striping pen that draws lines
 * over it, seen only inside the nail's outline. The controller gets lists that run parallel by
 * shape number, and its shapeChanged event keeps the mask in step with the nail. The pen, its
 * bottles and the clear button work through one GameManagerJam holder, whose fields are pointed at
 * this scene's own nodes. They also share one ink colour, which the bottles and the clear button
 * write and each new line reads.
 */
#include "activities/makeup/held_tool.h"
#include "activities/makeup/jam.h"
#include "engine/physics2d/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mask.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::makeup {
namespace {

constexpr Vec2 kNailPlace{-0.8f, 3.4f};
/// The practice nail is drawn at the size of a real one's picture, and shown larger.
constexpr float kNailScale = 1.3f;
/// The part of the nail's picture that is nail, about its middle.
constexpr Vec2 kNailSize{2.8f, 4.35f};
constexpr Vec2 kBrushDock{-0.2f, -5.6f};
/// Where the bristles sit on the brush, and where their end meets the nail.
constexpr Vec2 kBristles{0, 1.4f};
constexpr Vec2 kBristleEnd{0, 2.3f};
/// Where the striping pen waits; it comes back here whenever another art polish is picked.
constexpr Vec2 kPenStart{0.42f, -1.9f};
constexpr Vec2 kPenPoint{0, 1.48f};
constexpr float kArtLine = 0.11f;

// Higher numbers are drawn in front. The art lines lie above the gloss, so the sheen does not
// cover them, and the tools lie above everything on the nail.
enum Order { kNail = 2, kGloss = 3, kArt = 4, kStand = 1, kTool = 8, kToolTop = 9 };

// The position in this list is the shape number used by the controller's lists and by the mask.
// Each name also ends the names of its pictures, so a new shape needs its own nail, shade, detail
// and gloss picture.
const std::vector<std::string>& Shapes() {
  static const std::vector<std::string> shapes{"oval", "square", "almond"};
  return shapes;
}

const std::vector<Color>& Polishes() {
  static const std::vector<Color> polishes{
      Color::Hex(0xe0245e), Color::Hex(0xc8102e), Color::Hex(0xff7eb6), Color::Hex(0x7a3cc8),
      Color::Hex(0x2f6fdc), Color::Hex(0x18a999), Color::Hex(0xff8c42), Color::Hex(0x3b2a4a),
      Color::Hex(0xf2c1d1), Color::Hex(0xb51f7a),
  };
  return polishes;
}

struct ArtPolish {
  const char* name;
  Color ink;
};

// The first entry is the ink at the start and after a clear. The pen tip, the swatch and the Art
// Reset pictures name "snow" outright, so they have to change along with it.
const std::vector<ArtPolish>& ArtPolishes() {
  static const std::vector<ArtPolish> inks{{"snow", Color::Hex(0xffffff)},
                                           {"gold", Color::Hex(0xe6b445)},
                                           {"ink", Color::Hex(0x2b2233)},
                                           {"rose", Color::Hex(0xff5c8a)}};
  return inks;
}

Template Nail(const std::string& shape) {
  return {"Nail", [shape](Node& nail) {
            nail.With<Paintable>(Sprite("makeup/nail_" + shape)).node().Get<SpriteRenderer>()->sortingOrder =
                kNail;
            // The tag and the trigger collider belong together: the tip on the brush hears of the
            // contact through the trigger and answers only to this tag.
            nail.Tagged(TipFeel::kSurfaceTag);
            nail.With<BoxCollider2D>(kNailSize).trigger = true;
            // AimPainter finds this child by the name "Gloss" and copies the shine of its
            // GlossLayer into the sheen brush, so both have to be here when the nail is spawned.
            Node& gloss = nail.Add("Gloss");
            gloss.With<Paintable>(Sprite("makeup/nail_clear")).node().Get<SpriteRenderer>()->sortingOrder =
                kGloss;
            gloss.With<GlossLayer>().shine = Texture("makeup/nail_gloss_" + shape);
          }};
}

struct Brush3 {
  Node& node;
  Ref<SpriteRenderer> bristles, shine;
  Node& painter;
};

/// The polish brush, held by its cap.
Brush3 AddPolishBrush(Scene& scene) {
  Node& dock = scene.Add("Brush Dock").At(kBrushDock);
  const HeldTool brush = AddHeldTool<nailvibrationcollider>(
      dock, "Polish Brush",
      {.grip = {1.4f, 4.4f, 0.5f},
       .gripOffset = {0, 0.55f, 0},
       .tip = kBristleEnd,
       .tipRadius = 0.25f,
       .color = {.radius = 0.3f, .hardness = 0.8f},
       .sheen = {.mode = kk::Brush::Mode::Replace, .radius = 0.34f, .hardness = 0.6f}},
      "makeup/brush");
  brush.node.Add("Cap").With<SpriteRenderer>("makeup/polish_cap", kTool);
  auto& bristles =
      brush.node.Add("Bristles").At(kBristles).With<SpriteRenderer>("makeup/bristles_straight", kTool);
  auto& shine = brush.node.Add("Bristle Shine")
                    .At(kBristles)
                    .With<SpriteRenderer>("makeup/bristles_detail_straight", kToolTop);
  return {brush.node, bristles, shine, brush.painter};
}

}  // namespace

void BuildNails(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene);
  frame.camera->backgroundColor = Color::Hex(0xdcc9ec);
  scene.Add("Salon").With<SpriteRenderer>("makeup/salon").sortingLayer = SortingLayer::Background;
  // The height comes to 3.4 - 2.05 * 1.3 = 0.735, a little above the nail's lower edge at about
  // 0.57.
  scene.Add("Stand")
      .At(kNailPlace.x, kNailPlace.y - 2.05f * kNailScale)
      .With<SpriteRenderer>("makeup/stand", kStand);

  auto& art = scene.Add("Nail Art").With<NailArtController>();
  art.MainCamera = frame.camera;
  art.NailColors = Polishes();
  for (const std::string& shape : Shapes()) {
    art.allNails.push_back(Nail(shape));
    art.NailShapesTextures.emplace_back("makeup/nail_shade_" + shape);
    art.NailDetailShapes.emplace_back("makeup/nail_detail_" + shape);
  }
  art.NailSpawnerParent = scene.Add("Nail Spawner").At(kNailPlace).Scaled(kNailScale);
  art.DetailNail =
      scene.Add("Detail").At(2.9f, 3.6f).With<SpriteRenderer>(art.NailDetailShapes.front(), kNail);
  // The size before each push tells picture from detail: 0 gives bristles_left, 1
  // bristles_detail_left, 2 bristles_right and 3 bristles_detail_right. ShowBrush counts on this
  // order, taking the pair from 0 after a lean up and from 2 after a lean down.
  for (const char* bend : {"left", "left", "right", "right"}) {
    art.BrushSprites.emplace_back(art.BrushSprites.size() % 2 == 0
                                      ? fmt::format("makeup/bristles_{}", bend)
                                      : fmt::format("makeup/bristles_detail_{}", bend));
  }
  const Brush3 brush = AddPolishBrush(scene);
  art.NailPaint = brush.node;
  // The same renderer is both tinted with the polish and given a new picture at each lean; the
  // shine above it only changes its picture.
  art.NailPaintTipColor = brush.bristles;
  art.NailTip = brush.bristles;
  art.NailTipDetail = brush.shine;
  art.NailPainter = brush.painter;

  // The art lines, seen only on the nail: the mask takes the shape of the nail in use.
  Node& mask = scene.Add("Nail Mask").At(kNailPlace).Scaled(kNailScale);
  mask.With<Mask>();
  auto& maskShape = mask.Add("Shape").With<SpriteRenderer>("makeup/nail_shade_" + Shapes().front());
  Node& lines = scene.Add("Art Lines");
  lines.With<Masked>(mask.Get<Mask>(), Masking::Inside);

  // The striping pen, with the jam holder that its bottles and the clear button share.
  auto& holder = scene.Add("Art Holder").With<shell::GameManagerJam>();
  const Vec2 margin{0.2f, 0.2f};
  // Both corners are places for the pen itself, not for its point, so kPenPoint is taken off each.
  // Half the scaled nail is (1.82, 2.8275), which with the 0.2 margin puts BL at (-2.82, -1.1075)
  // and TR at (1.22, 4.9475). A pen standing there has its point just outside the nail's corner.
  holder.BL = scene.Add("BL").At(kNailPlace - kNailSize * kNailScale / 2.f - margin - kPenPoint);
  holder.TR = scene.Add("TR").At(kNailPlace + kNailSize * kNailScale / 2.f + margin - kPenPoint);
  // This has to be the node that the pen draws its lines under, because RefillJamTool wipes the
  // art by destroying its children.
  holder.LineParent = lines;
  Node& glide = scene.Add("Pen Sound");
  glide.With<AudioSource>("makeup/striper").Looping();
  holder.Cream_s = glide;
  Node& clink = scene.Add("Clink");
  clink.With<AudioSource>("makeup/clink");
  // Here the field holds just a sound: RefillJamTool looks for an AudioSource on it and plays
  // that.
  holder.TaskParticles = clink;

  Node& pen = scene.Add("Striping Pen").At(kPenStart);
  holder.ToolParent = pen;
  pen.With<BoxCollider2D>(Vec2(0.8f, 3.2f));
  pen.Add("Barrel").With<SpriteRenderer>("makeup/striper", kTool);
  auto& penTip = pen.Add("Pen Tip").With<SpriteRenderer>("makeup/striper_tip_snow", kToolTop);
  holder.Spoon11 = penTip.node();
  auto& striper = pen.With<shell::DragDrop2DJam>();
  striper.startingPoint = pen.Add("Point").At(kPenPoint);
  striper.lineParent = lines;
  striper.startWidth = striper.endWidth = kArtLine;
  striper.threshold = 0.02f;
  glide.With<shell::StrokeVoice>().tool = pen;

  auto& swatch = scene.Add("S1").At(1.75f, -1.2f).With<SpriteRenderer>("makeup/swatch_snow", kTool);
  holder.S1 = swatch.node();

  // Each line in the art polish last picked.
  auto inkColor = std::make_shared<Color>(ArtPolishes().front().ink);
  // The colour is read when a line is made, not when the template is, so a pick changes the lines
  // to come. The shared pointer keeps the colour alive after BuildNails returns.
  striper.line = {"Art Line", [inkColor](Node& line) {
                    auto& stroke = line.With<LineRenderer>(kArtLine, *inkColor);
                    stroke.smooth = true;
                    stroke.sortingOrder = kArt;
                  }};
  for (std::size_t i = 0; i < ArtPolishes().size(); ++i) {
    const ArtPolish& polish = ArtPolishes()[i];
    Node& bottle =
        scene.Add(fmt::format("Bottle {}", polish.name)).At(-4.1f + 1.15f * i, -5.3f).Scaled(0.85f);
    bottle.With<SpriteRenderer>(fmt::format("makeup/bottle_{}", polish.name), kTool);
    bottle.With<BoxCollider2D>(Vec2(1.3f, 1.9f));
    auto& pick = bottle.With<JamClick>();
    pick.Jam = {Sprite(fmt::format("makeup/striper_tip_{}", polish.name)),
                Sprite(fmt::format("makeup/swatch_{}", polish.name))};
    pick.picked.Add(pick, [inkColor, color = polish.ink] { *inkColor = color; });
  }

  auto& clearArt = scene.Add("Art Reset").With<nailController>();
  clearArt.Jam = {Sprite("makeup/striper_tip_snow"), Sprite("makeup/swatch_snow")};

  // The lines were drawn to fit the old outline, so they go when the mask changes. Shapes() can be
  // indexed directly because the controller draws the number from a list of the same length.
  art.shapeChanged.Add(maskShape, [&maskShape, striper = Ref(striper)](int shape) {
    maskShape.SetSprite("makeup/nail_shade_" + Shapes()[shape]);
    if (striper) striper->Clear();
  });

  auto& sounds = art.node().With<AudioSource>();
  auto& row = ui::AddRow(frame.hud, "Buttons", 50).Anchor(ui::Bottom, {0, 50});
  kit::AddRoundButton(row, "New Colour", "makeup/icon_brush", kit::Tone::Coral)
      .OnClick(art, [&art, sounds = Ref(sounds)] {
        art.NailColorChange();
        sounds->PlayOneShot("makeup/clink");
      });
  kit::AddRoundButton(row, "New Shape", "makeup/icon_shape", kit::Tone::Violet)
      .OnClick(art, [&art, sounds = Ref(sounds)] {
        art.NailShapeChange();
        sounds->PlayOneShot("makeup/swap");
      });
  kit::AddRoundButton(row, "Clear Art", "makeup/icon_tissue", kit::Tone::Paper)
      .OnClick(clearArt, [&clearArt, inkColor] {
        // The pictures and the ink are reset together; with only the first, the pen would look
        // snow white and still draw in the last colour.
        clearArt.NailFunction();
        *inkColor = ArtPolishes().front().ink;
      });

  shell::AddToolHint(frame.canvas, brush.node, 460);
  kit::AddHint(frame.hud, "Paint the nail with the brush");
}

}  // namespace kk::makeup
