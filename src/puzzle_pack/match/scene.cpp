/*
 * Builds the screen of the symbol match and leaves the rules to GameConnect. BuildSymbolMatch lays
 * out the board, hands the controller its two parent nodes, its settings and one template per kind
 * of piece, and then listens to its events. Sounds, the landing punch, the sparkles and the end
 * dialog hang on those events alone, so the rules need no knowledge of them. Node names tie the
 * parts together: the controller's nodes are found by the names that AddBoard gives, and numbers
 * are drawn on a child called "number".
 */
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/box.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/match/game_connect.h"
#include "shell/toy_frame.h"

namespace kk::puzzle_pack {
namespace {

/// A piece's face, a little smaller than its cell so that the grid shows between.
constexpr float kFace = 170;
/// The symbols waiting behind the current one, left of it, with its own slot first.
constexpr std::array<Vec2, kMaxSymbols> kSlots{
    {kSymbolHome, {-2.05f, -2.2f}, {-1.35f, -2.2f}, {-0.65f, -2.2f}, {0.05f, -2.2f}}};
/// Numbers up to this many fall in, so that equal ones meet often enough.
constexpr int kFallingNumbers = 4;

// Order matters here: a name's index is cast straight to NmberDigit, so the list has to run in
// step with ONE to TEN_TEN. The names are also the endings of the picture files.
constexpr std::array kNumberNames{"one",     "two",       "three",    "four",     "five",
                                  "six",     "seven",     "eight",    "nine",     "ten",
                                  "eleven",  "twelve",    "thirteen", "fourteen", "fifteen",
                                  "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
constexpr std::array kSymbolNames{"one", "two", "three"};

// Pairs each digit with its picture. Index 11 is "twelve", which becomes TEN_TWO with the picture
// number_twelve; symbol index 2 becomes 20 + 2 = 22, which is ADD_THREE with symbol_three.
std::vector<NumberSprite> DigitSprites() {
  std::vector<NumberSprite> sprites;
  for (size_t i = 0; i < kNumberNames.size(); ++i)
    sprites.push_back(
        {static_cast<NmberDigit>(i), Sprite(fmt::format("puzzle_pack/match/number_{}", kNumberNames[i]))});
  for (size_t i = 0; i < kSymbolNames.size(); ++i)
    sprites.push_back({static_cast<NmberDigit>(static_cast<int>(NmberDigit::ADD_ONE) + i),
                       Sprite(fmt::format("puzzle_pack/match/symbol_{}", kSymbolNames[i]))});
  return sprites;
}

// The child has to be called "number", as that is where NumberControl shows its picture. The first
// sprite only fills the place until a digit is set.
void AddNumberPicture(ui::Box& piece, float size) {
  auto& control = piece.node().With<NumberControl>();
  control.numberSpriteArry = DigitSprites();
  ui::AddImage(piece, "number", control.numberSpriteArry.front().sprite).Size(size, size).Touchable(false);
}

// A hole gets neither NumberControl nor NumberClear: it has no number to show and nothing to
// remove.
Template HoleTemplate() {
  return {"Hole", [](Node& hole) {
            // Nothing shows: the grid's own hollow lies beneath.
            hole.Ensure<ui::Box>().Size(kFace, kFace);
            hole.With<NumberObj>();
          }};
}

Template PieceTemplate() {
  return {
      "Piece", [](Node& node) {
        // The box itself takes the press for NumberObj. Seat and number are drawn over it but are
        // not touchable, so they do not come between the finger and the piece.
        auto& piece = node.Ensure<ui::Box>().Size(kFace, kFace);
        ui::AddImage(piece, "Seat", "puzzle_pack/match/piece").Size(kMatchUnit, kMatchUnit).Touchable(false);
        AddNumberPicture(piece, kFace);
        node.With<NumberClear>();
        node.With<NumberObj>();
      }};
}

// Unlike a grid piece, a symbol cannot be touched and carries no NumberClear.
Template SymbolTemplate() {
  return {"Symbol", [](Node& node) {
            auto& symbol = node.Ensure<ui::Box>().Size(120, 120).Touchable(false);
            ui::AddImage(symbol, "Halo", "puzzle_pack/match/halo").Size(150, 150).Touchable(false);
            AddNumberPicture(symbol, 120);
            node.With<NumberObj>();
          }};
}

ui::Box& AddBoard(ui::Box& hud) {
  // Board units run from the grid's centre column; its rows stand from -1 to 3, the symbols below at -2.2.
  auto& board = ui::AddBox(hud, "Board").Size(5 * kMatchUnit, 7 * kMatchUnit).Anchor(ui::Center, {0, 10});
  // The zero point of the board units. Grid, symbols and sparkles all sit under it, so one unit
  // position means the same place for each of them.
  auto& origin = ui::AddBox(board, "Origin").Size(0, 0).At(0, -0.6f * kMatchUnit).Touchable(false);
  ui::AddImage(origin, "Tray", "puzzle_pack/board")
      .Size(5 * kMatchUnit + 60, 5 * kMatchUnit + 60)
      .At(0, 1 * kMatchUnit)
      .Touchable(false);
  // Column 0, row 0 is unit (-2, -1), or (-380, -190) pixels; column 4, row 4 is (2, 3), or (380,
  // 570).
  for (int column = 0; column < kGridSize; ++column)
    for (int row = 0; row < kGridSize; ++row)
      ui::AddImage(origin, fmt::format("Cell {} {}", column, row), "puzzle_pack/match/hole")
          .Size(kMatchUnit, kMatchUnit)
          .At(GameConnect::GetNumPos(column, row) * kMatchUnit)
          .Touchable(false);
  ui::AddImage(origin, "Shelf", "kit/rounded")
      .Tint(Color::Hex(0x140f24).WithAlpha(0.55f))
      .Size(5 * kMatchUnit + 20, 1.2f * kMatchUnit)
      .At(0, -2.32f * kMatchUnit)
      .Touchable(false);
  // The grid's window: a piece shows as it falls in over the top edge, not before.
  auto& window = ui::AddBox(origin, "Window").Size(5 * kMatchUnit, 5 * kMatchUnit).At(0, 1 * kMatchUnit);
  window.node().With<ui::Clip>();
  // The window stands one unit up, and this offset takes that unit back, so a piece's units match
  // those of the hollows behind it. The symbols stay outside the window: its lower edge is at
  // -1.5, and at -2.2 they would be clipped away.
  ui::AddBox(window, "img_box").Size(0, 0).At(0, -1 * kMatchUnit);
  auto& symbols = ui::AddBox(origin, "img_nums").Size(0, 0).Touchable(false);
  for (int i = 0; i < kMaxSymbols; ++i)
    ui::AddBox(symbols, fmt::format("item{}", i + 1)).Size(0, 0).At(kSlots[i] * kMatchUnit).Touchable(false);
  return origin;
}

void AddEnd(ui::Canvas& canvas, GameConnect& game, AudioSource& loseSound) {
  auto& dialog = kit::AddDialog(canvas, "Game Over", Language::GetText("TXT_NO_19002"));
  dialog.AddMessage(Language::GetText("TXT_NO_19003"));
  kit::AddTextButton(dialog.body(), "Restart", Language::GetText("TXT_NO_10005")).OnClick(dialog, [] {
    scenes::Reload();
  });
  dialog.node().SetActive(false);
  // The tween changes nothing and serves as a 0.6 second timer. The dialog is built beforehand and
  // kept inactive until then.
  game.lost.Add(dialog, [&dialog, sound = Ref<AudioSource>(loseSound)] {
    if (sound) sound->Play();
    // The last number shows before the end does.
    tween::Value(dialog, 0, 1, 0.6s, [](float) {}).OnComplete(dialog, [&dialog] { dialog.Open(); });
  });
}

}  // namespace

void BuildSymbolMatch(Scene& scene) {
  // Tables that are already filled are not loaded again.
  if (Configs::TG00301.size() == 0) Configs::LoadConfig();
  const auto frame = shell::AddToyFrame(
      scene, {.backdrop = kit::Backdrop::Dusk, .title = Language::GetText("TXT_NO_19004")});
  kit::AddHint(frame.hud, Language::GetText("TXT_NO_19001"));

  ui::Box& origin = AddBoard(frame.hud);
  auto& game = origin.node().With<GameConnect>();
  // Both paths repeat names given in AddBoard; a rename there has to be made here too.
  game.imgBox = origin.node().Find("Window/img_box");
  game.imgNums = origin.node().Find("img_nums");
  game.RandMaxNum = kFallingNumbers;
  game.filleTime = 0.12f;
  game.numberPrefabs = {{NumType::EMPTY, HoleTemplate()},
                        {NumType::NORMAL, PieceTemplate()},
                        {NumType::SYBOM, SymbolTemplate()}};

  auto& sounds = scene.Add("Sounds");
  auto& tapSound = sounds.Add("Throw").With<AudioSource>("puzzle_pack/match/fly");
  auto& landSound = sounds.Add("Land").With<AudioSource>("puzzle_pack/match/land");
  auto& clearSound = sounds.Add("Clear").With<AudioSource>("puzzle_pack/match/clear");
  auto& loseSound = sounds.Add("Lose").With<AudioSource>("kit/lose");
  game.thrown.Add(tapSound, [&tapSound] { tapSound.Play(); });
  game.landed.Add(landSound, [&landSound](NumberObj& piece) {
    landSound.Play();
    tween::PunchScale(piece.node(), Vec3(0.18f), 0.25s);
  });

  // One particle system serves all matches. It is moved to the match before it plays, and being a
  // child of the origin it can take the event's board units as they are.
  auto& burst = ui::AddBox(origin, "Sparkles").Size(0, 0).Touchable(false);
  auto& sparkles = burst.node().With<ParticleSystem>(kit::OnDemand(kit::Sparkles(kit::kYellow)));
  game.matched.Add(sparkles, [&sparkles, sound = Ref<AudioSource>(clearSound)](Vec2 at) {
    if (sound) sound->Play();
    PlaceOnBoard(sparkles.node(), at);
    sparkles.Play();
  });
  AddEnd(frame.canvas, game, loseSound);
}

}  // namespace kk::puzzle_pack
