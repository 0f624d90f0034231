#pragma once

#include <functional>
#include <vector>

#include "kit/dialog.h"
#include "shell/home.h"

namespace kk::puzzle_pack {

/// Every dialog of the pack opens through here and is kept on a stack, newest on top. Only the top one
/// closes, on request or on the back key, unless it was opened to ignore the back key. A closed dialog is
/// destroyed with its mask: each opening builds its dialog anew.
class DialogManager final : public Component {
 public:
  struct DialogData {
    /// The mask made for the dialog; the dialog lies inside it.
    Ref<Node> parent;
    Ref<kit::Dialog> child;
    bool isIgnoreBack = false;
  };

  static inline Ref<DialogManager> Instance;
  static Ref<DialogManager> GetInstance() { return Instance; }
  /// Where a dialog is built before it is shown: the manager's layer; null without a manager.
  static Node* Layer();
  /// Shows the dialog that `dialog` drives, through the manager of the scene, if there is one.
  static void Open(Component& dialog, bool isIgnoreBack = false);
  /// Closes the top dialog, if a manager is there.
  static void CloseTop();

  /// Where masks are placed, over the whole screen.
  Ref<Node> m_parent;
  /// The pack's Home button: hidden while a won level waits in its dialog.
  Ref<Node> homeButton;
  /// Pages on which the back key only closes dialogs. Elsewhere it is the app's, unless a dialog is open.
  std::vector<Ref<Node>> backPages;

  /// Puts the dialog in a new mask on top and pops it in, from half size past full, with its sound. The
  /// touches on what lies under it are canceled.
  void show(kit::Dialog& obj, bool isIgnoreBack = false);
  /// Closes the top dialog, whichever asked, then runs `callfunc`. Nothing when none is open.
  void Close(std::function<void()> callfunc = {});
  bool IsShow();
  /// The top dialog's flag; false when none is open.
  bool isIgnoreBack();
  /// The dialog on top, or null.
  kit::Dialog* Top();
  int Count();
  /// Takes every dialog away at once, as when the pack is left.
  void CloseAll();
  /// The back key: closes the top dialog unless it ignores the key; with none open, `action` runs.
  void AndroidBack(const std::function<void()>& action = {});
  /// The pack shows no coins of its own.
  void UpdateCoins() {}

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  /// Drops dialogs that went by themselves, such as by their own cross.
  void Prune();
  static void Discard(const DialogData& data);
  std::vector<DialogData> m_childs;
  /// One mask made at the start and never used, as every dialog gets its own.
  Ref<Node> m_mask;
  Ref<shell::BackKeyOwner> backOwner_;
};

}  // namespace kk::puzzle_pack
