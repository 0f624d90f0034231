/*
 * Slides screen controls to their targets one after another, by two means. AnimationManager
 * records the laid-out places once at the start and runs a routine over them, which a newer slide
 * can stop. The shop and settings panels carry fixed targets and go through SlideInTurn, where the
 * end of one tween starts the next.
 */
#include "puzzles/water_sort/game_play_animation.h"

#include <memory>

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace kk::water_sort {

std::array<const GamePlayAnimation::Element*, 8> GamePlayAnimation::order() const {
  // This order also indexes places_, so an element's position here ties it to its recorded place.
  return {&levelNumber, &levelSkipButton, &AddBottleButton, &shopButtton,
          &undoButton,  &restartButton,   &settingButton,   &coins};
}

void GamePlayAnimation::InterableFalsenLevelComplete() const {
  for (const Element* element :
       {&undoButton, &levelSkipButton, &AddBottleButton, &shopButtton, &restartButton}) {
    // The settings button is not in the list and still answers after a win.
    if (!element->box) continue;
    for (const Ref<ui::Button>& button : element->box->node().GetAllInChildren<ui::Button>())
      button->Interactable(false);
  }
}

void AnimationManager::OnCreate() {
  // A second manager removes itself and leaves the first one registered.
  if (instance && instance.get() != this) {
    Destroy();
    return;
  }
  instance = *this;
}

void AnimationManager::OnStart() {
  // The places are those of the finished layout; until the slide brings them, the controls wait away.
  ui::LayOutNow();
  // A missing control gets an entry too, which keeps places_ in step with order().
  for (const GamePlayAnimation::Element* element : gamePlayAnimation.order())
    places_.push_back(element->box ? element->box->anchoredPosition() : Vec2(0));
  PutAway();
  OpenAnimationForGamePlay([] { Log("Open Gameplay Panel"); });
}

void AnimationManager::PutAway() {
  // Settles the layout first, so that a pending one does not undo the offsets set below.
  ui::LayOutNow();
  const auto elements = gamePlayAnimation.order();
  for (std::size_t i = 0; i < elements.size() && i < places_.size(); ++i) {
    if (elements[i]->box) elements[i]->box->SetAnchoredPosition(places_[i] + elements[i]->away);
  }
}

void AnimationManager::OpenAnimationForGamePlay(std::function<void()> completion) {
  Slide(true, std::move(completion));
}

void AnimationManager::CloseAnimationForGameplay(std::function<void()> completion) {
  Slide(false, std::move(completion));
}

void AnimationManager::Slide(bool open, std::function<void()> completion) {
  std::vector<std::pair<Ref<ui::Box>, Vec2>> steps;
  const auto elements = gamePlayAnimation.order();
  // With a place of (100, 50) and an offset of (0, -512), opening aims at (100, 50) and closing at
  // (100, -462).
  for (std::size_t i = 0; i < elements.size() && i < places_.size(); ++i)
    steps.emplace_back(elements[i]->box, open ? places_[i] : places_[i] + elements[i]->away);
  // Two chains would pull at the same boxes. The stopped one does not reach its completion.
  slide_.Stop();
  slide_ = Start(Chain(std::move(steps), std::move(completion)));
}

// The parameters are taken by value because the routine outlives the call: they live in its frame
// across each wait.
Routine AnimationManager::Chain(std::vector<std::pair<Ref<ui::Box>, Vec2>> steps,
                                std::function<void()> completion) {
  for (const auto& [box, target] : steps) {
    if (!box) {
      // A missing control still takes its 0.1 s, so eight elements keep a beat of about 0.8 s.
      co_await Wait(0.1s);
      continue;
    }
    // Clears a tween that a stopped slide may have left on this box.
    tween::Kill(box);
    co_await tween::MoveAnchored(box, target, 0.1s).Ease(Ease::Linear);
    tween::Kill(box);
  }
  if (completion) completion();
}

namespace {

// Each step is its own tween, owned by the control it moves, so that the chain ends with the screen.
void SlideFrom(std::shared_ptr<const std::vector<std::pair<Ref<ui::Box>, Vec2>>> steps, std::size_t next,
               Seconds each, std::function<void()> completion) {
  while (next < steps->size() && !(*steps)[next].first) ++next;
  // Ends the recursion. An empty list, or one with no control left, completes at once.
  if (next == steps->size()) {
    if (completion) completion();
    return;
  }
  const auto& [box, target] = (*steps)[next];
  tween::Kill(box);
  ui::Box& moving = *box;
  // The callback holds the shared list, which keeps the steps alive from one tween to the next.
  tween::MoveAnchored(box, target, each)
      .Ease(Ease::Linear)
      .OnComplete(moving, [&moving, steps, next, each, completion = std::move(completion)] {
        tween::Kill(moving);
        SlideFrom(steps, next + 1, each, completion);
      });
}

}  // namespace

void SlideInTurn(std::vector<std::pair<Ref<ui::Box>, Vec2>> steps, Seconds each,
                 std::function<void()> completion) {
  SlideFrom(std::make_shared<const std::vector<std::pair<Ref<ui::Box>, Vec2>>>(std::move(steps)), 0, each,
            std::move(completion));
}

std::vector<std::pair<Ref<ui::Box>, Vec2>> ShopPanelAnimation::Steps(bool open) const {
  std::vector<std::pair<Ref<ui::Box>, Vec2>> steps;
  for (const SlidingElement* element :
       {&shopPanel, &coins, &crossButton, &bottomBar, &bottleButton, &themesButton})
    steps.emplace_back(element->box, open ? element->open : element->close);
  return steps;
}

void ShopPanelAnimation::OpenShopPanelAnimation(std::function<void()> completion) const {
  SlideInTurn(Steps(true), 0.1s, std::move(completion));
}

void ShopPanelAnimation::CloseShopPanelAnimation(std::function<void()> completion) const {
  SlideInTurn(Steps(false), 0.1s, std::move(completion));
}

void SettingPanelAnimation::OpenSettingPanelAnimation(std::function<void()> completion) const {
  SlideInTurn({{settingPanel.box, settingPanel.open}}, 0.25s, std::move(completion));
}

void SettingPanelAnimation::CloseSettingPanelAnimation(std::function<void()> completion) const {
  SlideInTurn({{settingPanel.box, settingPanel.close}}, 0.25s, std::move(completion));
}

}  // namespace kk::water_sort
