#pragma once

#include "engine/core.h"

/// The present that the filled ball gives.
namespace kk::soap_cutting {

/// The present at `at`, with its animations and its effects.
Template PresentTemplate(Vec3 at);

/// "Tap the present", while a present waits to be opened.
class PresentHint final : public Component {
  void OnLateFrame() override;
};

}  // namespace kk::soap_cutting
