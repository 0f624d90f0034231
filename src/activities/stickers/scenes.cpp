#include <string>
#include <vector>

#include "activities/stickers/stamps.h"
#include "engine/audio/audio_source.h"
#include "engine/physics3d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::stickers {
namespace {

enum Order { kFridge = 1, kPreview = 100, kInvite = 200 };

const char* const kPebbles[]{"slate", "cream", "sandstone", "rose", "jade", "banded", "speckled", "charcoal"};
const char* const kMagnets[]{"star", "heart", "cat", "rainbow", "donut", "flower", "rocket", "smile"};
const char* const kFridges[]{"mint", "rose", "cream", "sky"};

/// A piece that lands with a little settle; its picture and order are given as it is placed.
Template Piece(std::string name, AudioClip sound, float size) {
  return {std::move(name), [sound, size](Node& piece) {
            piece.Scaled(size * 1.18f);
            piece.With<SpriteRenderer>();
            piece.With<AudioSource>(sound);
            tween::Scale(piece, size, 0.14s).Ease(Ease::OutBack);
          }};
}

/// The bin, with its sound, hidden until there is something to bin.
ui::Button& AddBin(const shell::Frame& frame, AudioClip sound) {
  auto& bin = kit::AddRoundButton(frame.hud, "Bin", "stickers/icon_bin", kit::Tone::Coral);
  bin.node().With<AudioSource>(std::move(sound));
  bin.node().SetActive(false);
  return bin;
}

}  // namespace

// Raked sand to lay pebbles on, with as many fingers as you like.
void BuildPebbles(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = Sprite("stickers/sand")});
  Node& sand = scene.Add("Sand").At(0, 0, 0.5f).Tagged(kSandTag);
  sand.With<BoxCollider3D>(Vec3(10.8f, 24, 0.1f));

  auto& stamp = scene.Add("Pebbles").With<PebbleStamp>();
  for (const char* pebble : kPebbles) stamp.container.emplace_back("stickers/pebble_" + std::string(pebble));
  stamp.PebblesContainer = scene.Add("Laid Pebbles");
  stamp.DepthMask = Piece("Pebble", "stickers/stamp", 1.5f);
  auto& bin = AddBin(frame, "stickers/bin").Anchor(ui::BottomRight, {-40, 40});
  bin.OnClick(stamp, &PebbleStamp::Remove);
  stamp.HIDEbIN = bin.node();
  kit::AddHint(frame.hud, "Tap the sand to lay a pebble");
  // Until the first pebble, a finger taps the middle of the sand.
  Node& invite = scene.Add("Textmask").At(0.4f, 0.6f);
  invite.With<SpriteRenderer>("kit/hand", kInvite);
  tween::PunchScale(invite, Vec3(-0.12f), 1.1s, {.vibrations = 2}).Forever(Loop::Restart);
  stamp.Textmask = invite;
}

// A fridge to stick magnets on: choose one below, tap the door, and try another fridge.
void BuildStickers(Scene& scene) {
  // The fridge stands just above its lists on every screen; a taller one shows more wall.
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Tiles, .fromTheBottom = true});
  auto& holder = scene.Add("Stickers").With<GameManagerStickers>();

  Node& fridge = scene.Add("Fridge").At(0, 0.55f).Tagged(kFridgeTag);
  fridge.With<BoxCollider3D>(Vec3(7.4f, 11.4f, 0.1f)).SetEnabled(false);
  auto& stamp = fridge.With<StickerStamp>();
  stamp.SetEnabled(false);
  stamp.currentFridge = fridge.With<SpriteRenderer>(Sprite{}, kFridge);
  for (const char* kind : kFridges) stamp.newFridge.emplace_back("stickers/fridge_" + std::string(kind));
  for (const char* magnet : kMagnets) stamp.container.emplace_back("stickers/magnet_" + std::string(magnet));
  holder.SpriteMaskParent = fridge;
  holder.Pebbles = scene.Add("Magnets");
  holder.DepthMask = Piece("Magnet", "stickers/stick", 1.3f);
  holder.Clicks = scene.Add("Clicks");
  holder.Clicks->With<AudioSource>("stickers/pick");

  // The chosen magnet, shown on the fridge's foot once there is one.
  Node& track = scene.Add("Preview Track").At(3.03f, -4.7f);
  Node& preview = track.Add("Chosen").At(8, 0);
  preview.With<SpriteRenderer>("stickers/preview", kPreview);
  holder.NewSprite = preview;
  holder.NewObj = preview.Add("Chosen Magnet").Scaled(0.62f);
  holder.NewObj->With<SpriteRenderer>(Sprite{}, kPreview + 1);

  auto& fridges = ui::AddRow(frame.hud, "Fridges", 18).Anchor(ui::Bottom, {0, 24});
  for (int i = 0; i < std::ssize(stamp.newFridge); ++i) {
    kit::AddTileButton(fridges, std::string("Fridge ") + kFridges[i], stamp.newFridge[i], {132, 132})
        .OnClick(stamp, [&stamp, i] { stamp.FridgeSelect(i); });
  }
  auto& magnets = ui::AddRow(frame.hud, "Magnets", 8).Anchor(ui::Bottom, {0, 172});
  // The chosen one is ringed.
  std::vector<Ref<ui::Button>> buttons;
  std::vector<Ref<Node>> rings;
  for (int i = 0; i < std::ssize(stamp.container); ++i) {
    auto& button =
        kit::AddTileButton(magnets, std::string("Magnet ") + kMagnets[i], stamp.container[i], {124, 124})
            .OnClick(stamp, [&stamp, i] { stamp.StickerSelect(i); });
    buttons.emplace_back(button);
    rings.emplace_back(kit::AddSelectionRing(button).node());
  }
  for (int i = 0; i < std::ssize(buttons); ++i) {
    buttons[i]->OnClick(*buttons[i], [rings, i] {
      for (int j = 0; j < std::ssize(rings); ++j) rings[j]->SetActive(j == i);
    });
  }

  auto& bin = AddBin(frame, "stickers/bin").Anchor(ui::BottomRight, {-30, 320});
  bin.OnClick(stamp, &StickerStamp::Remove);
  stamp.HIDEbIN = bin.node();
  holder.FirstTimeText = kit::AddHint(frame.hud, "Pick a magnet, then tap the fridge").node();
}

}  // namespace kk::stickers
