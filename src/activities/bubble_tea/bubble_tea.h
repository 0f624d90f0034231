#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/physics/pick.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visibility.h"

namespace kk::bubble_tea {

/// The layer of the liquid, which only the liquid camera sees.
inline constexpr int kLiquidLayer = 8;
/// The glass's front, drawn over the liquid.
inline constexpr int kFrontLayer = 9;

/// Runs the screen: the glass in use, the four sliding bars and the background.
class UiManager final : public Component {
 public:
  Ref<Node> playPanel;
  Ref<Node> glassFronts;
  Ref<Node> glassBacks;
  Ref<SpriteRenderer> bgPanel;
  std::vector<Sprite> bgImages;
  Ref<Node> glassesSelectionBar;
  Ref<Node> specialGlassesSelectionBar;
  Ref<Node> fruitsSelectionBar;
  Ref<Node> specialFruitsSelectionBar;
  /// The interface piece of each glass, in the order of `allGlassGame`.
  std::vector<Ref<Node>> allGlassUI;
  /// The glasses; the first is in use at the start.
  std::vector<Ref<Node>> allGlassGame;
  Ref<Node> fruitParent;
  std::vector<Ref<Node>> liquidParent;
  std::vector<Ref<Node>> novelParent;
  // The scene's own; nothing here reads them.
  std::vector<Ref<SpriteRenderer>> nozelLayer;
  std::vector<Ref<Node>> fruitButtons;
  std::vector<Ref<Node>> glassButtons;
  Ref<Node> currentActiveGlass;
  /// Each glass with its interface piece.
  std::vector<std::pair<Ref<Node>, Ref<Node>>> glassUIGamePair;
  bool fruitPanelPosBool = false;
  bool glassPanelPosbool = false;
  bool _specialFruitPanelPosBool = false;
  bool _specialGlassPanelPosbool = false;

  void OnPlayClicked();
  void OnHomeClicked() {}
  void OnFrameClicked();
  void OnGlassClicked();
  void OnSpecialGlassClicked();
  void OnFruitsSelectionClicked();
  void OnSpecialFruitsClicked();
  void OnGlassSelectionClicked(Ref<Node> associatedGlass);
  void SpecialGlassEvent();
  void SpecialFruitEvent();
  void CheckForNovel();

 private:
  void OnStart() override;
  void ShowGlass(const Ref<Node>& glass, bool shown);
};

/// The tap: a drop a frame while it is held.
class LiquidGenarate final : public Component {
 public:
  Template _prefab;
  Material material;  ///< Unused: a drop brings its own look.
  Ref<Node> parent;
  bool makeWater1 = false;
  Ref<AudioSource> PouringSound;
  // Unused: the pour has one sound.
  std::vector<std::string> waterPouringSoundName{"Water Pouring 1"};
  int rand = -1;

  void MakeWater(int i);
  void StopWater(int i);

 private:
  Routine Pour();
};

/// Turns the drops, which only its camera sees, into one body of liquid over the main picture.
class LiquidManager final : public Component, public ImageEffect {
 public:
  Vec3 direction{0};
  Material _material;
  Ref<Camera> _liquidCamera;
  // Unused: the pass borrows a picture each frame and draws on whichever camera carries it.
  Ref<Camera> mainCamera;
  Texture rt;

  /// Sends gravity a random way, at its present strength.
  void RandomPhysic();

 private:
  void OnRenderImage(const Texture& source, const Texture& destination) override;
};

/// Lets the phone's tilt pour the drink out, with the sounds of drinking.
class GyroController final : public Component {
 public:
  Ref<Node> liquid1Parent;
  int count = 0;
  Ref<AudioSource> WaterDrinking;
  Ref<AudioSource> Aaah;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vec2 gravityBefore_{0};
};

/// Drops a piece of fruit into the glass.
class FruitsGenerator final : public Component {
 public:
  Template fruitPrefab;
  Ref<Node> parent;
  Ref<Node> liquid1Parent;
  std::vector<Sprite> fruitSprites;
  std::vector<Ref<Node>> fruitButtons;  ///< Unused: each button says its own number.
  Ref<AudioSource> EmptyGlass;
  Ref<AudioSource> FilledGlass;

  void OnFruitClicked(int index);
  void PlayItemDroppingSound();
};

/// Shows the first background.
class BgController final : public Component {
 public:
  std::vector<Sprite> bgs;
  Ref<SpriteRenderer> bgImage;
  int bgNumber = 0;  ///< Unused.

 private:
  void OnCreate() override {
    if (bgImage && !bgs.empty()) bgImage->SetSprite(bgs[0]);
  }
};

/// On a drop: gone once no camera sees it.
class DestroyOutOfView final : public Component, public VisibilityListener {
  void OnBecameInvisible() override { node().Destroy(); }
};

/// On a piece of fruit: gone once it is wholly above or below the screen.
class DestroyOutOfView2 final : public Component {
  void OnFrame() override;
};

/// Mirrors a sprite: keys G and F on a desktop.
class SpriteFlip final : public Component {
 public:
  bool flippedX = false;
  Ref<SpriteRenderer> m_Sprite;
  bool m_Initialized = false;

  void flip(bool flipX);

 private:
  void OnStart() override { Initialize(); }
  void OnFrame() override;
  void Initialize();
};

}  // namespace kk::bubble_tea
