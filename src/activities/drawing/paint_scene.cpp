#include <array>
#include <memory>
#include <vector>

#include "activities/drawing/pixel_art.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/theme.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/top_bar.h"
#include "shell/toy_frame.h"

namespace kk::drawing {
namespace {

constexpr float kPenWidth = 0.15f;
/// The sheet lies under the strokes.
constexpr int kSheetOrder = -5;
constexpr int kInkOrder = 5;
constexpr float kSheetHeight = 2400;

/// The felt pens, one after another, a stroke each.
constexpr std::array<Color, 6> kPens{
    Color::Hex(0x2b6fd6), Color::Hex(0xe63946), Color::Hex(0x2f9e55),
    Color::Hex(0xf2a900), Color::Hex(0x8e4fd8), Color::Hex(0x2b2d42),
};

Template PenStroke() {
  auto next = std::make_shared<int>(0);
  return {"Stroke", [next](Node& stroke) {
            auto& line = stroke.With<LineRenderer>(kPenWidth, kPens[(*next)++ % kPens.size()]);
            line.sortingOrder = kInkOrder;
            line.smooth = true;
          }};
}

/// The pen's whisper over the paper, as fast as the finger moves, wherever it draws.
class PenSound final : public Component {
 public:
  Ref<kit::RubbingSound> sound;

 private:
  void OnFrame() override {
    if (!sound) return;
    if (input::PointerHeld()) {
      sound->Rub(glm::length(input::PointerDelta()) / timing::Delta());
    } else if (sound->sounding()) {
      sound->Release();
    }
  }
};

/// Lets the pen and its sound, switched off as the scene is built, draw once the sheet has glided into
/// place: ink laid down during the glide would slide off the picture it was drawn on.
class PenAfterGlide final : public Component {
 public:
  Ref<ui::ScrollView> sheet;
  std::vector<Ref<Component>> pen;
  /// Longer than the glide, in case the sheet cannot travel at all.
  Seconds longest = 3s;

 private:
  void OnFrame() override {
    const bool resting = !sheet || sheet->normalizedPosition().y > 0.999f;
    if (!resting && timing::SinceSceneLoad() < longest.count()) return;
    for (const Ref<Component>& part : pen) {
      if (part) part->SetEnabled(true);
    }
    SetEnabled(false);
  }
};

}  // namespace

void BuildPaint(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  kit::AddHint(frame.hud, "Draw anywhere on the paper");

  // The sheet is seen through the camera, under the ink; only the glide moves it, so the ink stays put.
  auto& canvas = ui::AddCameraCanvas(scene, *frame.camera, "Sheet Canvas", kSheetOrder);
  canvas.sortingLayer = SortingLayer::Default;
  auto& safe = ui::AddSafeArea(canvas);
  auto& view =
      ui::AddScrollView(safe, "Panel").Stretch({30, 40, 30, shell::kTopBarHeight + kit::kBelowHint + 40});
  view.content().Height(kSheetHeight);
  ui::AddImage(view.content(), "Sheet", "drawing/sheet").Stretch().Touchable(false);
  view.SetEnabled(false);
  view.SetNormalizedPosition(Vec2(0));

  scene.Add("Painting").With<Paint>();
  auto& pen = scene.Add("Pen").With<shell::DrawLine>();
  pen.line = PenStroke();
  pen.lineParent = scene.Add("Drawing");
  pen.startWidth = pen.endWidth = kPenWidth;
  pen.threshold = 0.02f;
  auto& whisper = pen.node().With<kit::RubbingSound>("drawing/marker");
  whisper.slowest = 30;  // Pixels a second.
  whisper.fastest = 1800;
  whisper.quietest = 0.25f;
  whisper.slowPitch = 0.92f;
  whisper.fastPitch = 1.12f;
  auto& sound = pen.node().With<PenSound>();
  sound.sound = whisper;
  pen.SetEnabled(false);
  sound.SetEnabled(false);
  auto& wait = scene.Add("Pen Waits").With<PenAfterGlide>();
  wait.sheet = view;
  wait.pen = {pen, sound};
}

}  // namespace kk::drawing
