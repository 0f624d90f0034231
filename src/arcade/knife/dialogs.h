#pragma once

#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/dialog.h"

/// Dialogs that stack: the knife game's scenes open them by type, and the one below comes back when the front
/// one closes.
namespace kk::knife {

enum class DialogType { QuitGame, Pause, Settings, YesNo, Ok, Shop, Win, RateGame };

/// What a new dialog does to the one in front.
enum class DialogShow { DONT_SHOW_IF_OTHERS_SHOWING, REPLACE_CURRENT, STACK, SHOW_PREVIOUS, OVER_CURRENT };

class Dialog : public Component {
 public:
  /// The card that pops in and out.
  Ref<kit::Dialog> anim;
  /// How long the card takes to go; none destroys the dialog at once.
  Seconds hidingAnimation = 0.3s;
  Ref<ui::Text> title;
  Ref<ui::Text> message;
  Event<Dialog&> onDialogOpened;
  Event<Dialog&> onDialogClosed;
  /// Once the dialog is gone.
  Event<> onDialogCompleteClosed;
  /// For a scene's close button to raise.
  Event<Dialog&> onButtonCloseClicked;
  DialogType dialogType = DialogType::Ok;
  /// Asks the toolkit's ad hook, which shows nothing, shortly after the dialog opens.
  bool enableAd = true;
  /// The back key closes the dialog, and nothing else: while it shows, it alone takes input.
  bool enableEscape = true;
  bool isShowing = false;

  virtual void Show();
  virtual void Close();
  /// Out of sight, but kept: a dialog stacked over it will bring it back.
  void Hide();
  bool IsShowing() const { return isShowing; }
  /// The toolkit's button sound.
  void PlayButton();

 protected:
  void OnAttach() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override { onDialogCompleteClosed(); }
  virtual void OnDialogCompleteClosed() { onDialogCompleteClosed.Remove(*this); }

 private:
  /// The card is neither popping in nor fading out.
  bool Idle() const;

  Ref<Component> capture_;
};

class YesNoDialog final : public Dialog {
 public:
  std::function<void()> onYesClick;
  std::function<void()> onNoClick;

  void OnYesClick() { Answer(onYesClick); }
  void OnNoClick() { Answer(onNoClick); }

 private:
  void Answer(const std::function<void()>& answer);
};

class DialogController final : public Component {
 public:
  static inline Ref<DialogController> instance;

  Ref<Dialog> current;
  /// By type. Each builds a Dialog on its node.
  std::vector<Template> baseDialogs;
  Event<> onDialogsOpened;
  Event<> onDialogsClosed;
  std::vector<Ref<Dialog>> dialogs;

  Dialog& GetDialog(DialogType type);
  void ShowDialog(DialogType type, DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  void ShowDialog(Dialog& dialog, DialogShow option);
  void ShowYesNoDialog(std::string titleText, std::string content, std::function<void()> onYesListener,
                       std::function<void()> onNoListener, DialogShow option);
  void CloseCurrentDialog();
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const { return bool(current); }
  bool IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

 private:
  void OnCreate() override { instance = this; }
  void OnOneDialogOpened(Dialog&) {}
  void OnOneDialogClosed(Dialog& dialog);
};

/// Dims the screen from the first dialog's opening until the last has closed, and never across a scene load.
class DialogOverlay final : public Component {
 public:
  /// A child that covers the screen.
  Ref<ui::Image> overlay;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kk::knife
