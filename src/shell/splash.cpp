/*
 * Builds the wallpaper and the logo from a table of pieces, and gives each piece a Drift that
 * works out its pose afresh from the real-time clock, with no state carried from frame to frame.
 */
#include "shell/splash.h"

#include "engine/ui/image.h"
#include "kit/backdrop.h"

namespace kk::shell {
namespace {

/// Bobs and rocks by the app's clock, so that the logo carries on unbroken from one scene into the next.
class Drift final : public Component {
 public:
  Drift(float phase, float reach) : phase_(phase), reach_(reach) {}

 private:
  void OnCreate() override { rest_ = node().localPosition(); }
  // Poses the piece as soon as it is enabled, so that it does not show at rest first.
  void OnEnable() override { OnFrame(); }
  void OnFrame() override {
    const auto angle = static_cast<float>(timing::Now(Clock::Real)) * 2 + phase_;
    node().SetLocalPosition(rest_ + kUp * (reach_ * std::sin(angle)));
    // The rocking runs at 0.7 of the bobbing's angle, so the two drift out of step. A reach of 20
    // bobs by 20 and turns by up to 8 either way.
    node().Turned(reach_ * 0.4f * std::cos(angle * 0.7f));
  }

  float phase_;
  float reach_;
  Vec3 rest_{0};
};

struct Piece {
  const char* picture;
  Vec2 place;
  float scale;
  float reach;
};

constexpr Piece kPieces[] = {
    {"shell/toy_bubble", {-350, 520}, 0.6f, 22}, {"shell/toy_bubble", {-220, 640}, 1, 18},
    {"shell/toy_bubble", {290, 590}, 0.75f, 24}, {"shell/toy_spinner", {-365, 270}, 1, 20},
    {"shell/toy_popper", {345, 290}, 0.9f, 16},  {"shell/mascot", {0, 290}, 1.15f, 5},
};

}  // namespace

void AddWallpaper(ui::NodeArg canvas) {
  ui::AddImage(canvas, "Wallpaper", kit::BackdropSprite(kit::Backdrop::Lavender));
}

void AddSplash(ui::NodeArg canvas) {
  AddWallpaper(canvas);
  auto& logo = ui::AddBox(canvas, "Logo").At(0, -60);
  for (const Piece& piece : kPieces) {
    ui::AddImage(logo, "Piece", piece.picture)
        .At(piece.place)
        .Scale(piece.scale)
        .With<Drift>(piece.place.x, piece.reach);
  }
  ui::AddImage(logo, "Wordmark", "shell/wordmark").At(0, -50);
}

}  // namespace kk::shell
