/*
 * Turns taps into pieces on sand or a fridge door and takes them off again, newest first. In both
 * toys a tap passes a UI check, a tag test on what it hits and a strict bounds test before Place
 * spawns the piece; Bin later destroys the container's last child. PebbleStamp handles each new
 * touch separately, while StickerStamp follows one pointer and waits, disabled by its scene, for
 * StickerSelect. The fridge classes share their parts through GameManagerStickers::Instance, which
 * must be set before StickerStamp::OnCreate reads it.
 */
#include "activities/stickers/stamps.h"

#include "engine/audio/audio_source.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/pick.h"
#include "engine/tween/tween.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/persistence.h"
#include "shell/sound/sound_switch.h"

namespace kk::stickers {
namespace {

/// Where pieces may lie, in world units, open at every side: clear of the top bar above.
constexpr Rect kSand{{-12, -12}, {12, 7}};
// Shorter than the fridge's collider, which is 11.4 high around 0.55 and so spans -5.15 to 6.25: a
// tap at y 6 hits the fridge but places nothing. Sideways the collider is the tighter limit.
constexpr Rect kFridgeDoor{{-12, -4}, {12, 5.8f}};

bool StrictlyWithin(const Rect& area, Vec3 p) {
  return area.min.x < p.x && p.x < area.max.x && area.min.y < p.y && p.y < area.max.y;
}

/// Makes a piece under `parent` at (p.x, p.y), on top of all before it.
Node& Place(const Template& piece, Vec3 p, const Ref<Node>& parent, const Sprite& picture, int order) {
  Node& placed = Spawn(piece, Vec3(p.x, p.y, 0), Quat(1, 0, 0, 0), parent);
  if (const Ref<SpriteRenderer> shown = placed.Get<SpriteRenderer>()) {
    shown->SetSprite(picture);
    shown->sortingOrder = order;
  }
  return placed;
}

/// The bin of both toys: the newest piece goes; with none left, the bin goes at the next press.
void Bin(const Ref<Node>& container, const Ref<Node>& bin) {
  if (!container || container->childCount() == 0) {
    if (bin) bin->SetActive(false);
    return;
  }
  // The last child is the newest only while pieces are added at the end and nothing reorders the
  // container.
  container->child(container->childCount() - 1).Destroy();
  if (bin && shell::SoundOn()) {
    if (const Ref<AudioSource> sound = bin->Get<AudioSource>()) sound->Play();
  }
}

void Show(const Ref<Node>& node) {
  if (node) node->SetActive(true);
}

}  // namespace

bool PebbleStamp::IsPointerOverUIObject() { return shell::IsPointerOverUIObject(); }
bool StickerStamp::IsPointerOverUIObject() { return shell::IsPointerOverUIObject(); }

void PebbleStamp::OnStart() {
  CONTAINER = PebblesContainer;
  firsttime = true;
}

void PebbleStamp::OnFrame() {
  if (IsPointerOverUIObject() || input::TouchCount() == 0) return;
  for (const Touch& touch : input::Touches()) {
    // Skips just this finger, so one that is resting or off the sand does not stop the others in
    // the same frame.
    if (!touch.began() || !Pick(touch.position).Tagged(kSandTag)) continue;
    shell::Vibrate();
    const Vec3 p = Camera::Main()->ScreenToWorld(touch.position, screenPoint.z);
    offset = p;
    // The empty test must come before the random index, which would otherwise have no picture to
    // choose. A touch on the sand beyond these bounds still vibrates and raises the event.
    if (StrictlyWithin(kSand, p) && DepthMask && !container.empty()) {
      Node& pebble =
          Place(DepthMask, p, CONTAINER, container[rng::Range(0, std::ssize(container))], ++ordercount);
      myObj1 = pebble;
      // Each pebble is heard as it lands, as a magnet is.
      if (pebble.Get<AudioSource>()) shell::PlaySpawnedSound(pebble);
      if (CONTAINER && CONTAINER->childCount() > 0) Show(HIDEbIN);
      if (firsttime && Textmask) Textmask->SetActive(false);
    }
    device::SetCursorVisible(false);
    ActionDownEvent();
  }
}

void PebbleStamp::Remove() { Bin(CONTAINER, HIDEbIN); }

void StickerStamp::OnCreate() {
  cam = Camera::Main();
  if (const Ref<GameManagerStickers> holder = GameManagerStickers::Instance) CONTAINER = holder->Pebbles;
  // Raised before each use, so the first magnet draws at 4, above the fridge's 1.
  x = 3;
  firsttime = true;
  FridgeSelect(0);
}

void StickerStamp::OnFrame() {
  if (IsPointerOverUIObject() || !input::PointerDown() || !cam) return;
  const Hit hit = PickWhere(input::PointerPosition(), [](const Collider&) { return true; });
  if (!hit.Tagged(kFridgeTag)) return;
  shell::Vibrate();
  const Vec3 p = cam->ScreenToWorld(input::PointerPosition(), screenPoint.z);
  offset = p;
  const Ref<GameManagerStickers> holder = GameManagerStickers::Instance;
  // A number that is no magnet's places nothing.
  if (StrictlyWithin(kFridgeDoor, p) && holder && holder->DepthMask && xy >= 0 &&
      xy < std::ssize(container)) {
    Node& magnet = Place(holder->DepthMask, p, CONTAINER, container[xy], ++x);
    myObj1 = magnet;
    shell::PlaySpawnedSound(magnet);
    if (CONTAINER && CONTAINER->childCount() > 0) Show(HIDEbIN);
    if (firsttime && holder->FirstTimeText) holder->FirstTimeText->Destroy();
  }
  device::SetCursorVisible(false);
  ActionDownEvent();
}

void StickerStamp::Remove() { Bin(CONTAINER, HIDEbIN); }

void StickerStamp::StickerSelect(int sticker) {
  if (!stickerSelected) return;
  shell::GameFirebaseEvent::FridgeStickerSelect(sticker);
  // Stored before any range check, so OnFrame checks it again: with eight pictures, 8 is kept but
  // places nothing.
  xy = sticker;
  const Ref<GameManagerStickers> holder = GameManagerStickers::Instance;
  if (!holder) return;
  if (holder->Clicks) {
    if (const Ref<AudioSource> click = holder->Clicks->Get<AudioSource>()) click->Play();
  }
  // Both are needed: a disabled stamp gets no OnFrame, and a disabled collider gives the pick no
  // fridge to hit.
  if (holder->SpriteMaskParent) {
    if (const Ref<StickerStamp> stamp = holder->SpriteMaskParent->Get<StickerStamp>())
      stamp->SetEnabled(true);
    if (const Ref<Collider> door = holder->SpriteMaskParent->Get<Collider>()) door->SetEnabled(true);
  }
  if (holder->NewObj && xy >= 0 && xy < std::ssize(container)) {
    if (const Ref<SpriteRenderer> preview = holder->NewObj->Get<SpriteRenderer>())
      preview->SetSprite(container[xy]);
    // Local to a track at x 3.03, so the preview jumps from 11.03 to -4.1 in the world.
    if (holder->NewSprite) tween::MoveLocalX(holder->NewSprite, -7.13f, 0s);
  }
}

void StickerStamp::FridgeSelect(int fridge) {
  if (currentFridge && fridge >= 0 && fridge < std::ssize(newFridge))
    currentFridge->SetSprite(newFridge[fridge]);
}

void GameManagerStickers::OnCreate() { shell::RegisterFirst(Instance, *this); }

}  // namespace kk::stickers
