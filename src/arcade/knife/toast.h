#pragma once

#include <deque>
#include <string>

#include "engine/core.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::knife {

/// Short messages near the bottom of the screen, one at a time, in the order asked for.
class Toast final : public Component {
 public:
  static inline Ref<Toast> instance;
  static constexpr Seconds kHidingTime = 1s;

  Ref<ui::Image> backgroundTransform;
  Ref<ui::Text> messageTransform;
  bool isShowing = false;

  void ShowMessage(std::string msg, Seconds time);

 private:
  struct Message {
    std::string msg;
    Seconds time;
  };

  void OnCreate() override;
  void ShowOldestToast();
  void Show(const Message& message);
  void SetMessage(std::string msg);
  void Hide();
  void CompleteHiding();
  void ShowChildren(bool shown);

  std::deque<Message> queue_;
};

}  // namespace kk::knife
