/*
 * Decides from a running count whether a launch may show an ad. With a quota of 2 and `spared` at
 * 0, two launches return false and raise it to 2; the third returns true and leaves it there.
 */
#include "shell/menu/launch_ads.h"

namespace kk::shell {
namespace {

bool AllowsAdAt(int quota, int& spared) {
  if (spared == quota) return true;
  ++spared;
  return false;
}

}  // namespace

bool GameLaunchAllowsAd(AdState state, int& spared) {
  switch (state) {
    case AdState::NoAdd: return spared != 0;
    case AdState::TwoTap: return AllowsAdAt(2, spared);
    case AdState::ThreeTap: return AllowsAdAt(3, spared);
    default: return true;
  }
}

bool EditorLaunchAllowsAd(AdState state, int& spared) {
  switch (state) {
    case AdState::TwoTap: return AllowsAdAt(1, spared);
    case AdState::ThreeTap: return AllowsAdAt(2, spared);
    default: return true;
  }
}

}  // namespace kk::shell
