#pragma once

#include "engine/core/node.h"
#include "engine/physics/contact.h"

/// The balls of the ball court.
namespace kk::spinners {

/// A ball that drops back in at the top whenever it leaves the court, and sounds at each knock.
class Out1 final : public Component, public ContactListener {
  void OnFrame() override;
  void OnCollisionEnter(const Contact&) override;
};

}  // namespace kk::spinners
