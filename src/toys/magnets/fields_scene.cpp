#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/gesture/drag_translate.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/body_settings.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/lit/lit_material.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/materials.h"
#include "kit/parts.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "shell/behaviours/knobs.h"
#include "shell/sound/sound_switch.h"
#include "shell/toy_frame.h"
#include "toys/magnets/fields.h"
#include "toys/magnets/tilt_gravity.h"

namespace kk::magnets {
namespace {

constexpr char kBallTag[] = "Ball";

// The inside of the cabinet, in world units, and how deep it is.
constexpr Rect kInside{{-4.7f, -8.2f}, {4.7f, 6.4f}};
constexpr float kDepth = 1.6f;
constexpr float kBallRadius = 0.3f;

/// Sounds as a ball comes into its node's volume, and, for a loop, keeps on while any ball is in it.
class EntrySound final : public Component, public ContactListener {
 public:
  Ref<AudioSource> sound;

 private:
  void OnTriggerEnter(const Contact& other) override {
    if (sound && other.node && other.node->tag() == kBallTag) sound->Play();
  }
};

/// A clear pane of colour: one-sided, since every pane here is seen from the front alone.
Material Frosted(Color tint, float alpha) {
  return LitMaterial({.color = tint.WithAlpha(alpha), .roughness = 0.15f, .gloss = 1.4f});
}

void AddCabinet(Scene& scene) {
  Node& cabinet = scene.Add("Cabinet").At(WithZ(kInside.center(), 0));
  const Vec2 inner = kInside.size();
  constexpr float rim = 0.45f;
  // Two steps round a bevel a few pixels wide look as round as more, at a third less of the frame's shading.
  mesh::Extrusion frame{.depth = kDepth, .bevel = 0.16f, .bevelSegments = 2};
  frame.holes.push_back(outline::Rectangle(inner, 0.4f));
  cabinet.Add("Rim").With<MeshRenderer>(
      mesh::Extrude(outline::Rectangle(inner + Vec2(2 * rim), 0.4f + rim), frame),
      kit::Plastic(Color::Hex(0x3c4a7a)));
  cabinet.Add("Back")
      .At(0, 0, 0.5f * kDepth + 0.05f)
      .With<MeshRenderer>(mesh::RoundedBox({inner.x + 0.3f, inner.y + 0.3f, 0.2f}, 0.08f),
                          kit::Rubber(Color::Hex(0x1f2a4d)));
  // The floor with its drain closes the bottom.
  kit::AddWalls(cabinet, {.inside = inner, .friction = 0.2f, .closed = false});
}

/// The balls the cannon throws: bouncy rubber, in a colour drawn as the scene opens, and glass marbles. The
/// cannon never throws its last template, so the rubber ball stands there a second time.
std::vector<Template> Balls(Scene& scene) {
  auto& knocks = scene.Add("Knocks").With<kit::ImpactSounds>();
  knocks.softest = 0.5f;
  knocks.hardest = 7;
  knocks.quietest = 0.12f;
  knocks.most = 4;
  const Ref<kit::ImpactSounds> knocked = knocks;

  const Material rubber = kit::Rubber(Color::Hex(0xff6f61));
  auto& colours = scene.Add("Ball Colour").With<shell::MaterialChanges>();
  colours.Mat = rubber;
  colours.TextureNumber = {Color::Hex(0xff6f61), Color::Hex(0xffc23d), Color::Hex(0x4fd3a0),
                           Color::Hex(0x5fb4ff), Color::Hex(0xc38bff)};
  const Material marble = Frosted(Color::Hex(0xd2f6ff), 0.7f);

  // One mesh for every ball the cannon throws, made once rather than at each throw. A ball is some thirty
  // pixels across: fourteen facets round keep its outline within half a pixel of a circle.
  const SharedMesh round = Share(mesh::Sphere(kBallRadius, 14));
  const auto ball = [knocked, round](const char* name, Material look, float mass, float bounce,
                                     const char* knock) {
    return Template{name, [=](Node& node) {
                      node.Tagged(kBallTag);
                      node.With<MeshRenderer>(round, look);
                      auto& round = node.With<SphereCollider3D>(kBallRadius);
                      round.bounce = bounce;
                      round.friction = 0.3f;
                      node.With<Body3D>(BodySettings{
                          .mass = mass, .angularDrag = 0.3f, .frozen = Freeze::Z, .continuous = true});
                      // A knock in the ball's own material's sound, as hard as it met whatever it met.
                      auto& clack = node.With<kit::Knocker>();
                      clack.knocks = knocked;
                      clack.clip = AudioClip(knock);
                      // A ball made during play is not under the sound switch, so it asks.
                      if (shell::SoundOn()) node.With<AudioSource>("magnets/launch").playOnEnable = true;
                    }};
  };
  Template bouncy = ball("Rubber Ball", rubber, 0.4f, 0.6f, "magnets/bump");
  return {bouncy, ball("Marble", marble, 0.5f, 0.25f, "magnets/tick"), bouncy};
}

/// A cannon on a wheel: turn the wheel and the cannon aims with it.
void AddCannon(Scene& scene) {
  const Vec3 hub{-3.4f, 5.1f, 0};
  // The wheel turns about its own x, which here points into the screen.
  Node& wheel = scene.Add("Cannon Wheel").At(hub).Turned({0, -90, 0});
  auto& knob = wheel.With<shell::rotate_object5>();
  knob.rotate_speed = 4;
  wheel.With<SphereCollider3D>(1.1f);
  auto& ratchet = wheel.With<AudioSource>("magnets/ratchet");
  ratchet.loop = true;
  Node& disc = wheel.Add("Disc");
  disc.SetRotation(glm::angleAxis(glm::radians(90.f), kRight));
  disc.SetPosition(hub);
  // Its studs face the player: the disc's own -y.
  MeshData wheelMesh = mesh::Cylinder(0.8f, 0.3f, 0.08f, 40);
  MeshData studs;
  for (int spoke = 0; spoke < 6; ++spoke) {
    const float angle = glm::radians(60.f * spoke);
    studs.Append(mesh::Sphere(0.09f, 10).Move({std::cos(angle) * 0.58f, -0.17f, std::sin(angle) * 0.58f}));
  }
  disc.With<MeshRenderer>(std::move(wheelMesh), kit::Plastic(Color::Hex(0xffc23d)));
  disc.Add("Studs").With<MeshRenderer>(std::move(studs), kit::Metal());

  const Vec3 aim = glm::normalize(Vec3(1, -0.25f, 0));
  const Quat along = glm::angleAxis(std::atan2(-aim.x, aim.y), kForward);  // Its up onto the aim.
  Node& barrel = wheel.Add("Barrel");
  barrel.SetPosition(hub + aim * 0.7f + Vec3(0, 0, -0.35f));
  barrel.SetRotation(along);
  barrel.With<MeshRenderer>(mesh::Cylinder(0.3f, 1.3f, 0.1f, 24), kit::Metal(Color::Hex(0x8c97b3)));
  Node& ring = barrel.Add("Muzzle Ring");
  ring.SetPosition(hub + aim * 1.3f + Vec3(0, 0, -0.35f));
  ring.SetRotation(along);
  ring.With<MeshRenderer>(mesh::Torus(0.3f, 0.08f, 24), kit::Plastic(Color::Hex(0xff6f61)));

  // It throws the other way from where it faces.
  Node& muzzle = barrel.Add("Launcher");
  muzzle.SetPosition(hub + aim * 1.2f);
  muzzle.LookAt(muzzle.position() - aim);
  auto& launcher = muzzle.With<ProjectileSpawn>();
  launcher.emitRate = 0.75f;
  launcher.inaccuracy = 0.15f;
  launcher.speed = 0.11f;
  launcher.addRandomInertiaToProjectiles = true;
  launcher.limitObjectsInScene = true;
  launcher.limitAmount = 14;
  launcher.objects = Balls(scene);
}

void AddBouncePlate(Scene& scene) {
  Node& plate = scene.Add("Bounce Plate").At(2.6f, 1.9f, 0);
  plate.With<BoxCollider3D>(Vec3(2.8f, 0.5f, 1.4f));
  plate.With<BouncePlate>().bounce = 0.55f;
  plate.With<EntrySound>().sound = plate.With<AudioSource>("magnets/boing");
  plate.Add("Pad").With<MeshRenderer>(mesh::RoundedBox({2.6f, 0.28f, 1.1f}, 0.12f),
                                      kit::Rubber(Color::Hex(0xff4f7b)));
  MeshData springs;
  for (const float x : {-0.9f, 0.f, 0.9f}) {
    std::vector<Vec3> coil;
    for (int i = 0; i <= 48; ++i) {
      const float turn = glm::radians(i * 30.f);
      coil.push_back({x + std::cos(turn) * 0.16f, -0.2f - i * 0.012f, std::sin(turn) * 0.16f});
    }
    springs.Append(mesh::Tube(coil, 0.035f, 8));
  }
  plate.Add("Springs").With<MeshRenderer>(std::move(springs), kit::Metal());
  plate.Add("Shelf")
      .At(0, -0.9f, 0)
      .With<MeshRenderer>(mesh::RoundedBox({2.7f, 0.14f, 1.0f}, 0.05f), kit::Metal(Color::Hex(0x8c97b3)));
}

/// A fan on the right wall that blows across the cabinet.
void AddWind(Scene& scene) {
  // The wind blows along its own up, here to the left.
  Node& wind = scene.Add("Wind").At(0.3f, -0.5f, 0).Turned({0, 0, 90});
  wind.With<BoxCollider3D>(Vec3(1.7f, 8.8f, 1.4f));
  wind.With<Wind>().lift = 9;
  Node& air = scene.Add("Air").At(0.3f, -0.5f, 0.6f);
  air.With<MeshRenderer>(mesh::RoundedBox({8.8f, 1.7f, 0.1f}, 0.04f), Frosted(Color::Hex(0xbfefff), 0.18f));
  const SharedMesh gustMesh = Share(mesh::Capsule(0.04f, 1.2f, 8).Rotate({0, 0, 90}));
  const Material gustLook = Frosted(Color::Hex(0xffffff), 0.5f);
  for (int i = 0; i < 3; ++i) {
    Node& streak = scene.Add("Gust").At(4, -0.9f + 0.4f * i + (i == 1 ? 0.05f : 0), 0.4f);
    streak.With<MeshRenderer>(gustMesh, gustLook);
    tween::MoveX(streak, -3.6f, Seconds(1.1f + 0.2f * i))
        .Ease(Ease::Linear)
        .Delay(Seconds(0.3f * i))
        .Forever();
  }

  Node& fan = scene.Add("Fan").At(4.35f, -0.5f, 0);
  fan.With<MeshRenderer>(mesh::Torus(0.85f, 0.14f, 32).Rotate({0, 0, 90}),
                         kit::Plastic(Color::Hex(0x5fb4ff)));
  fan.Add("Hub").With<MeshRenderer>(mesh::Sphere(0.22f, 16), kit::Metal());
  Node& blades = fan.Add("Blades");
  auto& spin = blades.With<shell::Spin>();
  spin.axis = kRight;
  spin.speed = 540;
  MeshData vanes;
  for (int blade = 0; blade < 4; ++blade) {
    vanes.Append(
        mesh::RoundedBox({0.06f, 0.7f, 0.26f}, 0.03f).Move({0, 0.38f, 0}).Rotate({90.f * blade + 20, 0, 0}));
  }
  blades.With<MeshRenderer>(std::move(vanes), kit::Plastic(Color::Hex(0xf4f4f8)));
  auto& hum = fan.With<AudioSource>("magnets/fan", 0.5f);
  hum.loop = true;
  hum.playOnEnable = true;
}

/// A bubble in which balls float free, round a little turning planet.
void AddZeroGravity(Scene& scene) {
  const Vec3 middle{-2.45f, -3.4f, 0};
  Node& space = scene.Add("Zero Gravity").At(middle);
  space.With<BoxCollider3D>(Vec3(4.2f, 2.6f, 1.4f));
  space.With<ZeroGravity>();
  space.With<EntrySound>().sound = space.With<AudioSource>("magnets/float");
  space.Add("Bubble")
      .At(0, 0, 0.55f)
      .With<MeshRenderer>(mesh::RoundedBox({4.2f, 2.6f, 0.1f}, 0.05f), Frosted(Color::Hex(0xc9a0ff), 0.22f));

  Node& planet = space.Add("Planet").At(-0.9f, 0.2f, 0.3f);
  planet.With<shell::Rotator>().rotationSpeed = {0, 35, 0};
  planet.With<MeshRenderer>(mesh::Sphere(0.32f, 24), kit::Plastic(Color::Hex(0xffa46b)));
  Node& ring = planet.Add("Ring").Turned({70, 0, 20});
  ring.With<shell::rotatecamera>();
  ring.With<MeshRenderer>(mesh::Torus(0.5f, 0.04f, 32), kit::Plastic(Color::Hex(0xfff1b0)));
  MeshData stars;
  for (const Vec3 at : {Vec3(1.4f, 0.8f, 0.3f), Vec3(0.6f, -0.8f, 0.3f), Vec3(-1.6f, -0.9f, 0.3f)}) {
    stars.Append(mesh::Extrude(outline::Star(5, 0.16f, 0.07f), {.depth = 0.05f, .bevel = 0.02f}).Move(at));
  }
  space.Add("Stars").With<MeshRenderer>(std::move(stars), kit::Plastic(Color::Hex(0xfff1b0)));
}

/// A tank of water in which balls sink slowly.
void AddWater(Scene& scene) {
  const Vec3 middle{2.55f, -3.3f, 0};
  const Vec3 size{4.0f, 2.2f, 1.4f};
  // The volume is a box of (1, 0.7, 1), stretched to the tank.
  Node& water = scene.Add("Water").At(middle).Scaled(size.x, size.y / 0.7f, size.z);
  auto& tank = water.With<Water>();
  tank.pressure = 0.7f;
  tank.waterDrag = 2.5f;
  tank.size = size;
  water.With<EntrySound>().sound = scene.Add("Splash").At(middle).With<AudioSource>("magnets/splash");
  scene.Add("Tank Water")
      .At(middle + Vec3(0, -0.05f, 0.1f))
      .With<MeshRenderer>(mesh::RoundedBox(size - Vec3(0, 0.1f, 0.6f), 0.1f),
                          Frosted(Color::Hex(0x6cc8ff), 0.6f));
  scene.Add("Tank Rim")
      .At(middle + Vec3(0, size.y / 2, 0))
      .With<MeshRenderer>(mesh::RoundedBox({size.x + 0.1f, 0.12f, 1.0f}, 0.05f), kit::Metal());
  const Material bubbleLook = Frosted(Color::Hex(0xffffff), 0.7f);
  for (int i = 0; i < 3; ++i) {
    Node& bubble = scene.Add("Rising Bubble").At(middle + Vec3(-1.3f + 1.3f * i, -0.9f, -0.2f));
    bubble.With<MeshRenderer>(mesh::Sphere(0.06f + 0.02f * (i % 2), 10), bubbleLook);
    tween::MoveY(bubble, middle.y + 0.95f, Seconds(1.6f + 0.3f * (i % 3)))
        .Ease(Ease::Linear)
        .Delay(Seconds(0.25f * i))
        .Forever();
  }
}

/// A little drone that hovers over the drain; balls knock it about on their way down, and stops keep it
/// between the tank and the drain.
void AddThruster(Scene& scene) {
  Node& drone = scene.Add("Drone").At(0.2f, -4.9f, 0);
  // Its body sways a little on the air it rides.
  Node& look = drone.Add("Shell");
  tween::MoveLocalY(look, 0.08f, 0.9s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  look.With<MeshRenderer>(mesh::Capsule(0.32f, 1.4f, 20).Rotate({0, 0, 90}),
                          kit::Plastic(Color::Hex(0xf4f4f8)));
  drone.With<CapsuleCollider3D>(0.32f, 1.4f, CapsuleCollider3D::Along::X);
  drone.With<Body3D>(BodySettings{.mass = 1.5f, .frozen = Freeze::X | Freeze::Z | Freeze::Rotation});
  drone.With<PositionLimits>().LimitY(-6.3f, -4.7f);
  for (const float x : {-0.55f, 0.55f}) {
    Node& rotor = look.Add("Rotor").At(x, 0.34f, 0);
    rotor.With<MeshRenderer>(mesh::Cylinder(0.08f, 0.16f, 0.02f, 12), kit::Metal());
    Node& prop = rotor.Add("Prop").At(0, 0.1f, 0);
    prop.With<shell::Spin>().speed = 1400;
    prop.With<MeshRenderer>(mesh::RoundedBox({0.7f, 0.03f, 0.09f}, 0.015f),
                            kit::Plastic(Color::Hex(0x3c4a7a)));
  }
  look.Add("Eye")
      .At(0, 0, -0.3f)
      .With<MeshRenderer>(mesh::Sphere(0.1f, 12), kit::Plastic(Color::Hex(0x4fd3a0)));
  // The engine looks down from under the body, so that its ray starts clear of it.
  Node& engine = drone.Add("Engine").At(0, -0.4f, 0);
  auto& thrust = engine.With<ThrustEngine>();
  thrust.hoverMode = true;
  thrust.boundObject = drone.Get<Body3D>();
  // Strong enough that the lift it keeps once it is slow outweighs gravity: it rises until the drain is out
  // of reach, drops back and is caught again, and so bobs at its height rather than sinking.
  thrust.maxPower = 1300;
  thrust.hoverDistance = 1.6f;
  auto& hum = drone.With<AudioSource>("magnets/hum", 0.35f);
  hum.loop = true;
  hum.playOnEnable = true;
}

/// The floor slopes to a drain in the middle, which swallows every ball.
void AddDrain(Scene& scene) {
  const Material steel = kit::Metal(Color::Hex(0x8c97b3));
  for (const float side : {-1.f, 1.f}) {
    Node& ramp = scene.Add("Ramp").At(side * 2.9f, -7.45f, 0).Turned(side * 9);
    ramp.With<MeshRenderer>(mesh::RoundedBox({3.8f, 0.3f, 1.3f}, 0.12f), steel);
    ramp.With<BoxCollider3D>(Vec3(3.8f, 0.3f, 1.6f)).friction = 0.1f;
  }
  Node& drain = scene.Add("Drain").At(0, -8.1f, 0);
  drain.With<BoxCollider3D>(Vec3(1.8f, 0.6f, 1.6f)).trigger = true;
  drain.With<DestroyObjects>();
  drain.With<EntrySound>().sound = drain.With<AudioSource>("magnets/gulp");
  drain.Add("Hole")
      .At(0, 0.15f, 0.3f)
      .With<MeshRenderer>(mesh::RoundedBox({2.1f, 0.7f, 0.9f}, 0.2f), kit::Rubber(Color::Hex(0x10152a)));
}

}  // namespace

// A cabinet of force fields: the cannon throws balls over a bounce plate, through wind, water and a bubble
// without gravity, past a hovering drone and down the drain; tipping the phone steers them.
void BuildFields(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk, .replay = true});
  kit::AddHint(frame.hud, "Tilt to steer; turn the wheel to aim");
  kit::AddFrontStudio(scene, {.wallDepth = kDepth});
  scene.Add("Tilt").With<BallGyroControl>();
  AddCabinet(scene);
  AddCannon(scene);
  AddBouncePlate(scene);
  AddWind(scene);
  AddZeroGravity(scene);
  AddWater(scene);
  AddThruster(scene);
  AddDrain(scene);
}

}  // namespace kk::magnets
