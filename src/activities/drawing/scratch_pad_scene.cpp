#include "activities/drawing/scratch_pad.h"
#include "engine/audio/audio_source.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mask.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::drawing {
namespace {

constexpr Vec2 kPadCentre{0, 0.9f};
/// The waxed part of the pad, where the stylus scratches.
constexpr Vec2 kCoatSize{7.72f, 10.32f};
constexpr Vec2 kStylusDock{3.0f, -8.1f};
/// Where the stylus waits, to the right of the screen, before it slides in.
constexpr Vec3 kStylusAway{8, 1.3f, 0};
constexpr float kLineWidth = 0.15f;
/// Keeps the point a little ahead of the finger, along the stick.
constexpr Vec3 kGrip{-1.1f, -0.4f, 0};
constexpr float kStylusTilt = 20;

enum Order { kPad = 1, kRainbow = 2, kStylus = 6 };

struct Coat {
  const char* name;
  const char* caption;
};

const std::vector<Coat>& Coats() {
  static const std::vector<Coat> coats{
      {"black", "Black"}, {"navy", "Navy"}, {"plum", "Plum"}, {"forest", "Forest"}};
  return coats;
}

Template Scratch() {
  return {"Scratch", [](Node& stroke) { stroke.With<LineRenderer>(kLineWidth).smooth = true; }};
}

/// The picker: a card of pads, one button for each colour.
Node& AddPicker(ui::Box& hud, ScratchPadManager& manager) {
  auto& card = kit::AddCard(hud, "Can").Size(820, 1080).Anchor(ui::Center, {0, -40});
  kit::AddHeadline(card, "Title", "Pick a pad").Anchor(ui::Top, {0, -60});
  auto& tiles = ui::AddBox(card, "Pads").Size(720, 880).Anchor(ui::Bottom, {0, 30});
  tiles.node().With<ui::Grid>(Vec2(360, 440), 2);
  for (int i = 0; i < static_cast<int>(Coats().size()); ++i) {
    // The picker's pads show a taste of the rainbow under their coat.
    const Sprite preview(std::string("drawing/preview_") + Coats()[i].name);
    auto& tile = kit::AddTileButton(tiles, std::string("Pad ") + Coats()[i].caption, preview, {290, 370});
    tile.OnClick(manager, [&manager, i] { manager.PadColor(i); });
  }
  return card.node();
}

}  // namespace

void BuildScratchpad(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Birch});
  auto& hint = kit::AddHint(frame.hud, "Tap a colour for your pad");

  auto& manager = scene.Add("Scratch Pad").With<ScratchPadManager>();
  for (const Coat& coat : Coats()) manager.BGColors.emplace_back(std::string("drawing/pad_") + coat.name);
  // The rainbow is first seen with the first scratch: decoded then, it would stall the stroke.
  render::PreloadPicture("drawing/rainbow");

  // The drawing scene, which the picker opens.
  Node& drawing = scene.Add("Drawing");
  drawing.SetActive(false);
  manager.scENE = drawing;
  Node& pad = drawing.Add("Pad").At(kPadCentre);
  pad.With<SpriteRenderer>(manager.BGColors.front(), kPad);
  manager.black1 = pad;
  Node& strokes = pad.Add("Strokes");
  const Ref<Mask> scratched = strokes.With<Mask>();
  Node& rainbow = pad.Add("Rainbow");
  rainbow.With<SpriteRenderer>("drawing/rainbow", kRainbow);
  rainbow.With<Masked>(scratched, Masking::Inside);

  // The stylus lies below the pad and slides in from the right with the pad.
  Node& dock = scene.Add("Stylus Dock").At(kStylusDock);
  Node& toolParent = dock.Add("Toolparent").At(Vec2(kStylusAway));
  manager.Toolparent = toolParent;
  const Vec2 rest = kStylusDock + Vec2(ScratchPadManager::kStylusPlace);
  const Vec2 coatLow = kPadCentre - kCoatSize / 2.f, coatHigh = kPadCentre + kCoatSize / 2.f;

  auto& holder = scene.Add("Scratch Holder").With<shell::GameManagerScratchPad>();
  holder.BL = toolParent.Add("BL").At(coatLow - rest);
  holder.TR = toolParent.Add("TR").At(coatHigh - rest);
  holder.ToolParent = toolParent;
  holder.LineParent = strokes;
  Node& rasp = scene.Add("Scratch Sound");
  rasp.With<AudioSource>("drawing/scratch").Looping();
  holder.Cream_s = rasp;

  Node& tool = toolParent.Add("Stylus");
  tool.Add("Picture").Turned(kStylusTilt).With<SpriteRenderer>("drawing/stylus", kStylus);
  tool.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
  // The whole stick can be taken up, not only its point.
  auto& grip = tool.With<BoxCollider2D>(Vec2(3.4f, 1.1f));
  grip.offset = {1.6f, 0.58f, 0};
  auto& stylus = tool.With<shell::DragDrop2DScratchPad>();
  stylus.line = Scratch();
  stylus.lineParent = strokes;
  stylus.startWidth = stylus.endWidth = kLineWidth;
  stylus.threshold = 0.02f;
  stylus.offset = kGrip;
  rasp.With<shell::StrokeVoice>().tool = tool;

  auto& fresh =
      kit::AddTextButton(frame.hud, "New Pad", "New Pad", kit::Tone::Blue).Anchor(ui::BottomLeft, {250, 80});
  fresh.OnClick(stylus, &shell::DragDrop2DScratchPad::ReloadScene);
  fresh.node().SetActive(false);

  auto& intro = drawing.With<PadIntro>();
  intro.pad = pad;
  intro.freshPad = fresh.node();
  auto& sounds = drawing.With<AudioSource>();
  intro.settled.Add(hint, [&hint, sounds = Ref(sounds), canvas = Ref(frame.canvas), tool = Ref(tool)] {
    hint.Show("Drag the stick to scratch");
    sounds->PlayOneShot("drawing/pad");
    if (tool) shell::AddToolHint(*canvas, *tool, 360);
  });

  manager.Can = AddPicker(frame.hud, manager);
}

}  // namespace kk::drawing
