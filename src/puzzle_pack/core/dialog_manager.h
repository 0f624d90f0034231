#pragma once

#include <functional>
#include <vector>

#include "kit/dialog.h"
#include "shell/home.h"

namespace kk::puzzle_pack {

/// Every dialog of the pack opens through here and is kept on a stack, newest on top. Only the top one
/// closes, on request or on the back key, unless it was opened to ignore the back key.
class DialogManager final : public Component {
 public:
  struct DialogData {
    Ref<kit::Dialog> child;
    bool isIgnoreBack = false;
  };

  static inline Ref<DialogManager> Instance;

  /// Pages on which the back key only closes dialogs. Elsewhere it is the app's, unless a dialog is open.
  std::vector<Ref<Node>> backPages;
  static Ref<DialogManager> GetInstance() { return Instance; }

  /// Pops the dialog in over the others, with its sound.
  void show(kit::Dialog& dialog, bool isIgnoreBack = false);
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

 private:
  void OnCreate() override;
  void OnFrame() override;
  /// Drops dialogs that were closed by their own cross.
  void Prune();
  std::vector<DialogData> m_childs;
  Ref<shell::BackKeyOwner> backOwner_;
};

}  // namespace kk::puzzle_pack
