#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/ui/box.h"

namespace kk::water_sort {

/// The game screen's controls, which slide in one after another as a level opens and out again, in the
/// same order, when the skin screen takes their place.
struct GamePlayAnimation {
  /// Where each control waits off screen, as an offset from its place.
  struct Element {
    Ref<ui::Box> box;
    Vec2 away;
  };
  Element levelNumber, levelSkipButton, AddBottleButton, shopButtton, undoButton, restartButton,
      settingButton, coins;

  /// The controls in the order they move.
  std::array<const Element*, 8> order() const;
  /// A won level takes no more power-ups, restarts or shopping.
  void InterableFalsenLevelComplete() const;
};

/// Runs the game screen's slides: in at the start, out and in again around the skin screen.
class AnimationManager final : public Component {
 public:
  static inline Ref<AnimationManager> instance;

  GamePlayAnimation gamePlayAnimation;

  /// Each control moves in 0.1 s, the next when it is there; `completion` runs when the last has arrived.
  /// A slide started while another runs takes over from where the controls are.
  void OpenAnimationForGamePlay(std::function<void()> completion = {});
  void CloseAnimationForGameplay(std::function<void()> completion = {});
  /// Puts every control where it waits, as at the start, after a layout has brought them back.
  void PutAway();
  /// Whether a slide is running.
  bool sliding() const { return slide_.running(); }

 private:
  void OnCreate() override;
  void OnStart() override;
  Routine Chain(std::vector<std::pair<Ref<ui::Box>, Vec2>> steps, std::function<void()> completion);
  void Slide(bool open, std::function<void()> completion);

  /// The laid-out place of each control, taken at the start.
  std::vector<Vec2> places_;
  RoutineHandle slide_;
};

/// One control of a screen that slides: where it stands when the screen is open and where it waits closed.
struct SlidingElement {
  Ref<ui::Box> box;
  Vec2 open;
  Vec2 close;
};

/// Moves each element to its target in `each`, linearly, one after another: a step starts when the one
/// before has arrived and its tweens are stopped. `completion` runs after the last. A control that is gone
/// is passed over at once; one that goes while it moves ends the slide there, without the completion.
void SlideInTurn(std::vector<std::pair<Ref<ui::Box>, Vec2>> steps, Seconds each,
                 std::function<void()> completion);

/// The skin screen's parts, which come in one after another, the screen itself first.
struct ShopPanelAnimation {
  SlidingElement shopPanel, coins, crossButton, bottomBar, bottleButton, themesButton;

  /// 0.1 s a part; `completion` runs when the last has arrived.
  void OpenShopPanelAnimation(std::function<void()> completion = {}) const;
  void CloseShopPanelAnimation(std::function<void()> completion = {}) const;

 private:
  std::vector<std::pair<Ref<ui::Box>, Vec2>> Steps(bool open) const;
};

/// The settings panel, which slides in whole.
struct SettingPanelAnimation {
  SlidingElement settingPanel;

  /// In 0.25 s.
  void OpenSettingPanelAnimation(std::function<void()> completion = {}) const;
  void CloseSettingPanelAnimation(std::function<void()> completion = {}) const;
};

}  // namespace kk::water_sort
