#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/physics2d/hinge.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/ads/ad_panels.h"
#include "shell/behaviours/followers.h"
#include "shell/rewards/reward_panels.h"
#include "shell/sound/sound_players.h"
#include "shell/toy_frame.h"
#include "toys/instruments/chimes.h"
#include "toys/instruments/piano.h"
#include "toys/instruments/xylophone.h"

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
    key.box().SetAnchors({middle - 0.044f, 0.43f}, {middle + 0.044f, 1});
    key.box().SetSizeDelta({0, 0});
    key.node().With<PianoKeyScript>().BlackButton = key.node();
  }
}

struct Xylophone {
  /// Its button's name, which is also its lock's key in the store.
  const char* title;
  /// The bars' picture, and the clips of their notes from the lowest up.
  const char* bar;
  const char* sound;
  std::array<const char*, 8> notes;
  /// Tints for the bars; none keeps the picture's own colour.
  std::vector<Color> tints;
  Color sparkle;
};

std::vector<Xylophone> Xylophones() {
  return {
      {"Rainbow Xylophone",
       "wood",
       "xylophone",
       {"c5", "d5", "e5", "f5", "g5", "a5", "b5", "c6"},
       {Color::Hex(0xff5a6e), Color::Hex(0xff8a3d), Color::Hex(0xffc23d), Color::Hex(0xa8d94a),
        Color::Hex(0x3ccf8e), Color::Hex(0x3bb8e8), Color::Hex(0x6b8cff), Color::Hex(0xb07cff)},
       kit::kYellow},
      {"Rosewood Marimba",
       "rosewood",
       "marimba",
       {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"},
       {},
       Color::Hex(0xffd9a0)},
      {"Steel Glockenspiel",
       "steel",
       "glockenspiel",
       {"c6", "d6", "e6", "f6", "g6", "a6", "b6", "c7"},
       {},
       Color::Hex(0xcfe8ff)},
  };
}

// Eight bars from the lowest, longest one at the bottom to the highest at the top, resting on two rails.
Node& AddXylophone(Scene& scene, const Xylophone& kind, int index) {
  constexpr int kRails = 2, kBars = 3, kSparkles = 4;
  constexpr float kLowY = -5.4f, kStep = 1.42f, kLongest = 9.4f, kShortest = 5.6f, kThickness = 1.25f;
  Node& xylophone = scene.Add(fmt::format("Xylophone {}", index + 1));
  const float highY = kLowY + 7 * kStep;
  const float lowRail = kLongest / 2 - 0.95f, highRail = kShortest / 2 - 0.6f;
  const float slant = glm::degrees(std::atan2(lowRail - highRail, highY - kLowY));
  for (const float side : {-1.f, 1.f}) {
    xylophone.Add(side < 0 ? "Left Rail" : "Right Rail")
        .At(side * (lowRail + highRail) / 2, (kLowY + highY) / 2)
        .Turned(side * slant)
        .With<SpriteRenderer>("instruments/rail", kRails)
        .SetSize({0.95f, highY - kLowY + 1.7f});
  }
  for (int i = 0; i < 8; ++i) {
    const float length = kLongest + (kShortest - kLongest) * i / 7.f;
    Node& bar = xylophone.Add(fmt::format("Bar {}", kind.notes[i])).At(0, kLowY + i * kStep).Tagged("Bee");
    auto& picture = bar.With<SpriteRenderer>(fmt::format("instruments/bar_{}", kind.bar), kBars);
    picture.SetSize({length, kThickness * 1.2f});
    if (!kind.tints.empty()) picture.SetColor(kind.tints[i]);
    bar.With<BoxCollider3D>(Vec3(length, kThickness, 1));
    bar.With<AudioSource>(fmt::format("instruments/{}_{}", kind.sound, kind.notes[i]));
    auto sparkle =
        kit::OnDemand(kit::Sparkles(kind.tints.empty() ? kind.sparkle : kind.tints[i].Lighter(0.4f)));
    sparkle.order = kSparkles;
    bar.Add("Sparkle").At(0, 0, -0.5f).With<ParticleSystem>(std::move(sparkle));
  }
  return xylophone;
}

struct Chime {
  const char* title;
  /// The tubes' picture and the clips of their notes, "instruments/chime_<kind>_<n>".
  const char* kind;
};

constexpr std::array<Chime, 3> kChimes = {{{"Silver", "silver"}, {"Bamboo", "bamboo"}, {"Brass", "brass"}}};

// Five tubes in a row under a wooden disc, each on its own cord, and between them a clapper with its sail.
// The tubes ring when anything knocks them: the clapper or a neighbour.
Node& AddChime(Scene& scene, const Chime& kind, int index) {
  enum Order { kCords = 2, kTubes = 3, kClapper = 4, kTop = 5 };
  constexpr float kTopY = 4.2f, kCord = 0.9f, kWidth = 0.55f, kSpacing = 1.45f;
  constexpr std::array<float, 5> kLengths = {6.2f, 5.6f, 5.0f, 4.4f, 3.9f};
  // The lowest note hangs in the middle, longest, and the others alternate out from it.
  constexpr std::array<int, 5> kPlaces = {2, 1, 3, 0, 4};
  Node& chime = scene.Add(fmt::format("Chime {}", index + 1)).Hidden();
  chime.Add("Top").At(0, kTopY + 0.1f).With<SpriteRenderer>("instruments/chime_top", kTop);
  chime.Add("Hanger")
      .At(0, kTopY + 2.6f)
      .With<SpriteRenderer>("instruments/cord", kCords)
      .SetSize({0.05f, 5});
  for (int note = 0; note < 5; ++note) {
    const float length = kLengths[note];
    const float x = (kPlaces[note] - 2) * kSpacing;
    Node& tube = chime.Add(fmt::format("Tube {}", note + 1)).At(x, kTopY - kCord - length / 2);
    tube.With<SpriteRenderer>(fmt::format("instruments/tube_{}", kind.kind), kTubes)
        .SetSize({kWidth, length});
    tube.Add("Cord")
        .At(0, length / 2 + kCord / 2)
        .With<SpriteRenderer>("instruments/cord", kCords)
        .SetSize({0.05f, kCord});
    tube.With<BoxCollider2D>(Vec2(kWidth * 0.8f, length));
    tube.With<Body2D>(BodySettings{.mass = 0.4f + 0.1f * length, .angularDrag = 0.3f});
    tube.With<Hinge2D>(Vec2(0, length / 2 + kCord));
    tube.With<AudioSource>();
    tube.With<shell::PlaySoundOnCollision>().chimeSound =
        fmt::format("instruments/chime_{}_{}", kind.kind, note + 1);
  }
  // It hangs a little below the middle of the shortest tubes, so that a swing brings it to them.
  constexpr float kClapperDrop = 3.6f;
  Node& clapper = chime.Add("Clapper").At(0.72f, kTopY - kClapperDrop);
  clapper.With<SpriteRenderer>("instruments/clapper", kClapper).SetSize({0.8f, 0.8f});
  clapper.Add("Cord")
      .At(0, kClapperDrop / 2)
      .With<SpriteRenderer>("instruments/cord", kCords)
      .SetSize({0.05f, kClapperDrop});
  clapper.Add("Sail").At(0, -2.2f).With<SpriteRenderer>("instruments/sail", kClapper).SetSize({1.3f, 1.8f});
  clapper.Add("Sail Cord")
      .At(0, -0.9f)
      .With<SpriteRenderer>("instruments/cord", kCords)
      .SetSize({0.05f, 1.2f});
  clapper.With<CircleCollider2D>(0.4f);
  clapper.With<Body2D>(BodySettings{.mass = 0.6f, .angularDrag = 0.2f});
  clapper.With<Hinge2D>(Vec2(0, kClapperDrop));
  return chime;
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

// A xylophone to slide a finger over: each bar rings and sparkles as the finger reaches it. Buttons below
// choose among three instruments, two of them unlocked by a rewarded ad.
void BuildXylophone(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Sky});
  auto& picker = scene.Add("Xylophones").With<XylophoneOnReward>();
  picker.panel = shell::AddAdLoadingPanel(scene);
  picker.mainObject =
      scene.Add("Chosen").At(0, 6.3f).Scaled(0.65f).With<SpriteRenderer>("instruments/choice_rainbow", 3);

  auto& row = ui::AddRow(frame.hud, "Choices", 36).Anchor(ui::Bottom, {0, 56});
  const std::vector<Xylophone> kinds = Xylophones();
  const char* pictures[] = {"instruments/choice_rainbow", "instruments/choice_rosewood",
                            "instruments/choice_steel"};
  std::vector<Ref<ui::Button>> buttons;
  std::vector<Ref<Node>> rings;
  for (int i = 0; i < std::ssize(kinds); ++i) {
    picker.xylophoneObject.emplace_back(AddXylophone(scene, kinds[i], i));
    picker.mainObjectSprite.emplace_back(pictures[i]);
    auto& button = kit::AddTileButton(row, kinds[i].title, pictures[i]).OnClick(picker, [&picker, i] {
      picker.ClickOnXylophoneBtn(i);
    });
    buttons.emplace_back(button);
    rings.emplace_back(kit::AddSelectionRing(button).Hidden(i != 0).node());
    if (i > 0) shell::AddLock(button);
  }
  for (int i = 0; i < std::ssize(buttons); ++i) {
    buttons[i]->OnClick(*buttons[i], [rings, i] {
      for (int j = 0; j < std::ssize(rings); ++j) rings[j]->SetActive(j == i);
    });
  }
  scene.Add("Bars").With<Xylo>().rewardPanelActive = shell::RewardPanel().node();
  kit::AddHint(frame.hud, "Slide a finger over the bars");
}

// A wind chime under an evening sky: pick one of three, then tip the phone from side to side to ring it.
void BuildWindchime(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk});
  scene.Add("Tilt").With<shell::SnowTilt>();
  auto& manager = scene.Add("Chimes").With<ChimeManager>();
  for (int i = 0; i < std::ssize(kChimes); ++i) manager.chimes.emplace_back(AddChime(scene, kChimes[i], i));

  Node& mobile = scene.Add("Mobile").At(0, -5.6f).Hidden();
  mobile.With<SpriteRenderer>("instruments/tilt", 6);
  manager.Mobile = mobile;

  auto& pane = kit::AddDialog(frame.canvas, "Pick a Chime", "Pick a chime");
  pane.AddMessage("Then tip your phone to ring it.");
  auto& row = pane.AddRow("Choices");
  for (int i = 0; i < std::ssize(kChimes); ++i) {
    auto& tile = kit::AddTileButton(row, kChimes[i].title,
                                    fmt::format("instruments/chime_choice_{}", kChimes[i].kind));
    tile.OnClick(manager, [&manager, i] { manager.SelectWindChime(i); });
    kit::AddLabel(tile, "Caption", kChimes[i].title).Anchor(ui::Bottom, {0, -60}).Touchable(false);
  }
  ui::AddBox(pane.body(), "Room for the captions").Width(10).Height(60);
  manager.pane = pane.node();
  pane.Open();

  auto& back = kit::AddTextButton(frame.hud, "Back", "Other chimes", kit::Tone::Blue)
                   .Anchor(ui::Bottom, {0, 60})
                   .OnClick(manager, &ChimeManager::BackButtonFunc);
  back.node().SetActive(false);
  manager.BackButton = back.node();
  kit::AddHint(frame.hud, "Tip the phone to ring the chime");
}

}  // namespace kk::instruments
