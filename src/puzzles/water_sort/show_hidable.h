#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/tween/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzles/water_sort/shared_bases.h"

/// The liquid-sorting game's panels: a base that shows and hides itself through its animator and keeps a
/// four-value show state, a pop-up dialog driven by a view model, and the small panels around them.
namespace kk::water_sort {

enum class ShowState { ShowAnimation = 0, Show = 1, HideAnimation = 2, Hide = 3 };

class ShowHidable;

/// What a panel that shows and hides offers.
class IShowHideable {
 public:
  virtual ~IShowHideable() = default;
  /// The panel and whether it is now shown.
  Event<ShowHidable&, bool> ShowStateChanged;

  virtual bool Showing() const = 0;
  virtual ShowState CurrentShowState() const = 0;
  virtual void Show(bool animate, std::function<void()> onFinished) = 0;
  virtual void Hide(bool animate, std::function<void()> onFinished) = 0;
};

/// The base of every panel of the game. Its animator, when it has one, plays the state `SHOW_HASH` to show
/// it and `HIDE_HASH` to hide it, and the panel waits until that state is 99 % through.
class ShowHidable : public Component, public IShowHideable {
 public:
  /// The animator's states go by their names.
  static constexpr char SHOW_HASH[] = "loading_panel_new";
  static constexpr char HIDE_HASH[] = "Hide";

  Ref<Animator> anim;
  /// Objects that are shown and hidden with the panel.
  std::vector<Ref<Node>> dependObjects;

  /// Whether the panel's own object is active, whatever its parents are.
  bool Showing() const override { return node().activeSelf(); }
  ShowState CurrentShowState() const override { return currentShowState; }
  /// Fails when already showing.
  void Show(bool animate, std::function<void()> onFinished) override;
  /// Fails when not showing. Without animation, or without an animator, it is hidden in this call.
  void Hide(bool animate, std::function<void()> onFinished) override;
  /// Hides it, animated; for a button's wiring.
  void Exit() { Hide(true, {}); }

 protected:
  virtual void OnShowCompleted() {}
  virtual void OnHideCompleted() {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetShowing(bool showing);
  void SetCurrentShowState(ShowState state);
  /// Plays `state` and, once it is nearly through, runs `done`, on a host of its own on this object.
  void PlayAndWait(const char* state, std::function<void()> done);

  ShowState currentShowState = ShowState::Hide;
};

/// A panel animator's two states on a node with a `ui::Group`: it grows in and fades out.
Animator& AddPanelAnimator(Node& panel);

/// A card with a title, a message and up to as many buttons as it lays out.
class PopUpPanel final : public ShowHidable {
 public:
  struct ViewModel {
    struct Button {
      std::string Title;
      std::function<void()> Callback;
    };
    std::string Title;
    std::string Message;
    std::vector<Button> Buttons;
  };

  Ref<ui::Text> _titleTxt;
  Ref<ui::Text> _messageTxt;
  /// Each has a text child, named "Label", that shows its title.
  std::vector<Ref<ui::Button>> _buttons;

  /// Fails with "Too Many Buttons", changing nothing, when the model has more buttons than the panel.
  void SetMViewModel(ViewModel model);
  const ViewModel& MViewModel() const { return _mViewModel; }

  /// "No" and "Yes"; either brings the board back first ("Yes" not on the third level).
  void ShowAsConfirmation(std::string title, std::string message, std::function<void(bool)> callback);
  /// One "Ok".
  void ShowAsInfo(std::string title, std::string message, std::function<void()> onClose);

 private:
  void OnClickButton(const std::function<void()>& action);

  ViewModel _mViewModel;
};

/// Builds a pop-up on `canvas`, hidden, with two buttons.
PopUpPanel& AddPopUpPanel(ui::NodeArg canvas, std::string name);

/// The loading panel, shown over the backdrop that the player chose.
class LoadingPanelWaterSort final : public ShowHidable {
 public:
  Ref<ui::Image> image;

  float Speed() const { return anim ? anim->speed : 1; }
  void SetSpeed(float speed) {
    if (anim) anim->speed = speed;
  }

 private:
  void OnStart() override;
};

/// The game's shared interface: the loading panel and the backdrops by number.
class SharedUIManager final : public SingletonWater<SharedUIManager> {
 public:
  Ref<water_sort::LoadingPanelWaterSort> loadingPanelWaterSort;
  std::vector<Sprite> bgSprites;

  /// None without an instance.
  static Ref<water_sort::LoadingPanelWaterSort> LoadingPanelWaterSort();
};

class PausePanelWaterSort final : public ShowHidable {
 public:
  void OnClickCloseButton() {}
  /// Back to the game's menu.
  void OnClickMenuButton();
};

/// Asks for consent, and records no answer.
class ConsentPanel final : public ShowHidable {
 public:
  void OnClickYes() { Hide(true, {}); }
  void OnClickNo() { Hide(true, {}); }
  void OnClickPrivacy() {}
};

class TutorialPanel final : public ShowHidable {};

/// Moves on to the menu a few seconds after its scene starts.
class SplashWaterSort final : public Component {
 private:
  void OnStart() override;
};

}  // namespace kk::water_sort
