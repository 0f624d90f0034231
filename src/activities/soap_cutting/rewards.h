#pragma once

#include <functional>
#include <vector>

#include "activities/soap_cutting/game_flow.h"
#include "engine/physics/contact.h"
#include "engine/physics/pick.h"
#include "engine/tween/animator.h"

namespace kk::soap_cutting {

/// The progress ball on the level-complete panel: each fill adds a little and pays a coin a frame; a full
/// ball brings the present.
class LevelComplete final : public Component {
 public:
  Ref<GameControllerSoap> gameController;
  Ref<ui::Image> ballFill;
  Ref<ui::Text> fillPercentText;
  Ref<AudioSource> starSound;
  Ref<Node> nextButton;

  void FillBall();
  void PlayStarSound();
  void HideNextButton();
  void ShowNextButton();

 private:
  void OnStart() override;
  Routine Fill();
  void ShowFill(float fill);
};

/// The present's moods, each with its animation and effects, and the lists of who wants to hear of them.
class PresentAnimator final : public Component, public PointerListener {
 public:
  enum class presentStates { Idle, MouseOver, Opening, Closing };
  enum class AnimNames { Idle, Breath, Jump, Open, Explode, Close };

  /// For each of the four phases: its effects, whether they are made at start, the wait before they play,
  /// whether they loop, and the instances made of them.
  std::vector<Template> IdleFX, MouseOverFX, ClickedFX, CloseBackFX;
  bool IsPreLoadIdleFX = true, IsPreLoadMouseOverFX = true, IsPreLoadClickedFX = true,
       IsPreLoadCloseBackFX = true;
  float IdleFXDelay = 0, MouseOverFXDelay = 0, ClickedFXDelay = 0, CloseBackFXDelay = 0;
  bool IsIdleFXLoop = false, IsMouseOverFXLoop = false, IsClickedFXLoop = false, IsCloseBackFXLoop = false;
  std::vector<Ref<Node>> IdleFXPool, MouseOverFXPool, ClickedFXPool, CloseBackFXPool;

  AnimNames IdleAnim = AnimNames::Idle;
  AnimNames MouseOverAnim = AnimNames::Breath;
  AnimNames ClickedAnim = AnimNames::Open;
  float MouseOverFadeOut = 0.5f;
  bool EnableMouseOver = true;
  bool EnableClick = true;
  bool EnableCloseBack = false;
  bool ClickToCloseBack = false;
  bool AutoCloseBack = false;
  float CloseBackDelay = 1;
  Ref<Node> FXRoot;
  std::vector<Template> ContainedItems;
  bool IsPreloadContainedItems = true;
  std::vector<Ref<Node>> containedItemsPool;

  std::vector<std::function<void()>> IdleHandler, MouseOverHandler, OpeningHandler, ClosingHandler;

  presentStates presentState() const { return state_; }
  void SetPresentState(presentStates state);
  void IsOpened();
  void IsClosed() { SetPresentState(presentStates::Idle); }

 private:
  void OnStart() override;
  void OnPress() override;
  void OnHoverEnter() override { Hover(); }
  void OnHover() override { Hover(); }
  void OnHoverExit() override;

  /// The effects of one phase: Idle, MouseOver, Clicked (the opening) or CloseBack (the closing).
  struct Fx {
    std::vector<Template>& templates;
    bool& preload;
    float& delay;
    bool& loop;
    std::vector<Ref<Node>>& pool;
  };
  Fx FxOf(presentStates state);

  void Hover();
  void MakeFx(presentStates state);
  void StopFx(presentStates state);
  Routine PlayFx(presentStates state);
  Routine CloseLater();
  /// Blends into the animation over `fade` seconds; with none it begins at once.
  void PlayAnim(AnimNames name, float fade = 0);

  presentStates state_ = presentStates::Idle;
  Ref<Animator> animator_;
};

/// On a present: says in the log each state that the present enters, for a scene that tries presents out.
class CallbackShowcase final : public Component {
  void OnStart() override;
};

/// A burst of coins that then fly, each in a straight line, to a counter; each that arrives is a coin.
class ParticleControlScript final : public Component {
 public:
  Ref<GameControllerSoap> gameController;
  int coinsCount = 20;
  Ref<AudioSource> releaseCoinsSound, coinSound;
  float pTime = 0.6f;

  void PlayControlledParticles(float x, float y, float z, Ref<ui::Box> targetUI, bool isRewardVideo,
                               bool lvlComplete, bool isMoreCoins);
  bool flying() const { return flights_ > 0; }

  /// The coin sound has played in this flight.
  bool fountainSoundPlayed = false;
  float timer = 0;
  /// How the flight in progress was started; this game starts every one with all three off.
  bool isLvlComplete = false, moreCoins = false, rewardVideoCoins = false;

 private:
  Routine Flight(Ref<ui::Box> target);

  std::vector<Vec3> startPositions_;
  std::vector<bool> arrived_;
  int flights_ = 0;
};

/// Starts a flight from (x, y) on the scene's coin burst.
struct ParticleControl {
  static void PlayControlParticles(float x, float y, Ref<ui::Box> targetUI);
};

/// A trigger that sends coins flying to a counter from wherever a body tagged "Coin" enters it.
class ControlledParticles final : public Component, public ContactListener {
 public:
  Ref<ui::Box> targetForParticles;

 private:
  void OnTriggerEnter(const Contact& other) override;
};

}  // namespace kk::soap_cutting
