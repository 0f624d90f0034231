#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "activities/bean_plates/bean_plates.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "shell/toy_frame.h"

namespace kk::bean_plates {
namespace {

enum Order { kPlate, kBean, kHammer = 5, kBurst };

/// The plate's middle, seen from the template's root: a plate that has arrived lies in the middle of the
/// screen.
constexpr Vec3 kPlateMiddle{-kPlateStart.x, -kPlateY, 0};
constexpr float kPlateRadius = 4.1f;

constexpr std::array<const char*, 5> kJellyBeans{"bean_cherry", "bean_lime", "bean_lemon", "bean_grape",
                                                 "bean_orange"};
/// What each bean splashes when struck, by the order above: its skin colour.
constexpr std::array<std::uint32_t, 5> kJuices{0xff4d6d, 0x8ee04a, 0xffe14d, 0xa46ee8, 0xff9a3c};

/// The plate itself, which a finger between beans touches to no effect.
Node& AddPlate(Node& root) {
  Node& plate = root.Add("Plate").At(kPlateMiddle + Vec3(0, 0, 0.2f)).Tagged("Plate");
  plate.With<SpriteRenderer>("bean_plates/plate", kPlate);
  plate.With<BoxCollider3D>(Vec3(2 * kPlateRadius, 2 * kPlateRadius, 0.1f));
  return plate;
}

Node& AddBean(Node& root, Vec2 at, Sprite picture, float size, float turn) {
  Node& bean = root.Add("Bean").At(kPlateMiddle + Vec3(at, 0)).Turned(turn).Tagged(kBeanTag);
  bean.With<SpriteRenderer>(std::move(picture), kBean);
  bean.With<SphereCollider3D>(size);
  return bean;
}

/// Places on a loose honeycomb, the nearest `count` to the middle.
std::vector<Vec2> Spots(int count, float spacing, Rng& rng) {
  std::vector<Vec2> spots;
  const int reach = static_cast<int>(kPlateRadius / spacing) + 1;
  for (int row = -reach; row <= reach; ++row) {
    for (int column = -reach; column <= reach; ++column) {
      const Vec2 spot((column + (row % 2 ? 0.5f : 0.f)) * spacing, row * spacing * 0.866f);
      spots.push_back(spot + Vec2(rng.Range(-0.08f, 0.08f), rng.Range(-0.08f, 0.08f)) * spacing);
    }
  }
  std::ranges::sort(spots, {}, [](Vec2 p) { return glm::dot(p, p); });
  spots.resize(static_cast<std::size_t>(count));
  return spots;
}

/// A plate of 120 jelly beans, each a sprite with a ball to touch.
Template JellyBeanPlate() {
  return {
      "Jelly Bean Plate", [](Node& root) {
        AddPlate(root);
        Rng rng(static_cast<std::uint32_t>(rng::Range(0, 1 << 30)));
        for (const Vec2& spot : Spots(RaycastCheck1::kBeans, 0.6f, rng)) {
          AddBean(
              root, spot,
              std::string("bean_plates/") +
                  kJellyBeans[static_cast<std::size_t>(rng.Range(0, static_cast<int>(kJellyBeans.size())))],
              0.27f, rng.Range(0.f, 360.f));
        }
      }};
}

/// A plate of nine big beans.
Template BigBeanPlate() {
  return {"Big Bean Plate", [](Node& root) {
            AddPlate(root);
            Rng rng(static_cast<std::uint32_t>(rng::Range(0, 1 << 30)));
            int i = 0;
            for (int row = -1; row <= 1; ++row) {
              for (int column = -1; column <= 1; ++column) {
                const Vec2 spot =
                    Vec2(column * 2.2f, row * 2.1f) + Vec2(rng.Range(-0.25f, 0.25f), rng.Range(-0.2f, 0.2f));
                const std::size_t kind = static_cast<std::size_t>(i++) % kJellyBeans.size();
                AddBean(root, spot, std::string("bean_plates/big_") + kJellyBeans[kind], 0.6f,
                        rng.Range(-10.f, 10.f))
                    .With<Juice>()
                    .color = Color::Hex(kJuices[kind]);
              }
            }
          }};
}

template <class Plate>
Plate& AddTable(Scene& scene, Template prefab, const char* hint, const char* sound) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Wood});
  kit::AddHint(frame.hud, hint);
  Node& table = scene.Add("Table");
  auto& plates = table.With<Plate>();
  plates.Prefab = std::move(prefab);
  plates.Sound = table.With<AudioSource>(AudioClip(sound));
  plates.myObj1 = Spawn(plates.Prefab, Vec3(kPlateStart.x, kPlateY, 0));
  return plates;
}

}  // namespace

// Sweep a finger over a plate of jelly beans and flick them away, a hundred and twenty to a plate.
void BuildBeanPush(Scene& scene) {
  AddTable<RaycastCheck1>(scene, JellyBeanPlate(), "Sweep the beans off the plate", "bean_plates/flick");
}

// Tap the big beans with the hammer; nine to a plate.
void BuildBeanHammer(Scene& scene) {
  auto& plates =
      AddTable<RaycastCheck2>(scene, BigBeanPlate(), "Tap the beans to smash them", "bean_plates/smash");
  plates.New = "bean_plates/squashed";
  Node& hammer = scene.Add("Hammer").At(10, 10);
  Node& head = hammer.Add("Mallet");
  head.With<SpriteRenderer>("bean_plates/hammer", kHammer);
  hammer.With<Animator>()
      .State({.name = "Rest"})
      .State({.name = "Strike", .duration = 0.3s, .next = "Rest", .pose = [](Node& node, float t) {
                // Raised, down onto the bean by a third of the way, and up a little after.
                const float swing = t < 0.35f ? 1 - t / 0.35f : 0.25f * std::sin((t - 0.35f) / 0.65f * kPi);
                node.SetLocalEulerAngles(Vec3(0, 0, -50 * swing));
              }});
  plates.Hammer = hammer;
  auto burst = kit::Splash(Color(1, 1, 1, 1));  // Tinted with each bean's juice.
  plates.PopParticles = scene.Add("Pop Particles");
  plates.PopParticles->With<ParticleSystem>(kit::OnDemand(burst)).sortingOrder = kBurst;
}

}  // namespace kk::bean_plates
