/*
 * Shows and hides panels through a small state machine, and builds on it a pop-up with up to two
 * buttons, next to a few small screen panels. Show and Hide enter an animated state, start a clip
 * and leave a SimpleCoroutine to poll the animator; once the clip is nearly through, the final
 * state is set and the caller's callback runs. The node is active from the start of a show to the
 * end of a hide. The pop-up takes its texts and callbacks from a view model before each show, and
 * a pressed button hides it.
 */
#include "puzzles/water_sort/show_hidable.h"

#include <stdexcept>

#include "engine/device/device.h"
#include "engine/storage/store.h"
#include "engine/ui/group.h"
#include "engine/ui/layout.h"
#include "kit/kit.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/entry.h"
#include "puzzles/water_sort/inventory.h"
#include "puzzles/water_sort/levels.h"
#include "puzzles/water_sort/scenes.h"

namespace kk::water_sort {
namespace {

// The card's scale at the hidden end of both clips; at the shown end it is 1.
constexpr float kShrunk = 0.82f;
constexpr float kNearlyThrough = 0.99f;

// An animator plays one state at a time, and a state is one clip: the count is 1 while it moves.
int ClipsPlaying(const Animator& animator) { return animator.normalizedTime() < 1 ? 1 : 0; }

}  // namespace

// --- The base

void ShowHidable::SetShowing(bool showing) {
  // Asking for what already holds is dropped here, so ShowStateChanged is raised for real changes
  // only.
  if (showing == node().activeSelf()) return;
  node().SetActive(showing);
  ShowStateChanged(*this, showing);
}

void ShowHidable::SetCurrentShowState(ShowState state) {
  if (state == currentShowState) return;
  // HideAnimation is in neither test: the node stays active through it, or the hide could not be
  // seen. The state is stored last, so during ShowStateChanged it still has its old value.
  if ((state == ShowState::ShowAnimation || state == ShowState::Show) && !Showing()) SetShowing(true);
  if (state == ShowState::Hide && Showing()) SetShowing(false);
  currentShowState = state;
}

void ShowHidable::Show(bool animate, std::function<void()> onFinished) {
  if (Showing()) throw std::logic_error("");
  SetCurrentShowState(ShowState::ShowAnimation);
  // The order matters to callers: by the time onFinished runs, the state is Show and
  // OnShowCompleted has been called.
  const auto done = [this, onFinished = std::move(onFinished)] {
    SetCurrentShowState(ShowState::Show);
    OnShowCompleted();
    if (onFinished) onFinished();
  };
  // Shown without its animation, it is there at once.
  if (!animate || !anim) {
    done();
    return;
  }
  PlayAndWait(SHOW_HASH, done);
}

void ShowHidable::Hide(bool animate, std::function<void()> onFinished) {
  if (!Showing()) throw std::logic_error("");
  SetCurrentShowState(ShowState::HideAnimation);
  if (!animate || !anim) {
    SetCurrentShowState(ShowState::Hide);
    if (onFinished) onFinished();
    return;
  }
  PlayAndWait(HIDE_HASH, [this, onFinished = std::move(onFinished)] {
    SetCurrentShowState(ShowState::Hide);
    OnHideCompleted();
    if (onFinished) onFinished();
  });
}

void ShowHidable::PlayAndWait(const char* state, std::function<void()> done) {
  anim->Play(state);
  Log("{}", ClipsPlaying(*anim));
  // A host of its own, so that a show and a hide may wait at once; a hide that starts first leaves the
  // show's wait unanswered.
  const Ref<Animator> animator = anim;
  // The finishing call holds a bare pointer to this panel, so a reference is kept beside it and
  // checked before that call is made.
  const Ref<ShowHidable> self = *this;
  SimpleCoroutine::Create(node(), true)
      .WaitUntil(
          [animator, state] {
            if (!animator) return false;
            Log("{}", ClipsPlaying(*animator));
            // The name is tested too, because another clip's progress says nothing about this one.
            // For the show clip of 0.28 s, the wait ends from about 0.277 s.
            return animator->IsIn(state) && animator->normalizedTime() >= kNearlyThrough;
          },
          [self, done = std::move(done)] {
            if (self) done();
          });
}

void ShowHidable::OnEnable() {
  // The objects listed follow the panel: they are switched on and off with it. Entries that are
  // gone are skipped.
  for (const Ref<Node>& object : dependObjects) {
    if (object) object->SetActive(true);
  }
}

void ShowHidable::OnDisable() {
  for (const Ref<Node>& object : dependObjects) {
    if (object) object->SetActive(false);
  }
}

Animator& AddPanelAnimator(Node& panel) {
  // The pose is of the panel's group and of its first child, the card.
  const auto pose = [](float from, float to, Ease ease) {
    return [from, to, ease](Node& node, float t) {
      const float k = Eased(ease, t);
      // The fade takes the first half of the clip: at t = 0.5 the doubled time reaches 1 and is
      // held there. It uses plain time, not the eased value, as OutBack runs past 1.
      if (const Ref<ui::Group> group = node.Get<ui::Group>())
        group->SetAlpha(glm::mix(from, to, std::min(1.f, t * 2)));
      // With from 0 and to 1, the scale runs from 0.82 to 1 and is 0.91 at k = 0.5; OutBack
      // carries it a little past 1 before it settles. The card is found by name, so a panel
      // without a "Card" child only fades.
      if (const Ref<Node> card = node.Find("Card"))
        card->SetLocalScale(glm::mix(from * (1 - kShrunk) + kShrunk, to * (1 - kShrunk) + kShrunk, k));
    };
  };
  return panel.With<Animator>()
      .State({.name = "Idle"})
      .State({.name = ShowHidable::SHOW_HASH, .duration = 0.28s, .pose = pose(0, 1, Ease::OutBack)})
      .State({.name = ShowHidable::HIDE_HASH, .duration = 0.14s, .pose = pose(1, 0, Ease::InQuad)});
}

// --- The pop-up

void PopUpPanel::SetMViewModel(ViewModel model) {
  // Checked before anything is changed, so a refused model leaves the pop-up as it was.
  if (model.Buttons.size() > _buttons.size()) throw std::invalid_argument("Too Many Buttons");
  if (_titleTxt) _titleTxt->SetText(model.Title);
  if (_messageTxt) _messageTxt->SetText(model.Message);
  for (std::size_t j = 0; j < _buttons.size(); ++j) {
    ui::Button& button = *_buttons[j];
    const bool used = j < model.Buttons.size();
    button.node().SetActive(used);
    if (!used) continue;
    // The buttons are reused for each model; without this, the callbacks of earlier ones would run
    // as well.
    button.onClick.Clear();
    // The callback is copied into the handler, since the model is moved away at the end.
    button.OnClick(*this, [this, callback = model.Buttons[j].Callback] { OnClickButton(callback); });
    if (const Ref<Node> label = button.node().FindDeep("Label"))
      label->Get<ui::Text>()->SetText(model.Buttons[j].Title);
  }
  _mViewModel = std::move(model);
}

void PopUpPanel::OnClickButton(const std::function<void()>& action) {
  Hide(true, {});
  // The action does not wait for the hide animation, which has only just started.
  if (action) action();
}

void PopUpPanel::ShowAsConfirmation(std::string title, std::string message,
                                    std::function<void(bool)> callback) {
  // The board is looked up when a button is pressed, not when the question is put, so a level
  // manager that has gone by then is simply skipped.
  const auto board = [] { return LevelManager::Instance ? LevelManager::Instance->Parent : Ref<Node>(); };
  SetMViewModel({std::move(title),
                 std::move(message),
                 {{"No",
                   [board, callback] {
                     if (const Ref<Node> parent = board()) parent->SetActive(true);
                     if (callback) callback(false);
                   }},
                  {"Yes", [board, callback] {
                     // With a stored progress of 2, the board is not switched on here and only the
                     // callback runs.
                     if (const Ref<Node> parent = board(); parent && StoredProgress() != 2)
                       parent->SetActive(true);
                     if (callback) callback(true);
                   }}}});
  Show(true, {});
}

void PopUpPanel::ShowAsInfo(std::string title, std::string message, std::function<void()> onClose) {
  SetMViewModel({std::move(title), std::move(message), {{"Ok", std::move(onClose)}}});
  Show(true, {});
}

PopUpPanel& AddPopUpPanel(ui::NodeArg canvas, std::string name) {
  // It has to start hidden, because Show throws on a panel that is already showing.
  auto& group = ui::AddGroup(canvas, std::move(name)).Hidden();
  ui::AddColor(group, "Dimmer", kit::kDimmer);
  auto& panel = group.With<PopUpPanel>();
  auto& card =
      kit::AddCard(group, "Card").Width(940).With<ui::Column>().Spacing(32).Padding({60, 92, 60, 68});
  panel._titleTxt = kit::AddLabel(card, "Title", "", kit::kTitleText).Size(760, 110);
  panel._messageTxt = kit::AddLabel(card, "Message", "").Tint(kit::kSoftInk).Width(760);
  auto& row = ui::AddRow(card, "Buttons", 28);
  for (const char* tone : {"First", "Second"}) {
    // The order of creation is the order of the model's buttons: in a confirmation "No" takes the
    // paper one and "Yes" the green one.
    panel._buttons.push_back(
        kit::AddTextButton(row, tone, tone, tone[0] == 'F' ? kit::Tone::Paper : kit::Tone::Green).Width(330));
  }
  panel.anim = AddPanelAnimator(group.node());
  return panel;
}

// --- The small panels

Ref<LoadingPanelWaterSort> SharedUIManager::LoadingPanelWaterSort() {
  // The type is written with its namespace because this method has the same name and hides it.
  return Instance ? Instance->loadingPanelWaterSort : Ref<water_sort::LoadingPanelWaterSort>();
}

void LoadingPanelWaterSort::OnStart() {
  device::SetKeepAwake(true);
  if (image && SharedUIManager::Instance) {
    const auto& sprites = SharedUIManager::Instance->bgSprites;
    // The list is known to have entries here; with none, no index would be valid and the image
    // keeps its sprite.
    if (!sprites.empty()) image->SetSprite(sprites[StoredIndex("selectedBackground", std::ssize(sprites))]);
  }
}

void PausePanelWaterSort::OnClickMenuButton() {
  Log("Go to menu");
  vemmick::GameManager::LoadScene("Water Sort Menu", true, 5);
}

void SplashWaterSort::OnStart() {
  // The four seconds are a fixed wait from this component's start and do not depend on any
  // loading.
  After(4s, [] { scenes::Load(1); });
}

}  // namespace kk::water_sort
