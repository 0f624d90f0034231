#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "shell/behaviours/drags.h"

/// The rabbit: foods dragged to its mouth are eaten while its eyes follow them. Carrots are eaten up, three
/// to a bunch; the other foods come back for more.
namespace kk::feeding {

inline constexpr char kCarrotTag[] = "1";
inline constexpr char kOtherFoodTag[] = "2";

/// What the rabbit's scene shares, and the count of carrots eaten from the bunch in play.
class GameManagerRabbitEat final : public Component {
 public:
  static inline Ref<GameManagerRabbitEat> Instance;

  /// The eyes, which watch `Lookat` once a food has been picked up.
  Ref<Node> Ball1, Ball2;
  /// The mouth: a food whose middle comes within its picture is eaten, and eating sets it chewing.
  Ref<Node> ball9;
  /// The rabbit; its first child shows the face.
  Ref<Node> character;
  Ref<AudioSource> Eat;
  Ref<ParticleSystem> EatP, Part;
  Ref<Node> Lookat;
  int val = 0;
  /// A fresh bunch, and where it goes.
  Template Carrot1, Carrot2, Carrot3;
  Ref<Node> CarrotParent;

  /// Shows one of the faces.
  void ShowFace(const Sprite& face) const;

 private:
  void OnCreate() override;
};

/// On each food: carries it, feeds it to the rabbit on reaching the mouth, and takes it home when let go.
class Drag1 final : public shell::OffsetDrag {
 public:
  /// Where the food lives, and its name, both taken when it is first picked up.
  Vec3 DefPos{0};
  std::string Name;
  bool oncepostion = false;

  /// The other food shrinks into the mouth: munching, and it comes back.
  void Sound();
  /// A carrot has gone into the mouth.
  void Sound1();

 private:
  void OnStart() override { oncepostion = false; }
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  /// Takes the food out of the finger's reach: it is being eaten.
  void Swallowed();
  /// The food that went in, to come back again.
  Ref<Node> Returning() const;

  /// Whether this drag saw the press that holds the food: one switched on again under a finger that is
  /// still down waits for the next.
  bool held_ = false;
};

/// On each carrot: the pictures of it being eaten.
class Carrot final : public Component {
 public:
  std::vector<Sprite> Sp;
  Ref<Node> Eat;  ///< The scenes carry it; nothing reads it.
  int x = 0;

  /// Eats the carrot.
  void Carr();
  /// Shows the carrot bitten.
  void Done();
};

/// The rabbit's faces, the new bunch of carrots once three are eaten, and a hop.
class Eating final : public Component {
 public:
  static inline Ref<Eating> Instance;

  /// [0] while a food other than a carrot goes in, [1] otherwise.
  std::vector<Sprite> New;
  Ref<Node> Character;
  /// Whose children carry the slides that bring carrots in.
  Ref<Node> Car;

  void Rab();

 private:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace kk::feeding
