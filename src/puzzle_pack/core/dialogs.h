#pragma once

#include <functional>
#include <string>

#include "engine/core/per_run.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "kit/theme.h"
#include "puzzle_pack/bridge/ads_util.h"

namespace kk::puzzle_pack {

/// A question of the pack, with the buttons its type asks for. Each button closes the top dialog before its
/// action runs.
class Confirm final : public Component {
 public:
  enum class ConfirmType { OK = 0, OkAndCancel = 1, VIDEO = 2, VIDEO2 = 3 };
  ConfirmType m_type = ConfirmType::OkAndCancel;
  Ref<ui::Text> m_txt_content, m_txt_value;
  Ref<Node> m_btn_ok, m_btn_cancel, m_btn_confirm, m_btn_vedio;
  std::function<void()> m_onClickOkHandle, m_onClickCancelHandle;

  void SetType(ConfirmType type) { m_type = type; }
  /// A text id of the pack's table with `isID`, else the text itself; in the language's typeface either way.
  void SetText(const std::string& txt, bool isID);
  void SetValue(int value);
  void SetCallFunc(std::function<void()> ok, std::function<void()> cancel);
  void OnClickOk();
  void OnClickCancel();

 private:
  void OnStart() override;
};

/// "Prefabs/confirm", or "Prefabs/confirm02" with a gem value over the question.
Confirm& MakeConfirm(ui::NodeArg parent, bool withValue);

/// The continue dialog of the pack's number games: go on after an ad or for gems, or take the score. It
/// declines by itself when its bar has run down, in 10 s.
class Finish final : public Component {
 public:
  /// What the games behind it do; games without their hooks set leave the buttons doing nothing more.
  struct Hooks {
    /// Game 1 refills its lives (`FillLife(false)`, then `DoFillLife`); game 2 raises `DoVedioRefresh`.
    std::function<void()> game1Continue, game2Continue;
    /// Opens the game's score dialog with the back key ignored: each game's own, else the shared one.
    std::function<void()> game1Score, game2Score;
    std::function<void(int gameId)> showScore;
  };
  static inline Hooks& GameHooks = PerRun<Hooks>();

  int m_gameID = 1, m_number = 1;
  /// 1: the ad button is offered; 2: the gem button.
  int m_type = 1;
  /// The number tiles of games 1 and 2.
  Ref<ui::Text> m_g00101, m_g00201;
  Ref<ui::Image> m_progress;
  Ref<Node> m_btn_continue, m_btn_coins, m_btn_no;

  int GameID() const { return m_gameID; }
  int Number() const { return m_number; }
  void Load(int gameId, int number);
  void OnClickAds();
  void OnClickCoin();
  void OnClickAgain();
  void ShowFinish();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnFocus(bool focused) override;
  void StopTweens();
};

/// "Prefabs/finish".
Finish& MakeFinish(ui::NodeArg parent);

/// The simulated ad: counts 5 seconds down, then closes and reports the ad watched, as the support library
/// would; its cross reports it cancelled.
class ADSimulator final : public Component {
 public:
  Ref<ui::Text> m_timer;
  int m_count = 5;

  void OnClickClose();

 private:
  void OnStart() override;
  void OnDestroy() override;
};

/// "Prefabs/ADSimulator".
ADSimulator& MakeADSimulator(ui::NodeArg parent);

/// A frame-rate label measured over 1.5 s; it asks for 60 frames a second.
class FPS final : public Component {
 public:
  Ref<ui::Text> lb_fps;
  float fpsbydt = 1.5f;

  void setFPS();
  void showFPS();
  float realtime() const { return realtimefps; }

 private:
  void OnStart() override;
  void OnFrame() override;
  float passetime = 0;
  int framecount = 0;
  float realtimefps = 0;
};

/// The badge that tells of a video reward: it swells and tips while a video can be watched, with its time.
struct VideoTip {
  Ref<Node> m_video;
  Ref<ui::Text> m_videoTimer;

  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayAdsTipAni();
  void StopAdsTipsAni();
};

}  // namespace kk::puzzle_pack
