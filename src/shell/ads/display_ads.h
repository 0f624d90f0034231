#pragma once

#include "engine/core/component.h"
#include "shell/ads/remote_config.h"

namespace kk::shell {

/// Opens the ad countdown at a fixed interval while the scene's remote switch is on.
///
///   scene.Add("Timed ads").With<shell::DisplayAds>(45s, shell::Root{.eatingAd = true});
class DisplayAds final : public Component {
 public:
  Seconds adDisplayTime;
  /// Its first set switch names the one that this scene follows.
  Root rootData;

  DisplayAds(Seconds interval, Root follows) : adDisplayTime(interval), rootData(follows) {}

 private:
  void OnStart() override {
    _remainingTime = adDisplayTime.count();
    _startTimeAgain = true;
  }
  void OnFrame() override;

  bool IsSwitchedOn() const;

  float _remainingTime = 0;
  bool _startTimeAgain = true;
};

/// Shows a holder of the medium-rectangle ad for as long as it is enabled.
class RectBannerHandler final : public Component {
 public:
  Ref<Node> rectBanner;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kk::shell
