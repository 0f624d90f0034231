#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite_renderer.h"

/// An endless flight through space: the camera glides one way, and what lies about it drifts back through
/// the view at its own pace and comes round again ahead, each time looking new.
namespace kk::night_sky {

enum class ScrollDirection { LeftToRight = 0, RightToLeft = 1, DownToUp = 2, UpToDown = 3 };

/// What a drifting object does once it has fallen behind the view.
enum class BehaviourOnExit { Destroy = 0, Regenerate = 1 };

/// Which way the flight goes. Change `direction`: `scrollDirection` follows it.
class SpaceManager final : public Component {
 public:
  ScrollDirection scrollDirection = ScrollDirection::LeftToRight;
  ScrollDirection direction = ScrollDirection::LeftToRight;

  static inline Ref<SpaceManager> instance;

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// Glides the main camera along the flight, easing toward a mark that runs ahead at `cameraSpeed`.
class CameraMovement final : public Component {
 public:
  float cameraSpeed = 8;
  /// Seconds of flight, counted from where the camera stood.
  float currentScrollPosition = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// Goes along with the camera at its own share of its pace, so that it drifts back through the view as
/// something far off would; once it is a view's length behind, it comes round ahead, or goes.
class ParallaxMovement final : public Component {
 public:
  ScrollDirection direction = ScrollDirection::LeftToRight;
  float minSpeed = 0.2f;
  float maxSpeed = 0.6f;
  /// Its share of the camera's pace, along the flight.
  Vec3 speed{0};
  float scrollValue = 0;
  float lastScrollValue = 0;
  BehaviourOnExit behaviourOnExit = BehaviourOnExit::Regenerate;
  Ref<Node> cameraTransform;
  /// How far behind or ahead of the view it goes, in views.
  float limitOffScreen = 1;

  /// Puts it just ahead of the view and gives it a new look.
  void Regenerate();

 private:
  void OnStart() override;
  void OnFrame() override;
  bool BehindTheView() const;
};

/// Grows to between its first size and `multiplierMax` times that.
class RandomSize final : public Component {
 public:
  float multiplierMax = 3;
  Vec3 initialScale{1};

  void Generate();

 private:
  void OnStart() override;
};

/// Turns about its middle at a pace of its own, either way.
class RandomRotation final : public Component {
 public:
  /// Degrees a second.
  float rotationSpeedMax = 35;
  float rotationSpeed = 0;
  bool randomize = true;

  void Generate();

 private:
  void OnStart() override { Generate(); }
  void OnFrame() override;
};

/// Takes one of `colors`, or now and then hides.
class RandomColor final : public Component {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  std::vector<Color> colors;
  /// In percent.
  int invisibleProbability = 30;

  void Generate();

 private:
  void OnStart() override;

  /// What it shows again after hiding, when it has no colours to pick from.
  Color shown_ = kWhite;
};

/// Takes one of `sprites`.
class RandomSprite final : public Component {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  std::vector<Sprite> sprites;

  void Generate();

 private:
  void OnStart() override { Generate(); }
};

}  // namespace kk::night_sky
