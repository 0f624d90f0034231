#include <array>
#include <string>

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/animator.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/studio.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "shell/behaviours/knobs.h"
#include "shell/top_bar.h"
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
/// Where a row's name and track start: clear of its picture by more than half a knob, so that the knob of a
/// silent sound stands apart from it.
constexpr float kTrackX = 290;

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
                      .Size(600, 70)
                      .Anchor(ui::TopLeft, {kTrackX, -30})
                      .Touchable(false);
  auto& slider = kit::AddSlider(card, "Slider", 580, kit::kViolet).Anchor(ui::BottomLeft, {kTrackX, 46});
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

// The colour toy's board: five across and nine down, one colour to a row, from red at the top to violet.
constexpr int kColumns = 5, kRows = 9;
static_assert(kColumns * kRows == ColorScript::kItems);
constexpr float kAcross = 2.0f, kDown = 1.72f, kItemSize = 1.6f, kBoardY = -1.1f;
/// How much of its colour a waiting item shows: a hint of the row it belongs to.
constexpr float kWaitingPale = 0.8f;
constexpr std::array<Color, kRows> kRowColors = {
    Color::Hex(0xff5a6e), Color::Hex(0xff8a3d), Color::Hex(0xffc23d),
    Color::Hex(0xa8d94a), Color::Hex(0x3ccf8e), Color::Hex(0x35c4d8),
    Color::Hex(0x3b9cf0), Color::Hex(0x6b7cff), Color::Hex(0xb07cff),
};
constexpr std::array<const char*, 3> kShapes = {"flower", "star", "heart"};

/// The tunes that the sweep plays, a note for each item; after one ends another is drawn.
const std::vector<std::vector<const char*>> kTunes = {
    {"c5", "d5", "e5", "g5", "a5", "c6"},
    {"e6", "d6", "c6", "a5", "g5", "e5"},
    {"c5", "e5", "g5", "c6", "g5", "e5"},
    {"g4", "a4", "c5", "d5", "e5", "d5", "c5", "a4"},
    {"a5", "g5", "e5", "g5", "a5", "c6", "d6", "e6"},
};

// A pale item that, once woken, blooms into its colour and then sways gently on.
void AddItem(Node& board, int index) {
  const int row = index / kColumns, column = index % kColumns;
  const Color color = kRowColors[row];
  const Color waiting = color.Lighter(kWaitingPale);
  Node& item = board.Add(fmt::format("Item {}", index + 1))
                   .At((column - (kColumns - 1) / 2.f) * kAcross, ((kRows - 1) / 2.f - row) * kDown)
                   .Tagged("Player");
  item.With<SpriteRenderer>(fmt::format("sound_toys/bloom_{}", kShapes[(row + column) % kShapes.size()]), 2)
      .SetSize(Vec2(kItemSize))
      .SetColor(waiting);
  item.With<BoxCollider3D>(Vec3(kAcross, kDown, 1));
  auto& animator = item.With<Animator>();
  animator
      .State({.name = "Bloom",
              .duration = 0.6s,
              .next = "Sway",
              .pose =
                  [color, waiting](Node& node, float t) {
                    node.Get<SpriteRenderer>()->SetColor(Lerp(waiting, color, Eased(Ease::OutQuad, t)));
                    node.SetLocalEulerAngles({0, 0, -72 * (1 - Eased(Ease::OutBack, t))});
                  }})
      .State({.name = "Sway", .duration = 3s, .loops = true, .pose = [](Node& node, float t) {
                node.SetLocalEulerAngles({0, 0, 7 * std::sin(2 * std::numbers::pi_v<float> * t)});
              }});
  animator.SetEnabled(false);
}

struct Shape {
  const char* name;
  MeshData mesh;
  /// Its own colour under the music's, and the channels that follow the music.
  Color base;
  bool useRed = true, useGreen = true, useBlue = true;
  bool isEmissive = false;
};

// A shape that tints itself by the song, turning about its own axis as it rides the carousel.
Node& AddTintedShape(Node& parent, Shape shape, Vec3 at) {
  Node& node = parent.Add(shape.name).At(at);
  node.With<MeshRenderer>(std::move(shape.mesh), kit::Plastic(kWhite));
  auto& tint = node.With<GetMusicColor>();
  tint.basicsColor = shape.base;
  tint.useRed = shape.useRed;
  tint.useGreen = shape.useGreen;
  tint.useBlue = shape.useBlue;
  tint.isEmissive = shape.isEmissive;
  return node;
}

// The mouse, in world units: its body's middle, and where its keys and wheel sit on it.
constexpr Vec2 kMouseAt{0, -1.4f};
constexpr float kKeyX = 1.88f, kKeyY = 3.38f, kWheelY = 3.4f;

Node& AddMouseKey(Node& mouse, const char* name, const char* tag, float x) {
  Node& key = mouse.Add(name).At(x, kKeyY).Tagged(tag);
  key.With<SpriteRenderer>(fmt::format("sound_toys/key_{}", x < 0 ? "left" : "right"), 2);
  key.With<BoxCollider3D>(Vec3(3.6f, 4.9f, 1));
  return key;
}

}  // namespace

// A computer mouse on its mat: its two keys give a bouncy press and a click, again and again while held, and
// its wheel rolls.
void BuildMouseClick(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Felt, .replay = true});
  Node& mouse = scene.Add("Mouse").At(kMouseAt.x, kMouseAt.y);
  mouse.Add("Cord").At(0, 10).With<SpriteRenderer>("sound_toys/cord", 0).SetSize({0.4f, 10.4f});
  mouse.With<SpriteRenderer>("sound_toys/mouse", 1);

  auto& calculator = scene.Add("Clicker").With<CalculatorScript>();
  calculator.clickLeft = AddMouseKey(mouse, "Left Key", "leftclick", -kKeyX);
  calculator.clickRight = AddMouseKey(mouse, "Right Key", "rightclick", kKeyX);
  calculator.ClickSound = scene.Add("Click").With<AudioSource>("sound_toys/click").InGroup(MixerGroup::Sound);
  for (const char* clip : {"wheel_roll", "wheel_tick", "wheel_press"}) {
    calculator.CalucaltorSound.emplace_back(
        scene.Add(clip).With<AudioSource>(fmt::format("sound_toys/{}", clip)).InGroup(MixerGroup::Sound));
  }
  // The wheel stands a little proud of the keys, so that the pointer's ray meets it first.
  Node& wheel = mouse.Add("Wheel").At(0, kWheelY, -0.3f);
  wheel.With<SpriteRenderer>("sound_toys/wheel", 3);
  wheel.With<BoxCollider3D>(Vec3(1, 2.2f, 0.4f));
  wheel.With<MouseWheel>().mouse = calculator;

  shell::RouteHome(calculator, &CalculatorScript::Home);
  if (const Ref<Node> replay = frame.topBar.node().Find("Replay")) {
    auto& button = *replay->Get<ui::Button>();
    button.onClick.Clear();
    kit::Clicky(button).OnClick(calculator, &CalculatorScript::Replay);
  }
  kit::AddHint(frame.hud, "Press the mouse keys");
}

// A glowing ball in the middle of a ring of shapes, all turning slowly in the dark and tinted by the song
// that loops: its bass in red, its tune in green, its shaker in blue. A swipe turns the ring.
void BuildMusicColors(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Night});
  kit::AddFrontStudio(scene, {.width = 10.8f, .wallDepth = 6});

  // Back on after the sound switch, the song goes on where the analyser left its clip.
  auto& analyzer = scene.Add("Music").With<AudioSource>().InGroup(MixerGroup::Music).PlayingOnEnable();
  analyzer.node().With<MusicAnalyzer>().Song = "sound_toys/song";

  Node& stage = scene.Add("Stage").At(0, -0.6f, 0.8f).Scaled(1.45f);
  stage.With<shell::RotateAroundAxis>();
  Node& heart = AddTintedShape(
      stage, {"Glow Ball", mesh::Sphere(1.5f, 48), Color(0.35f, 0.3f, 0.45f, 1), true, true, true, true},
      Vec3(0));
  heart.With<shell::Spin>().speed = 24;

  Node& ring = stage.Add("Carousel").Turned(Vec3(-24, 0, 0));
  ring.With<shell::rotatecamera>();
  const std::array<Shape, 5> shapes = {{
      {"Ring", mesh::Torus(0.7f, 0.28f, 48), Color(0.5f, 0.2f, 0.55f, 1)},
      {"Cube", mesh::RoundedBox(Vec3(1.2f), 0.3f), Color(0.2f, 0.45f, 0.5f, 1), false},
      {"Pill", mesh::Capsule(0.45f, 1.6f), Color(0.55f, 0.5f, 0.2f, 1), true, true, false},
      {"Drum", mesh::Cylinder(0.65f, 0.9f, 0.2f), Color(0.3f, 0.3f, 0.6f, 1)},
      {"Ball", mesh::Sphere(0.6f, 40), Color(0.6f, 0.3f, 0.3f, 1), true, false, true},
  }};
  for (int i = 0; i < std::ssize(shapes); ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * i / shapes.size();
    Node& shape = AddTintedShape(ring, shapes[i], Vec3(2.7f * std::sin(angle), 0, 2.7f * std::cos(angle)));
    shape.With<shell::Rotator>().rotationSpeed = Vec3(20 + 9 * i, 35 - 6 * i, 10 + 4 * i);
  }
  kit::AddHint(frame.hud, "Listen, and swipe to turn the shapes");
}

// Forty-five pale flowers, stars and hearts: a finger swept over them wakes each in its colour, and each
// sings the next note of a tune. The board starts afresh a little after the last.
void BuildColorTherapy(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  auto& manager = scene.Add("Colors").With<shell::ColorsManager>();
  for (const std::vector<const char*>& tune : kTunes) {
    shell::CombinationSounds& sounds = manager.Sounds.emplace_back();
    for (const char* note : tune) sounds.MainSounds.emplace_back(fmt::format("sound_toys/note_{}", note));
  }
  Node& board = scene.Add("Board").At(0, kBoardY);
  for (int i = 0; i < ColorScript::kItems; ++i) AddItem(board, i);

  ParticleSettings sparkles = kit::Sparkles(Color::Hex(0xfff1a8));
  sparkles.burst = 0;
  sparkles.ratePerUnit = 9;
  sparkles.order = 4;

  auto& toy = scene.Add("Color Toy").With<ColorScript>();
  toy.manager = manager;
  toy.MultiSoundsSource = scene.Add("MultiSoundsSource").With<AudioSource>().InGroup(MixerGroup::Sound);
  toy.WrapParticles = scene.Add("WrapParticles").At(0, -30).With<ParticleSystem>(std::move(sparkles)).node();
  kit::AddHint(frame.hud, "Sweep a finger over the flowers");
}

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
