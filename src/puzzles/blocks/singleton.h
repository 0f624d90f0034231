#pragma once

#include "engine/core.h"
#include "engine/core/per_run.h"

namespace kk::blocks {

/// The block game's one-of-a-kind components: `Instance` finds the scene's first, or makes one on a new
/// node named "Controller". A second copy built into the scene removes itself. None outlives its scene.
template <class T>
class Singleton : public Component {
 public:
  static T& Instance() {
    if (!instance) {
      instance = scenes::Active().FindFirst<T>();
      if (!instance) instance = scenes::Active().Add("Controller").template With<T>();
    }
    return *instance;
  }
  static bool Exists() { return bool(instance); }

 protected:
  void OnCreate() override {
    if (!instance) {
      instance = static_cast<T&>(*this);
    } else if (instance.get() != this) {
      node().Destroy();
    }
  }

 private:
  static inline Ref<T>& instance = PerRun<Ref<T>>();
};

}  // namespace kk::blocks
