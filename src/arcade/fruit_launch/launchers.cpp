#include "arcade/fruit_launch/launchers.h"

#include "engine/core/random.h"
#include "engine/physics2d/body.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"

namespace kk::fruit_launch {
namespace {

constexpr float kWidest = 2.5f;
constexpr Vec2 kGravity{0, -9.1f};
/// Below this a tossed fruit is well hidden by the hedge.
constexpr float kGone = -2;
constexpr Seconds kLingerOnTheGrass = 2.5s;

}  // namespace

void FruitSelectAndCutt::selectFruit(int fruits) {
  if (pan) pan->SetActive(false);
  if (!fruit || fruits < 0 || fruits >= static_cast<int>(fruitSprites.size())) return;
  fruit->node().SetActive(true);
  fruit->SetSprite(fruitSprites[fruits]);
}

Routine FruitSelectAndCutt::Launching() {
  co_await NextFrame();
  for (;;) {
    co_await Wait(Seconds(rng::Range(1.f, 3.f)));
    LaunchProjectile();
  }
}

void FruitSelectAndCutt::LaunchProjectile() {
  if (!fruitTemplate) return;
  Node& copy = Spawn(fruitTemplate, Vec3(rng::Range(-kWidest, kWidest), 0, 0), Quat(1, 0, 0, 0));
  copy.SetActive(true);
  if (const Ref<SpriteRenderer> picture = copy.Get<SpriteRenderer>(); picture && !fruitSprites.empty())
    picture->SetSprite(rng::Pick(fruitSprites));
  if (const Ref<Body2D> body = copy.Get<Body2D>()) body->AddForce({0, rng::Range(250.f, 300.f)});
}

// The scene's gravity, and the one it found again once the scene is left.
void FruitSwipeManager::OnStart() { node().With<SceneGravity2D>(kGravity); }

void FruitSwipeManager::LaunchProjectile() {
  if (Fruits.empty()) return;
  Spawn(rng::Pick(Fruits), Vec3(rng::Range(-kWidest, kWidest), rng::Range(-3.f, 3.f), 0), Quat(1, 0, 0, 0));
}

void FruitFall::OnStart() {
  if (tossed) {
    // A thrown fruit rocks a little as it flies. Its light and shadow are drawn into the picture and turn
    // with it, so over a flight of two or three seconds it turns no more than a few tens of degrees.
    if (const Ref<Body2D> body = node().Get<Body2D>(); body && !body->kinematic)
      body->SetAngularVelocity(rng::Range(-12.f, 12.f));
    return;
  }
  // A dropped fruit pops into being where it appears.
  node().SetLocalScale(Vec3(0.2f));
  tween::Scale(node(), 1, 0.25s).Ease(Ease::OutBack);
}

void FruitFall::OnFrame() {
  if (!tossed || landed_) return;
  const float y = node().position().y;
  if (y > hedge) rose_ = true;
  if (rose_ && y < hedge) {
    landed_ = true;
    if (landing) landing->PlayOneShot("fruit_launch/rustle", 1, rng::Range(0.9f, 1.1f));
    // Out of sight below the hedge: it has done its flight.
    After(Seconds(0.6f), [this] { node().Destroy(); });
  } else if (y < kGone) {
    node().Destroy();
  }
}

void FruitFall::OnCollisionEnter(const Contact& other) {
  if (tossed || landed_ || !other.node) return;
  landed_ = true;
  if (landing) landing->PlayOneShot("fruit_launch/land", std::clamp(other.speed / 8, 0.35f, 1.f));
  tween::Scale(node(), 0, 0.35s).Ease(Ease::InBack).Delay(kLingerOnTheGrass).OnComplete(*this, [this] {
    node().Destroy();
  });
}

}  // namespace kk::fruit_launch
