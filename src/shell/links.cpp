/*
 * Builds the store addresses from the app's id and passes button links to the device unchanged.
 * The consent panel destroys its own node at start or on closing, where it stores a 1 first.
 */
#include "shell/links.h"

#include "engine/core/node.h"
#include "engine/device/device.h"
#include "engine/storage/store.h"

namespace kk::shell {

std::string links::StorePage() { return fmt::format("market://details?id={}", device::kAppId); }

std::string links::StoreListing() {
  return fmt::format("https://play.google.com/store/apps/details?id={}", device::kAppId);
}

void Privacy::Pri() { device::OpenLink(link); }

void CrossPromo::StoreLink(const std::string& link) { device::OpenLink(link); }

void GDPR::OnStart() { node().Destroy(); }

void GDPR::ClosePanel() {
  store::SetInt("GDPR", 1);
  node().Destroy();
}

}  // namespace kk::shell
