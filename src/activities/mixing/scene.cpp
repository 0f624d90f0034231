/*
 * Builds the mixing toy as a chain of three steps and wires each step to the next. A copy of an
 * ingredient taken in raises `taken`, which goes to MixingBowl::Take. The bowl holds the spoon and
 * its place; the spoon's finished step slides the mixer in, and the mixer's finished step calls
 * "Finish" through Replies on the kitchen node, which runs MixingBowl::Finish. The Add functions
 * fill in the bowl's references as they build, so the bowl exists first, and the spoon is linked
 * to the mixer once both are there.
 */
#include <array>
#include <string>

#include "activities/mixing/mixing.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/behaviours/indicators.h"
#include "shell/sound/sound_manager.h"
#include "shell/toy_frame.h"

namespace kk::mixing {
namespace {

// Sorting orders. The heaps alternate between kHeap and kHeap + 1, that is 1 and 2, so the batter
// and the whipped batter each add 1 to their own value and come out at 3 and 4, clear of the
// heaps.
enum Order { kCounter = -5, kBowl = 0, kHeap, kBatter, kWhipped, kTool = 6, kItem = 8, kGlow = 10, kCake };

/// The ingredients, numbered from 1 in this order.
constexpr std::array<const char*, 6> kIngredients{"flour", "sugar", "eggs", "milk", "butter", "cocoa"};

constexpr Vec2 kBowlAt{0, -1.5f};
/// The middle of the bowl's opening, where everything lies.
constexpr Vec2 kOpening{0, -0.4f};
/// Where each ingredient lies in the opening.
constexpr std::array<Vec2, 6> kHeapAt{
    {{-1.5f, 0.05f}, {0.1f, 0.25f}, {1.5f, 0.0f}, {-0.6f, -0.35f}, {0.9f, -0.35f}, {-2.0f, -0.3f}}};

// Inside the spoon's drag rectangle, as kMixerPlace is inside the mixer's; keep them so when
// either is changed.
constexpr Vec3 kSpoonPlace{1.0f, 1.4f, 0};
constexpr Vec2 kMixerPlace{0.6f, 1.8f};
constexpr Seconds kStirTime = 3s;
constexpr Seconds kBeatTime = 3s;

// The two digits in front of the name, as in "03eggs", are what ItemNumber reads, so the format
// must stay. The builder captures the name by value because it outlives the loop that made it.
Template Ingredient(int number, const std::string& name) {
  return {fmt::format("{:02d}{}", number, name), [name](Node& item) {
            item.Tagged(kItemsTag);
            item.With<SpriteRenderer>("mixing/" + name, kItem);
          }};
}

/// The list at the bottom that the ingredients are swiped up from.
void AddIngredientList(const shell::Frame& frame, MixingBowl& bowl) {
  auto& list = ui::AddScrollView(frame.hud, "Ingredients", ui::Axis::Horizontal)
                   .Size(1080, 250)
                   .Anchor(ui::Bottom, {0, 30});
  list.content().With<ui::Row>().Spacing(24).Padding({40, 0, 40, 0});
  for (int number = 1; number <= static_cast<int>(kIngredients.size()); ++number) {
    const std::string name = kIngredients[static_cast<std::size_t>(number - 1)];
    auto& tile = kit::AddCard(list.content(), "Ingredient " + name).Size(210, 210);
    // Not touchable, so that a press on the picture reaches the tile beneath, where Drag_Item
    // listens.
    const Ref<ui::Image> picture =
        ui::AddImage(tile, "Picture", "mixing/" + name).Size(180, 180).Touchable(false);
    auto& item = tile.node().With<Drag_Item>();
    item.srct = list;
    item.preFabInst = Ingredient(number, name);
    // The only direction set, which leaves sideways swipes to the horizontal list.
    item.up = true;
    // What is in the bowl fades in the list, so that the player sees what is still to go in.
    item.taken.Add(bowl, [&bowl, picture](int taken) {
      bowl.Take(taken);
      if (picture) picture->SetColor(picture->color().WithAlpha(0.4f));
    });
  }
}

// Works on the art, a child of the dragged node, so that stirring moves it about the tool while
// the finger moves the tool itself.
Animator& Stirring(Node& art, const char* flag, Seconds length, float reach) {
  return art.With<Animator>()
      .State({.name = "Idle"})
      .State({.name = "Work",
              .duration = length,
              .loops = true,
              .pose =
                  [reach](Node& node, float t) {
                    // Two whole turns per pass, so the loop closes without a jump. With a reach of
                    // 0.25, t = 0 gives (0.25, 0) and t = 0.125 gives (0, 0.1) with a tilt of 6
                    // degrees.
                    const float turn = 2 * kPi * 2 * t;
                    node.SetLocalPosition(Vec3(reach * std::cos(turn), 0.4f * reach * std::sin(turn), 0));
                    node.SetLocalEulerAngles(Vec3(0, 0, 6 * std::sin(turn)));
                  }})
      .OnFlag(flag, true, "Work", "Idle");
}

Node& AddSpoon(Scene& scene) {
  // Waits off to the side at its working height, so it comes in level.
  Node& spoon = scene.Add("Spoon").At(10, kSpoonPlace.y).Turned(-18);
  spoon.With<BoxCollider2D>(Vec2(1.6f, 5.4f));
  Node& art = spoon.Add("Spoon Art");
  art.With<SpriteRenderer>("mixing/spoon", kTool);
  auto& drag = spoon.With<MixerDrag>();
  drag.XArea = {-1.9f, 1.9f};
  drag.YArea = {0.9f, 1.9f};
  // Must equal the flag given to Stirring below, or the animation never starts.
  drag.boolName = "stir";
  drag.anim = Stirring(art, "stir", kStirTime, 0.25f);
  drag.type = MixerTyper::Spoon;
  drag.call = ObjectCall::ItemCall;
  // The place for the mixer, which is this tool's next item, not for the spoon.
  drag.itemPos = kMixerPlace;
  drag.isItemSoundPlay = true;
  drag.soundClip = AudioClip("mixing/stir");
  return spoon;
}

Node& AddMixer(Scene& scene, Node& kitchen, ParticleSystem& cheer) {
  Node& mixer = scene.Add("Mixer").At(10, kMixerPlace.y);
  mixer.With<BoxCollider2D>(Vec2(4.2f, 5.2f));
  Node& art = mixer.Add("Mixer Art");
  art.Add("Body").At(0, 1.1f).With<SpriteRenderer>("mixing/mixer", kTool + 1);
  Node& beaters = art.Add("Beaters").At(-0.25f, -0.4f);
  beaters.With<SpriteRenderer>("mixing/beaters", kTool);
  // A second animator, apart from the stirring one on the art. The width runs from 1 through 0 to
  // -1 and back in each pass, so the flat picture seems to spin about its upright axis.
  auto& machine =
      beaters.With<Animator>()
          .State({.name = "Idle"})
          .State({.name = "Spin",
                  .duration = 0.16s,
                  .loops = true,
                  .pose = [](Node& node, float t) { node.SetLocalScale(Vec3(std::cos(2 * kPi * t), 1, 1)); }})
          .OnFlag("spin", true, "Spin")
          .OnFlag("spin", false, "Idle");
  auto& drag = mixer.With<MixerDrag>();
  drag.XArea = {-1.6f, 1.6f};
  drag.YArea = {1.2f, 2.2f};
  drag.boolName = "beat";
  drag.anim = Stirring(art, "beat", kBeatTime, 0.3f);
  drag.type = MixerTyper::Mixer;
  drag.boolNameMixer = "spin";
  drag.animMixer = machine;
  drag.call = ObjectCall::MethodCall;
  drag.reciverObject = kitchen;
  // Must match the key in the kitchen's Replies::calls.
  drag.MethodName = "Finish";
  drag.partic = cheer;
  drag.isPlay = true;
  drag.isItemSoundPlay = true;
  drag.soundClip = AudioClip("mixing/whirr");
  return mixer;
}

void AddBowl(Scene& scene, MixingBowl& bowl) {
  Node& counter = scene.Add("Counter").At(0, -1.2f);
  counter.With<SpriteRenderer>("mixing/counter", kCounter);
  counter.SetLocalScale(Vec3(1.1f, 1.1f, 1));
  scene.Add("Bowl").At(kBowlAt).With<SpriteRenderer>("mixing/bowl", kBowl);
  Node& inside = scene.Add("In The Bowl").At(kOpening);
  auto& pictures = inside.With<shell::MixiSprite>();
  for (std::size_t i = 0; i < kIngredients.size(); ++i) {
    pictures.MySprites.emplace_back(std::string("mixing/heap_") + kIngredients[i]);
    Node& heap = inside.Add(std::string("Heap ") + kIngredients[i]).At(kHeapAt[i]);
    // Pushed in the order of kIngredients, so ingredient number n is heaps[n - 1].
    bowl.heaps.push_back(
        heap.With<SpriteRenderer>(pictures.MySprites.back(), kHeap + static_cast<int>(i % 2)));
    heap.SetActive(false);
  }
  // Active but fully transparent, unlike the heaps, which are switched off: it can be brought in
  // by its colour alone.
  bowl.batter =
      inside.Add("Batter").With<SpriteRenderer>("mixing/batter", kBatter + 1).SetColor(Color(1, 1, 1, 0));
  bowl.whipped = inside.Add("Whipped")
                     .At(0, 0.1f)
                     .With<SpriteRenderer>("mixing/whipped", kWhipped + 1)
                     .SetColor(Color(1, 1, 1, 0));
}

/// The cake that the batter becomes, under a turning glow.
Node& AddFinished(Scene& scene, MixingBowl& bowl) {
  Node& finished = scene.Add("Finished").At(0, 5.2f);
  finished.With<ChildFade>();
  // Has to be added before the glow, since ChildFade fades the first child only.
  finished.Add("Cake").With<SpriteRenderer>("mixing/cake", kCake).SetColor(Color(1, 1, 1, 0));
  Node& glow = finished.Add("Glow").Scaled(1.6f);
  glow.With<RotateInCircle>();
  bowl.glow = glow.With<SpriteRenderer>("kit/rays", kGlow).SetColor(Color::Hex(0xffe08a).WithAlpha(0));
  // Inactive until the end, so that ChildFade does not start its fade while the player is still
  // mixing.
  finished.SetActive(false);
  return finished;
}

}  // namespace

// Swipe the ingredients into the bowl, stir them with the spoon, then beat the batter with the mixer.
void BuildMaking(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Peach, .replay = true});
  shell::AddSoundManager(scene, AudioClip::LoadAll("mixing"));
  scene.Add("Falling_S").With<AudioSource>(AudioClip("mixing/falling"));

  Node& kitchen = scene.Add("Kitchen");
  auto& bowl = kitchen.With<MixingBowl>();
  bowl.plop = kitchen.With<AudioSource>(AudioClip("mixing/plop"));
  // Sits on the same node as the bowl it captures by reference, and that node is the mixer's
  // `reciverObject`.
  kitchen.With<Replies>().calls["Finish"] = [&bowl] { bowl.Finish(); };
  AddBowl(scene, bowl);

  auto& cheer = scene.Add("Cheer").At(0, 2.5f).With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
  Node& spoon = AddSpoon(scene);
  bowl.spoon = spoon;
  bowl.spoonPlace = Vec3(kSpoonPlace.x, kSpoonPlace.y, 0);
  bowl.stirring = spoon.Get<MixerDrag>()->anim;
  Node& mixer = AddMixer(scene, kitchen, cheer);
  // Set here because the mixer did not exist yet when AddSpoon ran.
  spoon.Get<MixerDrag>()->nextItem = mixer;
  bowl.beating = mixer.Get<MixerDrag>()->anim;
  bowl.finished = AddFinished(scene, bowl);

  bowl.hint = kit::AddHint(frame.hud, "Swipe each ingredient up into the bowl");
  AddIngredientList(frame, bowl);
}

}  // namespace kk::mixing
