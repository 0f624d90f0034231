/*
 * Builds a scene from code alone: a camera, a floor, a component that drops balls, and a canvas of
 * buttons that drive it. The tally lives in the store and not in the component, so a press writes
 * it and the frame update reads it back for the label.
 */
#include "app/sandbox.h"

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/device/device.h"
#include "engine/physics2d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "engine/ui/ui.h"

namespace kk {
namespace {

constexpr char kBall[] = "fixtures/sandbox_ball";

class Dropper final : public Component {
 public:
  Ref<ui::Text> count;

  void Drop() {
    Node& ball = node().Add("Ball").At(rng::Range(-3.f, 3.f), 2);
    ball.With<SpriteRenderer>(kBall);
    ball.With<Body2D>();
    ball.With<CircleCollider2D>(1);
    node().Ensure<AudioSource>().PlayOneShot("kit/click");
    device::Vibrate(device::Haptic::Light);
    store::SetInt("Drops", store::GetInt("Drops") + 1);
  }

 private:
  void OnFrame() override { count->SetText(std::to_string(store::GetInt("Drops"))); }
};

void AddList(ui::Canvas& canvas) {
  auto& list = ui::AddScrollView(canvas, "List").Anchor(ui::Left).Size(240, 900);
  list.content().With<ui::Column>();
  for (int i = 0; i < 30; ++i) {
    const std::string name = fmt::format("Row {}", i);
    // The name is captured by value, since the local string ends with each pass while a click
    // comes later.
    ui::AddButton(list.content(), name, kBall).OnClick(list, [name] { Log("{}", name); });
  }
}

}  // namespace

void BuildSandbox(Scene& scene) {
  scene.Add("Camera").At(0, 0, -10).With<Camera>();
  scene.Add("Floor").At(0, -5).With<BoxCollider2D>(Vec2(20, 1));
  auto& dropper = scene.Add("Dropper").With<Dropper>();

  auto& canvas = ui::AddCanvas(scene);
  // OnFrame uses this reference without a check, so it has to be set before the first frame runs.
  dropper.count = ui::AddText(canvas, "Count", "", 120).Anchor(ui::Top);
  ui::AddButton(canvas, "Drop", kBall).Anchor(ui::Bottom).OnClick(dropper, &Dropper::Drop);
  ui::AddButton(canvas, "Leave", kBall).Anchor(ui::TopLeft).OnClick(dropper, [] { scenes::Load(0); });
  // The Ref is empty, and dereferencing it is what throws.
  ui::AddButton(canvas, "Break", kBall).Anchor(ui::TopRight).OnClick(dropper, [] { Ref<Node>()->Destroy(); });
  AddList(canvas);
}

}  // namespace kk
