#pragma once

#include <vector>

#include "activities/soap_cutting/knife.h"
#include "engine/core.h"
#include "kit/studio.h"

/// The knives: one shape, in six finishes, in the hand and in the shop's display.
namespace kk::soap_cutting {

struct KnifeLook {
  const char* name;
  Color blade;
  Color handle;
};

std::vector<KnifeLook> Knives();

/// A bench scraper: a steel blade ground to an edge at the front, and a round grip along its back.
void BuildKnifeModel(Node& model, const KnifeLook& look);

/// The knife in hand, with every finish, the first one shown.
KnifeControl& AddKnife(Scene& scene, SoundsManager& sounds);

/// The shop's turning display of the knives, the first one shown.
Node& AddShowcase(Scene& scene, const kit::Studio& studio);

}  // namespace kk::soap_cutting
