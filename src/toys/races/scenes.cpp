#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/races/chase.h"
#include "toys/races/jumping_beans.h"
#include "toys/races/snail_race.h"

namespace kk::races {
namespace {

enum Order {
  kPodBack = 0,
  kBean = 1,
  kPodFront = 2,
  kRoadEdge = 0,
  kRoad = 1,
  kLine = 1,
  kSnail = 2,
  kHideout = 2,
  kCar = 3,
  kConfetti = 10
};

/// Both snails' noses start on this line; the finish is at 3.78, eighty presses up the lane.
constexpr float kStartY = -4.2f;
constexpr float kFinishLineY = 3.88f;
constexpr float kLaneX = 2.7f;
/// Each button sits under its own snail, far enough apart for two players' thumbs at once.
constexpr float kButtonX = 270;
constexpr float kButtonUp = 90;

void AddSnail(Scene& scene, std::string name, float x, const char* colour) {
  Node& snail = scene.Add(std::move(name)).At(x, kStartY);
  snail.With<SpriteRenderer>(std::string("races/snail_") + colour, kSnail);
  snail.With<AudioSource>("races/squelch");
}

/// A player's big round button, with a pointer above it until the race is won.
ui::Button& AddMashButton(const shell::Frame& frame, std::string name, const char* colour, float x,
                          std::string pointer) {
  auto& button = ui::AddButton(frame.hud, std::move(name), std::string("races/button_") + colour);
  button.Anchor(ui::Bottom, {x, kButtonUp}).TouchMargin(30);
  ui::AddText(button, "Label", colour == std::string("coral") ? "PLAYER 1" : "PLAYER 2", 40)
      .Anchor(ui::Bottom, {0, -44})
      .Outline(kit::kInk, 4);
  auto& hand = kit::AddPointingHand(frame.hud, std::move(pointer));
  hand.Anchor(ui::Bottom, {x + 70, kButtonUp + 140});
  return button;
}

/// A panel over the chase that waits at nothing, as the chase scales it in at once.
ui::Text& AddChasePanel(const shell::Frame& frame, CatchThief& chase, std::string name, std::string line,
                        Sprite picture) {
  auto& panel = ui::AddBox(frame.hud, std::move(name)).Stretch().Scale(0);
  ui::AddColor(panel, "Dim", kit::kInk.WithAlpha(0.45f)).Stretch();
  auto& card = kit::AddCard(panel, "Card").Size(820, 780);
  ui::AddImage(card, "Picture", std::move(picture)).Anchor(ui::Top, {0, -170});
  auto& text = kit::AddHeadline(card, "Line", std::move(line), 72).Anchor(ui::Center, {0, -80});
  kit::AddTextButton(card, "Chase Again", "Chase again").Anchor(ui::Bottom, {0, 60}).OnClick(chase, [] {
    scenes::Reload();
  });
  return text;
}

/// The police car's streets, from its start to the hideout's door; the thief's are their mirror image across
/// the middle of the town, so that the two race to the hideout from either side at the same distance.
std::vector<Vec3> Corners(std::initializer_list<Vec2> corners) {
  std::vector<Vec3> points;
  for (const Vec2 corner : corners) points.emplace_back(corner, 0);
  return points;
}

const std::vector<std::vector<Vec3>>& Layouts() {
  static const std::vector<std::vector<Vec3>> layouts{
      // Back and forth up each half of the town to a hideout at the top.
      Corners({{-1.2f, -5.5f},
               {-3.8f, -5.5f},
               {-3.8f, -2},
               {-1.2f, -2},
               {-1.2f, 1.5f},
               {-3.8f, 1.5f},
               {-3.8f, 6.2f},
               {-1.1f, 6.2f}}),
      // Down the outside of the town and up the middle to a hideout in the centre.
      Corners({{-1.2f, 6.4f}, {-3.8f, 6.4f}, {-3.8f, -5.5f}, {-1.2f, -5.5f}, {-1.2f, 3}}),
  };
  return layouts;
}

std::vector<Vec3> Mirrored(std::vector<Vec3> corners) {
  for (Vec3& corner : corners) corner.x = -corner.x;
  return corners;
}

float Length(Vec3 a, Vec3 b) { return glm::length(Vec2(b - a)); }

float Length(const std::vector<Vec3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += Length(corners[i - 1], corners[i]);
  return length;
}

/// A car at the start of its streets, driving along them.
RouteTween& AddCar(Scene& scene, std::string name, Sprite picture, const std::vector<Vec3>& corners,
                   float speed) {
  Node& car = scene.Add(std::move(name)).At(corners.front()).Scaled(0.8f);
  car.With<SpriteRenderer>(std::move(picture), kCar);
  auto& route = car.With<RouteTween>();
  route.points = {corners.begin() + 1, corners.end()};
  route.duration = Seconds(Length(corners) / speed);
  return route;
}

void AddStreets(Scene& scene, const std::vector<Vec3>& corners) {
  constexpr float kWidth = 1.3f;
  Node& streets = scene.Add("Streets");
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vec3 a = corners[i - 1], b = corners[i];
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.14159265f;
    Node& street = streets.Add("Street").At((a + b) / 2.f).Turned({0, 0, angle});
    // Every street's kerb lies under every street's top, so that the crossings run smoothly together.
    street.With<SpriteRenderer>("races/road_edge", kRoadEdge).SetSize({Length(a, b) + kWidth, kWidth});
    street.Add("Top").With<SpriteRenderer>("races/road_top", kRoad).SetSize({Length(a, b) + kWidth, kWidth});
  }
}

}  // namespace

// Two snails side by side on garden paths; each player mashes the button under theirs to win the race.
void BuildSnailRace(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("races/garden"), .replay = true});
  scene.Add("Start").At(0, kStartY - 0.1f).With<SpriteRenderer>("races/start", kLine);
  scene.Add("Finish").At(0, kFinishLineY).With<SpriteRenderer>("races/finish", kLine);
  AddSnail(scene, "snail1", -kLaneX, "coral");
  AddSnail(scene, "snail2", kLaneX, "blue");
  auto& race = scene.Add("Snail Race").With<SnailRaceScene>();

  // The tune of the race, which stops at the win.
  scene.Add("police-siren").With<AudioSource>("races/race_tune").Looping().PlayingOnEnable();
  Node& effects = scene.Add("ppobj").At(0, kFinishLineY);
  Node& party = effects.Add("Confetti").Hidden();
  party.With<ParticleSystem>(kit::Confetti()).sortingOrder = kConfetti;
  party.With<AudioSource>("races/fanfare").PlayingOnEnable();

  // The player 1 button moves snail 1, and the player 2 button snail 2.
  AddMashButton(frame, "Player 1", "coral", -kButtonX, "op-1")
      .OnClick(race, &SnailRaceScene::MoveForwardSnail2);
  AddMashButton(frame, "Player 2", "blue", kButtonX, "op-2")
      .OnClick(race, &SnailRaceScene::MoveForwardSnail1);

  auto& panel = ui::AddBox(frame.hud, "PanelVictory").Stretch().Scale(0);
  ui::AddColor(panel, "Dim", kit::kInk.WithAlpha(0.45f)).Stretch();
  kit::AddRays(panel, 1100).Anchor(ui::Center, {0, 150});
  auto& card = kit::AddCard(panel, "Card").Size(820, 840);
  ui::AddImage(card, "Trophy", "races/trophy").Anchor(ui::Top, {0, -200});
  race.uiText = kit::AddHeadline(card, "Winner", "", 96).Anchor(ui::Center, {0, -110});
  kit::AddTextButton(card, "Race Again", "Race again").Anchor(ui::Bottom, {0, 60}).OnClick(race, [] {
    scenes::Reload();
  });

  kit::AddHint(frame.hud, "Mash your button to race your snail");
}

// A police car after a thief through the streets of a small town: each press of the button drives it on a
// little; it must reach the hideout first.
void BuildPoliceChase(Scene& scene) {
  // Streets a second of the route, so that the police car needs some sixty presses, five a second to win.
  constexpr float kPoliceSpeed = 4;
  constexpr float kThiefSpeed = 2;
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("races/city"), .replay = true});
  // The chase hides the controls' own canvas at an escape; Home and the panels are outside it.
  frame.canvas.node().SetName("Toy Canvas");

  const std::vector<Vec3>& policeStreets = rng::Pick(Layouts());
  const std::vector<Vec3> thiefStreets = Mirrored(policeStreets);
  AddStreets(scene, policeStreets);
  AddStreets(scene, thiefStreets);
  scene.Add("Hideout").At(0, policeStreets.back().y).With<SpriteRenderer>("races/hideout", kHideout);

  auto& chase = scene.Add("Catch Thief").With<CatchThief>();
  auto& caught = scene.Add("Thief Caught").With<ThiefCaught>();

  auto& policeRoute = AddCar(scene, "Police", "races/car_police", policeStreets, kPoliceSpeed);
  policeRoute.autoPlay = false;
  // The police car at the hideout first blocks the thief's way in.
  policeRoute.finished.Add(caught, &ThiefCaught::Catch);
  Node& police = policeRoute.node();
  police.Add("police-siren").With<AudioSource>("races/siren").Looping().PlayingOnEnable();

  auto& thiefRoute = AddCar(scene, "Thief", "races/car_getaway", thiefStreets, kThiefSpeed);
  thiefRoute.finished.Add(chase, &CatchThief::ThiefEscaped);

  auto& controls = ui::AddBox(frame.hud, "Canvas").Stretch();
  auto& button = ui::AddButton(controls, "Chase", "races/button_blue");
  button.Anchor(ui::Bottom, {0, kButtonUp}).TouchMargin(30).OnClick(chase, &CatchThief::CatchHim);
  const Ref<AudioSource> engine = police.With<AudioSource>("races/vroom");
  button.OnClick(chase, [engine] {
    if (engine) engine->Play();
  });
  ui::AddText(button, "Label", "CHASE!", 44).Anchor(ui::Bottom, {0, -44}).Outline(kit::kInk, 4);

  chase.uiText = AddChasePanel(frame, chase, "PanelLOST", "The thief got away!", "races/car_getaway");
  const Ref<AudioSource> lost = scene.Add("Lost").With<AudioSource>("races/getaway");
  thiefRoute.finished.Add(chase, [lost] {
    if (lost) lost->Play();
  });
  const Ref<AudioSource> won = scene.Add("Won").With<AudioSource>("races/fanfare");
  policeRoute.finished.Add(caught, [won] {
    if (won) won->Play();
  });
  AddChasePanel(frame, chase, "PanelCaught", "You caught the thief!", "races/trophy");

  kit::AddHint(frame.hud, "Mash the button to catch the thief");
}

// An open pod of jumping beans on the kitchen table: tap a bean and it springs out; when every bean has
// jumped the pod is filled again.
void BuildJumpingBeans(Scene& scene) {
  constexpr int kBeans = 7;
  constexpr float kPodY = -0.6f;
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Wood});
  scene.Add("Pod").At(0, kPodY).With<SpriteRenderer>("races/pod_back", kPodBack);
  scene.Add("Pod Front").At(0, kPodY).With<SpriteRenderer>("races/pod_front", kPodFront);
  Node& beans = scene.Add("Beans");
  const char* colours[kBeans] = {"red", "gold", "green", "purple", "pink", "brown", "blue"};
  for (int i = 0; i < kBeans; ++i) {
    const float x = (i - (kBeans - 1) / 2.f) * 1.22f;
    // Nestled along the pod's curve, each at its own slant.
    const float y = kPodY + 0.55f - 0.012f * x * x;
    Node& bean = beans.Add("Bean").At(x, y).Turned({0, 0, rng::Range(-25.f, 25.f)});
    bean.With<SpriteRenderer>(std::string("races/bean_") + colours[i], kBean);
    // A finger's breadth round the bean.
    bean.With<CircleCollider2D>(0.75f);
    bean.With<JumpOut>();
    // Jumping beans twitch now and then as they lie in the pod.
    Sequence(bean)
        .Wait(Seconds(rng::Range(0.6f, 2.4f)))
        .Then(tween::PunchRotation(bean, {0, 0, 14}, 0.35s))
        .With(tween::PunchPosition(bean, {0, 0.12f, 0}, 0.35s))
        .Forever();
  }
  scene.Add("Sound").With<AudioSource>("races/hop");
  scene.Add("Test").With<Test>().Check = kBeans;
  kit::AddHint(frame.hud, "Tap a bean to make it jump");
}

}  // namespace kk::races
