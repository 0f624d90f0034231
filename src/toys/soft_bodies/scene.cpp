#include <array>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/soft_bodies/models.h"
#include "toys/soft_bodies/soft_bodies.h"

namespace kk::soft_bodies {
namespace {

constexpr float kBallRadius = 1;
/// Far enough apart that two pressed balls do not run into each other.
constexpr float kBallPitch = 3.05f;

const std::array<std::uint32_t, 7> kBallColours{0xff8fa3, 0xffb36b, 0xffd95c, 0x7fdc8f,
                                                0x6cc4ff, 0xa58cff, 0xff8fd8};

}  // namespace

// Seven soft balls on a felt tray: fingers press them flat, and they stay flat until all are down and a
// finger lifts; then they all spring back.
void BuildSoftBalls(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Mint});
  kit::AddHint(frame.hud, "Press every ball flat, then lift a finger");
  kit::AddTableStudio(scene, {.focus = {0, 0.6f, 0.2f}, .width = 11, .pitch = 58, .table = kClear});

  // The tray stops a finger between the balls: it has a collider, but not their tag.
  const Vec3 traySize{10.2f, 0.5f, 9.4f};
  Node& tray = scene.Add("Tray").At(0, -traySize.y / 2, 0);
  tray.With<MeshRenderer>(mesh::RoundedBox(traySize, 0.24f), kit::Plastic(Color::Hex(0xf5f1ea)));
  tray.With<BoxCollider3D>(traySize);

  auto& body = scene.Add("Soft Balls").With<SoftBody>();
  body.num = static_cast<int>(kBallColours.size());
  body.Sound = scene.Add("Press Sound").With<AudioSource>("soft_bodies/squash").node();
  auto& spring = scene.Add("Spring Sound").With<AudioSource>("soft_bodies/spring_back");

  const SharedMesh ball = Share(SoftBall(kBallRadius));
  const Material rubber = kit::Rubber(kWhite);
  std::vector<Ref<Node>> balls;
  for (std::size_t i = 0; i < kBallColours.size(); ++i) {
    // One in the middle and six round it.
    const float angle = glm::radians(60.f * static_cast<float>(i) + 30);
    const Vec3 at = i == 0 ? Vec3(0) : kBallPitch * Vec3(std::cos(angle), 0, std::sin(angle));
    Node& node = scene.Add("Ball").At(at + Vec3(0, kBallRadius, 0)).Tagged(kBallTag);
    node.With<MeshRenderer>(ball, rubber).SetColor(Color::Hex(kBallColours[i]));
    node.With<SphereCollider3D>(kBallRadius);
    balls.push_back(node);
  }
  // They come back with a wobble.
  body.released.Add(body, [balls, spring = Ref<AudioSource>(spring)] {
    if (spring) spring->Play();
    for (const Ref<Node>& node : balls) tween::PunchScale(node, Vec3(0.1f, -0.08f, 0.1f), 0.5s);
  });
}

}  // namespace kk::soft_bodies

namespace kk::soft_bodies {
namespace {

constexpr float kCoreRadius = 2.5f;
constexpr float kLobeRadius = 0.72f;
const std::array<std::uint32_t, 4> kLobeColours{0xff6f9c, 0xffb347, 0x66d19e, 0x6fb6ff};

}  // namespace

// A ball of gel bulbs in a soft white core: hold it and the bulbs puff up; drag while holding to turn it.
void BuildSquishBall(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach});
  kit::AddHint(frame.hud, "Hold to squish the ball, drag to turn it");
  kit::AddFrontStudio(scene, {.width = 8.4f, .wallDepth = 3.4f});

  Node& ball = scene.Add("Squish Ball").At(0, 0.4f, 0).Turned({20, 30, 0});
  ball.With<MeshRenderer>(SquishCore(kCoreRadius), kit::Rubber(Color::Hex(0xfff7f0)));
  Node& lobes = ball.Add("Lobes");
  const SharedMesh lobe = Share(Lobe(kLobeRadius));
  const Material gel = kit::Jelly(kWhite);
  const std::vector<Vec3> directions = LobeDirections();
  for (std::size_t i = 0; i < directions.size(); ++i) {
    Node& part = lobes.Add("Lobe").At(directions[i] * (kCoreRadius * 0.93f));
    part.SetLocalRotation(FromToRotation(kUp, directions[i]));
    // The corners of the pattern in one colour, the faces round them in turn in the others.
    const std::size_t colour = i < 12 ? 0 : 1 + i % 3;
    part.With<MeshRenderer>(lobe, gel).SetColor(Color::Hex(kLobeColours[colour])).castsShadow = false;
  }

  auto& squish = scene.Add("Squisher").With<SquishBall>();
  squish.parts = lobes;
  squish.squishi = ball;
  squish.Sound = scene.Add("Squish Sound").With<AudioSource>("soft_bodies/squish").node();
}

// A ribbed soft pipe: one slider bends it up, the other down.
void BuildPipe(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  kit::AddHint(frame.hud, "Slide to bend the pipe up or down");
  kit::AddFrontStudio(scene, {.wallDepth = 1.6f});

  Node& pipe = scene.Add("Pipe").At(0, 0.6f, 0).Turned({0, -18, 0});
  pipe.With<MeshRenderer>(BendyPipe(8.6f, 0.95f), kit::Rubber(kWhite));
  auto& activity = scene.Add("Pipe Activity").With<PipeActivity>();
  activity.pipe = pipe;

  auto& panel = kit::AddCard(frame.hud, "Sliders").Size(900, 360).Anchor(ui::Bottom, {0, 60});
  auto& bends = ui::AddColumn(panel, "Bends", 40).Anchor(ui::Center, {0, 0});
  auto& creak = scene.Add("Creak").With<kit::RubbingSound>("soft_bodies/creak");
  creak.slowest = 2;
  creak.fastest = 160;
  creak.quietest = 0.3f;
  creak.slowPitch = 0.9f;
  creak.fastPitch = 1.15f;
  const auto addSlider = [&](const char* name, const char* label, Color colour, auto change) {
    auto& row = ui::AddRow(bends, std::string(name) + " Row", 30);
    kit::AddLabel(row, std::string(name) + " Label", label).Size(170, 80);
    auto& slider = kit::AddSlider(row, name, 600, colour).Range(0, 100);
    const Ref<Node> carrier = slider.node();
    const Ref<kit::RubbingSound> rubbing = creak;
    slider.onChanged.Add(activity, [&activity, carrier, rubbing, change, last = 0.f](float value) mutable {
      if (carrier) (activity.*change)(*carrier);
      if (rubbing)
        rubbing->Rub(std::abs(value - std::exchange(last, value)) / std::max(timing::Delta(), 0.001f));
    });
  };
  addSlider("Up", "Up", Color::Hex(0x3fc6b4), &PipeActivity::ChangeSliderUp);
  addSlider("Down", "Down", Color::Hex(0xff8a5c), &PipeActivity::ChangeSliderDown);
}

}  // namespace kk::soft_bodies
