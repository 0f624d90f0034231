#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "shell/ads/ad_state.h"

namespace kk::sdk {
class RemoteValues;
}

namespace kk::shell {

/// The remote switches that belong to particular games.
struct Root {
  bool boobaWaterAd = false;
  bool gamePadAd = false;
  bool balloonThrowAd = false;
  bool breadAd = false;
  bool bubbleWrapAd = false;
  bool eatingAd = false;
  bool selectionad = false;
  bool waterMelonAd = false;
  bool adQuillfen = false;
  std::int64_t selectionSceneAd = 0;
  std::int64_t waterSortLevelAd = 0;
  std::int64_t connectLevelAd = 0;
};

/// The switches in force: all off until a configuration has arrived, and without the service.
Root RemoteSwitches();

/// The persistent keeper of the games' remote switches and pacing states.
class RemoteConfig final : public Component {
 public:
  static inline Ref<RemoteConfig> Instance;

  Root rootObject;
  SelectionAdState selectionAdState = AdState::NoAdd;
  WaterSortAdState waterSortAdState = AdState::NoAdd;
  ConnectAdState connectAdState = AdState::NoAdd;

  // The remote keys.
  std::string boobaWaterAd = "boobaWaterAd";
  std::string gamePadAd = "gamePadAd";
  std::string balloonThrowAd = "balloonThrowAd";
  std::string breadAd = "breadAd";
  std::string bubbleWrapAd = "bubbleWrapAd";
  std::string eatingAd = "eatingAd";
  std::string selectionad = "selectionad";
  std::string waterMelonAd = "Watermelonad";
  std::string adQuillfen = "adQuillfen";
  std::string selectionSceneAd = "Selectionscenead";
  std::string connectAd = "ConnectAd";
  std::string waterSortAd = "WaterSortAd";

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  void GetRemoteConfigExtraData(const std::shared_ptr<const sdk::RemoteValues>& config);
};

}  // namespace kk::shell
