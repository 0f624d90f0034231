#pragma once

#include <vector>

#include "engine/core/system.h"
#include "engine/ui/detail/finger.h"

namespace kk::ui {

class Canvas;
class Layout;

/// Runs the interface in each frame: first its fingers, last its canvases and layouts.
class Interface final : public System {
 public:
  Ref<Node> selected;
  int inputBlocks = 0;
  /// Set by CancelTouches: the fingers are canceled before the next ones are followed.
  bool cancelTouches = false;

  void Add(Canvas& canvas);
  void Add(Layout& layout);

  /// The canvases that are shown, in the order in which they are touched.
  std::vector<Canvas*> CanvasesFromTop() const;
  void LayOut();

  void Run(Phase phase) override;

 private:
  void FollowFingers();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Layout>> layouts_;
  std::vector<Finger> fingers_;
};

}  // namespace kk::ui
