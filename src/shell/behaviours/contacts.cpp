/*
 * Reacts to 2D and 3D contacts by moving, destroying or animating nodes. The collision handlers
 * act on the other node, except that of Out, which answers on its own. ObjectDetection and
 * DestroyOnCollision1 compare positions as the game runs instead, and OverlapObjects sets its wind
 * up once. A ball's return crosses two classes: BordersScript starts the growth through
 * Out2::CollidedWithWalls and then moves the ball.
 */
#include "shell/behaviours/contacts.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/effectors.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "shell/haptics.h"

namespace kk::shell {

void Out::OnCollisionEnter(const Contact&) {
  Vibrate();
  node().Get<AudioSource>()->PlayIfSilent();
}

void BordersScript::OnCollisionEnter(const Contact& other) {
  Log("Collided");
  // A node without Out2 skips the growth but is still moved to the origin.
  if (const auto ball = other.node->Get<Out2>()) ball->CollidedWithWalls();
  other.node->SetPosition(Vec3(0));
}

void Out2::CollidedWithWalls() { tween::Scale(node().Scaled(0), defScale, 0.3s).Ease(Ease::InOutBounce); }

// A fade of zero length hides the first child's sprite from the start, so child 0 must exist and
// carry a SpriteRenderer.
void Out2::OnStart() { tween::Fade(node().child(0).Get<SpriteRenderer>(), 0, 0s); }

void Out2::OnPress() {
  if (HandIndicator) HandIndicator->SetActive(false);
}

void Bannner::OnCollisionEnter(const Contact& other) {
  if (other.node->tag() == "Bean") other.node->Destroy();
}

void ColliderExitCheck::OnCollisionEnter(const Contact& other) {
  constexpr Vec3 kTop{0, 4.2f, 0};
  if (other.node->tag() == "Player") other.node->SetPosition(kTop);
}

void DestroyOnCollision::OnCollisionEnter(const Contact& other) { other.node->Destroy(); }

void ObjectDetection::OnPhysicsStep() {
  constexpr float kReach = 1;
  // Measured between the two node positions, not the collider's surface; at a distance of exactly
  // 1 the collider is off.
  node().Get<Collider>()->SetEnabled(glm::distance(Player->position(), node().position()) < kReach);
}

void OverlapObjects::OnStart() {
  node().With<CircleCollider2D>(50.f).trigger = true;
  auto& wind = node().With<AreaEffector2D>();
  wind.forceMagnitude = 20;
  wind.forceVariation = static_cast<float>(rng::Range(0, 15));
  wind.forceAngle = static_cast<float>(rng::Range(0, 350));
}

void DestroyOnCollision1::OnFrame() {
  constexpr float kOutOfView = -10;
  if (node().position().y < kOutOfView) node().Destroy();
}

void destroyObj::DestroyOnComp() {
  After(
      0.5s, [this] { node().Destroy(); }, Clock::Real);
}

}  // namespace kk::shell
