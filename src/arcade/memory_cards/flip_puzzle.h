#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

// The memory game: face-down cards are dealt, each picture on two of them; two turned up at a time either
// match and leave, or turn back. A level is a few boards cleared one after another.
namespace kk::memory_cards {

inline constexpr char kFlipTag[] = "flip";
/// The layout's index, which only grows, and the level number shown.
inline constexpr char kLayoutKey[] = "EasyFlipTheCard";
inline constexpr char kLevelKey[] = "Flip Level";

/// One card. Its turn is real: the card swings edge-on, changes sides there, and swings back round.
class FlipBlock final : public Component {
 public:
  /// The card's body, whose sprite shows its side: `flipCardSelected` face up, `flipCardUnSelected` face
  /// down.
  Ref<Node> flipItem;
  /// The picture of the pair, drawn only while the card is face up.
  Ref<SpriteRenderer> flipCardIcon;
  AudioClip flipOutSound;
  AudioClip flipBackSound;
  Sprite flipCardSelected;
  Sprite flipCardUnSelected;
  /// The pair's key: two cards match when their keys are equal.
  std::string myTag;
  Ref<AudioSource> _audioSource;
  Ref<Node> questionIcon;
  /// What swings round in a turn; the collider stays square to the camera on the card's own node.
  Ref<Node> turner;
  /// The card's thickness, which casts its shadow. Lying flat it is hidden behind the body, so it is drawn
  /// only while the card turns and its edge shows.
  Ref<MeshRenderer> stock;

  void FlipOut();
  void FlipBack();
  /// Face down at once, with no swing: for a card dealt again.
  void ShowFaceDown();
  void EnableCollider();
  void PlayFlipOutSound();
  void PlayFlipBackSound();
  void SetMaterial(const Sprite& sprite);
  void SetTag(std::string tag) { myTag = std::move(tag); }

 private:
  void OnCreate() override;
  void OnStart() override;
  void Turn(bool faceUp);
  void ShowSide(bool faceUp);
  void ShowEdge(bool shown);
};

struct FlipTheCardLevels {
  std::vector<Ref<FlipBlock>> blocks;
};

/// Deals the board, turns the cards the player picks, and counts pairs, boards and levels.
class FlipPuzzleController final : public Component {
 public:
  static constexpr Seconds kHideAfter = 1s;
  static constexpr Seconds kMismatchTurn = 0.5s;
  static constexpr Seconds kMismatchUnlock = 0.5s;
  static constexpr Seconds kDealAgain = 2s;
  static constexpr Seconds kParticlesAfter = 1s;
  static constexpr Seconds kReloadAfter = 1.5s;
  /// Completed levels between two interstitial tries.
  static constexpr int kLevelsPerAd = 2;

  int finishCount = 1;
  Ref<ui::Canvas> canvas;
  std::vector<FlipTheCardLevels> levels;
  std::vector<Ref<FlipBlock>> tempBlockForAi;
  std::vector<Sprite> randomSprites;
  Ref<Node> particles;
  AudioClip correctSound1;
  AudioClip correctSound2;
  AudioClip wrongSound1;
  AudioClip wrongSound2;
  AudioClip finalParticleSound1;
  AudioClip finalParticleSound2;
  std::vector<Ref<FlipBlock>> _blocksTemp;
  Ref<Camera> _mainCamera;
  float _correctCounter = 0;
  Ref<AudioSource> _audioSource;
  bool _isAbleToSelectBlock = true;
  Ref<FlipBlock> firstBlock;
  int _counterForPlayerTurn = 0;
  bool _disableGamePlay = false;
  int _correctCount = 0;
  int _currentCompletionCount = 0;
  Ref<ui::Text> levelText;
  int _levelNo = 1;
  /// Spawned where each card of a found pair leaves the table.
  Template leaveEffect;
  /// Completed levels since the last interstitial try, counted across reloads.
  static inline int& _adCounter = PerRun(0);

  void SetupBoard();
  void CheckSameBlock(FlipBlock& block, bool checkForAi);
  void ResetLevel();
  void CheckAndSwitchTurn() { ++_counterForPlayerTurn; }

 private:
  void OnStart() override;
  void OnFrame() override;
  void Pick(FlipBlock& block);
  /// The cards of the level being played, or none when the scene holds no levels.
  FlipTheCardLevels* CurrentLevel();
  Routine HideAfterMatch(Ref<FlipBlock> block);
  Routine Mismatch(Ref<FlipBlock> first, Ref<FlipBlock> second);
  Routine LevelComplete();
  void PlayOneOf(const AudioClip& one, const AudioClip& other);
};

/// One card's place, local to the board's parent.
struct FlipJsonData {
  Vec3 position{0};
  /// Euler angles in degrees.
  Vec3 rotation{0};
  Vec3 scale{1};
};

/// One layout: how much the camera shows, where the board sits, and the cards' places.
struct JsonData {
  /// Half the height of the flat view, on a 9:16 screen; a taller one shows more above and below.
  float cameraSize = 5;
  Vec3 parentPosition{0};
  std::vector<FlipJsonData> flipJsonData;
};

/// Lays out the current level's cards from the scene's layouts, as the scene opens.
class FlipPuzzleLevelGenerator final : public Component {
 public:
  static constexpr Seconds kZoom = 0.5s;

  Ref<FlipPuzzleController> flipPuzzleController;
  Ref<Node> parent;
  std::vector<JsonData> jsonData;
  Template card;

  void Spawning();

 private:
  void OnCreate() override { Spawning(); }
};

/// The stored layout index, taken round the scene's `count` layouts: it only ever grows, so the layouts
/// come round again after the last. A negative or unreadable value, or one too large to be raised, gives the
/// first, with a warning.
int StoredLayout(int count);
/// The stored level number, 1 when absent; one below 1, unreadable or too large to be raised gives 1, with a
/// warning.
int StoredLevel();

}  // namespace kk::memory_cards
