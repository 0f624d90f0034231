#include "services/services_test.h"

#include <cmath>

#include "engine/storage/json.h"
#include "services/ads/ad_components.h"

namespace kk {

void ServicesTest::Launch(std::string_view remoteConfig, std::function<void(AdsManager&)> configure) {
  SetRemoteConfig(remoteConfig);
  // Runs when the boot scene is built, possibly again later, so `configure` is captured by copy.
  // It is called after the panels are set and may replace them too.
  scenes::Register("Boot", [configure](Scene& scene) {
    AdsManager& ads = AddServices(scene);
    ads.noRewardAdPanel = {"No reward", [](Node&) {}};
    ads.loadingPanelForAppOpenReplacement = {"Loading", [](Node& panel) { panel.Hidden(); }};
    ads.internetConnectivityPanelPrefab = {"Offline",
                                           [](Node& panel) { panel.With<InternetConnectivity>(); }};
    if (configure) configure(ads);
  });
  scenes::Register(kMenu, [](Scene&) {});
  scenes::Register(kGame, [](Scene&) {});
  Boot();
}

void ServicesTest::LaunchAndSettle(std::string_view remoteConfig,
                                   std::function<void(AdsManager&)> configure) {
  Launch(remoteConfig, std::move(configure));
  Wait(3.5s);
}

AdCallback ServicesTest::Note(std::string label) {
  // The callback belongs to the ads manager, so it survives a change of scene.
  return {ads(), [this, label](const std::string& status) { heard.push_back(label + ": " + status); }};
}

void ServicesTest::LeaveAndReturn() {
  lifecycle::SetFocused(false);
  lifecycle::SetFocused(true);
  Wait(0.6s);
}

Texts ServicesTest::Lines(std::string_view part) const {
  Texts lines;
  for (const LogRecord& record : log()) {
    // An empty `part` is found in every text, so the default returns all lines but traces.
    if (record.kind != LogKind::Trace && record.text.find(part) != std::string::npos)
      lines.push_back(record.text);
  }
  return lines;
}

Texts ServicesTest::Details(const sdk::StandIn& standIn, std::string_view call) {
  Texts details;
  for (const auto& made : standIn.Calls(call)) details.push_back(made.detail);
  return details;
}

std::vector<int> ServicesTest::Gaps(const sdk::StandIn& standIn, std::string_view call) {
  const auto calls = standIn.Calls(call);
  std::vector<int> gaps;
  // Starts at the second call, so fewer than two calls give an empty list. Rounding hides the
  // small delay from waiting for a frame: calls at 1.00 and 3.02 give 2.
  for (size_t i = 1; i < calls.size(); ++i)
    gaps.push_back(int(std::lround(calls[i].time - calls[i - 1].time)));
  return gaps;
}

EachNetworkTest::EachNetworkTest() {
  // Done in the constructor so that it already holds for the first loads of a launch.
  for (sdk::StandIn* standIn : Local().All()) standIn->answersFromAnotherThread = true;
}

sdk::LocalAdNetwork& EachNetworkTest::network() {
  if (direct()) return Local().directAds;
  return Local().mediatedAds;
}

std::string EachNetworkTest::Routed(std::initializer_list<const char*> keys, const char* switchedOn) {
  // Both types start switched off, then the named ones get the number of the current network.
  // Routed({"reward"}) on the mediated network gives interstitial 0 and reward 2.
  Json values = Json().Set("interstitial", 0).Set("reward", 0);
  for (const char* key : keys) values.Set(key, static_cast<int>(GetParam()));
  if (switchedOn) values.Set(switchedOn, true);
  return values.Dump();
}

std::string NetworkName(const testing::TestParamInfo<Network>& info) {
  return info.param == Network::Admob ? "Direct" : "Mediated";
}

}  // namespace kk
