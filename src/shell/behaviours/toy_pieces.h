#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite.h"

/// Small pieces that several toys put on their objects: a swimming fish and its timed end, lists of sounds
/// for the colour toy, the long sound of a wheel, and a level that starts again once everything has landed.
namespace kk::shell {

/// The looks that an object can be given, as its scene lists them; it does nothing by itself. The snow
/// globe's table keeps its lit and dark rooms in one, a grated vegetable the pictures of its wearing away.
class Sprites final : public Component {
 public:
  std::vector<Sprite> Changes;
};

/// Swims `current` from where this object stands towards `endValue`, in local coordinates, at `endTime`
/// units a second, and stops there. The aquarium sets where to; a tapped fish dashes at 8.
class FishMove final : public Component {
 public:
  /// The first fish made registers here.
  static inline Ref<FishMove> Instance;

  Vec3 endValue{0};
  /// What moves; its own object unless the aquarium says otherwise.
  Ref<Node> current;
  /// The speed, in units a second, whatever the name says.
  float endTime = 4;
  /// Where the fish was when it began.
  Vec3 StartPos{0};

  Vec3 GetStartPosition() const { return StartPos; }

 private:
  void OnCreate() override;
  void OnStart() override { StartPos = node().localPosition(); }
  void OnFrame() override;
};

/// Takes its fish away three seconds after it appears.
class DestroyFish final : public Component {
  void OnStart() override;
};

/// One colour's sounds.
struct CombinationSounds {
  std::vector<AudioClip> MainSounds;
};

/// The colour toy's sounds, a list for each colour.
class ColorsManager final : public Component {
 public:
  std::vector<CombinationSounds> Sounds;
};

/// Marks a part of the gaming wheel that plays a long sound while it is worked.
class LongSound final : public Component {
 public:
  Ref<AudioSource> LoopSound;
};

/// Counts what lands on it, tagged "1", and starts the scene again a second after as many have landed as
/// `Tree` has children.
class CompleteLevel final : public Component, public ContactListener {
 public:
  int objenter = 0;
  Ref<Node> Tree;

 private:
  void OnCollisionEnter(const Contact& other) override;
  void OnFrame() override;

  bool reloading_ = false;
};

/// Marks the wheel's buttons; it does nothing itself.
class ControllerButtons final : public Component {};

}  // namespace kk::shell
