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

}  // namespace kk::water_sort
