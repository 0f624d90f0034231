#pragma once

#include <string>

#include "engine/core.h"
#include "engine/core/per_run.h"
#include "kit/dialog.h"

namespace kk::water_sort {

/// A short notice for the player. On the phone it was the system's own; here it is the kit's toast.
class ToastMessage {
 public:
  static void ShowToastOnUiThread(std::string text) {
    _toastString = std::move(text);
    ShowToast();
  }

 private:
  static void ShowToast() {
    Log("ToastMessage: Running on UI thread");
    kit::Toast(_toastString);
  }

  static inline std::string& _toastString = PerRun<std::string>();
};

}  // namespace kk::water_sort
