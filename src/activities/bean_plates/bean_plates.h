#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/sprite.h"

// Plates of beans cleared one bean at a time by a finger held down; a fresh plate slides up when one is done.
namespace kk::bean_plates {

inline constexpr char kBeanTag[] = "Bean";
/// A bean that has been used, which the finger passes over.
inline constexpr char kUsedTag[] = "1";

/// Where a fresh plate comes from, and where it stops.
inline constexpr Vec3 kPlateStart{3.406836f, -8, 0};
inline constexpr float kPlateY = 3.620682f;

/// The colour a bean splashes when it is struck: its squashed picture and its burst take it.
class Juice final : public Component {
 public:
  Color color{1, 1, 1, 1};
};

/// What both plates share: a bean under the held finger is used once, and a full count brings the next
/// plate.
class BeanPlate : public Component {
 public:
  /// Only its z counts: the depth at which the pointer becomes a world point.
  Vec3 screenPoint{0, 0, 10};
  /// The pointer's world point at the last bean.
  Vec3 offset{0};
  /// Beans used on this plate.
  int hitcouter = 0;
  Ref<AudioSource> Sound;
  /// A full plate of beans.
  Template Prefab;
  /// The plate on the table.
  Ref<Node> myObj1;
  /// False while a fresh plate slides in.
  bool raycastNow = true;

  /// The fresh plate has arrived.
  void StartX() {
    hitcouter = 0;
    raycastNow = true;
  }

 protected:
  /// Uses the bean; true once the plate is done.
  virtual bool Use(Node& bean) = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
  void ChangePlate();
};

/// Each bean touched is flung up and falls away; a plate is done after 120.
class RaycastCheck1 final : public BeanPlate {
 public:
  static constexpr int kBeans = 120;

 private:
  bool Use(Node& bean) override;
};

/// Each bean touched is struck by the hammer, bursts and vanishes; a plate is done after 9.
class RaycastCheck2 final : public BeanPlate {
 public:
  static constexpr int kBeans = 9;
  /// Where the hammer is held beside a bean it strikes.
  static constexpr Vec3 kHammerAt{1.523164f, 0.02931809f, 0};

  /// The picture of a struck bean, drawn in white and greys for the bean's `Juice` to tint.
  Sprite New;
  /// Plays its "Strike" state on each bean.
  Ref<Node> Hammer;
  Ref<Node> PopParticles;

 private:
  bool Use(Node& bean) override;
};

/// Leaves a mark under the held pointer each frame in which it is over anything, and says what it is over.
class RaycastCheck final : public Component {
 public:
  Vec3 screenPoint{0, 0, 10};
  Vec3 offset{0};
  /// The mark, "circle".
  Template circle;

 private:
  void OnFrame() override;
};

}  // namespace kk::bean_plates
