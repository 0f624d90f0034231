#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "activities/drawing/pixel_art.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "shell/toy_frame.h"

namespace kk::drawing {
namespace {

/// Each square is a full touch target, so the picture is a bold one.
constexpr int kColumns = 7;
constexpr float kPixel = 134;
constexpr float kSwatch = 132;
/// Where the picture's card may reach: above the palette, below the hint.
constexpr float kPictureLow = 410;
constexpr float kPictureHigh = kit::kBelowHint + 50;
/// How much of its own colour a pixel shows before it is painted: enough to see the picture by.
constexpr float kGhost = 0.3f;

/// The palette, and a letter for each colour in the picture below.
struct Ink {
  char letter;
  Color color;
};

constexpr std::array<Ink, 12> kPalette{{
    {'R', Color::Hex(0xe63946)},
    {'P', Color::Hex(0xff8fab)},
    {'Y', Color::Hex(0xffd23f)},
    {'T', Color::Hex(0xe9a85b)},
    {'D', Color::Hex(0xa8692f)},
    {'C', Color::Hex(0x6f4326)},
    {'M', Color::Hex(0x6fd6b0)},
    {'G', Color::Hex(0x3aa655)},
    {'B', Color::Hex(0x8fd3ff)},
    {'V', Color::Hex(0x9b5de5)},
    {'W', Color::Hex(0xfff8ec)},
    {'K', Color::Hex(0x2b2d42)},
}};

/// A cone of three scoops with a cherry, against the sky, from the top row down.
constexpr std::array<std::string_view, 14> kPicture{
    "BBBRBBB",  //
    "BBPPPBB",  //
    "BPPYPPB",  //
    "BPPPPPB",  //
    "BMMMMMB",  //
    "MMYMMMM",  //
    "BMMMMYB",  //
    "BCCCCCB",  //
    "CCCCYCC",  //
    "BCYCCCB",  //
    "BTTTTTB",  //
    "BTDTDTB",  //
    "BBTDTBB",  //
    "BBBTBBB",  //
};

Color ColorOf(char letter) {
  for (const Ink& paint : kPalette) {
    if (paint.letter == letter) return paint.color;
  }
  return kWhite;
}

void AddPalette(ui::Box& hud, Scene& scene) {
  auto& card = kit::AddCard(hud, "Palette").Size(1000, 350).Anchor(ui::Bottom, {0, 30});
  auto& palette = card.node().With<SetColorNow>();
  palette.Name = "Ice cream";
  palette.One = "drawing/dab";
  for (const Ink& paint : kPalette) palette.ButtonColors.push_back(paint.color);
  scene.Add("Click").With<AudioSource>("drawing/tap");
  scene.Add("Click1").With<AudioSource>("drawing/pick");

  auto& swatches = ui::AddBox(card, "Swatches").Size(960, 310);
  swatches.node().With<ui::Grid>(Vec2(160, 155), 6);
  std::vector<Ref<ui::Button>> buttons;
  std::vector<Ref<ui::Image>> rings;
  for (int i = 0; i < std::ssize(palette.ButtonColors); ++i) {
    auto& swatch = ui::AddButton(swatches, fmt::format("Colour {}", i + 1), "drawing/swatch")
                       .Size(kSwatch, kSwatch)
                       .Tint(palette.ButtonColors[i]);
    swatch.OnClick(palette, [&palette, i] { palette.SelectColor(i); });
    buttons.emplace_back(swatch);
    rings.emplace_back(kit::AddSelectionRing(swatch, kit::kInk));
  }
  // The chosen colour wears a ring.
  for (int i = 0; i < std::ssize(buttons); ++i) {
    buttons[i]->OnClick(*buttons[i], [rings, i] {
      for (int j = 0; j < std::ssize(rings); ++j) {
        if (rings[j]) rings[j]->node().SetActive(i == j);
      }
    });
  }
}

void AddPicture(ui::Box& hud) {
  auto& card = kit::AddCard(hud, "Panel1").Stretch({30, kPictureLow, 30, kPictureHigh});
  auto& view = ui::AddScrollView(card, "Panel").Stretch(30);
  // The window is as tall as a whole number of rows, so that at either end of the glide no row is cut in
  // half by its edge; the card gives up the rest, above and below alike.
  ui::LayOutNow();
  const float room = view.size().y;
  const float spare = room - std::max(1.f, std::floor(room / kPixel)) * kPixel;
  card.StretchY(kPictureLow + spare / 2, kPictureHigh + spare / 2);
  auto& grid = view.content().With<ui::Grid>(Vec2(kPixel, kPixel), kColumns);
  for (int row = 0; row < std::ssize(kPicture); ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Color ghost = Lerp(kWhite, ColorOf(kPicture[row][column]), kGhost);
      auto& pixel = ui::AddButton(grid, fmt::format("Pixel {} {}", column + 1, row + 1), "drawing/pixel")
                        .Size(kPixel, kPixel)
                        .Tint(ghost);
      auto& paint = pixel.node().With<PixelArtSelect>();
      paint.Name = pixel.node().name();
      pixel.OnClick(paint, &PixelArtSelect::HitIt);
    }
  }
  // It opens on the foot of the picture, where the glide sets off.
  view.SetNormalizedPosition(Vec2(0));
}

}  // namespace

void BuildPixelArt(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Lavender});
  kit::AddHint(frame.hud, "Pick a colour, then tap the squares");
  AddPicture(frame.hud);
  AddPalette(frame.hud, scene);
}

}  // namespace kk::drawing
