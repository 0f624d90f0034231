#include <array>
#include <string>

#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/theme.h"
#include "shell/toy_frame.h"
#include "toys/instruments/piano.h"

namespace kk::instruments {
namespace {

struct BlackKey {
  const char* name;
  /// The white key whose right edge it sits on.
  int after;
};

constexpr std::array<const char*, 7> kWhiteKeys = {"C", "D", "E", "F", "G", "A", "B"};
constexpr std::array<BlackKey, 5> kBlackKeys = {{{"C#", 0}, {"D#", 1}, {"F#", 3}, {"G#", 4}, {"A#", 5}}};

// One octave of keys in its wooden cheek, filling `row`.
void AddOctave(ui::Box& row, int octave) {
  ui::AddImage(row, "Case", "instruments/case").Stretch().Touchable(false);
  auto& keys = ui::AddBox(row, "Octave_" + std::to_string(octave));
  keys.Stretch({24, 24, 24, 64});
  for (int i = 0; i < 7; ++i) {
    auto& key = ui::AddImage(keys, kWhiteKeys[i], "instruments/white_key_up");
    key.box().SetAnchors({i / 7.f, 0}, {(i + 1) / 7.f, 1});
    key.box().SetSizeDelta({-6, 0});
    ui::AddText(key, "Text", "", 40)
        .Anchor(ui::Bottom, {0, 34})
        .Size(130, 150)
        .Medium()
        .Tint(Color::Hex(0x5a4632))
        .Touchable(false);
    auto& script = key.node().With<PianoKeyScript>();
    script.WhiteButton = key.node();
  }
  for (const BlackKey& black : kBlackKeys) {
    const float middle = (black.after + 1) / 7.f;
    auto& key = ui::AddImage(keys, black.name, "instruments/black_key_up");
    key.box().SetAnchors({middle - 0.044f, 0.38f}, {middle + 0.044f, 1});
    key.box().SetSizeDelta({0, 0});
    key.node().With<PianoKeyScript>().BlackButton = key.node();
  }
}

}  // namespace

// Three octaves of a piano, one above the other, the highest on top. Each key is labelled with its note and
// its sung name; a held key rings on, a released one fades.
void BuildPiano(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Walnut});
  auto& manager = scene.Add("Piano").With<PianoManager>();
  manager.WhitePressed = "instruments/white_key_down";
  manager.whiteOriginal = "instruments/white_key_up";
  manager.BlackPressed = "instruments/black_key_down";
  manager.BlackOriginal = "instruments/black_key_up";

  auto& keyboard = ui::AddBox(frame.hud, "Keyboard");
  keyboard.Stretch({10, 24, 10, kit::kBelowHint + 70});
  for (int octave = 4; octave >= 2; --octave) {
    const float top = 1 - (4 - octave) / 3.f;
    auto& row = ui::AddBox(keyboard, "Row " + std::to_string(octave));
    row.box().SetAnchors({0, top - 1 / 3.f}, {1, top});
    row.box().SetSizeDelta({0, -24});
    AddOctave(row, octave);
  }
  kit::AddHint(frame.hud, "Hold a key to play; try a chord");
}

}  // namespace kk::instruments
