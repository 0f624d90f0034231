#include "activities/makeup/jam.h"

#include "activities/makeup/makeup.h"

namespace kk::makeup {

void JamClick::OnPress() {
  RefillJamTool(Jam);
  picked();
}

}  // namespace kk::makeup
