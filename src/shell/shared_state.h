#pragma once

#include <string>

#include "engine/core/per_run.h"

// What scenes hand to each other. It lasts for a run of the app and is never saved.
namespace kk::shell {

/// Counters and flags that several toys share. A toy resets the ones it uses when it starts.
///
///   ++GameManager::Instance.Score;
struct GameManager {
  static GameManager& Instance;

  /// Where the settings panel's vibration switch stands.
  static inline bool& isVib = PerRun(true);

  // Kept for the toys that still write them; nothing reads them.
  static inline bool& homescreen = PerRun(false);
  static inline bool& onetimeenter = PerRun(true);
  static inline int& homebuttoncount = PerRun(0);
  static inline bool& AdTimerComplete = PerRun(false);

  bool check = false;            ///< The pop-it shows its back.
  bool TopingActive = false;     ///< The sprinkle tool acts.
  int CountBubbleWraps = 0;      ///< Cells popped on the current tap-pop sheet.
  bool complete_check1 = false;  ///< The stroke checker uses its second set of checkpoints.
  int Score = 0;                 ///< Hits in a single-score toy.
  int sceneMulti = 0;            ///< Which of the two activities a shared scene shows: 1 or 2.
  int Leaf = 0;                  ///< Petals plucked.
  int Bean = 0;                  ///< Seeds or beans tapped.
  int ScoreBulb = 0;             ///< Cells popped since a tap-pop scene started.
  int PopCount = 0;              ///< The pop-it's next sound, 0 to 6.
  std::string BlendString;       ///< The name of the two-faced pop-it's dimple pressed last.
  int Part_Val = 0;              ///< The number of the last item taken into the lower drop zone.
  int Tamsel_Val = 0;            ///< The number of the last item taken into the upper drop zone.

  // Written by some toys and read by none.
  int bubbleBrusted = 0;
  bool ONCE = false;
  bool BannerOnce = false;
  bool BannerOnce1 = false;
};

inline GameManager& GameManager::Instance = PerRun<GameManager>();

/// A second set of counters for the toys. Only `count` is in use; the rest keep their first values.
struct GameManagerFx {
  static GameManagerFx& Instance;

  bool check = false;
  int Count = 0;
  int ModelCount = 0;
  int PopCount = 0;
  int CountButtons = 0;
  bool RestrictTap = false;
  bool CheckPaint = false;
  std::string NameColor;
  int ColorCount = 0;
  int ControlVibration = 0;
  std::string BlendString;
  int BlendInterger = 0;
  int childindex = 0;
  int Fxcount = 0;
  int CheckAd = 0;
  int count = 0;  ///< Pop-its pressed through, across the scenes of the blend-shape pop-its.
};

inline GameManagerFx& GameManagerFx::Instance = PerRun<GameManagerFx>();

struct SceneNameSave {
  /// The scene chosen in the menu.
  static inline std::string& sceneName = PerRun<std::string>();
  /// While set, the menu's loading bar ends by hiding itself instead of launching. The bar clears it.
  static inline bool& isFlowBackFromHome = PerRun(false);
};

/// How far each screen has come towards its next interstitial.
struct GlobalData {
  static inline int& SelectionAdCount = PerRun(0);
  static inline int& WaterSortAdCount = PerRun(0);
  static inline int& ConnectAdCount = PerRun(0);
};

}  // namespace kk::shell
