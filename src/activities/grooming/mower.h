#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "shell/strokes/stroke_tool.h"

namespace kk::grooming {

/// The layer of the mower's blade, which the finger's ray passes through on its way to the ground.
inline constexpr int kBladeLayer = 2;

/// Drives the mower to wherever a held finger touches the lawn, turned to face the way it goes up or down
/// the screen, with its wheels flickering as they roll.
class GrassMachineMove final : public Component {
 public:
  static inline Ref<GrassMachineMove> Instance;

  /// The mower is driven: the finger is held and has touched the ground.
  bool Moved = false;
  bool Touch = false;
  Ref<Node> Machine;
  /// The body that is moved and turned.
  Ref<Node> Tool;
  Vec3 currentPos{0};
  /// Where it was in the last driven frame.
  Vec3 previousPos{0};
  std::vector<Ref<SpriteRenderer>> Tyres;
  /// Raised with the new turn count whenever it changes.
  Event<float> OnVariableChange;

  float AngleValue() const { return angle; }
  void SetAngleValue(float value);
  /// Flips every wheel: a flicker as if they rolled.
  void VariableChangeHandler(float value);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  float angle = 0;
};

/// The mower's blade: takes away the grass it meets.
class GrassCuttingScript final : public Component, public ContactListener {
  void OnTriggerEnter(const Contact& other) override;
};

/// The mown track behind the mower: one stroke from the first driven frame to the release, with the
/// mower's sound and its clippings.
class DragDrop2D1 final : public shell::StrokeToolOf<DragDrop2D1, shell::GameManagerGrassCutter> {
  void OnFrame() override;
  Ref<ParticleSystem> Clippings() const;
};

}  // namespace kk::grooming
