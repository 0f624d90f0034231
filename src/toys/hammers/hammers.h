#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/tween/animator.h"
#include "engine/ui/text.h"

namespace kk::hammers {

inline constexpr char kNailTag[] = "nail";
inline constexpr char kCubeTag[] = "Pop";

/// Drives standing nails into a board where the player taps; a full board starts over with new nails.
class HammerController final : public Component {
 public:
  Ref<Animator> hammerAnimator;
  Ref<Node> mainHammer;
  Ref<AudioSource> nailHit;
  Ref<AudioSource> woodHit;
  Template fixedNail;
  Template nail;
  Ref<ParticleSystem> nailHitParticle;
  Ref<ParticleSystem> groundHitParticle;
  /// Its "Fade" preset plays as a board is done.
  Ref<Node> finalFade;
  Ref<ui::Text> numberOfNailsHitText;
  /// Through which taps aim.
  Ref<Camera> mainCamera;
  float numberOfNails = 0;
  float numberOfNailsHit = 0;
  /// Boards finished in this run, which paces the ads: the 2nd, then every 3rd.
  static inline int& CompletionAction = PerRun(1);
  bool sceneDone = false;

  void RestartLevel() {}

 private:
  void OnCreate() override { mainCamera = Camera::Main(); }
  void OnStart() override;
  void OnFrame() override;
  void Strike(Node& target);
  void Complete();
  void Delay() { scenes::Reload(); }
};

/// The nail scene's buttons.
class HammerActivity final : public Component {
 public:
  /// Unused, as are `loseText`, `secondText`, `end`, `second`, `mainNum`, `isMouseDown`, `completion` and
  /// `Play`: the board itself is HammerController's.
  Ref<Camera> mainCam;
  Ref<Node> mainHammer;
  Ref<Node> hammer;
  Template nail;
  Ref<Node> loseText;
  Ref<Node> secondText;
  bool end = false;
  float gameTime = 30;
  int second = 0;
  int num = 5;
  int mainNum = 0;
  bool isMouseDown = false;
  static inline int& completion = PerRun(0);
  /// The hammer's flag that swings it.
  static constexpr std::string_view Play = "play";

  /// Puts the timed game back to its first settings.
  void HomeButton();
  /// The scene's way home: HomeButton, then the ad manager's Home, which also clears the count of nails hit.
  void GoHome();
  void ReplayButton() { scenes::Load("hammer"); }
  void CreateNails();

 private:
  void OnCreate() override;
};

/// The timed nail game: a swinging hammer, a countdown, and more nails in less time after each win.
class HammerActivity_OLD final : public Component {
 public:
  static inline Ref<HammerActivity_OLD> Instance;

  /// Through which taps aim.
  Ref<Camera> MainCam;
  Ref<Node> MainHamer;
  Ref<Animator> hamer;
  Template nail;
  /// Unused, as are `T` and `Minute`: the clock shows seconds alone.
  Ref<ui::Text> MinuteText;
  Ref<ui::Text> SecondText;
  Ref<Node> LoseText;
  Ref<Node> tryAgainButton;
  /// Plays as the last nail goes in with time to spare.
  Ref<AudioSource> winSound;
  /// Nails fixed in this game.
  int Completion = 0;
  int num = 5;
  int MainNum = 0;
  bool end = false;
  float T = 0;
  /// Seconds left.
  float S = 30;
  int Second = 0;
  int Minute = 0;

  /// As on the nail board.
  void HomeButton();
  /// The scene's way home: HomeButton, then the menu.
  void GoHome();
  void ReplayButton() { scenes::Reload(); }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  Routine Complete();
};

/// The hammer's head: drives a nail down a step at each stroke, and fixes it once it is low enough.
class FixingPart final : public Component, public ContactListener {
 public:
  Template fixnail;
  Ref<AudioSource> NailSound;
  Ref<AudioSource> Woodsound;
  /// Unused: every board is one level.
  int Level = 0;
  Ref<ParticleSystem> smoke;
  Ref<ParticleSystem> spark;

  /// A new stroke: each nail moves once a stroke.
  void BeginStroke() { struck_.clear(); }

 private:
  void OnTriggerEnter(const Contact& other) override;

  /// The nails this stroke has driven: the head, long enough to meet two, may come back to the first as it
  /// goes on down.
  std::vector<Ref<Node>> struck_;
};

/// The end of the hammer's swing.
class Animationcomplete final : public Component {
 public:
  Ref<Animator> hamer;
  /// Unused: the swing ends where it began.
  Ref<Node> Mainhamer;

  void comp() { hamer->SetFlag("play", false); }
};

/// A glass of ice: a tapped cube breaks under the hammer, and a new one drops in.
class NewIceCubesController final : public Component {
 public:
  Ref<Node> Hammer;
  Sprite BrokenIce;
  Template IceCube;
  Ref<Node> IceCubeParent;
  Ref<AudioSource> Audio;

  /// Brings the mallet out for one swing where it is, and puts it away after.
  void Swing();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Smash(Node& cube);
  void PutAwayHammer() { Hammer->child(0).SetActive(false); }

  Vec2 gravityBefore_{0};
};

/// The nail board's hammer. It has nothing to do: the board's own animator swings it.
class HammerAnimationController final : public Component {};

/// A button that swings the ice hammer where it is.
class IceCubes final : public Component {
 public:
  /// Its swing starts over at each press.
  Ref<Node> Hammer;
  Ref<AudioSource> One;
  /// Which shows and puts away the mallet, for cube and button alike.
  Ref<NewIceCubesController> ice;

  void Jump();
};

/// On an ice cube: it clatters on the tray ("1") and clinks on the glass ("2").
class IceCubeViewSounds final : public Component, public ContactListener {
 public:
  Ref<AudioSource> Cubes;
  Ref<AudioSource> Glass;

 private:
  void OnCollisionEnter(const Contact& other) override;
};

}  // namespace kk::hammers
