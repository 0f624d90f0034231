/*
 * Runs the steps of a mixing game: picking ingredients, stirring them, and decorating with
 * sprinkles. A dragged tool plays its animation only while it is inside its area, and once that
 * has played through, it hands over to the next item or calls a named reply on another object.
 * Ingredients are pulled from a scrolling list as copies, and a copy dropped in its zone reports
 * the number at the start of its name. The bowl turns such numbers into heaps and works out every
 * fade from how far the two animations have come.
 */
#include "activities/mixing/mixing.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/timing.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/body.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "shell/shared_state.h"
#include "shell/sound/sound_manager.h"

namespace kk::mixing {
namespace {

Vec3 PointerWorld(float depth = 0) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(input::PointerPosition(), depth) : Vec3(0);
}

/// Normalises in place, to (0, 0) when there is next to nothing to normalise.
Vec2 Normalise(Vec2& v) {
  // Very short vectors give zero instead of a division by nearly nothing. The argument itself is
  // changed, so currentSwip holds a direction, not a distance, after a call.
  const float length = glm::length(v);
  v = length > 0.00001f ? v / length : Vec2(0);
  return v;
}

}  // namespace

void Replies::Receive(std::string_view name) {
  const auto reply = calls.find(name);
  if (reply == calls.end()) {
    LogWarning("{} has no reply to {}", node().name(), name);
    return;
  }
  reply->second();
}

// ---------------------------------------------------------------------------------------------------------

void MixerDrag::OnPress() {
  // A finished tool is on its way out, or gone: no finger takes it back into the bowl.
  letGo_ = oneTimeonly;
  TakeHold();
  device::SetCursorVisible(true);
  ActionDownEvent();
}

void MixerDrag::OnDrag() {
  if (letGo_) return;
  const Vec3 held = HeldPosition();
  const Vec3 to(std::clamp(held.x, XArea.x, XArea.y), std::clamp(held.y, YArea.x, YArea.y), 0);
  node().SetPosition(to);
  ActionMoveEvent();
  // The comparison is strict because the position is already clamped. With an XArea of -2 to 2 and
  // the finger at 3, the tool stands at exactly 2, which counts as outside, so the work pauses at
  // the edge.
  const bool inside = XArea.x < to.x && to.x < XArea.y && YArea.x < to.y && to.y < YArea.y;
  Work(inside);
  if (!inside) return;
  CheckDone();
  // CheckDone may just have let the tool go, and starting the working sound then would break into
  // the cheer.
  if (!letGo_ && Sounds()) shell::SoundManager::PlaySfxInDrag(soundClip);
}

void MixerDrag::OnRelease() {
  device::SetCursorVisible(true);
  ActionUpEvent();
  // A tool let go of when its step was done has stopped already; stopping the effects again would cut the
  // cheer short.
  if (!letGo_) Work(false);
}

void MixerDrag::OnDisable() {
  OffsetDrag::OnDisable();
  // Left in mid-stir: the working sound does not follow the player out.
  if (Sounds()) shell::SoundManager::StopSfxNow();
}

void MixerDrag::Work(bool on) {
  if (anim) {
    // Speed 0 holds the animation where it is, so stirring adds up over several strokes until
    // CheckDone finds it complete.
    anim->speed = on ? 1.f : 0.f;
    anim->SetFlag(boolName, on);
  }
  if (type == MixerTyper::Mixer && animMixer) animMixer->SetFlag(boolNameMixer, on);
  if (!on && Sounds()) shell::SoundManager::StopSfxNow();
}

void MixerDrag::CheckDone() {
  if (!anim) return;
  _animationStateinfo = {anim->state(), anim->normalizedTime(), anim->stateDuration()};
  // A state without a clip has nothing to play through.
  const float length = _animationStateinfo.length.count();
  if (length <= 0) return;
  // This is normalizedTime reaching 1, written in seconds: for a 2 s state, 0.5 gives 1 < 2 and
  // the work goes on, while 1 gives 2 and it is done. oneTimeonly keeps the hand-over to a single
  // time.
  if (oneTimeonly || length * _animationStateinfo.normalizedTime < length) return;
  oneTimeonly = true;
  Log("all Done ");
  // The finger that finished the step lets the tool go: its work stops before the cheer, which shares the
  // effects' player, and it leaves without following the finger back.
  letGo_ = true;
  Work(false);
  if (call == ObjectCall::ItemCall) {
    if (nextItem) tween::MoveLocal(nextItem, Vec3(itemPos, 0), 1s).Delay(1s);
  } else if (reciverObject) {
    if (const Ref<Replies> replies = reciverObject->Get<Replies>()) replies->Receive(MethodName);
  }
  if (isPlay) {
    if (partic) partic->Play();
    shell::SoundManager::PlaySfx("Hoorayling");
  }
  // The slide out has the node to itself, since letGo_ makes OnDrag return before it sets a
  // position.
  tween::MoveLocalX(node(), 10, 1s);
}

// ---------------------------------------------------------------------------------------------------------

void RotateInCircle::OnFrame() {
  node().Turned(node().localEulerAngles().z + kDegreesPerSecond * timing::Delta());
}

void ChildFade::OnStart() {
  if (node().childCount() == 0) return;
  const Ref<SpriteRenderer> sprite = node().child(0).Get<SpriteRenderer>();
  if (!sprite) return;
  // FadeComplete follows 1.5 + 5 = 6.5 s after the start, and not at all when the first child is
  // missing or has no sprite.
  tween::Fade(*sprite, 1, 5s).Delay(1.5s).OnComplete(*this, &ChildFade::FadeComplete);
}

void SpraySprinkles::OnFrame() {
  if (!shell::GameManager::Instance.TopingActive || !clickable) return;
  const float a = PointerWorld().y;
  if (!input::PointerDown()) return;
  const Vec3 hit = PointerWorld();
  if (!physics2d::OverlapPoint(Vec2(hit))) return;
  clickable = false;
  for (int i = 0; i < maxPInsAtOnce; ++i) {
    Node& sprinkle = Spawn(prefabSprikle, Vec3(rng::Range(-1.3f, 1.3f), hit.y, 0), sprinklesParent);
    sprinkle.SetTag(TagName);
    const Ref<Node> piece = sprinkle;
    tween::Scale(piece, rng::Range(0.3f, 0.5f), 0.3s);
    // The landing height depends on the tap: from a height of 4 a piece ends between 0.85 and
    // 2.85, from a height of 2 between 0.7 and 2, so it does not rise above the finger.
    tween::MoveY(piece, a > 2.85f ? rng::Range(0.85f, 2.85f) : rng::Range(0.7f, a), 1s);
    shell::SoundManager::PlaySfx("chime");
    if (const Ref<Node> hands = scenes::Active().Find("Hands")) {
      if (const Ref<SpriteRenderer> picture = hands->Get<SpriteRenderer>()) picture->SetEnabled(false);
    }
    if (i == maxPInsAtOnce - 1) clickable = true;
  }
}

// ---------------------------------------------------------------------------------------------------------

std::optional<int> ItemNumber(std::string_view name) {
  // isdigit is undefined for negative values, which a plain char can hold, hence the casts.
  if (name.size() < 2 || !std::isdigit(static_cast<unsigned char>(name[0])) ||
      !std::isdigit(static_cast<unsigned char>(name[1]))) {
    return std::nullopt;
  }
  // "07 Sugar" gives 7 and "12" gives 12, while "7 Sugar" has no number because its second
  // character is a space.
  return (name[0] - '0') * 10 + (name[1] - '0');
}

void Drag_Item::OnPointerDown(const ui::PointerEvent& event) {
  firstPressPos = event.position;
  objGen = true;
  objDrag = false;
  inst = false;
}

void Drag_Item::OnStart() {
  move = nullptr;
  // A copy counts as already made until the first press on this item clears the flag, so a swipe
  // begun elsewhere makes nothing.
  inst = true;
}

void Drag_Item::OnFrame() {
  if (input::PointerHeld()) {
    // Runs before the move below, so a copy made in this frame is under the finger at once and the
    // list stops scrolling.
    SwipeTest();
    if (move) {
      move->SetPosition(WithZ(Vec2(PointerWorld()), 0));
      Scrolling(false);
    }
  }
  if (input::PointerUp()) {
    // Drop needs the copy that is still in hand, so move is cleared only afterwards.
    Drop();
    Scrolling(true);
    move = nullptr;
    objGen = false;
  }
}

void Drag_Item::SwipeTest() {
  if (!objGen || objDrag) return;
  secondPressPos = input::PointerPosition();
  currentSwip = secondPressPos - firstPressPos;
  if (inst) return;
  const int H = static_cast<int>(screen::Height()) / 4;
  const int W = static_cast<int>(screen::kWidth) / 4;
  // The swipe has to cover more than an eighth of the height: at 1920, H is 480 and y must be
  // below -240. The direction test then allows up to 30 degrees either side of straight down.
  if (down && currentSwip.y < H * -0.5f) {
    const Vec2 n = Normalise(currentSwip);
    if (n.y < 0 && -0.5f < n.x && n.x < 0.5f) {
      Log("down swipe");
      MakeCopy();
    }
  }
  if (up && currentSwip.y < H) {
    const Vec2 n = Normalise(currentSwip);
    if (n.y > 0 && -0.5f < n.x && n.x < 0.5f) {
      Log("up swipe");
      MakeCopy();
    }
  }
  if (left && currentSwip.y < W) {
    const Vec2 n = Normalise(currentSwip);
    if (n.x < 0 && -0.5f < n.y && n.y < 0.5f) {
      Log("left swipe");
      MakeCopy();
      objDrag = true;
    }
  }
  if (right && currentSwip.y < -W) {
    const Vec2 n = Normalise(currentSwip);
    if (n.x > 0 && -1 < n.y && n.y < 1) {
      Log("right swipe");
      MakeCopy();
    }
  }
}

void Drag_Item::MakeCopy() {
  // Several directions can be tested in one frame, and this lets only the first match make a copy.
  if (inst) return;
  inst = true;
  objGen = false;
  move = Spawn(preFabInst, Vec3(0), Quat(1, 0, 0, 0));
  move->SetLocalScale(Vec3(0.6f, 0.6f, 1));
}

void Drag_Item::Drop() {
  if (!inst || !move) return;
  Node& copy = *move;
  const Vec2 at = copy.position();
  bool inZone = false;
  int* counter = nullptr;
  if (copy.tag() == kItemsTag) {
    inZone = InItemsZone(at);
    counter = &shell::GameManager::Instance.Part_Val;
  } else if (copy.tag() == kItems2Tag) {
    inZone = InItems2Zone(at);
    counter = &shell::GameManager::Instance.Tamsel_Val;
  } else {
    return;
  }
  if (!inZone) {
    Tumble(copy);
    return;
  }
  inst = false;
  const std::optional<int> number = ItemNumber(copy.name());
  // A name without a number still uses up the copy, but the counter stays as it was and taken is
  // not raised.
  if (number) *counter = *number;
  copy.SetPosition(Vec3(0.03f, 3.46f, 0));
  copy.SetLocalScale(Vec3(1, 1, 0));
  copy.Destroy();
  move = nullptr;
  if (number) taken(*number);
}

void Drag_Item::Tumble(Node& copy) {
  const Vec3 push = -10.f * node().forward();
  copy.With<Body3D>().AddForce(push);
  copy.SetLocalScale(Vec3(0.5f, 0.5f, 0));
  tween::RotateBy(copy, Vec3(0, 0, 360 * 360), 0.5s).Ease(Ease::Linear);
  if (const Ref<Node> falling = scenes::Active().Find("Falling_S")) {
    if (const Ref<AudioSource> sound = falling->Get<AudioSource>()) sound->Play();
  }
  copy.Destroy(1.5s);
}

void Drag_Item::Scrolling(bool on) {
  if (srct) srct->SetEnabled(on);
}

}  // namespace kk::mixing

namespace kk::mixing {
namespace {

/// How far a tool's stirring has come: 0 before it starts, 1 once it has played through.
float Progress(const Ref<Animator>& tool) {
  if (!tool || tool->stateDuration() <= 0s) return 0;
  // The animator's time can run past 1, and the clamp keeps the alphas worked out from it between
  // 0 and 1.
  return std::clamp(tool->normalizedTime(), 0.f, 1.f);
}

}  // namespace

void MixingBowl::Take(int number) {
  if (plop) plop->Play();
  if (number < 1 || number > static_cast<int>(heaps.size())) return;
  const Ref<SpriteRenderer>& heap = heaps[static_cast<std::size_t>(number - 1)];
  // An active heap is already in the bowl, so a second helping plays the sound but is not counted.
  if (!heap || heap->node().activeSelf()) return;
  heap->node().SetActive(true);
  heap->node().SetLocalScale(0.2f);
  tween::Scale(heap->node(), 1, 0.35s).Ease(Ease::OutBack);
  // The spoon comes once, with the last heap. Every entry in heaps has to be set and start
  // inactive, or the count cannot reach the size of the list.
  if (++inBowl_ == static_cast<int>(heaps.size()) && spoon) {
    tween::MoveLocal(spoon, spoonPlace, 0.8s).Delay(0.4s).Ease(Ease::OutBack);
    if (hint) hint->Show("Stir everything together with the spoon");
  }
}

void MixingBowl::Finish() {
  if (!finished) return;
  finished->SetActive(true);
  if (glow) tween::Fade(*glow, 0.8f, 1.5s);
}

void MixingBowl::OnFrame() {
  const float stirred = Progress(stirring);
  const float beaten = Progress(beating);
  if (stirred >= 1 && !mixerCalled_) {
    mixerCalled_ = true;
    if (hint) hint->Show("Now beat the batter with the mixer");
  }
  for (const Ref<SpriteRenderer>& heap : heaps) {
    if (heap) heap->SetColor(heap->color().WithAlpha(1 - stirred));
  }
  // The batter comes in with the stirring and gives way to the whipped picture with the beating.
  // Half stirred, heaps and batter both stand at 0.5; fully stirred and a quarter beaten, the
  // heaps are at 0, the batter at 0.75 and the whipped picture at 0.25.
  if (batter) batter->SetColor(batter->color().WithAlpha(stirred * (1 - beaten)));
  if (whipped) whipped->SetColor(whipped->color().WithAlpha(beaten));
}

}  // namespace kk::mixing
