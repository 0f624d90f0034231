#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/local/cards.h"
#include "sdk/local/local_sdk.h"
#include "services/services.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk {

using sdk::Local;
using sdk::Outcome;
using Network = AdsManager::NetworkType;
using Texts = std::vector<std::string>;

/// The services alone, between a bare boot scene, an empty menu and an empty game.
class ServicesTest : public PlayTest {
 protected:
  static constexpr char kMenu[] = "NewSelectionMenu";
  static constexpr char kGame[] = "Game";

  /// Boots with these remote values; `configure` may change the shipped settings.
  void Launch(std::string_view remoteConfig = "{}", std::function<void(AdsManager&)> configure = {});
  /// Boots, and runs until both networks are up and have made their first loads.
  void LaunchAndSettle(std::string_view remoteConfig = "{}", std::function<void(AdsManager&)> configure = {});

  static AdsManager& ads() { return *AdsManager::Instance; }
  /// A callback that adds "<label>: <status>" to `heard`.
  AdCallback Note(std::string label);
  /// Goes to another app and comes back.
  void LeaveAndReturn();

  /// The log and error lines that contain `part`, in order.
  Texts Lines(std::string_view part = "") const;
  static Texts Details(const sdk::StandIn& standIn, std::string_view call);
  /// The whole seconds between one such call and the next.
  static std::vector<int> Gaps(const sdk::StandIn& standIn, std::string_view call);

  Texts heard;
};

/// Runs a test on each network, with every stand-in answering from another thread.
class EachNetworkTest : public ServicesTest, public testing::WithParamInterface<Network> {
 protected:
  EachNetworkTest();

  static bool direct() { return GetParam() == Network::Admob; }
  static sdk::LocalAdNetwork& network();
  /// Remote values that give the types under these keys to this network and turn the others off.
  static std::string Routed(std::initializer_list<const char*> keys, const char* switchedOn = nullptr);
};

inline const auto kBothNetworks = testing::Values(Network::Admob, Network::Applovin);
std::string NetworkName(const testing::TestParamInfo<Network>& info);

}  // namespace kk
