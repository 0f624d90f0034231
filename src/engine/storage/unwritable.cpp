/*
 * Logs one warning a run: the first call sets `warned`, and later calls find it set and return.
 */
#include "engine/storage/unwritable.h"

#include "engine/core/engine.h"
#include "engine/core/per_run.h"

namespace kk {
namespace {

bool& warned = PerRun(false);

}  // namespace

void detail::WarnUnwritable(std::string_view reason) {
  if (std::exchange(warned, true)) return;
  LogWarning("Cannot save in {} ({}); progress will be lost when the app closes", DataFolder().string(),
             reason);
}

}  // namespace kk
