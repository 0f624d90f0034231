/*
 * Builds the panels around ads, in two kinds. Countdown panels are made at once, hidden, and wired
 * to the component that runs them. Notices are handed to the ads settings as a name and a build
 * function, so nothing of them exists until one is built. Shared helpers give each kind its look,
 * and the callers add the behaviour.
 */
#include "shell/ads/ad_panels.h"

#include "kit/dialog.h"
#include "services/ads/ad_components.h"
#include "services/ads/ads_settings.h"
#include "services/ads/consent_manager.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/canvas_order.h"
#include "shell/connectivity.h"
#include "shell/links.h"

namespace kk::shell {
namespace {

constexpr float kOldestAge = 100;

struct Countdown {
  Node& panel;
  ui::Text& number;
};

/// Only a panel that is `solid` keeps touches from the buttons behind it.
Countdown AddCountdown(Node& parent, std::string name, bool solid) {
  auto& canvas = ui::AddCanvas(parent, std::move(name), kCountdownOrder);
  ui::AddColor(canvas, "Dimmer", kit::kDimmer.WithAlpha(0.45f)).Touchable(solid);
  auto& card = kit::AddCard(canvas, "Card").Size(640, 620);
  ui::AddImage(card, "Mascot", "shell/mascot").Size(320, 280).Anchor(ui::Top, {0, 130});
  kit::AddLabel(card, "Caption", "A short ad break in", 54).Size(540, 80).At(0, 100);
  auto& disc = ui::AddImage(card, "Disc", "shell/dial").At(0, -90);
  // Stays hidden until the caller has wired it. A CountdownPanel starts in OnEnable and writes to
  // its number there, so showing it earlier would use an unset reference.
  canvas.node().SetActive(false);
  return {canvas.node(), ui::AddText(disc, "Count", "3", 150).At(0, 4)};
}

// `Panel` must be a kind of CountdownPanel. The choice decides which host is paused and when play
// resumes.
template <class Panel>
Node& AddCountingPanel(Node& parent) {
  const Countdown countdown = AddCountdown(parent, "Ad Countdown", false);
  countdown.panel.With<Panel>().adTimerText = countdown.number;
  return countdown.panel;
}

/// A dialog that is open whenever `root` is active.
kit::Dialog& AddNotice(Node& root, std::string title) {
  auto& dialog = kit::AddDialog(ui::AddCanvas(root, "Canvas", kNoticeOrder), "Notice", std::move(title));
  dialog.Open();
  return dialog;
}

// The root is left active, so this notice shows as soon as it is built, unlike the two below,
// which hide their root first and wait to be activated.
void BuildNoRewardNotice(Node& root) {
  AddNotice(root, "No ad right now").AddMessage("Please try again in a moment.");
}

void BuildAdLoadingNotice(Node& root) {
  AddNotice(root.Hidden(), "Loading ad...").AddPicture("shell/mascot");
}

void BuildOfflinePanel(Node& root) {
  auto& dialog = AddNotice(root.Hidden(), "No connection");
  dialog.AddPicture("kit/icon_offline", 240).Tint(kit::kViolet);
  dialog.AddMessage("Connect to the internet to keep playing.");
  // Two separate component types whose names differ by one letter. The panel carries both.
  root.With<InternetConnectivity>();
  root.With<InternetConnecctivity>();
}

void BuildConsentDialog(Node& root) {
  auto& dialog = AddNotice(root, "Welcome!");
  auto& consent = root.With<ConsentManager>();
  // The manager gets the root and not the dialog. The dialog is open whenever the root is active,
  // so switching that one node shows or hides everything.
  consent.consentDialogue = root;
  dialog.AddMessage("Ads keep the toys free. Tell us your age, and continue if you accept our terms.");
  consent.ageCounter = kit::AddLabel(dialog.body(), "Age", "", kit::kButtonText).Size(700, 90);
  // Whole steps from 0 to 100. The slider only passes its value on: the age label above starts
  // empty and is reached through the manager's `ageCounter`.
  kit::AddSlider(dialog.body(), "Age Slider", 700)
      .Range(0, kOldestAge)
      .WholeNumbers()
      .OnChanged(consent, &ConsentManager::OnSliderValueChange);
  auto& pages = dialog.AddRow();
  kit::AddTextButton(pages, "Privacy", "Privacy", kit::Tone::Paper)
      .Width(360)
      .OnClick(consent, &ConsentManager::OnPrivacyPolicyButtonClicked);
  kit::AddTextButton(pages, "Terms", "Terms", kit::Tone::Paper)
      .Width(360)
      .OnClick(consent, &ConsentManager::OnTermsOfUserButtonClicked);
  consent.continueButton = kit::AddTextButton(dialog.body(), "Continue", "Continue")
                               .OnClick(consent, &ConsentManager::OnConsentButtonPressed);
}

}  // namespace

// The panel finds its host through ShowAd::Instance and not through its parent, so a count here
// pauses the shared persistent host.
Node& AddAdLoadingPanel(Scene& scene) { return AddCountingPanel<AdLoadingPanel>(scene.Add("Ad Panel")); }

ShowAdNew& AddShowAdNew(Scene& scene) {
  auto& host = scene.Add("ShowAdNew").With<ShowAdNew>();
  // AdLoadingShown looks up ShowAdNew::Instance, which each new host overwrites with itself. The
  // panel therefore pauses the host created last.
  host.adPanel = AddCountingPanel<AdLoadingShown>(host.node());
  return host;
}

void AddCountdownServices(Scene& scene) {
  auto& host = scene.Add("ShowAd").With<ShowAd>();
  host.adPanel = AddCountingPanel<AdLoadingPanel>(host.node());

  auto& manager = scene.Add("SceneAdManager").With<SceneAdManager>();
  // No counting component is attached: SceneAdManager runs this overlay from its own routine. It
  // is solid, so buttons behind it get no touches during the count.
  const Countdown overlay = AddCountdown(manager.node(), "Ad Overlay", true);
  // Both references are needed before the first ShowAd, which uses them without a test.
  manager.loadingAdGameObject = overlay.panel;
  manager.loadingAdTimerGameObject = overlay.number;
}

void SupplyAdPanels(AdsSettings& ads) {
  ads.noRewardAdPanel = {"No Reward", BuildNoRewardNotice};
  ads.loadingPanelForAppOpenReplacement = {"Ad Loading", BuildAdLoadingNotice};
  ads.internetConnectivityPanelPrefab = {"Offline", BuildOfflinePanel};
  ads.consentDialogue = {"Consent", BuildConsentDialog};
  ads.privacyPolicyLink = links::kPrivacyPolicy;
  ads.termOfUseLink = links::kTermsOfUse;
}

}  // namespace kk::shell
