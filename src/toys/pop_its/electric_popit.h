#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/tween/preset.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::pop_its {

enum class GameMode { Easy, Hard };

/// The timed memory game: three boards a level, against one clock for the whole run.
class ElectricPopItController final : public Component {
 public:
  static inline Ref<ElectricPopItController> Instance;
  static constexpr char RecordLevelPrefName[] = "Electronic Pop Record";
  static constexpr int kStartSeconds = 60;

  std::vector<AudioClip> popSounds;
  std::vector<Template> popIts;
  Ref<ui::Text> levelNumber;
  Ref<ui::Text> recordLevelNumber;
  Ref<ui::Text> levelTimer;
  Ref<ui::Image> progressBar;
  Ref<Node> currentPopIt;
  Ref<Node> levelCompleteParticles;
  Ref<Node> gameplay;
  Ref<Node> levelComplete;
  Ref<Node> levelFail;
  Ref<Node> fade;
  Ref<Node> modeSelection;
  Template negativeTime;
  Ref<Node> targetForNegativeTime;
  Ref<Node> raycastBlock;
  Ref<Node> cameraTween;
  Ref<ui::Button> continueButton;
  GameMode gameMode = GameMode::Easy;
  bool startGameTime = false;

  /// Raised when a level is lost, with the time run out.
  Event<> levelFailed;

  void StartLevel();
  void StartGame();
  void ShowAd();

  void OnContinueButtonPressed();
  void OnRetryLevelButtonPressed();
  void OnModeSelectionButtonPressed();
  void OnEasyModeSelected() { gameMode = GameMode::Easy; }
  void OnHardModeSelected() { gameMode = GameMode::Hard; }

  void PlayPopSound();
  void OnWrongPopItClicked(Vec2 mousePosition);
  void OnLevelBarComplete();
  void ShowLevelCompleteDialogue();

  int secondsLeft() const { return _levelTimer; }
  int level() const { return _levelNumberCounter; }
  int recordLevel() const { return _recordLevelNumberCounter; }
  bool levelFailedNow() const { return _isLevelFailed; }

 private:
  void OnCreate() override;

  Routine Timer();
  void ShowSeconds();
  void ShowLevels();
  void ResetProgress();
  void CheckConnection();

  float _fillBarProgress = 0;
  int _levelNumberCounter = 1;
  int _recordLevelNumberCounter = 0;
  int _roundCounter = 0;
  int _levelTimer = kStartSeconds;
  bool _isLevelCompleted = false;
  // Set when the time runs out: a completion still on its way is then let go, so only one panel opens.
  bool _isLevelFailed = false;
  Ref<AudioSource> _audioSource;
  bool _canShowAd = false;
  RoutineHandle timer_;
};

/// One board of the electric pop-it: lights a few dimples and takes the presses.
class ElectricPopit final : public Component {
 public:
  static constexpr char CorrectPopTag[] = "correctPop";

  std::vector<Ref<Node>> popObjects;
  Material selectedMaterial;
  Material defaultMaterial;

  void StartLevel();
  void ResetPopIt();
  void OnLevelComplete();
  void BlendInn(Node& pop);

  const std::vector<Ref<Node>>& targets() const { return _randomCorrectPopObjects; }

 private:
  void OnStart() override;
  void OnFrame() override;

  Routine Blink();
  void LightTargets(bool lit);

  Ref<Node> _mainCamera;
  float _blendShapeWeight = 0;
  int _correctBlend = 0;
  int _correctBlendCount = 0;
  std::vector<Ref<Node>> _randomCorrectPopObjects;
  RoutineHandle blink_;
};

}  // namespace kk::pop_its
