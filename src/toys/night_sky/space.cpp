/*
 * Flies the camera along one axis and lets scenery follow at a share of its pace, which gives the
 * sense of depth. SpaceManager holds the direction, CameraMovement moves the camera, and
 * ParallaxMovement turns the camera's change of place since the last frame into a shift of its own
 * node. A piece that falls behind the view is either destroyed or put back ahead of it, where its
 * Random components roll a new look.
 */
#include "toys/night_sky/space.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace kk::night_sky {
namespace {

// The scene builder first strews the drifters at this same depth, so one that is put back returns
// to the plane it came from.
constexpr float kDepth = 10;

bool Horizontal(ScrollDirection direction) {
  return direction == ScrollDirection::LeftToRight || direction == ScrollDirection::RightToLeft;
}

/// The camera's place along the axis of the flight.
float AlongTheFlight(const Node& camera, ScrollDirection direction) {
  return Horizontal(direction) ? camera.position().x : camera.position().y;
}

ScrollDirection FlightDirection(ScrollDirection otherwise) {
  const Ref<SpaceManager> manager = SpaceManager::instance;
  return manager ? manager->scrollDirection : otherwise;
}

}  // namespace

void SpaceManager::OnCreate() {
  instance = *this;
  direction = scrollDirection;
}

void SpaceManager::OnFrame() {
  // The direction is settled in OnCreate and later changes to scrollDirection are undone here.
  // Scenery copies the direction once in OnStart while the camera reads it each frame, so a change
  // midway would set them at odds.
  if (scrollDirection != direction) scrollDirection = direction;
}

void CameraMovement::OnStart() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  // Dividing by cameraSpeed undoes the multiplication in OnFrame, so a flight toward rising x or y
  // begins where the camera stands: at 5 with a speed of 2.5 the count starts from 2. The speed
  // must not be zero.
  currentScrollPosition =
      AlongTheFlight(camera->node(), FlightDirection(ScrollDirection::LeftToRight)) / cameraSpeed;
}

void CameraMovement::OnFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const ScrollDirection direction = FlightDirection(ScrollDirection::LeftToRight);
  currentScrollPosition += timing::Delta();
  float target = cameraSpeed * currentScrollPosition;
  if (direction == ScrollDirection::RightToLeft || direction == ScrollDirection::UpToDown) target = -target;
  // The camera covers this share of the gap to its target each frame, so it starts gently and then
  // trails by about one second of flight. At speed 2.5 the gap settles near 2.5 units, and a frame
  // of 0.02 s closes 0.05 of it. The clamp keeps a frame longer than a second from overshooting.
  const float t = std::clamp(timing::Delta(), 0.f, 1.f);
  Node& eye = camera->node();
  Vec3 at = eye.position();
  float& along = Horizontal(direction) ? at.x : at.y;
  along += (target - along) * t;
  eye.SetPosition(at);
}

void ParallaxMovement::OnStart() {
  if (const Ref<SpaceManager> manager = SpaceManager::instance) direction = manager->direction;
  if (const Ref<Camera> camera = Camera::Main()) cameraTransform = camera->node();
  // Swapped limits are logged but still work, because the draw below sorts them first.
  if (minSpeed > maxSpeed) LogError("The variable minSpeed cannot be greater than maxSpeed");
  const float r = rng::Range(std::min(minSpeed, maxSpeed), std::max(minSpeed, maxSpeed));
  if (cameraTransform) lastScrollValue = AlongTheFlight(*cameraTransform, direction);
  // The signs here pair with those of scrollValue in OnFrame, so in all four directions the node
  // moves r times the camera's own change. With r at 0.8 and the camera rising 0.05, scrollValue
  // is -0.05 and speed.y is -0.8: the node rises 0.04 and slips back 0.01. Change both switches
  // together.
  switch (direction) {
    case ScrollDirection::LeftToRight: speed = {r, 0, 0}; break;
    case ScrollDirection::RightToLeft: speed = {-r, 0, 0}; break;
    case ScrollDirection::DownToUp: speed = {0, -r, 0}; break;
    case ScrollDirection::UpToDown: speed = {0, r, 0}; break;
  }
}

void ParallaxMovement::OnFrame() {
  if (!cameraTransform) return;
  const float now = AlongTheFlight(*cameraTransform, direction);
  switch (direction) {
    case ScrollDirection::LeftToRight: scrollValue = now - lastScrollValue; break;
    case ScrollDirection::RightToLeft: scrollValue = lastScrollValue - now; break;
    case ScrollDirection::DownToUp: scrollValue = lastScrollValue - now; break;
    case ScrollDirection::UpToDown: scrollValue = now - lastScrollValue; break;
  }
  lastScrollValue = now;
  node().Translate(speed * scrollValue, Space::World);

  if (!BehindTheView()) return;
  if (behaviourOnExit == BehaviourOnExit::Regenerate) {
    Regenerate();
  } else {
    node().Destroy();
  }
}

// Tests the side the camera is leaving, by the node's position alone, so limitOffScreen has to
// cover the half of the picture that reaches past it.
bool ParallaxMovement::BehindTheView() const {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return false;
  const Vec3 v = camera->WorldToViewport(node().position());
  switch (direction) {
    case ScrollDirection::LeftToRight: return v.x < -limitOffScreen;
    case ScrollDirection::RightToLeft: return v.x > 1 + limitOffScreen;
    case ScrollDirection::DownToUp: return v.y < -limitOffScreen;
    case ScrollDirection::UpToDown: return v.y > 1 + limitOffScreen;
  }
  return false;
}

// Puts the node just beyond the edge the camera is heading for, at a random place across it. With
// a limitOffScreen of 0.1, a DownToUp piece that sank below -0.1 returns at 1.1. Its share of the
// pace stays as drawn in OnStart.
void ParallaxMovement::Regenerate() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const float across = rng::Range(0.f, 1.f);
  Vec2 ahead{0};
  switch (direction) {
    case ScrollDirection::LeftToRight: ahead = {1 + limitOffScreen, across}; break;
    case ScrollDirection::RightToLeft: ahead = {-limitOffScreen, across}; break;
    case ScrollDirection::DownToUp: ahead = {across, 1 + limitOffScreen}; break;
    case ScrollDirection::UpToDown: ahead = {across, -limitOffScreen}; break;
  }
  node().SetPosition(camera->ViewportToWorld(ahead, kDepth));
  for (const auto& size : node().GetAllInChildren<RandomSize>()) size->Generate();
  for (const auto& rotation : node().GetAllInChildren<RandomRotation>()) rotation->Generate();
  for (const auto& color : node().GetAllInChildren<RandomColor>()) color->Generate();
  for (const auto& sprite : node().GetAllInChildren<RandomSprite>()) sprite->Generate();
}

void RandomSize::OnStart() {
  // Saved before the first roll, so that every roll scales the original size and repeated ones do
  // not add up. A scale of 0.5 with a multiplierMax of 1.7 stays between 0.5 and 0.85.
  initialScale = node().localScale();
  Generate();
}

void RandomSize::Generate() { node().SetLocalScale(initialScale * rng::Range(1.f, multiplierMax)); }

void RandomRotation::Generate() {
  if (!randomize) {
    rotationSpeed = rotationSpeedMax;
    return;
  }
  rotationSpeed = rng::Range(0.f, rotationSpeedMax);
  if (rng::Range(0, 100) < 50) rotationSpeed = -rotationSpeed;
}

void RandomRotation::OnFrame() { node().Rotate(Vec3(0, 0, rotationSpeed * timing::Delta())); }

void RandomColor::OnStart() {
  if (!spriteRenderer) spriteRenderer = node().Get<SpriteRenderer>();
  // Kept before the first roll can change the colour, as the one to return to when colors is
  // empty.
  if (spriteRenderer) shown_ = spriteRenderer->color();
  Generate();
}

void RandomColor::Generate() {
  if (!spriteRenderer) return;
  // The chance is out of 100, and 0 skips the roll, so such a piece always shows. An invisible
  // piece still drifts and may be seen again after its next roll.
  if (invisibleProbability > 0 && rng::Range(0, 100) < invisibleProbability) {
    spriteRenderer->SetColor(spriteRenderer->color().WithAlpha(0));
  } else if (!colors.empty()) {
    spriteRenderer->SetColor(rng::Pick(colors));
  } else {
    spriteRenderer->SetColor(shown_);
  }
}

void RandomSprite::Generate() {
  // Looked up on first use when none was assigned; an empty list leaves the present picture alone.
  if (!spriteRenderer) spriteRenderer = node().Get<SpriteRenderer>();
  if (spriteRenderer && !sprites.empty()) spriteRenderer->SetSprite(rng::Pick(sprites));
}

}  // namespace kk::night_sky
