#include "activities/drawing/scratch_pad.h"
#include "engine/physics2d/collider.h"
#include "engine/render/bitmap.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "kit/widgets.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"
#include "support/play_test.h"

namespace kk::drawing {
namespace {

class ScratchPadTest : public PlayTest {
 protected:
  /// A loop and a wave over the pad, drawn as a finger would, frame by frame.
  void Scratch() {
    const Vec2 pad = ScreenPointOf(Find("Drawing/Pad").position());
    std::vector<Vec2> path;
    for (int i = 0; i <= 48; ++i) {
      const float a = i / 48.f * 2 * kPi;
      path.push_back(pad + Vec2(-120, 220) + 170.f * Vec2(std::cos(a), std::sin(a)));
    }
    for (int i = 0; i <= 30; ++i) path.push_back(pad + Vec2(-300 + 20 * i, -250 + 90 * std::sin(i * 0.5f)));
    Down(0, "Stylus");
    for (const Vec2 point : path) Slide(0, point, 0.03s);
    Up(0);
  }

  int Strokes() { return static_cast<int>(FindAll("Scratch(Clone)").size()); }

  /// How many pixels of the row through a screen point, either side of it, are bright and coloured:
  /// the rainbow, where the coat shows only a dark tone.
  static int Rainbow(const Bitmap& picture, Vec2 at, int span) {
    int bright = 0;
    const int y = static_cast<int>(at.y / 2);
    for (int x = static_cast<int>(at.x / 2) - span; x <= static_cast<int>(at.x / 2) + span; ++x) {
      const Rgba8 pixel = picture.At(x, y);
      if (std::max({pixel.r, pixel.g, pixel.b}) > 150) ++bright;
    }
    return bright;
  }
};

TEST_F(ScratchPadTest, APickedPadScratchesIntoRainbowLinesAndANewPadStartsAgain) {
  Open("13 Scratchpad");
  EXPECT_TRUE(IsShowing("Can"));
  EXPECT_FALSE(IsShowing("Drawing/Pad"));

  Tap("Pad Plum");
  EXPECT_FALSE(IsShowing("Can"));
  EXPECT_TRUE(IsShowing("Drawing/Pad"));
  EXPECT_EQ(Find("Drawing/Pad").Get<SpriteRenderer>()->sprite(), Sprite("drawing/pad_plum"));

  // The stylus is in place before the pad has settled, and does not answer yet.
  Wait(0.15s);
  const Vec3 resting = Find("Stylus").position();
  Down(0, "Stylus");
  Move(0, Find("Drawing/Pad"));
  Up(0);
  EXPECT_EQ(Strokes(), 0);
  EXPECT_EQ(Find("Stylus").position(), resting) << "it ignores the finger until the pad is ready";

  Wait(0.5s);
  EXPECT_EQ(TextOf("Touch Hint"), "Drag the stick to scratch");
  ClearLog();
  Scratch();
  EXPECT_GE(Strokes(), 1);
  EXPECT_GE(Count("sound", "drawing/scratch"), 1);
  EXPECT_GE(Logged("haptic").size(), 20u) << "a pulse with each move";

  // The loop's rim shows the rainbow; its middle is still the plum coat.
  // The point runs a little ahead of the finger.
  const Vec2 loop = ScreenPointOf(Find("Drawing/Pad").position()) + Vec2(-120, 220) + Vec2(-110, -40);
  const Bitmap picture = Picture();
  EXPECT_GT(Rainbow(picture, loop + Vec2(170, 0), 6), 3);
  EXPECT_GT(Rainbow(picture, loop - Vec2(170, 0), 6), 3);
  EXPECT_EQ(Rainbow(picture, loop, 40), 0);
  Exhibit("scratch_pad_stroke");

  Tap("New Pad");
  Step(2);
  EXPECT_TRUE(IsShowing("Can"));
  EXPECT_EQ(Strokes(), 0);
  EXPECT_FALSE(shell::GameManagerScratchPad::Instance->active);
}

TEST_F(ScratchPadTest, WithTheSoundOffTheStylusScratchesSilently) {
  Open("13 Scratchpad");
  Tap("Sound");
  Tap("Pad Black");
  Wait(0.6s);
  ClearLog();
  Scratch();
  EXPECT_GE(Strokes(), 1);
  EXPECT_EQ(Count("sound", "drawing/scratch"), 0);
  EXPECT_FALSE(Logged("haptic").empty());
}

/// A pad whose picker stays, so that a second colour can be picked after drawing: two buttons, a pad, and a
/// stylus already in place over it, active from the start.
void BuildTwoColourPad(Scene& scene) {
  const shell::Frame frame = shell::AddToyFrame(scene);
  auto& manager = scene.Add("Manager").With<ScratchPadManager>();
  manager.BGColors = {"drawing/pad_black", "drawing/pad_navy"};
  Node& drawing = scene.Add("Drawing");
  manager.scENE = drawing;
  manager.black1 = drawing.Add("Pad").With<SpriteRenderer>("drawing/pad_black").node();
  Node& strokes = drawing.Add("Strokes");
  auto& holder = scene.Add("Holder").With<shell::GameManagerScratchPad>();
  holder.active = true;
  holder.LineParent = strokes;
  holder.BL = scene.Add("BL").At(-3, -3);
  holder.TR = scene.Add("TR").At(3, 3);
  Node& tool = scene.Add("Stylus").At(0, -2);
  tool.With<BoxCollider2D>(Vec2(1));
  auto& stylus = tool.With<shell::DragDrop2DScratchPad>();
  stylus.line = {"Scratch", [](Node& stroke) { stroke.With<LineRenderer>(0.15f); }};
  stylus.lineParent = strokes;
  for (int i = 0; i < 2; ++i) {
    kit::AddTextButton(frame.hud, fmt::format("Coat {}", i), fmt::format("Coat {}", i))
        .Anchor(ui::Bottom, {-250 + 500.f * i, 60})
        .OnClick(manager, [&manager, i] { manager.PadColor(i); });
  }
}

TEST_F(ScratchPadTest, AnotherCoatWipesWhatWasScratched) {
  Open("Two Coats", BuildTwoColourPad);
  Tap("Coat 0");
  Down(0, "Stylus");
  for (float x = -2; x <= 2; x += 0.5f) Move(0, WorldPoint(x, 1));
  Up(0);
  ASSERT_EQ(Strokes(), 1);
  Tap("Coat 1");
  Step();
  EXPECT_EQ(Strokes(), 0);
  EXPECT_EQ(Find("Drawing/Pad").Get<SpriteRenderer>()->sprite(), Sprite("drawing/pad_navy"));
}

}  // namespace
}  // namespace kk::drawing
