#pragma once

#include "engine/core/component.h"

namespace kk::shell {

/// A medium pulse, for a pop, a tap or a hit. Nothing while vibration is off or the service is missing.
void Vibrate();
/// A light pulse, for a drag or a button.
void LightVibrate();

/// The persistent haptics service. It also keeps the display awake.
class VibrationManager final : public Component {
 public:
  static inline Ref<VibrationManager> instance;

  bool isVibrate = true;

  void Vibrate() const;
  void LightVibrate() const;
  void OnOffVibration(bool value) { isVibrate = value; }

 private:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace kk::shell
