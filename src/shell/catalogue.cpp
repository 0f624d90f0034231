/*
 * Gives callers one shared list of entries, obtained on first use.
 */
#include "shell/catalogue.h"

#include "engine/core/per_run.h"

namespace kk {

std::vector<CatalogueEntry>& Catalogue() {
  static auto& entries = PerRun<std::vector<CatalogueEntry>>();
  return entries;
}

}  // namespace kk
