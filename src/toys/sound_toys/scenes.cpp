#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/sound_toys/sound_toys.h"

namespace kk::sound_toys {
namespace {

struct Ambience {
  /// Its name on the mixer, which also names its loop and picture: "sound_toys/mix_<clip>".
  const char* name;
  const char* clip;
  /// Where its slider starts: a soft rain and a brook are playing as the scene opens.
  float level;
};

constexpr std::array<Ambience, 9> kAmbiences = {{
    {"Rain", "rain", 0.6f},
    {"Thunder", "thunder", 0},
    {"Wind", "wind", 0},
    {"Ocean Waves", "waves", 0},
    {"Brook", "brook", 0.3f},
    {"Campfire", "campfire", 0},
    {"Birdsong", "birds", 0},
    {"Crickets", "crickets", 0},
    {"Singing Bowl", "bowl", 0},
}};

constexpr float kRowHeight = 236;

// A card with the sound's picture, its name and its slider; its loop plays on a node of its own.
void AddMixerRow(Scene& scene, ui::Column& list, const Ambience& ambience) {
  auto& card = kit::AddCard(list, fmt::format("{} Row", ambience.name)).Size(960, kRowHeight);
  ui::AddImage(card, "Picture", fmt::format("sound_toys/mix_{}", ambience.clip))
      .Size(176, 176)
      .Anchor(ui::Left, {34, 0})
      .Touchable(false);
  auto& caption = kit::AddLabel(card, ambience.name, ambience.name, kit::kBodyText)
                      .SingleLine()
                      .Align(ui::Left)
                      .Size(640, 70)
                      .Anchor(ui::TopLeft, {236, -30})
                      .Touchable(false);
  auto& slider = kit::AddSlider(card, "Slider", 660, kit::kViolet).Anchor(ui::BottomLeft, {236, 46});
  slider.Value(ambience.level);

  Node& sound = scene.Add(fmt::format("{} Sound", ambience.name));
  sound.With<AudioSource>(fmt::format("sound_toys/{}", ambience.clip), ambience.level)
      .InGroup(MixerGroup::Sound)
      .Looping()
      .PlayingOnEnable();
  auto& mixture = sound.With<VolumeMixture>();
  mixture.sLIDE = slider;
  mixture.objectName = caption.node();
  slider.OnChanged(mixture, [&mixture](float) { mixture.Onex(); });
}

}  // namespace

// Nine calm loops, each with its slider: rain, wind, waves and the rest, blended to taste. The list shows
// itself once, end to end, as the scene opens.
void BuildMixer(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk});
  auto& view = ui::AddScrollView(frame.hud, "Panel1").Stretch({0, 0, 0, kit::kBelowHint + 50});
  auto& list = view.content().With<ui::Column>().Spacing(24).Padding({60, 30, 60, 60});
  for (const Ambience& ambience : kAmbiences) AddMixerRow(scene, list, ambience);
  scene.Add("Mixer").With<volume>().Panel1 = view.node();
  kit::AddHint(frame.hud, "Slide to blend the sounds");
}

}  // namespace kk::sound_toys
