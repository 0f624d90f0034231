#pragma once

#include <functional>
#include <string>

#include "engine/core.h"
#include "engine/core/per_run.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::dalgona {

/// An animation made with the scene and played by its id, as the candy's falling pieces are.
class SceneTween final : public Component {
 public:
  std::string id;
  std::function<Tween(Node&)> make;

  /// Starts it again from its beginning.
  void Restart();
  /// Plays every scene tween with that id on the node and below it.
  static void PlayAll(Node& node, std::string_view id);

 private:
  Tween playing_;
};

/// On the needle's tip, whose collider meets the candy's triggers: the sugar ("ground"), its weak spots
/// ("Pieces") and the checkpoints of the shape's sides ("freckle").
class NeedleController final : public Component, public ContactListener {
 public:
  static inline Ref<NeedleController> Instance;

  int numberOfSides = 0;
  Ref<Node> _freckle;
  Ref<Node> _crackCollider;
  int _numberOfCracks = 0;
  int _numberOfSides = 0;
  Ref<Node> _myParent;
  static inline bool& _isNeedleInsideBiscuit = PerRun(false);

  float percentageValue = 0;
  float loadValue = 0;
  Ref<ui::Text> percentageValueText;
  Ref<ui::Image> fillbar;
  Ref<Node> LevelFailed;
  int LevelTries = 0;
  Vec3 lastPosition{0};

  /// Sugar scraped up under the point as it rubs, and splinters where the candy cracks.
  Ref<ParticleSystem> sugarDust;
  Ref<ParticleSystem> splinters;

  /// Raised once the tray has carried the finished candy away, for the scene to open its finish panel.
  Event<> finished;

  static float DragValue() { return _dragValue; }
  static void SetDragValue(float value);

  /// Puts the needle back where it rests.
  void OnFingerUp();
  void PercentageFillBarValue();
  void OnUpdateValue(float value);
  Routine FinishGame();

 private:
  static inline float& _dragValue = PerRun(0.f);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnTriggerEnter(const Contact& other) override;
  void OnTriggerStay(const Contact& other) override;
  void OnTriggerExit(const Contact& other) override;

  void Crack(const Contact& other);
  void TouchCheckpoint(Node& checkpoint);
  void ReleaseNeedle();
};

/// Where the needle rests beside the tray, in the table's units.
inline constexpr Vec3 kNeedleRest{0.7f, -1.17f, 0};

}  // namespace kk::dalgona
