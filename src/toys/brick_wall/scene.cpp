/*
 * Builds the brick wall scene and hands its parts to BricksController, which runs the rounds. The
 * heap has as many bricks as the wall has slots, and the controller finds both through MainBricks
 * and LaneBricks, filled here in order. Each brick reports its landings through Knock to one
 * shared ImpactSounds. The ball is a template that explosionbuttonFun spawns: Fling throws it, and
 * ExplosionBricks blows the wall apart where it hits.
 */
#include <algorithm>

#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/physics/body_settings.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "kit/effects.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/brick_wall/brick_wall.h"

namespace kk::brick_wall {
namespace {

/// The top of the table on which the wall is built.
constexpr float kFloor = 1.12f;

/// Where each slot of the wall is, bottom row first, offset rows between.
std::vector<Vec3> Slots() {
  // These rows must agree with the table in RowFor, which names slots by their index in this order
  // and gives the height at which Place sets a brick. The lowest height is the table top plus half
  // a brick, 1.12 + 0.15 = 1.27. Bricks lie 0.9 long across the wall, so a step of 0.92 leaves a
  // gap of 0.02, and the rows between are shifted by half a step.
  const std::vector<std::pair<float, std::vector<float>>> rows{{1.27f, {-0.92f, 0, 0.92f}},
                                                               {1.58f, {-0.46f, 0.46f}},
                                                               {1.9f, {-0.92f, 0, 0.92f}},
                                                               {2.2f, {-0.46f, 0.46f}},
                                                               {2.5f, {-0.92f, 0, 0.92f}}};
  std::vector<Vec3> slots;
  for (const auto& [height, xs] : rows) {
    for (const float x : xs) slots.push_back({x, height, 0});
  }
  return slots;
}

const std::vector<Color>& BrickColors() {
  static const std::vector<Color> colors{Color::Hex(0xe8704f), Color::Hex(0xd85f43), Color::Hex(0xf08a5d),
                                         Color::Hex(0xc95a3f)};
  return colors;
}

/// A knock when a brick let go lands on the table or on another, as hard as it lands. The blast has its own
/// rumble.
class Knock final : public Component, public ContactListener {
 public:
  Ref<kit::ImpactSounds> knocks;

 private:
  void OnCollisionEnter(const Contact& other) override {
    const Ref<BricksController> wall = BricksController::Instance;
    // GameEnd is set when the last brick is placed and cleared when the wall is reset, so the
    // falling wall makes no knocks.
    if (!knocks || !wall || wall->GameEnd || !other.node) return;
    knocks->Hit(node(), *other.node, other.speed);
  }
};

/// Dry knocks of fired clay, from a brick set down softly to one dropped from the hand.
kit::ImpactSounds& AddKnocks(Node& sounds) {
  auto& knocks = sounds.Add("Knock").With<kit::ImpactSounds>(std::vector<AudioClip>{"brick_wall/place"});
  knocks.softest = 0.4f;
  knocks.hardest = 3;
  knocks.quietest = 0.11f;
  knocks.loudest = 0.8f;
  return knocks;
}

/// Launches the ball at the wall as it is made.
class Fling final : public Component {
 public:
  Vec3 velocity{0};

 private:
  // Needs a Body3D on the same node, which Ball adds before the Fling.
  void OnStart() override { node().Get<Body3D>()->SetVelocity(velocity); }
};

// Flies under the blast gravity of -15 that explosionbuttonFun sets. Without drag, the ball's
// front meets the wall's face after (7 - 0.545) / 11, about 0.59 s, at a height near 2.4 + 3.6 *
// 0.59 - 7.5 * 0.59 * 0.59, about 1.9, which is the middle row. A change to the start, the
// velocity or that gravity moves the hit.
Template Ball() {
  return {"Fire Ball", [](Node& ball) {
            ball.At(0.3f, 2.4f, -7);
            ball.With<MeshRenderer>(mesh::EvenSphere(0.32f), kit::Plastic(Color::Hex(0xff5a3c)));
            ball.With<SphereCollider3D>(0.32f);
            ball.With<Body3D>(BodySettings{.mass = 6, .continuous = true});
            auto& blast = ball.With<ExplosionBricks>();
            // The wall reaches 0.92 + 0.45 = 1.37 to each side, so a hit near its middle has every
            // brick within this radius.
            blast.radius = 2.2f;
            blast.force = 140;
            ball.With<Fling>().velocity = {-0.2f, 3.6f, 11};
            ball.Add("Trail").With<ParticleSystem>(
                ParticleSettings{.colors = {Color::Hex(0xffc14d), Color::Hex(0xff7a3d)},
                                 .ratePerUnit = 14,
                                 .threeD = true,
                                 .lifetime = {0.2f, 0.35f},
                                 .speed = {0.2f, 0.6f},
                                 .size = {0.18f, 0.32f}});
          }};
}

Node& AddBricks(Scene& scene, BricksController& wall, kit::ImpactSounds& knocks) {
  Node& bricks = scene.Add("Bricks");
  const SharedMesh shape = Share(mesh::RoundedBox(kBrick, 0.05f));
  const Material clay = kit::Plastic(kWhite);
  for (int i = 0; i < kWallSize; ++i) {
    // A row of five, then two of four, lying end on, so that the heap stays in view.
    const int row = i < 5 ? 0 : (i - 1) / 4;
    // Bricks 0 to 4 make row 0; 5 to 8 give (i - 1) / 4 = 1 and places 0 to 3; 9 to 12 make row 2
    // in the same way.
    const int inRow = row == 0 ? 5 : 4;
    const int place = row == 0 ? i : (i - 1) % 4;
    // Centres each row on x = 0: five bricks run from -1.28 to 1.28, four from -0.96 to 0.96. The
    // rows lie at z -1.5, -2.55 and -3.6, in front of the wall.
    const Vec3 at{0.64f * (place - (inRow - 1) / 2.f), kFloor + kBrick.y / 2, -1.5f - 1.05f * row};
    // The turn is drawn once; the controller notes it in OnStart and gives it back whenever the
    // brick returns to the heap.
    Node& brick = bricks.Add("Brick").At(at).Turned({0, rng::Range(-20.f, 20.f), 0}).Tagged(kBrickTag);
    brick.With<MeshRenderer>(shape, clay).SetColor(BrickColors()[i % BrickColors().size()]);
    brick.With<BoxCollider3D>(kBrick);
    // Frozen until Drop lets it go, which also keeps RecoverLostBricks from checking bricks that
    // still wait in the heap.
    brick.With<Body3D>(BodySettings{.mass = 1, .frozen = Freeze::All});
    brick.With<SelectByFinger>();
    // A finger moves the brick over a level plane, while the limits set in Pick hold it at the
    // height of the row being built.
    brick.With<DragTranslate>().planeNormal = kUp;
    brick.With<PositionLimits>();
    brick.With<Knock>().knocks = knocks;
    // Dragging and limits stay off until Pick turns them on together; the limits get their ranges
    // there too.
    brick.Get<DragTranslate>()->SetEnabled(false);
    brick.Get<PositionLimits>()->SetEnabled(false);
    wall.MainBricks.emplace_back(brick);
  }
  return bricks;
}

void AddSlots(Scene& scene, BricksController& wall) {
  Node& slots = scene.Add("Wall");
  const SharedMesh shape = Share(mesh::RoundedBox(kBrick, 0.05f));
  const Material ghost = kit::Glass(Color::Hex(0xfff3e6));
  int index = 0;
  for (const Vec3 at : Slots()) {
    // Turned so that the long side, z in kBrick, runs along the wall; Pick turns the brick in hand
    // the same way.
    Node& slot = slots.Add("Slot").At(at).Turned({0, 90, 0});
    slot.With<MeshRenderer>(shape, ghost).castsShadow = false;
    // Smaller than the brick, so that one has to come well into the slot to be taken, and a placed
    // brick doesn't reach the next trigger: it ends 0.45 from its centre, while the neighbour's
    // begins at 0.92 - 0.27 = 0.65.
    slot.With<BoxCollider3D>(kBrick * 0.6f).trigger = true;
    slot.With<BricksCollision>();
    // Just the bottom row shows at first; Pick shows the slots of later rows as the count reaches
    // them.
    slot.SetActive(index++ < 3);
    wall.LaneBricks.emplace_back(slot);
  }
}

void AddTable(Scene& scene, BricksController& wall) {
  // From the line in front where let-go bricks drop, up to the top of the finished wall.
  kit::AddTableStudio(scene, {.focus = {0, 1.9f, -3.25f},
                              .width = 3.5f,
                              .pitch = 38,
                              .table = Color::Hex(0xf3e2cc),
                              .picture = "kit/table_birch",
                              .tableHeight = kFloor});
  // The box is 1 high and centred half a unit down, so its top is exactly at kFloor.
  scene.Add("Table").At(0, kFloor - 0.5f, 0).With<BoxCollider3D>(Vec3(30, 1, 30));
  // A fence round the table while the wall stands loose, so that the bricks stay in view.
  Node& fence = scene.Add("Fence").Hidden();
  // A back and two sides, with the front left open for the ball, which comes from z = -7.
  for (const auto& [at, size] : {std::pair{Vec3(0, kFloor + 1, 2.2f), Vec3(6, 2, 0.4f)},
                                 {Vec3(-1.85f, kFloor + 1, -1), Vec3(0.4f, 2, 7)},
                                 {Vec3(1.85f, kFloor + 1, -1), Vec3(0.4f, 2, 7)}}) {
    fence.Add("Side").At(at).With<BoxCollider3D>(size);
  }
  wall.CubeColliders = fence;
}

}  // namespace

// Stack the bricks into a wall, then blow it down.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  auto& wall = scene.Add("Brick Wall").With<BricksController>();
  AddTable(scene, wall);
  AddSlots(scene, wall);
  Node& sounds = scene.Add("Sounds");
  AddBricks(scene, wall, AddKnocks(sounds));
  wall.ExplosionBall = Ball();

  Node& effect = scene.Add("Explosion").Hidden();
  effect.With<ParticleSystem>(kit::Puff(Color::Hex(0xffd9a0)));
  effect.Add("Sparks").With<ParticleSystem>(kit::Sparkles(Color::Hex(0xffb347)));
  wall.ExplosionEffect = effect;

  wall.BrickPlaceSound = sounds.Add("Place");
  wall.BrickPlaceSound->With<AudioSource>("brick_wall/place");
  wall.FireBallAudio1 = sounds.Add("Boom").With<AudioSource>("brick_wall/boom");
  wall.FireBallAudio2 = sounds.Add("Rubble").With<AudioSource>("brick_wall/rubble");

  auto& blast = ui::AddBox(frame.hud, "Blast").Stretch();
  wall.ButtonOff = "brick_wall/button_off";
  wall.ButtonOn = "brick_wall/button_on";
  auto& button =
      ui::AddButton(blast, "Explosion Button", wall.ButtonOff).Size(300, 300).Anchor(ui::Bottom, {0, 60});
  button.OnClick(wall, &BricksController::explosionbuttonFun);
  wall.ExplosionSpriteButton = button;
  wall.ScreenExplosion = {"brick_wall/burst_boom", "brick_wall/burst_pow", "brick_wall/burst_kaboom"};
  wall.ScreenExplosionImage = ui::AddImage(blast, "Burst", wall.ScreenExplosion[0])
                                  .Size(760, 520)
                                  .Anchor(ui::Center, {0, 200})
                                  .Touchable(false);
  wall.ScreenExplosionImage->node().SetActive(false);
  // This is the box round both the button and the burst picture, so switching it off hides the two
  // together; the button itself is ExplosionSpriteButton.
  wall.ExplosionButton = blast.node();
  blast.node().SetActive(false);
  // Starts with the line that WallHint already holds, so the hint isn't shown anew until the line
  // changes.
  scene.Add("Wall Hint").With<WallHint>().hint = kit::AddHint(frame.hud, std::string(WallHint::kFirstLine));
}

}  // namespace kk::brick_wall
