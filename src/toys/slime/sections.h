#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace kk::slime {

enum class GameState { GAME = 0, MENU = 1 };

/// The slime app's sections, its menu panel and its two layouts.
class GameController1 final : public Component {
 public:
  /// Whether the menu panel is open. It lasts for the run, but every visit starts in the game.
  static inline GameState& gameState = PerRun(GameState::GAME);

  Ref<Animator> GAME;
  Ref<Animator> MENU;
  bool windowed = false;
  Ref<Node> slimeObject;
  Ref<Node> slimeScrollView;
  Ref<Node> gameParent;
  Ref<Node> soapParent;
  Ref<Node> soapBubblesParent;
  Ref<Node> wrapBubblesParent;
  Ref<Node> resetWrapButton;
  int state = 0;

  void BackToSlime();
  void SetShapesGame();
  void SetSoapCutting();
  void SetSoapBubbles();
  void SetBubblePop();
  void NextGame();
  void Home() { scenes::Load(1); }
  void FullscreenButton();
  void Windowed() { GAME->Play("Windowed"); }
  void Fullscreen() { GAME->Play("Fullscreen"); }
  void ShowMenu();
  void ShowGameFromMenu();

 private:
  void OnCreate() override { gameState = GameState::GAME; }
  void OnStart() override;
  /// Shows one section's objects and hides the rest of those named.
  void Show(std::initializer_list<Ref<Node>> shown, std::initializer_list<Ref<Node>> hidden);
};

/// The bar of section buttons: button i opens section i.
class BottomScroll final : public Component {
 public:
  Ref<GameController1> gameController;
  Ref<Animator> bottomScrollPanelAnimator;
  Ref<Node> buttonsParent;

  void SetGame(int gameIndex);
  void OpenBottomScroll() { bottomScrollPanelAnimator->Play("Open"); }
  void CloseBottomScroll() { bottomScrollPanelAnimator->Play("Close"); }

 private:
  void OnStart() override;
};

/// A row of the mixer.
class SoundContainer final : public Component {
 public:
  Ref<ui::Image> soundImage;
  Ref<ui::Slider> volumeSlider;
  Ref<ui::Text> soundNameText;

  void Configure(Sprite soundSprite, const std::string& soundName);

 private:
  void OnStart() override { Start(&SoundContainer::FitToPicture); }
  /// A frame after it starts, the row takes the height its own picture has at the row's width.
  Routine FitToPicture();
};

/// Background loops, each with its own slider, that all play from the start at no volume.
class AmbientManager final : public Component {
 public:
  std::vector<AudioClip> clips;
  std::vector<std::string> clipsNames;
  std::vector<Sprite> soundSprites;
  std::vector<Ref<AudioSource>> sources;
  Ref<Node> soundsParentContent;
  Template soundContainerPrefab;
  std::vector<Ref<ui::Slider>> volumeSliders;

  void ChangeVolume(int sliderIndex);
  void ClearSounds() { Start(&AmbientManager::ClearSoundsCoroutine); }

 private:
  void OnStart() override;
  Routine ClearSoundsCoroutine();
};

/// Foam under a finger that moves over the soap.
class SoapRaycast final : public Component {
 public:
  Ref<ParticleSystem> soapParticles;
  /// Pixels a frame below which no foam comes: low enough that a slow, gentle rub lathers, above the
  /// tremble of a finger held still.
  float emissionThreshold = 2;
  Vec3 actualPos{0};
  Vec3 previousPos{0};
  Ref<Camera> mainCamera;
  bool emitting = false;

 private:
  void OnStart() override { mainCamera = Camera::Main(); }
  void OnFrame() override;
  void StopFoam();
};

/// Plays one of its sounds whenever a particle of its system lands.
class ParticleSound final : public Component {
 public:
  std::vector<Ref<AudioSource>> collisionSounds;

 private:
  void OnStart() override;
};

}  // namespace kk::slime
