#pragma once

#include "engine/render/registry.h"

namespace kk {

/// A component that also derives from this hears when the renderers on its node, having been in some
/// camera's view, have all left it or been switched off. It works whether or not frames are drawn.
///
///   class Litter final : public Component, public VisibilityListener {
///     void OnBecameInvisible() override { node().Destroy(); }
///   };
class VisibilityListener : public render::Registered<VisibilityListener> {
 public:
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  VisibilityListener();
  ~VisibilityListener() = default;

 private:
  friend class VisibilityWatch;

  bool wasVisible_ = false;
};

}  // namespace kk
