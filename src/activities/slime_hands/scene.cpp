#include <string>
#include <type_traits>

#include "activities/slime_hands/hands.h"
#include "activities/slime_hands/slime_band.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::slime_hands {
namespace {

enum Order {
  kMark = 1,
  kSlime = 3,
  kGloss,
  kFinished = 6,
  kHand = 8,
  kTutorial = 10,
  kGauge = 12,
  kStar = 14
};

/// The centre of the lump, where both halves meet, and the line the hands keep to.
constexpr Vec3 kCentre{0, -1, 0};
/// From the centre to either rest point: a stretch of one.
constexpr float kStretchReach = 4;
constexpr Vec3 kGaugePivot{0, 3.4f, 0};
/// The view takes in both fists at the full stretch, where the hands stand five units out, with a margin.
constexpr float kViewWidth = 2 * (5 + 1.3f + 0.2f);
/// The canvas covers the screen, so its pixels are this many to a world unit.
constexpr float kCanvasPixelsPerUnit = screen::kWidth / kViewWidth;
/// The bar, on its canvas, in the canvas's pixels: under the gauge, six units wide.
constexpr Vec2 kBarAt{0, 2.3f * kCanvasPixelsPerUnit};
constexpr Vec2 kBarSize{6 * kCanvasPixelsPerUnit, 0.64f * kCanvasPixelsPerUnit};

struct Toy {
  std::string kind;  // Names the pictures: "poke" or "stretch".
  kit::Backdrop backdrop;
  std::string hint;
  Color sparkle;
};

/// Hears the score and answers it: a chime for each full stretch, a cheer for the finished slime, whose lump
/// takes the place of the stretched one, and a slurp when everything is gathered back up.
class Cheer final : public Component {
 public:
  Ref<AudioSource> chime, hooray, slurp;
  Ref<ParticleSystem> confetti;
  Ref<DragBounds2> stretch;

 private:
  void OnFrame() override {
    const int count = GameManager1::Instance.countMaxPower;
    if (count > last_) {
      if (chime) chime->Play();
      if (count >= kFullStretches) {
        if (hooray) hooray->Play();
        if (confetti) confetti->Play();
        if (stretch) stretch->NotVisibleLayer();
      }
    } else if (count < last_) {
      if (slurp) slurp->Play();
      if (stretch) stretch->VisibleLayer();
    }
    last_ = count;
  }

  int last_ = 0;
};

Ref<AudioSource> AddVoice(Scene& scene, std::string name, const std::string& clip) {
  return scene.Add(std::move(name)).With<AudioSource>("slime_hands/" + clip);
}

Node& AddHand(Scene& scene, const Toy& toy, const char* stand, const char* name, Vec3 rest, bool left) {
  Node& holder = scene.Add(stand);
  Node& hand = holder.Add(name).At(rest);
  auto& picture = hand.Add("Picture").With<SpriteRenderer>("slime_hands/hand_" + toy.kind, kHand);
  picture.flipX = left;
  hand.With<BoxCollider2D>(Vec2(2.6f, 2.9f));
  return hand;
}

Node& AddHalf(Scene& scene, const Toy& toy, const char* name, float side) {
  const SlimeLook look{.body = Sprite("slime_hands/band_" + toy.kind),
                       .gloss = Sprite("slime_hands/gloss"),
                       .halfThickness = 0.85f,
                       .restLength = 2.15f,
                       .reach = kStretchReach};
  Node& half = scene.Add(name).At(kCentre).Scaled(0.5f);
  half.With<SlimeHalf>(look, side).sortingOrder = kSlime;
  return half;
}

/// The dial and its needle, which starts at the weak end.
Node& AddGauge(Scene& scene) {
  scene.Add("Gauge").At(kGaugePivot).With<SpriteRenderer>("slime_hands/gauge", kGauge);
  Node& needle = scene.Add("Needle").At(kGaugePivot + Vec3(0, 0, -0.01f)).Turned(90);
  needle.With<SpriteRenderer>("slime_hands/needle", kGauge + 1);
  return needle;
}

/// The bar that fills a quarter for each full stretch, on a canvas in the world so that the star can fly to
/// it.
Node& AddBar(Scene& scene, const shell::Frame& frame) {
  auto& canvas = ui::AddCameraCanvas(scene, *frame.camera, "Gauge Canvas", 1);
  auto& track = ui::AddImage(canvas, "Track", "kit/track").Tint(Color::Hex(0x3a2b57)).Touchable(false);
  track.Anchor(ui::Center, kBarAt).Size(kBarSize.x + 16, kBarSize.y + 16);
  auto& bar = ui::AddImage(canvas, "Innerbar", "kit/bar").Tint(Color::Hex(0xff6f91)).Touchable(false);
  bar.Anchor(ui::Center, kBarAt).Size(kBarSize.x, kBarSize.y).Filled(ui::Fill::FromLeft, 0);
  for (int quarter = 1; quarter < kFullStretches; ++quarter) {
    const float x = kBarAt.x - kBarSize.x / 2 + kBarSize.x * static_cast<float>(quarter) / kFullStretches;
    ui::AddColor(canvas, "Quarter", Color::Hex(0x3a2b57))
        .Touchable(false)
        .Anchor(ui::Center, {x, kBarAt.y})
        .Size(6, kBarSize.y);
  }
  return bar.node();
}

/// The star that flies from the lump to the bar, and waits at the bar's end.
Node& AddStar(Scene& scene, const Toy& toy) {
  const Vec3 parked((kBarAt.x + kBarSize.x / 2) / kCanvasPixelsPerUnit + 0.55f,
                    kBarAt.y / kCanvasPixelsPerUnit, 0);
  Node& path = scene.Add("ParticlePath");
  for (const Vec3 point : {kCentre + Vec3(0, 0.6f, 0), Vec3(-3.2f, 0.4f, 0), Vec3(-1.6f, 2.9f, 0), parked}) {
    path.Add("Point").At(point);
  }
  Node& star = scene.Add("StarParticle").At(parked);
  ParticleSettings trail = kit::OnDemand(kit::Sparkles(toy.sparkle));
  trail.burst = 10;
  trail.rate = 60;
  trail.duration = 2s;
  star.With<ParticleSystem>(trail);
  star.Add("Star").Scaled(0.55f).With<SpriteRenderer>("kit/star_full", kStar);
  return star;
}

/// A hand that shows which way to pull, beside each slime hand, until the first pull.
Node& AddTutorialHand(Scene& scene, const char* name, Vec3 at, float way) {
  Node& hand = scene.Add(name).At(at);
  auto& picture = hand.Add("Picture").Turned(way * -90).With<SpriteRenderer>("kit/hand", kTutorial);
  tween::MoveLocalX(picture.node(), way * 1.2f, 0.9s).Ease(Ease::InOutSine).Forever(Loop::Yoyo);
  return hand;
}

Node& AddFinished(Scene& scene, const Toy& toy) {
  Node& finished = scene.Add("MBMiX5").At(kCentre + Vec3(0, 0.35f, 0));
  finished.Add("Slime").With<SpriteRenderer>("slime_hands/finished_" + toy.kind, kFinished);
  finished.Add("Glow").Scaled(2.2f).With<SpriteRenderer>("kit/glow", kFinished - 1).SetColor(toy.sparkle);
  ShowFinished(finished, false);
  return finished;
}

/// The scene objects that both the stretch and the scene's controller work on.
struct Parts {
  Node& rightHalf;
  Node& leftHalf;
  Node& finished;
  Node& left;
  Node& right;
  Node& bar;

  template <class Holder>
  void GiveTo(Holder& holder) const {
    holder.MBMiX1 = rightHalf;
    holder.MBMiX3 = leftHalf;
    holder.MBMiX5 = finished;
    holder.HandL1 = left;
    holder.HandR2 = right;
    holder.Innerbar = bar;
  }
};

/// One builder for both toys: the poking one, by its controller, also takes pokes on the mat and lets any
/// finger move the hands; the stretching one squelches under the fingers.
template <class Controller>
void BuildToy(Scene& scene, const Toy& toy) {
  constexpr bool poking = std::is_same_v<Controller, SMScene10Poke>;
  const shell::Frame frame = shell::AddToyFrame(scene, {.backdrop = toy.backdrop, .viewWidth = kViewWidth});
  kit::AddHint(frame.hud, toy.hint);

  Node& marks = scene.Add("ToppingParent");
  (void)marks;
  // The background takes the pokes; it lies behind the hands, so that a finger on a hand finds the hand.
  scene.Add("BG").At(0, 0, 1).With<BoxCollider2D>(Vec2(40, 60));

  Node& left = AddHand(scene, toy, "HandL", kLeftHand, kLeftRest, true);
  Node& right = AddHand(scene, toy, "HandR", kRightHand, kRightRest, false);
  Node& rightHalf = AddHalf(scene, toy, "MBMiX1", 1);
  Node& leftHalf = AddHalf(scene, toy, "MBMiX3", -1);
  rightHalf.Get<SlimeHalf>()->partner = leftHalf.Get<SlimeHalf>();
  leftHalf.Get<SlimeHalf>()->partner = rightHalf.Get<SlimeHalf>();
  Node& finished = AddFinished(scene, toy);
  Node& needle = AddGauge(scene);
  Node& bar = AddBar(scene, frame);
  Node& star = AddStar(scene, toy);
  Node& tutorialLeft = AddTutorialHand(scene, "TutorialHandLeft", kLeftRest + Vec3(-0.6f, -2.1f, 0), -1);
  Node& tutorialRight = AddTutorialHand(scene, "TutorialHandRight", kRightRest + Vec3(0.6f, -2.1f, 0), 1);

  if constexpr (poking) {
    // Whatever a finger rests on follows it; the stretch then holds the hands to their line.
    scene.Find("HandL")->With<MultiTouch>();
    scene.Find("HandR")->With<MultiTouch>();
    AddVoice(scene, "pok1", "poke");
    auto& poker = scene.Add("Pokes").With<EatScript3>();
    poker.PokingObject = {"Poke", [](Node& mark) {
                            mark.With<SpriteRenderer>("slime_hands/poke", kMark);
                            mark.SetLocalScale(0.5f);
                            tween::Scale(mark, 1.f, 0.15s).Ease(Ease::OutBack);
                          }};
  } else {
    // Each hand squelches while a finger holds it, and keeps to its side of the line.
    for (Node* hand : {&left, &right}) {
      auto& drag = hand->With<DragBounds1>();
      drag.BoundonY = true;
      drag.BoundOn = Vec3(0, kCentre.y, 0);
      drag.isOnDownSoundPlay = true;
      drag.mouseDownItemSound = "slime_hands/squelch";
    }
  }

  auto& stretch = scene.Add("Stretch").With<DragBounds2>();
  stretch.BoundonY = true;
  stretch.BoundOn = Vec3(0, kCentre.y, 0);
  stretch.isOnDownSoundPlay = true;
  stretch.mouseDownItemSound = "slime_hands/creak";
  const Parts parts{rightHalf, leftHalf, finished, left, right, bar};
  parts.GiveTo(stretch);
  stretch.Needle = needle;
  stretch.StarParticle = star;
  stretch.TutorialHandLeft = tutorialLeft;
  stretch.TutorialHandRight = tutorialRight;
  stretch.p1 = scene.Add("p1").At(kCentre);
  stretch.p2 = scene.Add("p2").At(kCentre - Vec3(kStretchReach, 0, 0));
  stretch.p3 = scene.Add("p3").At(kCentre + Vec3(kStretchReach, 0, 0));

  auto& controller = scene.Add("Controller").With<Controller>();
  parts.GiveTo(controller);
  kit::AddTextButton(frame.hud, "Reset", "Reset", kit::Tone::Blue)
      .Anchor(ui::Bottom, {0, 90})
      .OnClick(controller, &Controller::ResetItems);

  auto& cheer = scene.Add("Cheer").With<Cheer>();
  cheer.stretch = stretch;
  cheer.chime = AddVoice(scene, "Chime", "chime");
  cheer.hooray = AddVoice(scene, "Hoorayling", "hoorayling");
  cheer.slurp = AddVoice(scene, "Slurp", "reset");
  Node& confetti = scene.Add("Confetti").At(kCentre + Vec3(0, 2, 0));
  cheer.confetti = confetti.With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
}

}  // namespace

void BuildPoking(Scene& scene) {
  BuildToy<SMScene10Poke>(scene, {.kind = "poke",
                                  .backdrop = kit::Backdrop::Rose,
                                  .hint = "Pull the hands apart, or poke the mat",
                                  .sparkle = Color::Hex(0xffd54a)});
}

void BuildStretching(Scene& scene) {
  BuildToy<SMScene10Stretch>(scene, {.kind = "stretch",
                                     .backdrop = kit::Backdrop::Mint,
                                     .hint = "Pull the hands apart to stretch",
                                     .sparkle = Color::Hex(0xfff3a0)});
}

}  // namespace kk::slime_hands
