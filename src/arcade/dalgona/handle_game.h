#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"

// The candy carved with a drag handle: a disc of sugar glass ringed by breakable outer pieces. The player
// drags the handle through every piece without touching the stamped candy, then strikes the disk.
namespace kk::dalgona {

/// The hint lines: what to do with a whole candy, and once its ring is cleared.
inline constexpr std::string_view kDragHint = "Drag the pick through the outer pieces";
inline constexpr std::string_view kDiskHint = "Now touch the gold disk with the pick";

/// Where a copy of a candy template keeps its parts.
struct DalgonaCandyData {
  /// The visible group, hidden in the template and shown when the candy is spawned.
  Ref<Node> parent;
  /// Piece i is named i in decimal, carries a trigger tagged "Box" and the tweens "Red" + i.
  std::vector<Ref<Node>> outerLayers;
  /// The handle, with its DragController.
  Ref<Node> pointer;
};

/// On the root of each candy template.
class DalgonaData final : public Component {
 public:
  DalgonaCandyData redTeamCandyData;
};

/// Spawns the chosen candy, and runs selection, failure, completion and ads. One per scene.
class DalgonaCandyController final : public Component {
 public:
  static inline Ref<DalgonaCandyController> Instance;

  Vec3 cameraPosition{0, 0, -10};
  float cameraSize = 9.6f;
  /// One marker per candy, in the order of `candies`.
  std::vector<Ref<Node>> selectedCandy;
  std::vector<Template> candies;
  Ref<ui::Canvas> canvas;
  Ref<AudioSource> candyComplete;
  /// One is drawn at random for each crack.
  std::vector<Ref<AudioSource>> candyCracks;
  Ref<DalgonaData> spawnDalgonaData;
  /// The handle's pause after the scene loads has been given.
  bool firstTimePlayerInCheck = false;
  Ref<Node> finalPanel;
  /// The picture of each candy on the completion panel, in the order of `candies`.
  std::vector<Sprite> winningBis;
  Ref<ui::Image> biscuit;
  Ref<Node> scroller;
  /// The interstitial's countdown panel.
  Ref<Node> panel;
  /// The scene's hint line, which says what to touch next once the ring is cleared.
  Ref<kit::Hint> hint;

  void OnGameStart();
  void BiscuitSelection(int bis);
  void OnNext();
  void OnHome();
  void CheckAndLoadNextCandy();
  void OnCandyComplete();
  void ShowAdOnComplete();
  void SetCameraData();

  int GetRequiredCounter() const;
  Ref<Node> GetRequiredRedPointerLayer() const;
  /// Plays a random crack.
  Ref<Node> GetRequiredRedOuterLayer(int index);
  void PlayCrack();

  /// Failures since the last chance of an interstitial.
  int adCount() const { return _adCount; }

 private:
  void OnCreate() override;
  void OnStart() override { OnGameStart(); }
  void OnQuit() override;

  /// The index to play, put back to 0 when out of range.
  int CandyIndex();
  void ShowOnlyMarker(int index);
  void Spawn(int index);

  int _adCount = 0;
  int _bisNum = 0;
  /// The candies whose templates have had their first child put out, by index.
  std::vector<bool> firstChildOut_;
};

/// Receives the handle's contacts and applies the rules of the pieces, the candy and the disk.
class DalgonaCandyTrigger final : public Component, public ContactListener {
 public:
  /// Pieces struck.
  int counter = 0;
  /// The colour of the sugar dust that a struck piece sheds.
  Color crumb{0.96f, 0.72f, 0.36f, 1};

 private:
  void OnTriggerEnter(const Contact& other) override;
  void Strike(Node& piece);
  Routine Break();
};

/// On the handle: one-finger dragging, the trail of dots and the scratching sound.
class DragController final : public Component {
 public:
  /// While set, touches are ignored.
  bool isAnimationPlaying = false;
  Template dotPrefab;
  float spawnDistance = 0.3f;
  bool isDragEnable = false;
  Vec3 offset{0};
  Vec3 previousPosition{0};
  Ref<Camera> camera;

  /// Frames of dragging, over the whole run.
  static float DragValue() { return _dragValue; }

 private:
  void OnStart() override;
  void OnFrame() override;
  Routine StartUp();
  bool OnHandle(Vec2 screenPoint) const;
  void Follow(const Touch& touch);

  static inline float& _dragValue = PerRun(0.0f);
  std::map<int, Ref<Node>> _activeTouches;
};

/// On each trail dot: coloured by how near it came to the candy.
class DotScript final : public Component, public ContactListener {
 public:
  /// `target` is the point of the candy nearest the dot.
  void SetColor(Vec3 target);

 private:
  void OnTriggerStay(const Contact& other) override;
};

/// The colour of a dot `distance` from the candy, or none where it keeps its own.
std::optional<Color> DotColor(float distance);

}  // namespace kk::dalgona
