#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/mesh/mesh_data.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::soap_cutting {

class ShopManager;
class ParticleControlScript;
class PresentAnimator;

enum class GameState { MENU, GAME, LEVELCOMPLETE, GAMEOVER };

/// Reads a stored int, keeping the default (and saying so) when what is stored is not a valid one.
int ReadStoredInt(std::string_view key, int fallback, int lowest, int highest);
float ReadStoredFloat(std::string_view key, float fallback, float lowest, float highest);

/// Shows the groups that are `toShow` and hides the rest, letting touches through them.
struct MyUtils {
  static void EnableCG(ui::Group& group);
  static void DisableCG(ui::Group& group);
  static void HideAllCGs(const std::vector<Ref<ui::Group>>& groups,
                         const std::vector<Ref<ui::Group>>& toShow = {});
  /// "12 345" for 12345; empty past 999999.
  static std::string FormatAmountString(int amount);

  // Kept for scenes to come: the soap game itself does not use these.

  /// The nearest of `transforms` closer to `source` than `limitDistance`, the earlier on a tie; or none.
  static Ref<Node> GetClosestTransformInArray(Vec3 source, const std::vector<Ref<Node>>& transforms,
                                              float limitDistance);
  /// The same over points: the index, or -1.
  static int GetClosestVectorIndexInArray(Vec3 source, const std::vector<Vec3>& points, float limitDistance);
  static std::vector<Ref<Node>> ColliderToTransformArray(const std::vector<Ref<Collider>>& colliders);
  static Ref<Node> GetRandomGameobjectFromArray(const std::vector<Ref<Node>>& objects);
  static Ref<Node> GetRandomGameobjectFromList(const std::vector<Ref<Node>>& objects) {
    return GetRandomGameobjectFromArray(objects);
  }
  /// Width over height of the display.
  static float GetScreenRatio();
  /// A picture read from the data folder and named after its file, or none (said in the log) when there is
  /// no such file or it is not a picture.
  static std::optional<Texture> LoadTexture(std::string_view path);
  /// Opens the app store's page of the app with that numeric id.
  static void RateIos(std::string_view gameId);
};

class SoapManager;
class BackgroundManager;

/// The scene's controller: levels, coins, panels, and the present.
class GameControllerSoap final : public Component {
 public:
  static inline GameState& gameState = PerRun(GameState::MENU);
  static inline int& COINS = PerRun(0);
  static inline int& LEVEL = PerRun(0);
  /// The knife may be dragged only while this is true.
  static inline bool& stop = PerRun(true);

  Ref<ShopManager> shopManager;
  Ref<SoapManager> soapManager;
  Ref<BackgroundManager> backgroundManager;
  Ref<ui::Group> GAME, LEVELCOMPLETE, GAMEOVER;
  std::vector<Ref<ui::Group>> canvases;
  Ref<Node> settingsParent;
  Ref<ui::Text> coinsText, levelText;
  Ref<ParticleSystem> confettiBurstParticles, levelCompleteParticles;
  Ref<AudioSource> levelCompleteSound;
  Ref<ParticleControlScript> starParticles, controlledCoins;
  Ref<ui::Image> starImage;
  Template present;

  /// Raised once for each finished bar, when its level-up is shown.
  Event<> levelEnded;

  void UpdateCoins();
  void UpdateLevelText();
  void SetLevelComplete();
  void SetMenu();
  void SetGame();
  void Settings();
  void ShowSettings();
  void HideSettings();
  void SetShop();
  void SetGameover();
  void CheckForLevelComplete();
  void PlayStarParticles();
  void PlayRewardCoins() { ShowPresentStuff(); }
  void ShowPresentStuff();
  void HidePresentStuff();
  void PlayControlledCoins();
  /// Back to play from a panel, the shop or the present.
  void ShowGamePanel();

 private:
  void OnCreate() override;
  void OnStart() override { SetMenu(); }

  Routine LevelEnd();
  void SetNextLevel();
  void SetNextLevel1();
  Routine ReleaseKnifeSoon();
  Routine CoinsAfterOpening();

  bool first_ = true;
  Ref<Node> lastPresentStuff_;
};

/// Holds the bar in play, and spawns the bar of each level.
class SoapManager final : public Component {
 public:
  Ref<GameControllerSoap> gameController;
  std::vector<Template> soaps;
  Ref<AudioSource> itemFoundSound;

  void SpawnSoap(int soapIndex);
  void SetLevelComplete();
  /// The bar in play, or none.
  Ref<Node> current() const;
};

struct CustomGradient {
  Color topColor;
  Color botColor;
  /// The wash is a picture in `botColor` under a fading one in `topColor`.
  void SetColors(SpriteRenderer& top, SpriteRenderer& bottom) const;
};

/// The wash behind the table, which changes with every bar.
class BackgroundManager final : public Component {
 public:
  std::vector<CustomGradient> gradients;
  Ref<SpriteRenderer> top, bottom;

  void SetRandomGradient();

 private:
  void OnStart() override { SetRandomGradient(); }
};

/// Keeps the scene's own sound setting, and follows the top bar's switch.
class SoundsButton final : public Component {
 public:
  static inline bool& state = PerRun(true);
  Ref<Node> soundsParent;
  /// Where the switch shows its position, if the scene gives it a picture of its own.
  Ref<ui::Image> image;
  Sprite soundOnSprite;
  Sprite soundOffSprite;

  void SwitchSoundState();
  void TurnSoundOn();
  void TurnSoundOff();
  void SaveState() const;
  void SetSounds(bool on) const;
  static bool IsSoundOn() { return state; }

 private:
  void OnCreate() override;
  void OnStart() override;
  void Follow(bool on);

  bool following_ = false;
};

/// What a generator of soap bars would be set up with; no scene makes bars this way yet.
class SoapGenerator final : public Component {
 public:
  Template barTemplate;
  Ref<Node> parent;
  std::vector<MeshData> meshes;
  std::vector<Material> materials;
  /// Slices across, up and through.
  int xSlices = 0;
  int ySlices = 0;
  int zSlices = 0;
  std::vector<Template> hiddenObjects;
};

/// Bobs an interface element; siblings bob out of step.
class SinMove final : public Component {
 public:
  Vec2 magnitude{0, 12};
  float frequency = 3;
  float offset = 0.8f;

 private:
  void OnStart() override;
  void OnFrame() override;

  Vec2 initialPos_{0};
};

}  // namespace kk::soap_cutting
