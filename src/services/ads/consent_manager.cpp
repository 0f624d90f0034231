/*
 * Holds the age chosen on the slider until the player consents, then hands it to the ads manager
 * and closes the dialog.
 */
#include "services/ads/consent_manager.h"

#include "engine/device/device.h"
#include "services/ads/ads_manager.h"

namespace kk {

void ConsentManager::OnSliderValueChange(float value) {
  ageCounter->SetText(fmt::format("{} Year(s) old", value));
  _userAge = static_cast<int>(value);
  // OnCreate passes 0 through here, so the button starts disabled until the slider leaves zero.
  continueButton->interactable = value > 0;
}

void ConsentManager::OnConsentButtonPressed() {
  AdsManager::Instance->OnConsentUser(true, _userAge);
  consentDialogue->SetActive(false);
}

void ConsentManager::OnPrivacyPolicyButtonClicked() {
  device::OpenLink(AdsManager::Instance->privacyPolicyLink);
}

void ConsentManager::OnTermsOfUserButtonClicked() { device::OpenLink(AdsManager::Instance->termOfUseLink); }

}  // namespace kk
