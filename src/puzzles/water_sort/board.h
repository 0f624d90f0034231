#pragma once

#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/rules.h"
#include "puzzles/water_sort/shared_bases.h"
#include "puzzles/water_sort/show_hidable.h"
#include "puzzles/water_sort/tube.h"

namespace kk::water_sort {

/// One tube in a snapshot: the colour and the amount of each band, bottom first.
struct levelCol {
  std::vector<int> colorValues;
  std::vector<float> liquidFillValue;
};

/// The board as it stood once.
struct Levels {
  int no = 0;
  std::vector<levelCol> map;
};

struct levelContainerData {
  std::vector<Levels> levels;
};

/// The controller of the game scene: builds the tubes of the level, turns taps into pours, keeps the
/// snapshots that undo goes back to, and finishes the level when every colour stands alone.
class LevelManager final : public Component {
 public:
  enum class State { None, Playing, Over };

  static inline Ref<LevelManager> Instance;
  /// The labels that celebrate five power-ups given for an ad: hints, undos, skips, tubes.
  Ref<ui::Box> addHintBoosterTextAnim, addReplayBoosterTextAnim, addSkipBoosterTextAnim,
      addTubeBoosterTextAnim;

  float _minXDistanceBetweenHolders = 1.55f;
  Ref<Camera> _camera;
  /// Builds one tube; the stored skin chooses it.
  std::function<Template(int skin)> _holderPrefab;
  Template singleCompleteParticle;
  /// The game screen, which makes way for the level-complete screen.
  Ref<Node> gameplayPanel;
  /// The tube container: where the level's tubes are made and the added one goes (`Parent`), and what the
  /// level's end hides (`tubeParent`). The scene gives both the same container, so that an added tube shows.
  Ref<Node> Parent;
  Ref<Node> tubeParent;
  Ref<ShowHidable> levelComplete;
  Ref<Node> particleParent;
  /// The free-skin bar's fill and its percentage.
  Ref<ui::Slider> fillImage;
  Ref<ui::Text> fillAmountText;
  Ref<Node> particles;
  Ref<ui::Button> undoButton;
  Ref<ui::Text> undoAmountText;
  Ref<Node> rewardButton;

  GameModeWaterSort mode = GameModeWaterSort::Easy;
  Level level;
  State CurrentState = State::None;
  levelContainerData undoData;
  /// The tube that the newest pour fills; it cannot be lifted while pours run.
  Ref<Holder> perviousHolder;
  /// How much higher the lower row of a full board stands.
  float temp = 0.1f;
  /// The skins that were not owned when the board started, lowest first.
  std::vector<int> dummyArray;
  int newBottleAdded = 0;
  /// The extra tube's count, and its offer of an ad once none is left.
  Ref<ui::Text> newBottleAmountText;
  Ref<Node> newBottleRewardIcon;

  /// The pour that has started, a pour that has ended, a tube completed, the win, and the level's end.
  Event<> poured;
  Event<> tubeCompleted;
  Event<> won;
  Event<> over;
  /// A counted tap on a tube: one that lifts, lowers or pours.
  Event<> tubeTapped;
  /// The undo count changed, or ran out.
  Event<int> undoCountChanged;
  /// The free-skin bar has filled, and its skin is to be claimed.
  Event<> freeTubeFilled;

  const std::vector<Ref<Holder>>& holders() const { return _holders; }
  /// Whether the board has been won, from the win on.
  bool gameWon() const { return gameWon_; }
  /// Whether any pour is running.
  bool pouring() const { return !busy_.empty(); }
  /// The liquid on the board, tube by tube.
  rules::Columns Columns() const;

  void OnClickHolder(Ref<Holder> tube);
  void CheckAndGameOver();
  void OverTheGame();
  void AddNewBottle();
  void ResetMap_IfNewBottleAdded();
  void OnClickUndo();
  void ClearAllData();

  /// The layout: slots, top row first, each row left to right, and the width that the camera must show.
  std::vector<Vec2> PositionsForHolders(int count, float& expectWidth);

  /// Advances the free-skin bar by a fifth, once a level-complete screen. When it fills, the screen makes
  /// way for the claim.
  void FreeTubePanel();
  /// Gives the lowest skin that was not owned, and moves on a level.
  void OnPressingClaimButton();
  /// Hides the free-skin bar once every skin is owned.
  void CheckFreeBottleAvailabeOrNot();
  /// How many of the seven skins are owned.
  static int CheckBottlesLockedOrNot();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  void LoadLevel();
  Holder& SpawnHolder(Vec2 slot);
  void FitCamera(float expectWidth);
  void SaveFirstHoldersInUndoData();
  void LoadUndoLevel();
  void PourFinished(Ref<Holder> source, Ref<Holder> target);
  bool Busy(const Holder& tube) const;
  Ref<Holder> Lifted() const;

  std::vector<Ref<Holder>> _holders;
  /// Tubes that are pouring or receiving: taps on them are ignored until their pour ends.
  std::vector<Ref<Holder>> busy_;
  bool gameWon_ = false;
  int transferring_ = 0;
};

inline constexpr int kSkinCount = 7;
inline constexpr int kBackgroundCount = 6;

}  // namespace kk::water_sort
