#include "activities/makeup/jam.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mask.h"
#include "kit/hint.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"

namespace kk::makeup {
namespace {

constexpr Vec2 kPancakes{0, 1.2f};
/// The top of the stack, where jam goes: its middle and half its width and depth.
constexpr Vec2 kTop{0, 2.5f};
constexpr Vec2 kTopRadii{3.46f, 1.44f};
/// The tools' corner of the table; the knife's holder comes back to (-1, 0.9) in it with each jar.
constexpr Vec2 kTools{0.5f, -6.4f};
constexpr Vec3 kHolderStart{-1, 0.9f, 0};
/// The round end of the blade, from the knife's middle.
constexpr Vec2 kBladeEnd{1.15f, 1.7f};
/// The finger holds the handle, below and to the left of the knife's middle.
constexpr Vec3 kGrip{1.0f, 1.3f, 0};
constexpr float kSpread = 0.62f;

enum Order { kPlate = 1, kStrokes = 3, kTool = 8, kToolTop = 9 };

struct Jam {
  const char* name;
  Color color;
};

const std::vector<Jam>& Jams() {
  static const std::vector<Jam> jams{{"strawberry", Color::Hex(0xd11a3a)},
                                     {"blueberry", Color::Hex(0x4b2a7a)},
                                     {"apricot", Color::Hex(0xf08a1c)}};
  return jams;
}

}  // namespace

void BuildJam(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Birch});
  scene.Add("Pancakes").At(kPancakes).With<SpriteRenderer>("makeup/pancakes", kPlate);

  // The jam is seen only on the top of the stack.
  Node& top = scene.Add("Top Mask").At(kPancakes);
  top.With<Mask>();
  top.Add("Shape").With<SpriteRenderer>("makeup/pancake_top");
  Node& strokes = scene.Add("Jam Strokes");
  strokes.With<Masked>(top.Get<Mask>(), Masking::Inside);

  auto& holder = scene.Add("Jam Holder").With<shell::GameManagerJam>();
  Node& tools = scene.Add("Tools").At(kTools);
  Node& toolParent = tools.Add("Knife Holder").At(kHolderStart);
  holder.ToolParent = toolParent;
  holder.LineParent = strokes;
  // Where the knife can be while its blade is on or about the top.
  const Vec2 holderAt = kTools + Vec2(kHolderStart);
  holder.BL = toolParent.Add("BL").At(kTop - kTopRadii - kBladeEnd - holderAt);
  holder.TR = toolParent.Add("TR").At(kTop + kTopRadii - kBladeEnd - holderAt);
  Node& spreading = scene.Add("Spreading");
  spreading.With<AudioSource>("makeup/spread").Looping();
  holder.Cream_s = spreading;
  Node& plop = scene.Add("Plop");
  plop.With<AudioSource>("makeup/plop");
  holder.TaskParticles = plop;

  Node& knife = toolParent.Add("Knife").At(Knife::kRest);
  knife.With<SpriteRenderer>("makeup/spread_knife", kTool);
  auto& dollop = knife.Add("Dollop").With<SpriteRenderer>("makeup/knife_dollop_strawberry", kToolTop);
  holder.S1 = dollop.node();
  knife.With<BoxCollider2D>(Vec2(1.4f, 2.2f)).offset = {-0.7f, -1.0f, 0};
  auto& spreader = knife.With<shell::DragDrop2DJam>();
  spreader.startingPoint = knife.Add("Blade End").At(kBladeEnd);
  spreader.lineParent = strokes;
  spreader.offset = kGrip;
  spreader.startWidth = spreader.endWidth = kSpread;
  spreader.threshold = 0.04f;
  knife.With<Knife>();
  spreading.With<shell::StrokeVoice>().tool = knife;

  auto& spoon = scene.Add("Spoon").At(3.4f, -4.2f).With<SpriteRenderer>("makeup/spoon_strawberry", kTool);
  holder.Spoon11 = spoon.node();

  // Each spread in the jam of the jar last pressed, thick and shining along its crest.
  auto jamColor = std::make_shared<Color>(Jams().front().color);
  spreader.line = {"Spread", [jamColor](Node& line) {
                     auto& stroke = line.With<LineRenderer>(kSpread, *jamColor);
                     stroke.brush = "makeup/jam_brush";
                     stroke.smooth = true;
                     stroke.sortingOrder = kStrokes;
                   }};
  for (std::size_t i = 0; i < Jams().size(); ++i) {
    const Jam& jam = Jams()[i];
    Node& jar = scene.Add(fmt::format("Jar {}", jam.name)).At(-3.4f + 2.7f * i, -7.9f).Scaled(0.8f);
    jar.With<SpriteRenderer>(fmt::format("makeup/jar_{}", jam.name), kTool);
    jar.With<BoxCollider2D>(Vec2(2, 2.5f));
    auto& pick = jar.With<JamClick>();
    pick.Jam = {Sprite(fmt::format("makeup/spoon_{}", jam.name)),
                Sprite(fmt::format("makeup/knife_dollop_{}", jam.name))};
    pick.picked.Add(pick, [jamColor, color = jam.color] { *jamColor = color; });
  }

  shell::AddToolHint(frame.canvas, knife, 420);
  kit::AddHint(frame.hud, "Spread jam with the knife, or tap a jar");
}

}  // namespace kk::makeup
