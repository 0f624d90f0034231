/*
 * Runs presets by id, on one node or in the whole active scene, and ties them to the creation,
 * enabling and disabling of their component. Both kinds of call gather the presets and send the
 * same member function through Apply. The tween itself is made on first use.
 */
#include "engine/tween/preset.h"

#include "engine/core/scene.h"

namespace kk {
namespace {

using Presets = std::vector<Ref<TweenPreset>>;

void Apply(const Presets& presets, std::string_view id, void (TweenPreset::*action)()) {
  for (const Ref<TweenPreset>& preset : presets) {
    // An action can run callbacks that end a later preset in the list, so each reference is
    // checked when its turn comes.
    if (preset && (id.empty() || preset->id() == id)) (*preset.*action)();
  }
}

Presets InScene() { return scenes::Active().FindAll<TweenPreset>(Search::All); }

}  // namespace

void TweenPreset::Play(Node& node, std::string_view id) {
  Apply(node.GetAll<TweenPreset>(), id, &TweenPreset::Play);
}
void TweenPreset::Restart(Node& node, std::string_view id) {
  Apply(node.GetAll<TweenPreset>(), id, &TweenPreset::Restart);
}
void TweenPreset::Rewind(Node& node, std::string_view id) {
  Apply(node.GetAll<TweenPreset>(), id, &TweenPreset::Rewind);
}

void TweenPreset::PlayAll(std::string_view id) { Apply(InScene(), id, &TweenPreset::Play); }
void TweenPreset::RestartAll(std::string_view id) { Apply(InScene(), id, &TweenPreset::Restart); }
void TweenPreset::RewindAll(std::string_view id) { Apply(InScene(), id, &TweenPreset::Rewind); }

void TweenPreset::OnCreate() {
  if (trigger_ == Trigger::OnCreate) Play();
}

void TweenPreset::OnEnable() {
  if (trigger_ == Trigger::WhileEnabled) Restart();
}

void TweenPreset::OnDisable() {
  if (trigger_ == Trigger::WhileEnabled) Rewind();
}

const Tween& TweenPreset::Made() {
  // Reusable keeps the tween past its completion; a new one is made only after it was killed or
  // lost its target.
  if (!tween_.alive()) tween_ = make_(node()).Reusable();
  return tween_;
}

}  // namespace kk
