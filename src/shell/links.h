#pragma once

#include <string>

#include "engine/core/component.h"

namespace kk::shell {

/// The addresses that the app opens.
namespace links {
inline constexpr char kMoreGames[] = "market://search?q=pub:Knickknack";
inline constexpr char kPrivacyPolicy[] = "https://knickknack.example/privacy";
inline constexpr char kTermsOfUse[] = "https://knickknack.example/terms";
/// The other store's page of an app, followed by its numeric id.
inline constexpr char kOtherStoreApp[] = "itms-apps://app/id";

/// The app's own page, in the store's app and on the web.
std::string StorePage();
std::string StoreListing();
}  // namespace links

/// A button's handler that opens the privacy page.
class Privacy final : public Component {
 public:
  std::string link = links::kPrivacyPolicy;

  void Pri();
};

/// A button's handler that opens the store page of a promoted game.
class CrossPromo final : public Component {
 public:
  void StoreLink(const std::string& link);
};

/// The old consent panel. The ads manager asks for consent now, so this one leaves before its first frame.
class GDPR final : public Component {
 public:
  void ClosePanel();

 private:
  void OnStart() override;
};

}  // namespace kk::shell
