#pragma once

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace kk {

/// Runs the dialog that asks for the player's age and consent before any ad network starts. The dialog's
/// template wires its slider and buttons to these methods.
class ConsentManager final : public Component {
 public:
  Ref<ui::Text> ageCounter;
  Ref<ui::Button> continueButton;
  Ref<Node> consentDialogue;

  void OnSliderValueChange(float value);
  void OnConsentButtonPressed();
  void OnPrivacyPolicyButtonClicked();
  void OnTermsOfUserButtonClicked();

 private:
  void OnCreate() override { OnSliderValueChange(0); }

  int _userAge = 0;
};

}  // namespace kk
