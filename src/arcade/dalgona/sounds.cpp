#include "arcade/dalgona/sounds.h"

#include "engine/core/random.h"

namespace kk::dalgona {

void DalgonaSounds::OnStart() {
  if (!MainSound) MainSound = node().Get<AudioSource>();
}

void DalgonaSounds::Rubbing() {
  if (!MainSound || RubSound.empty()) return;
  if (MainSound->playing()) return;
  MainSound->clip = rng::Pick(RubSound);
  MainSound->Play();
}

// The crack does not ask the sound switch, as the scratches do not: a player who switched sound off has
// every source in the scene silenced by the switch itself, and one who did not hears every crack.
void DalgonaSounds::Breaking() {
  if (!BreakSound) return;
  if (const Ref<AudioSource> source = BreakSound->Get<AudioSource>()) source->Play();
}

DalgonaSounds& AddDalgonaSounds(Node& parent, std::string_view name) {
  Node& node = parent.Add(std::string(name));
  node.With<AudioSource>();
  auto& sounds = node.With<DalgonaSounds>();
  sounds.RubSound = {"dalgona/scratch_a", "dalgona/scratch_b", "dalgona/scratch_c"};
  sounds.biscuitsBreak = "dalgona/snap";
  Node& crack = node.Add("BreakSound");
  crack.With<AudioSource>("dalgona/crack");
  sounds.BreakSound = crack;
  return sounds;
}

}  // namespace kk::dalgona
