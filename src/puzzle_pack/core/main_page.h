#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

class G3BoardManager;
class Game3Manager;

/// A row of cards that a finger swipes one page at a time; the card in the middle stands full size and the
/// others shrink with their distance from it.
class PageView final : public Component, public ui::DragListener, public ui::PressListener {
 public:
  static constexpr float m_scrollSpeed = 800;
  /// The moving row; its children are the cards, `cellWidth` apart.
  Ref<ui::Box> m_content;
  float cellWidth = 600;

  /// Raised on every step of a drag, and with 0 on a tap that was no drag.
  Event<> OnDragHandle;
  Event<int> OnClickHandle;

  int PageIdx() const { return pageIdx; }
  int PageCount() const;
  /// Animated at `m_scrollSpeed`, then `callFunc`; the page is the current one at once.
  void ScrollToPage(int idx, std::function<void()> callFunc, bool isAni);
  int ConvertToIdx() const;
  /// The row's left edge, in the view's units from its middle.
  float ContentX() const { return x_; }

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnBeginDrag(const ui::PointerEvent& event) override;
  void OnDrag(const ui::PointerEvent& event) override;
  void OnEndDrag(const ui::PointerEvent& event) override;
  void OnPointerClick(const ui::PointerEvent& event) override;
  Vec2 Local(Vec2 screen) const;
  void SetX(float x);
  void Rescale();
  float Width() const;

  int pageIdx = 1;
  bool m_isMove = false, m_isDrag = false;
  Vec2 m_startPosition{0};
  float m_edge = 0, x_ = 0;
};

/// One of the day's tasks: what it asks, how far it is, its gems and a button that claims them.
class TaskItem final : public Component {
 public:
  int id = 0;
  Ref<ui::Slider> img_pregress;
  Ref<ui::Text> txt_desc, txt_progress, txt_awards, btn_txt;
  Ref<ui::Button> button;
  /// In progress, claimable, claimed; the second set with skin 2.
  Color m_colors[3], m_colors2[3];

  void BindDataToUI();
  void OnClickButton();
  void DoRefresh(int taskId);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
};

/// Red dots over what has gems waiting.
class DotManager final : public Component {
 public:
  static inline Ref<DotManager> m_instance;
  static Ref<DotManager> GetInstance() { return m_instance; }
  Ref<Node> m_achievDot, m_taskDot, m_loginDot;

  void Check();
  void CheckAchiev();
  void CheckTask();
  void CheckLogin();

 private:
  void OnCreate() override;
  void OnStart() override { Check(); }
};

/// Holds the boards of the pack's games under `content`, one per game, and starts a colour-connect level on
/// its board. Only colour connect (game 3) has a board in this app.
class GameList final : public Component {
 public:
  /// The pages that the boards are made from, by game.
  static inline const std::map<int, std::string> kTemplates = {
      {1, "Prefabs/G001"}, {2, "Prefabs/G002"}, {3, "Prefabs/G00301"}};

  Ref<Node> content;
  /// The board of each game that has one.
  std::map<int, Ref<Node>> m_gameDict;

  /// Hides every board, then shows the board of game `id` and, for colour connect, starts level `value`
  /// on it (0 keeps the level in play); `isPageIn` pops it in.
  void LoadGame(int id, int value, bool isPageIn);
  /// From a third of its size past full in 0.3 s, and back to full in 0.1 s.
  void PlayGameIn();
};

/// The pack's own page: the player's progress, the groups of levels to swipe through, the day's tasks, and
/// the way to the board. Page buttons of the pack come here through the hub.
class MainScene final : public Component {
 public:
  static inline Ref<MainScene> Instance;
  /// Pages over this one by name; "G003" is the level map.
  std::map<std::string, Ref<Node>> nodes;
  std::string curBtnType = "main";
  /// Where the pages lie; this page's own cards, tasks and Play; the boards.
  Ref<Node> panel_cotent, gamelist, content;
  Ref<PageView> gameview;
  Ref<GameList> gameContral;
  Ref<ui::Text> levelText, gemText;
  Ref<G3BoardManager> board;
  Ref<Game3Manager> levelMap;
  /// The level shown: colour-connect levels passed, plus one.
  int _levelNo = 1;

  void OnClickPageButton(const std::string& name, int value);
  /// Starts a level of the colour-connect game afresh, or opens its level map for 0.
  void OnClickStartGame(int id);
  /// Back to the board and the level in play.
  void ResumeGame();
  void onClickBottom(const std::string& type);
  /// Gives up the game in progress: its board is emptied and the saved game forgotten.
  void Home();
  void ShowLevelText();
  void ShowGems();
  void RefreshCards();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
};

/// Builds the page over the board, under the level map. `boards` holds the boards. `bottomRoom` leaves that
/// much free at the bottom, for a bar of the page's own.
MainScene& AddMainPage(ui::NodeArg canvas, G3BoardManager& board, Game3Manager& map, Node& boards,
                       float bottomRoom = 0);

/// How far the pack's top and bottom rows move towards the middle on a screen taller than 9:16: a
/// third of the extra height, so that the room is shared evenly above, between and below them.
float TowardsMiddle();

}  // namespace kk::puzzle_pack
