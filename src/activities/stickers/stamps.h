#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

/// Two stamping toys: pebbles laid on sand by every finger, and magnets stuck on a fridge. Each new piece
/// goes on top of the ones before, and the bin takes the newest away.
namespace kk::stickers {

inline constexpr char kSandTag[] = "Player";
inline constexpr char kFridgeTag[] = "1";

/// Lays a pebble of a random kind wherever a finger lands on the sand.
class PebbleStamp final : public Component {
 public:
  /// Only its z counts: the depth at which a touch becomes a world point.
  Vec3 screenPoint{0, 0, 10};
  /// Where the last touch on the sand was.
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  /// The pebbles' pictures.
  std::vector<Sprite> container;
  bool firsttime = false;
  /// The newest pebble.
  Ref<Node> myObj1;
  /// The bin, with its sound; shown once there is a pebble.
  Ref<Node> HIDEbIN;
  Ref<Node> PebblesContainer;
  /// One pebble.
  Template DepthMask;
  /// Says what to do, until the first pebble.
  Ref<Node> Textmask;
  /// The scenes carry these; the stamping needs neither.
  std::vector<Ref<Node>> touchList, touchesOld;
  /// The drawing order of the newest pebble.
  int ordercount = 2;
  Ref<Node> CONTAINER;

  /// Bins the newest pebble, or with none hides the bin.
  void Remove();
  static bool IsPointerOverUIObject();

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// On the fridge: sticks the chosen magnet where it is tapped, and changes the fridge.
class StickerStamp final : public Component {
 public:
  Vec3 screenPoint{0, 0, 10};
  Vec3 offset{0};
  Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
  /// The magnets' pictures, by number.
  std::vector<Sprite> container;
  /// The fridges' pictures; the first is shown at start.
  std::vector<Sprite> newFridge;
  Ref<SpriteRenderer> currentFridge;
  bool firsttime = false;
  Ref<Node> myObj1;
  Ref<Node> HIDEbIN;
  /// The number of the chosen magnet.
  int xy = 0;
  /// The drawing order of the newest magnet.
  int x = 0;
  /// Whether a magnet may be chosen; always so.
  bool stickerSelected = true;
  Ref<Camera> cam;
  Ref<Node> CONTAINER;

  void Remove();
  void StickerSelect(int sticker);
  void FridgeSelect(int fridge);
  static bool IsPointerOverUIObject();

 private:
  // Made ready when the scene is, since the fridge's stamp may stay switched off until a magnet is chosen.
  void OnCreate() override;
  void OnFrame() override;
};

/// The fridge scene's shared parts.
class GameManagerStickers final : public Component {
 public:
  static inline Ref<GameManagerStickers> Instance;

  /// The fridge, whose stamp and box collider the first choice switches on.
  Ref<Node> SpriteMaskParent;
  Ref<Node> FirstTimeText;
  /// Holds the magnets.
  Ref<Node> Pebbles;
  /// One magnet, with the sound of its sticking.
  Template DepthMask;
  /// Shows the chosen magnet.
  Ref<Node> NewObj;
  /// The sound of a choice.
  Ref<Node> Clicks;
  /// Brought into view by a choice.
  Ref<Node> NewSprite;

 private:
  void OnCreate() override;
};

}  // namespace kk::stickers
