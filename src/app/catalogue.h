#pragma once

#include <vector>

#include "shell/catalogue.h"

namespace kk {

/// The scenes of catalogue.def that are part of this build.
std::vector<CatalogueEntry> BuiltInScenes();

}  // namespace kk
