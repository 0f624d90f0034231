/*
 * Checks the show and hide cycle of the panels and the pop-up built on it. A panel goes from
 * ShowAnimation to Show and from HideAnimation to Hide, reporting through its event, the callback
 * given to the call and the hooks of a subclass. An instant hide skips the animated state, and a
 * call that does not fit the current state throws.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/group.h"
#include "puzzles/water_sort/show_hidable.h"
#include "support/play_test.h"

namespace kk::water_sort {
namespace {

using testing::ElementsAre;

/// Counts what the base calls back.
class CountingPanel final : public ShowHidable {
 public:
  int shown = 0, hidden = 0;

 private:
  void OnShowCompleted() override { ++shown; }
  void OnHideCompleted() override { ++hidden; }
};

class WaterSortPanels : public PlayTest {
 protected:
  // The build function runs inside Open, so the reference is set when it is dereferenced. The
  // scene owns the panel, which is usable only while that scene is open.
  PopUpPanel& OpenPopUp() {
    Ref<PopUpPanel> panel;
    Open("Pop-up", [&panel](Scene& scene) { panel = AddPopUpPanel(ui::AddCanvas(scene), "Pop-up"); });
    return *panel;
  }
};

TEST_F(WaterSortPanels, AConfirmationIsAnsweredByTouchAndThePanelGoesThroughItsFourStates) {
  PopUpPanel& panel = OpenPopUp();
  std::vector<bool> changes, answers;
  panel.ShowStateChanged.Add(panel, [&changes](ShowHidable&, bool shown) { changes.push_back(shown); });
  panel.ShowAsConfirmation("Leave?", "Your tubes stay as they are.",
                           [&answers](bool yes) { answers.push_back(yes); });
  EXPECT_EQ(panel.CurrentShowState(), ShowState::ShowAnimation);
  Wait(0.1s);
  EXPECT_EQ(panel.CurrentShowState(), ShowState::ShowAnimation);
  Wait(0.4s);
  EXPECT_EQ(panel.CurrentShowState(), ShowState::Show);
  EXPECT_EQ(TextOf("Pop-up/Card/Title"), "Leave?");
  EXPECT_EQ(TextOf("Pop-up/Card/Buttons/First/Label"), "No");
  EXPECT_EQ(TextOf("Pop-up/Card/Buttons/Second/Label"), "Yes");

  Tap("Pop-up/Card/Buttons/Second");
  // The answer arrives with the tap, while the panel is still on its way out; Showing stays true
  // until the hide animation ends.
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_EQ(panel.CurrentShowState(), ShowState::HideAnimation);
  EXPECT_TRUE(panel.Showing());
  Wait(0.4s);
  EXPECT_EQ(panel.CurrentShowState(), ShowState::Hide);
  EXPECT_FALSE(IsShowing("Pop-up"));
  // Four states but only two reports: one for shown and one for hidden.
  EXPECT_THAT(changes, ElementsAre(true, false));
  // The wait hosts are gone with their answers.
  EXPECT_FALSE(panel.node().Get<SimpleCoroutine>());

  // An info has its one button, and the old answer is not called again.
  bool closed = false;
  panel.ShowAsInfo("Sorted!", "Every tube is one colour.", [&closed] { closed = true; });
  Wait(0.5s);
  EXPECT_FALSE(IsShowing("Pop-up/Card/Buttons/Second"));
  Tap("Pop-up/Card/Buttons/First");
  Wait(0.4s);
  EXPECT_TRUE(closed);
  EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(WaterSortPanels, AModelWithTooManyButtonsChangesNothingAndAShownPanelCannotShowAgain) {
  PopUpPanel& panel = OpenPopUp();
  panel.ShowAsInfo("First", "One", {});
  Wait(0.5s);
  // Three buttons are more than the panel's two. The model is refused before any of it is applied,
  // so the old title stays.
  EXPECT_THROW(panel.SetMViewModel({"Second", "Two", {{"A", {}}, {"B", {}}, {"C", {}}}}),
               std::invalid_argument);
  EXPECT_EQ(TextOf("Pop-up/Card/Title"), "First");
  EXPECT_FALSE(IsShowing("Pop-up/Card/Buttons/Second"));
  EXPECT_THROW(panel.Show(true, {}), std::logic_error);
  EXPECT_EQ(panel.CurrentShowState(), ShowState::Show);
  // The first call hides the panel at once, so the second finds it already hidden and throws.
  panel.Hide(false, {});
  EXPECT_THROW(panel.Hide(false, {}), std::logic_error);
}

TEST_F(WaterSortPanels, HidingAtOnceFinishesInTheCallWithoutTheHiddenHook) {
  Ref<CountingPanel> withAnimator, without;
  Ref<Node> shadow;
  Open("Panels", [&](Scene& scene) {
    Node& animated = scene.Add("Animated").Hidden();
    animated.With<ui::Group>();
    animated.Add("Card");
    withAnimator = animated.With<CountingPanel>();
    withAnimator->anim = AddPanelAnimator(animated);
    shadow = scene.Add("Shadow");
    // Dependent objects follow the panel: the shadow goes off with the hide and is on again as
    // soon as Show is called.
    withAnimator->dependObjects = {shadow};
    without = scene.Add("Plain").Hidden().With<CountingPanel>();
  });
  CountingPanel& animated = *withAnimator;
  CountingPanel& plain = *without;
  for (CountingPanel* panel : {&animated, &plain}) {
    panel->Show(true, {});
    Wait(0.5s);
    EXPECT_EQ(panel->shown, 1);
    bool done = false;
    // Both ways to an immediate hide: the animated panel is asked not to animate, while the plain
    // one is asked to but has no animator. The callback runs before Hide returns, and
    // OnHideCompleted is not called.
    panel->Hide(panel == &animated ? false : true, [&done] { done = true; });
    EXPECT_TRUE(done) << panel->node().name();
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(panel->hidden, 0);
  }
  EXPECT_FALSE(shadow->activeSelf());
  animated.Show(true, {});
  EXPECT_TRUE(shadow->activeSelf());
  animated.Hide(true, {});
  Wait(0.4s);
  // Only this animated hide reaches the hook, so the count goes from 0 to 1.
  EXPECT_EQ(animated.hidden, 1);
}

}  // namespace
}  // namespace kk::water_sort
