#pragma once

#include "engine/particles/particle_system.h"
#include "kit/theme.h"

/// Common particle effects, for the world or a canvas. Change a field or two to suit, then spawn or keep one:
///
///   Spawn(Effect("Splash", kit::Splash(juice)), fruit.position());
///   toy.confetti = scene.Add("Confetti").With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
namespace kk::kit {

/// A screenful of paper thrown up from the node.
ParticleSettings Confetti();
ParticleSettings Sparkles(Color color = kYellow);
/// A little cloud of dust or air.
ParticleSettings Puff(Color color = kWhite);
ParticleSettings Splash(Color color);
ParticleSettings Crumbs(Color color);
ParticleSettings Shards(Color color);
/// One ring that widens to `size` units and fades.
ParticleSettings Ripple(Color color = kWhite, float size = 2.4f);

/// The same effect, waiting for `Play`.
ParticleSettings OnDemand(ParticleSettings effect);

}  // namespace kk::kit
