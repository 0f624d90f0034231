/*
 * Gives a scene on-screen timing, screenshots, a camera correction for the screen's shape and a
 * few logged checks. The components work apart from each other, mostly by polling input or the
 * screen in OnFrame. StringTesting instead runs its record check when OkCheck is called, and
 * AspectRatio is a plain calculation without state.
 */
#include "shell/behaviours/dev_tools.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/pick.h"
#include "engine/render/render.h"
#include "engine/storage/data_files.h"
#include "engine/ui/debug_label.h"

namespace kk::shell {
namespace {

// The first match counts, so a text listed twice is found at its earlier place; -1 means absent.
int IndexOf(const std::vector<std::string>& texts, std::string_view text) {
  const auto found = std::ranges::find(texts, text);
  return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

}  // namespace

void FPSDisplay::OnFrame() {
  // Moves a tenth of the way to the new frame time. From 0, a steady 0.02 s first gives 0.002, so
  // the rate reads 500 fps before it settles near 50.
  deltaTime += (timing::RealDelta() - deltaTime) * 0.1f;
  MSec = deltaTime * 1000;
  FPS = 1 / deltaTime;
  const float height = std::floor(screen::Height() * 2 / 100);
  const Rect line{{0, screen::Height() - height}, screen::Size()};
  ui::DebugLabel(line, fmt::format("{:.1f} ms ({:.0f} fps)", MSec, FPS), height);
}

void Screenshot::OnFrame() {
  if (input::KeyHeld(Key::A))
    files::Write(fmt::format("SomeLevel{}.png", ++x), render::Capture().EncodePng());
}

Vec2 AspectRatio::GetAspectRatio(Vec2 xy, bool debug) {
  // Catches a zero y, for which the loop below would find no ratio.
  if (!std::isfinite(xy.x / xy.y)) return {0, 0};
  for (float multiplier = 1;; ++multiplier) {
    const float exact = xy.x / xy.y * multiplier;
    const auto ratio = static_cast<float>(std::rint(double{exact} * 100) / 100);
    // Accepts the first multiplier whose product is whole to two decimals. For 800x600 the
    // products round to 1.33, 2.67 and 4, which gives (4, 3).
    if (ratio != std::rint(exact)) continue;
    if (debug) Log("Aspect ratio is {}:{} (Resolution: {}x{})", ratio, multiplier, xy.x, xy.y);
    return {ratio, multiplier};
  }
}

void CameraAspectRatioScaler::OnFrame() {
  if (ReferenceResolution.x == 0 || ReferenceResolution.y == 0) return;
  // Zero when the shapes match, positive on a wider screen: a reference of 1.5 on a screen of 2
  // gives 0.25. It is applied to OriginPosition, not the current position, so the shift doesn't
  // build up over frames.
  const float shift =
      1 - (ReferenceResolution.x / ReferenceResolution.y) / (screen::kWidth / screen::Height());
  node().SetPosition(OriginPosition + node().TransformDirection(ZoomFactor * shift));
}

void StringTesting::OnStart() { Log("{}", IndexOf(Pnumbers, "12345678")); }

void StringTesting::OkCheck() {
  // The lowest and highest index settle all three lookups. A missing text makes low -1; indices 2,
  // 2, 2 are one record, while 2, 2, 5 were each found but belong to different ones.
  const auto [low, high] = std::minmax(
      {IndexOf(Pnumbers, PNumber->text()), IndexOf(ChNames, ChName->text()), IndexOf(Dates, Date->text())});
  Log("{}", low < 0 ? "Not Found" : low == high ? "I Found it" : "Inner Not Found");
}

void TutorialHands::OnFrame() {
  if (!input::PointerHeld() || input::MouseX() >= 0) return;
  if (const Hit hit = Pick(input::PointerPosition()); hit && hit.node->name() == "HandL1") Log("Left");
}

}  // namespace kk::shell
