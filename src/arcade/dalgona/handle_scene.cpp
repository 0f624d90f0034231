#include <algorithm>

#include "arcade/dalgona/handle_candies.h"
#include "arcade/dalgona/handle_game.h"
#include "arcade/dalgona/sounds.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "kit/kit.h"
#include "shell/ads/ad_panels.h"
#include "shell/home.h"
#include "shell/toy_frame.h"

namespace kk::dalgona {
namespace {

/// The disc's middle in the world: high enough to leave room below for the disk and the handle.
constexpr Vec2 kCandyAt{0, 1.0f};

void KeepContactsFew(Scene& scene) {
  Node& rules = scene.Add("Contact Rules");
  // The grip is only for fingers; the dots only look for the candy.
  for (int layer : {0, kPieceLayer, kDotLayer, kCandyLayer}) rules.With<KeepLayersApart>(kGripLayer, layer);
  for (int layer : {0, kPieceLayer, kDotLayer}) rules.With<KeepLayersApart>(kDotLayer, layer);
}

void AddSounds(Scene& scene, DalgonaCandyController& game) {
  Node& sounds = scene.Add("Candy Sounds");
  AddDalgonaSounds(sounds);
  game.candyComplete = sounds.Add("Candy Complete").With<AudioSource>("dalgona/handle_strike");
  for (const char* crack : {"a", "b", "c"}) {
    game.candyCracks.emplace_back(sounds.Add(fmt::format("Crack {}", crack))
                                      .With<AudioSource>(fmt::format("dalgona/handle_crack_{}", crack)));
  }
}

/// Above the candy's sprites, the pick's among them, whose camera it takes.
constexpr int kScrollerOrder = 10;

void AddScroller(ui::NodeArg hud, DalgonaCandyController& game) {
  const auto& plans = CandyPlans();
  constexpr float kTile = 196, kSpacing = 24, kPadding = 20;
  // As wide as its tiles, so that a few sit in the middle, and no wider than the screen's room.
  const float tiles = static_cast<float>(plans.size());
  const float width = std::min(1040.0f, tiles * kTile + (tiles - 1) * kSpacing + 2 * kPadding);
  auto& list = ui::AddScrollView(hud, "Candy Scroller", ui::Axis::Horizontal)
                   .Size(width, 236)
                   .Anchor(ui::Bottom, {0, 24});
  list.content().With<ui::Row>().Spacing(kSpacing).Padding(kPadding);
  for (size_t i = 0; i < plans.size(); ++i) {
    auto& tile = kit::AddTileButton(list.content(), fmt::format("Candy {}", i + 1),
                                    fmt::format("dalgona/handle_win_{}", plans[i].name), {kTile, kTile});
    game.selectedCandy.emplace_back(kit::AddSelectionRing(tile, kit::kOrange).node());
    tile.OnClick(game, [&game, i] { game.BiscuitSelection(static_cast<int>(i)); });
  }
  game.scroller = list.node();
}

void AddFinalPanel(ui::Canvas& canvas, DalgonaCandyController& game) {
  auto& panel = kit::AddDialog(canvas, "Candy Carved", "Carved whole!");
  game.biscuit = panel.AddPicture("dalgona/handle_win_circle", 360);
  panel.AddMessage("Not a crumb out of place.");
  kit::AddTextButton(panel.body(), "Next", "Carve again", kit::Tone::Green, "kit/icon_replay")
      .OnClick(game, &DalgonaCandyController::OnNext);
  panel.node().SetActive(false);
  game.finalPanel = panel.node();
}

}  // namespace

void BuildHandleCandy(Scene& scene) {
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Slate});
  KeepContactsFew(scene);
  scene.Add("Tray").At(kCandyAt).Scaled(0.9f).With<SpriteRenderer>("dalgona/handle_tray", -3);

  Node& holder = scene.Add("DalgonaCandyController").At(kCandyAt);
  auto& game = holder.With<DalgonaCandyController>();
  for (const CandyPlan& plan : CandyPlans()) {
    game.candies.push_back(CandyTemplate(plan));
    game.winningBis.emplace_back(fmt::format("dalgona/handle_win_{}", plan.name));
  }
  // Tall enough for the candy, the pick and the scroller; on a tall phone, wide enough that the tray keeps
  // some air either side.
  constexpr float kLeastHeight = 9.6f, kLeastWidth = 10.2f;
  game.cameraSize = std::max(kLeastHeight, frame.camera ? kLeastWidth / frame.camera->aspect() / 2 : 0.0f);
  game.cameraPosition = {0, 0, -10};
  AddSounds(scene, game);
  game.hint = kit::AddHint(frame.hud, std::string(kDragHint));
  // The scroller lies in the camera's picture with the candy; the controller gives it the camera.
  auto& candyCanvas = ui::AddCanvas(scene, "Candy Canvas", kScrollerOrder);
  game.canvas = candyCanvas;
  AddScroller(ui::AddSafeArea(candyCanvas), game);
  AddFinalPanel(frame.canvas, game);
  game.panel = shell::AddAdLoadingPanel(scene);
  shell::RouteHome(game, [&game] {
    game.OnHome();
    if (shell::Home::Instance) shell::Home::Instance->HomeScene();
  });
}

}  // namespace kk::dalgona
