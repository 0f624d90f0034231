#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/text_field.h"

/// Aids for development and layout that a scene may carry.
namespace kk::shell {

/// Writes the smoothed frame time in the top left corner.
class FPSDisplay final : public Component {
 public:
  // For others to read. Smoothed over about ten frames.
  float MSec = 0;
  float FPS = 0;
  /// In seconds.
  float deltaTime = 0;

 private:
  void OnFrame() override;
};

/// Saves a numbered picture in the data folder on every frame in which A is held.
class Screenshot final : public Component {
 public:
  /// The number of the last picture.
  int x = 58;

 private:
  void OnFrame() override;
};

struct AspectRatio {
  /// The smallest whole ratio of the two, such as (16, 9); (0, 0) when y is 0.
  static Vec2 GetAspectRatio(Vec2 xy, bool debug = false);
  static Vec2 GetAspectRatio(int x, int y, bool debug = false) { return GetAspectRatio(Vec2(x, y), debug); }
};

/// Shifts its camera along its own axes as the screen's shape departs from the reference.
class CameraAspectRatioScaler final : public Component {
 public:
  Vec2 ReferenceResolution{0};
  Vec3 ZoomFactor{1};
  /// Where the scene put it.
  Vec3 OriginPosition{0};

 private:
  void OnStart() override { OriginPosition = node().position(); }
  void OnFrame() override;
};

/// Looks three typed texts up in three lists, and logs whether they make one record.
class StringTesting final : public Component {
 public:
  Ref<ui::TextField> PNumber, ChName, Date;
  std::vector<std::string> Pnumbers, ChNames, Dates;

  void OkCheck();

 private:
  void OnStart() override;
};

/// Logs a leftward drag over the object "HandL1".
class TutorialHands final : public Component {
  void OnFrame() override;
};

// Left by tests of the past in some scenes; they do nothing.
class test2 final : public Component {};
class TestCompression final : public Component {};

}  // namespace kk::shell
