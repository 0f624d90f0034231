/*
 * Builds the scene behind two numbers of the older screen. Both activities are made in full but
 * hidden, under a node whose MultiSceneContainer shows one of them at the start, as chosen by
 * GameManager's sceneMulti. Whatever belongs to an activity hangs under its node, so showing that
 * node brings up its backdrop, sounds and canvas together. The top bar is shared, and takes its
 * title from the activity that gets enabled.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/behaviours/contacts.h"
#include "shell/behaviours/followers.h"
#include "shell/behaviours/indicators.h"
#include "shell/behaviours/motion.h"
#include "shell/behaviours/relays.h"
#include "shell/older/older_screens.h"
#include "shell/toy_frame.h"

// Two small activities in one scene: a gift box that brings out one toy after another, and a night sky that
// answers every tap with a burst of sparks.
namespace kk::shell {
namespace {

// Sorting orders of the world.
constexpr int kBehindOrder = 1;
constexpr int kToyOrder = 2;
// Above kToyOrder, so a toy that starts at the box's mouth is drawn behind the gift and seems to
// rise out of it. The hills of the night sky use the same order to stand in front of the flashes.
constexpr int kBoxOrder = 4;

// One unit above the middle of the gift, which stands at y = -5.3.
constexpr Vec3 kBoxMouth{0, -4.3f, 0};
constexpr Vec3 kToyPlace{0, 1.2f, 0};
constexpr float kToyScale = 1.35f;

Node& AddWorldBackdrop(Scene& scene, Node& activity, kit::Backdrop backdrop) {
  Node& picture = kit::AddBackdrop(scene, backdrop).node();
  // The backdrop is created in the scene, so it has to be moved under the activity to be hidden
  // and shown with it.
  picture.SetParent(activity);
  return picture;
}

/// What an activity shows on the screen besides its world: the hint, and the title in the top bar.
ui::Box& AddActivityHud(Node& activity, const Frame& frame, const std::string& title,
                        const std::string& hint) {
  auto& canvas = ui::AddCanvas(activity, activity.name() + " Canvas");
  auto& safe = ui::AddSafeArea(canvas);
  auto& hud = ui::AddBox(safe, "Hud").Stretch({0, 0, 0, kTopBarHeight});
  kit::AddHint(hud, hint);
  // The activity is still hidden while it is built, so the title is set only once it is shown, and
  // the hidden one does not overwrite it. The callback outlives the frame passed in here, hence
  // its own Ref to the bar and the check before use.
  auto& relay = activity.With<EnableDisable>();
  relay.oNEnable.Add(relay, [title, bar = Ref<ui::Box>(frame.topBar)] {
    if (bar) bar->node().Find("Title")->Get<ui::Text>()->SetText(title);
  });
  return hud;
}

struct Toy {
  const char* name;
  const char* picture;
  Vec2 size;  ///< In world units.
};

/// Comes out of the box with a hop the first time it is shown.
Node& AddToy(Node& toys, const Toy& toy, Node& box) {
  Node& node = toys.Add(toy.name).At(kToyPlace).Scaled(kToyScale).Hidden();
  node.With<SpriteRenderer>(toy.picture, kToyOrder);
  // The shadow lies just above the toy's lower edge: for the duck, 4.2 by 4, it is at y = -1.9 and
  // 3.36 wide. These are measures before the toy's scale of 1.35, which applies to its children
  // too. It starts hidden and is handed to the jump below.
  Node& shadow = kit::AddShadow(node, {0, -toy.size.y / 2 + 0.1f}, {toy.size.x * 0.8f, 0.5f}).node().Hidden();
  auto& sparkle = node.Add("Sparkle").With<ParticleSystem>(kit::OnDemand(kit::Sparkles(kit::kYellow)));

  auto& jump = node.With<JumpOver>();
  jump.JumpFrom = kBoxMouth;
  jump.delay = 0.25s;
  jump.time = 0.7s;
  jump.fpower = 3;
  jump.ijump = 1;
  jump.StartSound = node.Add("Jump Sound").With<AudioSource>("shell/surprise_hop");
  jump.EndSound = node.Add("Land Sound").With<AudioSource>("shell/surprise_land");
  jump.EndParticle = sparkle;
  jump.SetActiveObject = shadow;
  // The gift squashes for a moment, wider and lower by 0.08, when the jump raises its message.
  jump.Message.Add(box, [&box] { tween::PunchScale(box, Vec3(0.08f, -0.08f, 0), 0.35s); });
  return node;
}

void AddSurpriseBox(Scene& scene, Node& activity, const Frame& frame) {
  AddWorldBackdrop(scene, activity, kit::Backdrop::Peach);
  Node& table = activity.Add("Table").At(0, -6.1f);
  table.With<SpriteRenderer>("shell/older/table", kBehindOrder);

  Node& box = activity.Add("Gift").At(0, -5.3f);
  box.With<SpriteRenderer>("shell/older/gift", kBoxOrder);
  kit::AddShadow(box, {0, -1.55f}, {5.4f, 0.7f});

  Node& toys = activity.Add("Toys");
  auto& reveal = toys.With<ObjectsOpen>();
  const Toy kToys[] = {
      {"Duck", "shell/older/toy_duck", {4.2f, 4}},          {"Owl", "shell/older/toy_owl_open", {3.8f, 4.6f}},
      {"Cupcake", "shell/older/toy_cupcake", {3.6f, 4.2f}}, {"Whale", "shell/older/toy_whale", {5, 3.4f}},
      {"Star", "shell/older/toy_star", {4.4f, 4.2f}},
  };
  // The entries of Open follow the order of kToys. The owl is picked out by its place, 1, so a toy
  // added before it would take over the blinking.
  for (const Toy& toy : kToys) reveal.Open.emplace_back(AddToy(toys, toy, box));

  // The owl blinks now and then.
  auto& blink = reveal.Open[1]->With<BlinkAnimation>();
  blink.time = 0.22s;
  blink.loop = true;
  // Six of the nine pictures are open eyes, which makes the blink a short event in each round; the
  // half-shut picture comes both before and after the shut one.
  for (const char* eyes : {"open", "open", "open", "open", "open", "open", "half", "shut", "half"}) {
    blink.animArray.emplace_back(fmt::format("shell/older/toy_owl_{}", eyes));
  }

  ui::Box& hud = AddActivityHud(activity, frame, "Surprise Box", "Tap the button for another surprise");
  auto& button =
      kit::Silent(kit::AddTextButton(hud, "Button", "Surprise me!", kit::Tone::Green, "kit/icon_gift"));
  button.Anchor(ui::Bottom, {0, 90});
  button.With<AudioSource>("shell/surprise_open");
  // Click has to come first, because X is read after it to find the toy on show.
  button.OnClick(reveal, [&reveal] {
    reveal.Click();
    // A toy seen before is already out of the box: it says hello where it stands.
    Node& shown = *reveal.Open[static_cast<std::size_t>(reveal.X)];
    tween::PunchScale(shown, Vec3(0.12f), 0.4s);
    shown.Find("Sparkle")->Get<ParticleSystem>()->Play();
  });
}

// A spark grows quickly and then dwindles: one of size 0.5 that lives 1.2 s starts at 0.2, is full
// at 0.18 s and ends at 0.1. With playOnEnable off, the burst waits to be started.
ParticleSettings Bloom() {
  return {.sprites = {"kit/particle_spark", "kit/particle_star"},
          .colors = {kit::kPink, kit::kYellow, kit::kBlue, kit::kViolet, kWhite},
          .additive = true,
          .burst = 64,
          .spread = 180,
          .threeD = true,
          .lifetime = {0.9f, 1.6f},
          .speed = {5, 13},
          .size = {0.3f, 0.7f},
          .spin = {-200, 200},
          .gravity = 3,
          .drag = 2.2f,
          .streak = 0.03f,
          .sizeOverLife = {{0, 0.4f}, {0.15f, 1}, {1, 0.2f}},
          .playOnEnable = false};
}

// The kit's ripple, made additive so that it glows against the dark sky, and cut to half a second.
ParticleSettings Ring() {
  ParticleSettings ring = kit::Ripple(kWhite, 2.6f);
  ring.additive = true;
  ring.lifetime = 0.5f;
  return ring;
}

Template Burst() {
  return {"Burst", [](Node& burst) {
            burst.With<ParticleSystem>(Bloom());
            Node& flash = burst.Add("Flash");
            flash.With<SpriteRenderer>("kit/glow", kToyOrder).SetColor(kit::kYellow.WithAlpha(0.8f));
            flash.Scaled(0.3f);
            // The flash reaches its full size at 0.5 s and goes on fading for another 0.1 s, so it
            // does not stop growing while still bright.
            tween::Scale(flash, 2.2f, 0.5s).Ease(Ease::OutCubic);
            tween::Fade(flash.Get<SpriteRenderer>(), 0, 0.6s);
            flash.With<AutoDestroy>();
          }};
}

void AddStarSparks(Scene& scene, Node& activity, const Frame& frame) {
  AddWorldBackdrop(scene, activity, kit::Backdrop::Night);
  activity.Add("Moon").At(3, 6.4f).With<SpriteRenderer>("shell/older/moon", kBehindOrder);
  activity.Add("Stars").At(0, 3.5f).With<SpriteRenderer>("shell/older/stars", kBehindOrder);
  activity.Add("Hills").At(0, -5.4f).With<SpriteRenderer>("shell/older/hills", kBoxOrder);

  activity.Add("Play").With<AudioSource>("shell/sparks_night").Looping().PlayingOnEnable();
  activity.Add("Two").With<AudioSource>("shell/sparks_bloom");
  activity.Add("Sparker").With<FollowMouse3>().Part = {Burst()};
  activity.Add("Clicker").With<ClickMove>();
  Node& click = activity.Add("Click_Particale");
  click.With<ParticleSystem>(Ring());
  click.With<AudioSource>("shell/sparks_chime");

  AddActivityHud(activity, frame, "Star Sparks", "Tap the sky to set off sparks");
}

}  // namespace

void BuildMultiActivityScene(Scene& scene) {
  const Frame frame = AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach, .title = ""});
  Node& activities = scene.Add("Activities");
  activities.With<MultiSceneContainer>();
  // The order of these two is what MultiSceneContainer relies on: a sceneMulti of 1 shows the
  // first child and 2 the second. Both must start hidden, since it only ever switches one on.
  AddSurpriseBox(scene, activities.Add("Surprise Box").Hidden(), frame);
  AddStarSparks(scene, activities.Add("Star Sparks").Hidden(), frame);
}

}  // namespace kk::shell
