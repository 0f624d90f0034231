#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/dialogs.h"

namespace kk::puzzle_pack {

/// One achievement: its stage's title and goal, how far it is, its gems and the collect button.
class AchiveItem final : public Component {
 public:
  /// The achievement kind shown, 1 to 6.
  int type = 1;
  Ref<ui::Slider> img_progress;
  Ref<ui::Text> txt_src, txt_title, txt_desc, txt_awards, m_btn_txt;
  Ref<ui::Button> btn_get;
  Ref<ui::Image> img_icon;
  /// One per stage: the stage's number within its kind picks it.
  std::vector<Sprite> sprites;
  /// In progress, ready, collected; the second set with skin 2.
  std::array<Color, 3> m_btnColors{}, m_btnColors2{};

  void BindDataToUI();
  void OnClickButton();

 private:
  void OnEnable() override { BindDataToUI(); }
};

/// The achievements page: a row per kind, which slide up one after another as it opens.
class Achive final : public Component {
 public:
  std::vector<Ref<AchiveItem>> m_items;
  Ref<Node> m_video;
  Ref<ui::Text> m_videoTimer;

  void EntranceAni();
  void OnClickReturn();
  void OnClickAds() {}
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayAdsTipAni();
  void StopAdsTipsAni();

 private:
  void OnStart() override;
  void OnEnable() override { EntranceAni(); }
  void OnFrame() override;
  VideoTip tip() const { return {m_video, m_videoTimer}; }
  std::vector<Vec3> rest_;
};

class ActivityDialog;

/// The sign-in page: the seven days of the streak with their gems; the day that is ready is collected.
class Activity final : public Component {
 public:
  /// Day 1 first.
  std::vector<Ref<Node>> m_items;
  /// Makes the award dialog.
  std::function<ActivityDialog&(ui::NodeArg)> m_dialog;
  /// Index 1 open, 2 collected; the second set with skin 2.
  std::array<Color, 3> m_colors{}, m_colors2{};
  Ref<Node> m_video;
  Ref<ui::Text> m_videoTimer;

  void InitUI();
  void ShowLogin(const Ref<Node>& obj, int count, int status, int id);
  /// Collects day `id` when it is ready, and only then.
  void OnClickButton(int id);
  /// The first ready day, collected; then the top dialog closes.
  void OnClickNo();
  void OnClickVideo();
  void OnClickReturn();
  void ShowAwards(int day);
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayAdsTipAni();
  void StopAdsTipsAni();

 private:
  void OnCreate() override;
  void OnStart() override { InitUI(); }
  void OnFrame() override;
  VideoTip tip() const { return {m_video, m_videoTimer}; }
};

/// A day's award: its gems and its day, over a slowly turning glow.
class ActivityDialog final : public Component {
 public:
  Ref<ui::Text> m_txt_awards, m_txt_day;
  Ref<Node> m_button, m_img_circle;
  std::array<std::string, 7> m_languages;

  void Load(int day);
  void PlayAni();
  void OnClickButton();
};

/// A row of `type`, `width` across; without a title and icon where room is short.
AchiveItem& MakeAchiveRow(ui::NodeArg parent, std::string name, int type, float width, bool full);

/// The pages, hidden, over the whole of `parent`.
Achive& MakeAchivePage(ui::NodeArg parent);
Activity& MakeActivityPage(ui::NodeArg parent);
/// The award dialog, for the dialog manager.
ActivityDialog& MakeActivityDialog(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
