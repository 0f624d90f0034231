#include "engine/audio/audio_source.h"
#include "engine/core/timing.h"
#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/studio.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"
#include "toys/slime/jelly.h"
#include "toys/slime/sections.h"

namespace kk::slime {
namespace {

constexpr Vec3 kBlobAt{0, 1.6f, 0};

std::vector<Slime> Slimes() {
  const auto make = [](const char* name, std::uint32_t color, float bounce, float stiff, float pressure,
                       float lift, float follow, const char* loop) {
    Slime slime{.name = name, .icon = Sprite(("slime/tile_" + std::string(name)).c_str())};
    slime.material = kit::Jelly(Color::Hex(color));
    slime.bounceSpeed = bounce;
    slime.stiffness = stiff;
    slime.pressure = pressure * 5;
    slime.targetElevation = lift * 2;
    slime.follow = follow;
    slime.maxFollow = follow > 0 ? 0.4f : 0;
    slime.aoe = 2;
    slime.sum = 0.08f;
    slime.loop = AudioClip(loop);
    slime.release = AudioClip("slime/release");
    return slime;
  };
  return {
      make("candy", 0xff8fc8, 18, 3.5f, 1.2f, 0.03f, 0, "slime/squish_soft"),
      make("ocean", 0x49b6f5, 30, 5, 0.8f, 0.02f, 0, "slime/squish_wet"),
      make("lemon", 0xffd84d, 9, 2.2f, 1.0f, 0.03f, 0, "slime/squish_soft"),
      make("mint", 0x6fe0a8, 26, 8, 0.9f, 0.015f, 0, "slime/squish_crunch"),
      make("galaxy", 0x8a62f0, 15, 3, 1.1f, 0.025f, 0.02f, "slime/squish_wet"),
      make("peach", 0xff9a6a, 40, 6, 0.7f, 0.02f, 0, "slime/squish_crunch"),
  };
}

Template SlimeTile() {
  return {"Slime Tile", [](Node& tile) {
            tile.With<ui::Box>().SetSize({170, 170});
            auto& button = kit::AddTileButton(tile, "Tile", "slime/tile_candy", {170, 170});
            tile.With<SlimeButton>().slimeImage = button.node().Find("Picture")->Get<ui::Image>();
          }};
}

/// Slides a box between two heights; it begins in the `first` state.
Animator& SlideAnimator(Node& node, const char* shown, const char* hidden, float shownY, float hiddenY,
                        bool startShown = true) {
  auto& animator = node.With<Animator>();
  const auto slide = [](float from, float to) {
    return [from, to](Node& n, float t) {
      const Ref<ui::Box> box = n.Get<ui::Box>();
      box->SetAnchoredPosition({box->anchoredPosition().x, from + (to - from) * Eased(Ease::OutQuad, t)});
    };
  };
  const Animator::Clip in{.name = shown, .duration = 0.3s, .pose = slide(hiddenY, shownY)};
  const Animator::Clip out{.name = hidden, .duration = 0.3s, .pose = slide(shownY, hiddenY)};
  // A panel that begins hidden rests out of sight, rather than sliding away as the scene opens.
  if (!startShown) animator.State({.name = "Away", .pose = slide(hiddenY, hiddenY)});
  animator.State(in).State(out);
  if (!startShown) node.Get<ui::Box>()->SetAnchoredPosition({0, hiddenY});
  return animator;
}

/// Six jelly shapes to drag about, in two columns down the screen.
void AddShapes(Node& parent) {
  const auto jelly = [](const Outline& outline) {
    return mesh::Extrude(outline, {.depth = 1, .bevel = 0.38f});
  };
  const std::vector<std::pair<MeshData, Color>> shapes{
      {jelly(outline::Star(5, 1.7f, 0.85f)), Color::Hex(0xffd84d)},
      {jelly(outline::Heart(3.1f)), Color::Hex(0xff6f9f)},
      {mesh::RoundedBox(Vec3(2.5f, 2.5f, 1.5f), 0.55f), Color::Hex(0x49b6f5)},
      {jelly(outline::Circle(1.45f)), Color::Hex(0x6fe0a8)},
      {jelly(outline::Rounded(outline::Polygon(3, 1.9f), 0.45f)), Color::Hex(0xff9a6a)},
      {jelly(outline::Rounded(outline::Polygon(6, 1.6f), 0.3f)), Color::Hex(0x8a62f0)}};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const auto& [shape, color] = shapes[i];
    const float x = i % 2 == 0 ? -2.45f : 2.45f, y = 3.9f - 3.9f * static_cast<float>(i / 2);
    Node& piece = parent.Add("Shape").At(x, y, 0).Turned({0, 0, i % 2 == 0 ? -8.f : 8.f});
    piece.With<MeshRenderer>(shape, kit::Jelly(color));
    piece.With<BoxCollider3D>(Vec3(3.2f, 3.2f, 1.4f));
    piece.With<SelectByFinger>();
    piece.With<DragTranslate>();
  }
}

/// The hush of lather while the soap foams, as brisk as the rub.
class Lather final : public Component {
 public:
  Ref<ParticleSystem> foam;
  Ref<kit::RubbingSound> sound;

 private:
  void OnFrame() override {
    if (!foam || !sound) return;
    const Vec3 here = foam->node().position();
    if (foam->emitting()) sound->Rub(glm::distance(here, last_) / timing::Delta());
    last_ = here;
  }
  Vec3 last_{0};
};

void AddSoap(Node& parent) {
  // A big bar standing up, over most of the screen. Its face lies a little behind the foam, which is made
  // at a fixed depth and would be cut by a face in the same place.
  const Vec3 size{8.4f, 10.4f, 1.5f};
  Node& soap = parent.Add("Soap Bar").At(0, -0.2f, 0.5f).Tagged("Soap");
  soap.With<MeshRenderer>(mesh::RoundedBox(size, 1, {6}), kit::Soap(Color::Hex(0xbfe9ff)));
  soap.With<BoxCollider3D>(size);
  Node& foam = parent.Add("Foam");
  // Lather: soft clouds with little bubbles in them, which cling to the soap a while before they go.
  auto settings = kit::Puff(kWhite);
  settings.sprites = {"slime/foam", "slime/foam", "slime/bubble"};
  settings.colors = {kWhite};
  settings.angle = {0, 360};
  settings.burst = 0;
  settings.rate = 110;
  settings.playOnEnable = false;
  settings.shape = EmitterShape::Disc(0.45f);
  settings.lifetime = {1.6f, 2.8f};
  settings.speed = {0.4f, 1.4f};
  settings.size = {1.6f, 3.2f};
  settings.gravity = 0;
  settings.drag = 4;
  settings.sizeOverLife = {{0, 0.4f}, {0.25f, 1}, {1, 1.15f}};
  settings.alphaOverLife = {{0, 1}, {0.7f, 0.95f}, {1, 0}};
  auto& particles = foam.With<ParticleSystem>(settings);
  auto& lather = foam.With<kit::RubbingSound>("slime/lather");
  // Units a second of the finger over the bar.
  lather.fastest = 24;
  lather.quietest = 0.55f;
  lather.slowPitch = 0.96f;
  lather.fastPitch = 1.04f;
  lather.rise = 0.1s;
  lather.fade = 0.15s;
  auto& feed = foam.With<Lather>();
  feed.foam = particles;
  feed.sound = lather;
  auto& rub = parent.Add("Rub").With<SoapRaycast>();
  rub.soapParticles = particles;
}

void AddBubbles(Node& parent) {
  // Blown up from along the bottom, they rise over the whole screen, drift down and pop on the floor.
  Node& bubbles = parent.Add("Bubbles").At(0, -6, 0);
  ParticleSettings settings{.sprites = {"slime/bubble"},
                            .rate = 11,
                            .prewarm = true,
                            .shape = EmitterShape::Box(8, 0),
                            .lifetime = {6, 9},
                            .speed = {3.2f, 5.4f},
                            .size = {0.7f, 2.1f},
                            .gravity = 1.2f,
                            .sway = 0.6f,
                            .floor = -6.2f};
  settings.direction = kUp;
  settings.spread = 22;
  bubbles.With<ParticleSystem>(settings);
  auto& sound = bubbles.With<ParticleSound>();
  for (int i = 0; i < 2; ++i)
    sound.collisionSounds.push_back(
        bubbles.Add("Pop " + std::to_string(i)).With<AudioSource>("slime/bubble_pop"));
}

/// A bubble of the popping section.
class WrapBubble final : public Component, public PointerListener {
 public:
  void Reset() {
    node().SetLocalScale(1);
    popped_ = false;
  }

 private:
  void OnPress() override {
    if (popped_) return;
    popped_ = true;
    tween::Scale(node(), Vec3(1, 1, 0.25f), 0.1s);
    if (const Ref<AudioSource> pop = node().Get<AudioSource>()) pop->Play();
  }
  bool popped_ = false;
};

/// A sheet of bubble wrap across most of the screen: domes on a clear film.
Node& AddWrap(Node& parent) {
  constexpr int kColumns = 5, kRows = 6;
  constexpr float kPitch = 1.75f;
  // Lower than the slime, which leaves room for its picker: the sheet sits between the buttons.
  constexpr Vec2 kWrapAt{0, -0.6f};
  const SharedMesh dome = Share(mesh::Sphere(0.72f, 20).Scale({1, 1, 0.6f}));
  const Material film = kit::Glass(Color::Hex(0xcfe9ff));
  parent.Add("Sheet")
      .At(kWrapAt.x, kWrapAt.y, 0.25f)
      .With<MeshRenderer>(mesh::RoundedBox({kColumns * kPitch + 0.3f, kRows * kPitch + 0.3f, 0.1f}, 0.05f),
                          kit::Glass(Color::Hex(0xe6f3ff)))
      .castsShadow = false;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const Vec2 at =
        kWrapAt + kPitch * Vec2(i % kColumns - (kColumns - 1) / 2.f, (kRows - 1) / 2.f - i / kColumns);
    Node& bubble = parent.Add("Wrap Bubble").At(at.x, at.y, -0.2f);
    bubble.With<MeshRenderer>(dome, film);
    bubble.With<SphereCollider3D>(0.8f);
    bubble.With<AudioSource>("slime/wrap_pop");
    bubble.With<WrapBubble>();
  }
  return parent;
}

}  // namespace

// A blob of slime to poke and knead, with five more little toys and a mixer of calm sounds.
void BuildScene(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  kit::AddHint(frame.hud, "Press and drag the slime");
  kit::AddFrontStudio(scene, {.wallDepth = 9});

  auto& app = scene.Add("Slime App").With<GameController1>();

  // The blob, its picker, and the input and sounds.
  Node& blob = scene.Add("Slime").At(kBlobAt);
  blob.With<MeshRenderer>(mesh::EvenSphere(3.2f, 22).Scale({1, 0.9f, 0.42f}), kit::Jelly(kWhite));
  blob.With<BoxCollider3D>(Vec3(6.6f, 5.9f, 2.8f));
  auto& jelly = blob.With<Jellyfier>();
  auto& input = scene.Add("Raycaster").With<Raycaster>();
  input.loopReleaseSounds = {scene.Add("Squish").With<AudioSource>(),
                             scene.Add("Release").With<AudioSource>()};
  input.loopReleaseSounds[0]->loop = true;

  auto& controls = ui::AddBox(frame.hud, "Controls").StretchX().Size(1080, 420).Anchor(ui::Bottom, {0, 0});
  // The app starts in its full-screen layout, the controls over the game; the windowed one, which the
  // first press of the full-screen button brings, tucks them away and leaves the window to the slime.
  app.GAME = SlideAnimator(controls.node(), "Fullscreen", "Windowed", 0, -460);
  auto& picker = ui::AddScrollView(controls, "Slime Picker", ui::Axis::Horizontal)
                     .Size(1040, 190)
                     .Anchor(ui::Top, {0, 0});
  picker.content().With<ui::Row>().Spacing(18).Padding(10);
  auto& manager = scene.Add("Slime Manager").With<SlimeManager>();
  manager.slime = jelly;
  manager.slimeRenderer = blob.Get<MeshRenderer>();
  manager.raycaster = input;
  manager.slimes = Slimes();
  manager.slimeContentParent = picker.content().node();
  manager.slimeButtonPrefab = SlimeTile();

  // The sections.
  app.slimeObject = blob;
  app.slimeScrollView = picker.node();
  app.gameParent = scene.Add("Shapes").Hidden();
  AddShapes(*app.gameParent);
  app.soapParent = scene.Add("Soap").Hidden();
  AddSoap(*app.soapParent);
  app.soapBubblesParent = scene.Add("Soap Bubbles").Hidden();
  AddBubbles(*app.soapBubblesParent);
  app.wrapBubblesParent = AddWrap(scene.Add("Bubble Wrap").Hidden());
  auto& reset = kit::AddRoundButton(frame.hud, "Reset Wrap", "kit/icon_replay")
                    .Anchor(ui::TopRight, {-40, -kit::kBelowHint});
  reset.OnClick(app, [wrap = app.wrapBubblesParent] {
    for (Node& piece : wrap->children()) {
      if (const Ref<WrapBubble> bubble = piece.Get<WrapBubble>()) bubble->Reset();
    }
  });
  app.resetWrapButton = reset.node();
  reset.node().SetActive(false);

  auto& bar = ui::AddRow(controls, "Sections", 22).Anchor(ui::Bottom, {0, 40});
  for (const char* section : {"slime", "shapes", "soap", "bubbles", "wrap"}) {
    kit::AddRoundButton(bar, std::string("Section ") + section, std::string("slime/section_") + section);
  }
  // Bringing the slime back leaves the other sections as they are, so its button puts them away first:
  // the soap would peek out behind the blob, and the wrap's reset button would stay.
  bar.node().child(0).Get<ui::Button>()->OnClick(app, [&app] {
    for (const Ref<Node>& other : {app.gameParent, app.soapParent, app.soapBubblesParent,
                                   app.wrapBubblesParent, app.resetWrapButton}) {
      if (other) other->SetActive(false);
    }
  });
  auto& scroll = scene.Add("Bottom Scroll").With<BottomScroll>();
  scroll.gameController = app;
  scroll.buttonsParent = bar.node();
  scroll.bottomScrollPanelAnimator = SlideAnimator(bar.node(), "Open", "Close", 40, -200);

  // The mixer, on the menu panel.
  auto& menu = kit::AddCard(frame.canvas, "Menu").Size(960, 1150).Anchor(ui::Center, {0, -2400});
  app.MENU = SlideAnimator(menu.node(), "Open", "Close", 0, -2400, false);
  kit::AddLabel(menu, "Menu Title", "Calm sounds", kit::kTitleText).Anchor(ui::Top, {0, -45});
  // The slime's own squish and release lead the rows, and the calm loops follow them.
  auto& rows = ui::AddBox(menu, "Rows").Size(800, 760).Anchor(ui::Center, {0, 20});
  rows.node().With<ui::Column>().Spacing(8);
  Node& squish = rows.node().Add("Squish Row");
  squish.With<ui::Box>().SetSize({800, 120});
  squish.With<ui::Image>("slime/sound_row").Touchable(false);
  ui::AddImage(squish, "Picture", "slime/mixer_squish").Size(100, 100).Anchor(ui::Left, {10, 0});
  kit::AddLabel(squish, "Name", "Squish", kit::kBodyText).Anchor(ui::Left, {130, 30});
  auto& squishVolume = kit::AddSlider(squish, "Volume", 500).Anchor(ui::Left, {190, -30});
  squishVolume.SetValue(1);
  input.slimeSoundSlider = squishVolume;
  squishVolume.onChanged.Add(input, [&input](float) { input.ChangeSlimeVolume(); });
  auto& mixer = scene.Add("Ambient").With<AmbientManager>();
  for (const char* sound : {"rain", "waves", "birds", "fire", "wind"}) {
    mixer.clips.emplace_back(("slime/ambient_" + std::string(sound)).c_str());
    mixer.soundSprites.emplace_back(("slime/mixer_" + std::string(sound)).c_str());
  }
  mixer.clipsNames = {"Rain", "Waves", "Birds", "Fire", "Wind"};
  mixer.soundsParentContent = rows.node();
  mixer.soundContainerPrefab = {
      "Sound Row", [](Node& row) {
        auto& box = row.With<ui::Box>();
        box.SetSize({800, 120});
        row.With<ui::Image>("slime/sound_row").Touchable(false);
        auto& container = row.With<SoundContainer>();
        container.soundImage = ui::AddImage(row, "Picture").Size(100, 100).Anchor(ui::Left, {10, 0});
        container.soundNameText = kit::AddLabel(row, "Name", "", kit::kBodyText).Anchor(ui::Left, {130, 30});
        container.volumeSlider = kit::AddSlider(row, "Volume", 500).Anchor(ui::Left, {190, -30});
      }};
  auto& buttons = ui::AddRow(menu, "Menu Buttons", 20).Anchor(ui::Bottom, {0, 40});
  // Two pills side by side, within the card.
  kit::AddTextButton(buttons, "Clear", "Quiet", kit::Tone::Coral)
      .Size(400, 140)
      .OnClick(mixer, &AmbientManager::ClearSounds);
  kit::AddTextButton(buttons, "Done", "Done").Size(400, 140).OnClick(app, &GameController1::ShowGameFromMenu);

  kit::AddRoundButton(frame.hud, "Mixer", "slime/section_mixer")
      .Anchor(ui::TopLeft, {40, -kit::kBelowHint})
      .OnClick(app, &GameController1::ShowMenu);
  kit::AddRoundButton(frame.hud, "Full Screen", "slime/section_full")
      .Anchor(ui::TopLeft, {200, -kit::kBelowHint})
      .OnClick(app, &GameController1::FullscreenButton);
}

}  // namespace kk::slime
