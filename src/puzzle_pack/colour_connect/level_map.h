#pragma once

#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialogs.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

class G3BoardManager;
class G3Category;
class G3LevelItem;

/// What the level map reads: the group and level tables and each group's record.
class G3MapData final : public Component {
 public:
  static constexpr int CHECK_POINT_ROW = 4;
  static constexpr int CHECK_POINT_CELL_WIDTH = 150, CHECK_POINT_CELL_HEIGHT = 150, LV_CELL_HEIGHT = 150;

  static inline Ref<G3MapData> m_instance;
  static Ref<G3MapData> GetInstance() { return m_instance; }

  Event<G3Category&> DoClickLvHandler;
  Event<G3LevelItem&> DoClickCheckPointHandler;

  /// The group table and the level table, from the pack's tables; none until `LoadConfig`.
  const Table<G3CateroryModel>* mConfig = nullptr;
  const Table<LevelModel>* m_config_G00301 = nullptr;

  void LoadConfig();
  /// Rereads every group's record.
  void LoadScore();
  /// The level keys of a group, in table order.
  std::vector<std::string> GetcheckPointByLv(int lv) const;
  /// All levels for 0.
  int GetCheckPointCount(int lv) const;
  void StartNewGame(const std::string& idx);
  void UnlockLv(int lv);
  int GetLvCount() const;
  int GetLvBoxHeight() const { return GetLvCount() * LV_CELL_HEIGHT; }
  int GetGameBoxHeight(int lv) const;
  int GetGameBoxHeightEx(int lv) const;
  static int GetRow(int i) { return i / CHECK_POINT_ROW; }
  static int GetCol(int i) { return i % CHECK_POINT_ROW; }
  /// A group's record: -1 locked, 0 open, else the highest level passed.
  int Lv_score(int lv) const;
  int TopCheckPoint() const { return m_topCheckPoint; }

  /// Kept for the pages that set them; nothing here reads them.
  int m_checkPoint = 0, m_lv = 0;
  int m_gamebox_height = 113;

 private:
  void OnCreate() override;
  std::map<std::string, int> m_lv_score;
  int m_topCheckPoint = 30000;
};

/// One group's cell: its stars, name, progress and lock.
class G3Category final : public Component {
 public:
  static constexpr int STAR_WIDTH = 35;
  Ref<Node> Img_Star;
  Ref<ui::Button> Img_bg;
  Ref<ui::Slider> Progress;
  Ref<ui::Text> Desc, Label;
  /// Open, then locked.
  Color colors[2];

  void Init(int id, int lv, int num, int maxnum, const std::string& desc);
  void SetImgStar(int star);
  void SetLabel(int num);
  void SetDesc(const std::string& lang);
  void SetProgress(float perc);
  void SetMaxNum(int max) { m_fullNum = max; }
  void SetIsUnLock(bool isUnlock);
  /// Only an open group answers.
  void OnClick();
  int Id() const { return m_id; }
  int FullNum() const { return m_fullNum; }
  bool IsActivity() const { return m_isActivity; }

 private:
  int m_id = 0, m_fullNum = 0;
  bool m_isActivity = true;
};

/// One level's cell, numbered in its group and shown locked or open.
class G3LevelItem final : public Component {
 public:
  Ref<ui::Text> m_text;
  Ref<ui::Button> m_image;
  Color m_colors[2];

  void Init(int num, int idx, std::string key);
  void SetNumber(int number);
  void SetCheckpointStatus(bool open);
  void UpdateUI();
  /// Only an open level answers.
  void OnClick();
  const std::string& Key() const { return key; }
  bool activity() const { return activity_; }

 private:
  int number = 0, index = 0;
  std::string key;
  bool activity_ = false;
};

/// The level map's screen: the list of groups, or the level grid of the chosen one.
class Game3Manager final : public Component {
 public:
  Ref<Node> page;
  Ref<ui::ScrollView> ScrollViewLv, ScrollView;
  Ref<ui::Box> gamebox_LV, gamebox;
  Ref<ui::Text> groupTitle;
  Ref<G3BoardManager> board;
  /// The video reward's badge and its timer.
  VideoTip videoTip;

  void Show();
  void Hide();
  void InitUI();
  void InitLv();
  /// Shows the levels of a group.
  void UpdateCheckPoint(int lv);
  void UpdateLv();
  void InitEvent();
  /// The set-up of a new page, again.
  void Initiate();
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
    videoTip.OnRefreshAdsTimer(timer, isWatch);
  }
  void PlayAdsTipAni() { videoTip.PlayAdsTipAni(); }
  void StopAdsTipsAni() { videoTip.StopAdsTipsAni(); }
  void DoClickLv(G3Category& category);
  /// As a tap on the group's cell.
  void OpenGroup(int id);
  void DoClickCheckPoint(G3LevelItem& item);
  /// From the level grid back to the groups.
  void OnClickReturn();
  /// The bar's back arrow: to the groups, or out of the map from there.
  void OnClickBack();
  /// The group of the level in play, or the first group.
  int CurrentGroup() const;
  bool ShowsLevels() const;
  const std::vector<Ref<G3Category>>& Lvs() const { return m_lvs; }
  const std::vector<Ref<G3LevelItem>>& CheckPoints() const { return m_checkPoints; }

 private:
  void OnCreate() override;
  void ShowLevels(bool levels);
  Ref<G3MapData> m_model;
  std::vector<Ref<G3Category>> m_lvs;
  std::vector<Ref<G3LevelItem>> m_checkPoints;
  int shownGroup_ = 0;
};

/// The map over the whole of `canvas`; its lists end `bottomRoom` above the foot of the safe area, where a
/// bar of the caller's stays in view.
Game3Manager& AddLevelMap(ui::NodeArg canvas, float bottomRoom = 0);

}  // namespace kk::puzzle_pack
