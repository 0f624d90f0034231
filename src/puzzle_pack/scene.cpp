/*
 * Builds the puzzle pack's object tree and hooks it to the menu. BuildColourConnect is the way in:
 * it loads the configs, builds the pack itself through BuildPack if there is none yet, then gives
 * the current menu its own switch and top bar. BuildPack and AddPackCanvas wire the board, level
 * map, main page and dialogs to one another and leave their references in the holder. The camera,
 * the pack canvas and the bar's canvas all start inactive, so building the pack shows nothing.
 * Within a canvas, the order in which children are added decides what covers what.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "kit/backdrop.h"
#include "kit/effects.h"
#include "kit/sounds.h"
#include "kit/widgets.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/host.h"
#include "puzzle_pack/colour_connect/level_map.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/start_up.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/pack_canvas.h"
#include "shell/menu/menu_scene.h"
#include "shell/top_bar.h"

namespace kk::puzzle_pack {
namespace {

/// The board's 565 units fill 90 % of the screen's width.
constexpr float kBoardScale = 1.72f;

// Order matters here: the view gets its box, and the three named layers are added under it, before
// LoadUI runs. At 1.72 the 565 units become about 972 on screen.
G3BoardManager& AddBoard(ui::SafeArea& safe) {
  auto& board = ui::AddBox(safe, "Board").Size(565, 565).Scale(kBoardScale).At(0, -20);
  ui::AddImage(board, "Tray", "puzzle_pack/board").Stretch({-34, -34, -34, -34}).Touchable(false);
  auto& view = board.With<G3BoardManager>();
  view.gameBox = board;
  // Later layers lie over earlier ones, so lines cover the cells' ground and blocks cover the
  // lines.
  for (const char* layer : {"game_board", "game_line", "game_block"})
    ui::AddBox(board, layer).Stretch().Touchable(false);
  view.LoadUI();
  // The hand is a child of the scaled board, so the inverse scale brings it back to its own size:
  // 1.72 × 1/1.72 = 1.
  auto& hand = kit::AddPointingHand(board, "Hand").Scale(1 / kBoardScale).Touchable(false).Hidden();
  view.guide_finger = hand.node();
  return view;
}

void AddControls(ui::SafeArea& safe, G3BoardManager& view, Game3Manager& map) {
  // One shift for both edges: it is subtracted from the chip's offset at the top and added to the
  // tip's and the row's at the bottom, so all three move inwards together.
  const float towards = TowardsMiddle();
  auto& chip = kit::AddChip(safe, "Level", "", {}, 320).Anchor(ui::Top, {0, -210 - towards});
  view.levelText = chip.text;

  auto& tip = AddPackText(safe, "Tip", "TXT_NO_10016", kit::kBodyText)
                  .Width(900)
                  .Anchor(ui::Bottom, {0, 330 + towards});
  tip.Outline(kit::kInk, 5).Tint(kWhite);
  view.tipText = tip;

  auto& row = ui::AddRow(safe, "Controls", 60).Anchor(ui::Bottom, {0, 100 + towards});
  kit::AddRoundButton(row, "Pause", "kit/icon_pause", kit::Tone::Blue)
      .OnClick(view, &G3BoardManager::OnClickReturn);
  auto& levels = PackButton(row, "Levels", "TXT_NO_10008", kit::Tone::Violet).Size(380, 140);
  levels.OnClick(map, &Game3Manager::Show);
  auto& hint = kit::AddRoundButton(row, "Hint", "kit/icon_hint", kit::Tone::Gold)
                   .OnClick(view, &G3BoardManager::OnClickPrompted);
  // The view keeps two references to this badge: the text, to write the number, and the text's
  // parent, which holds the whole badge. The video badge sits on the same button.
  auto& badge = kit::AddTextBadge(hint, "Hints", "3");
  view.hintAmount = badge;
  view.hintBadge = badge.node().parent();
  view.rewardButton = kit::AddIconBadge(hint, "Watch", "kit/icon_video").node();
}

// Returns the holder with every reference filled in. The camera and canvas are switched off again
// here, so whoever opens the pack has to activate them.
RarureRivurMiniGameController& BuildPack(Scene& scene) {
  auto& root = scene.Add("Puzzle Pack");
  auto& holder = root.With<RarureRivurMiniGameController>();
  auto& camera = root.Add("Pack Camera").At(0, 0, -10).With<Camera>();
  camera.backgroundColor = Color::Hex(0x2c2442);
  holder.miniGameCamera = camera.node();
  camera.node().SetActive(false);
  root.With<Main>();

  const PackCanvas pack = AddPackCanvas(root);
  holder.canvas = pack.canvas->node();
  holder.board = pack.board;
  holder.dialogs = pack.dialogs;
  holder.levelMap = pack.levelMap;
  holder.mainPage = pack.mainPage;
  pack.canvas->node().SetActive(false);
  // While the pack is on screen its effects switch holds for the kit's sounds too, the buttons' clicks
  // among them, as it does for the buttons that play the pack's own sound.
  kit::GateSounds(holder, [shown = Ref<Node>(pack.canvas->node())] {
    // Sounds are held back only when the canvas is active, the audio manager exists and its switch
    // is not 1. With the pack hidden, a switch at 0 still lets the menu's clicks through. The
    // canvas is captured as a Ref, so the test also copes with its being gone.
    const auto audio = AudioManagerConnect::GetInstance();
    return !shown || !shown->active() || !audio || audio->Switch_eff() == 1;
  });
  return holder;
}

/// Home, the title, the sound switch and settings, made anew with every menu so that each is bound to it.
Node& AddPackBar(Scene& scene, SelectionDemo& demo) {
  ui::Box& bar = AddPackBarCanvas(scene);
  kit::AddRoundButton(bar, "Home", "kit/icon_home")
      .Anchor(ui::Left, {kit::kMargin, 0})
      .OnClick(demo, &SelectionDemo::HomeButton);
  demo.setting = bar.node().Find("Settings");
  // Two steps up from the bar: first the safe area, then the canvas, which is the node to be
  // switched on and off as a whole.
  Node& canvas = *bar.node().parent()->parent();
  canvas.SetActive(false);
  return canvas;
}

}  // namespace

ui::Box& AddPackBarCanvas(Scene& scene) {
  auto& canvas = ui::AddCanvas(scene, "Pack Bar", kPackBarOrder);
  auto& safe = ui::AddSafeArea(canvas);
  auto& bar = ui::AddBox(safe, "Top Bar").Anchor(ui::Top).StretchX().Height(shell::kTopBarHeight);
  auto& title =
      AddPackText(bar, "Title", "TXT_NO_10001", 54).Size(480, kit::kTouchSize).At(-30, 6).SingleLine();
  title.Outline(kit::kInk, 5).Tint(kWhite);
  // Counted from the right edge: the margin, one touch size for the settings button, and a gap of
  // 12 units between the two.
  shell::AddSoundButton(bar).Anchor(ui::Right, {-(kit::kMargin + kit::kTouchSize + 12), 0});
  auto& settings =
      kit::AddRoundButton(bar, "Settings", "kit/icon_settings").Anchor(ui::Right, {-kit::kMargin, 0});
  settings.OnClick(bar, [] {
    // Settings wait until the pack's own dialogs are answered.
    if (const auto& manager = DialogManager::GetInstance(); manager && !manager->IsShow())
      Utils::ShowSetting();
  });
  return bar;
}

// Board and level map come first because the controls and the main page are bound to both. The
// references returned are what BuildPack copies into its holder.
PackCanvas AddPackCanvas(Node& root, float bottomRoom) {
  auto& canvas = ui::AddCanvas(root, "Pack Canvas", kPackCanvasOrder);
  // With the pack's canvas, so that its music first starts when the pack first shows.
  AddAudio(canvas.node());
  ui::AddImage(canvas, "Backdrop", kit::BackdropSprite(kit::Backdrop::Dusk)).Stretch().Touchable(false);
  auto& safe = ui::AddSafeArea(canvas);
  G3BoardManager& view = AddBoard(safe);
  Game3Manager& map = AddLevelMap(canvas, bottomRoom);
  map.board = view;
  // The controls go into the safe area, which was added before the map, so they stay under the map
  // although they are made after it.
  AddControls(safe, view, map);
  // The pack's own page lies over the board and under the level map.
  MainScene& main = AddMainPage(canvas, view, map, safe.node(), bottomRoom);
  // The map was added before the main page, so it has to be moved above it. Dialogs and toasts are
  // added after this step and therefore lie over the map.
  map.node().MoveToLast();
  auto& layer = ui::AddBox(canvas, "Dialogs").Stretch().Touchable(false);
  auto& dialogs = layer.With<DialogManager>();
  dialogs.m_parent = layer.node();
  AddToasts(canvas);
  if (map.page) dialogs.backPages.push_back(map.page);
  // The burst does not run by itself: it plays when the view raises its won event.
  auto& confetti =
      canvas.node().Add("Confetti").At(0, 700).With<ParticleSystem>(kit::OnDemand(kit::Confetti()));
  view.won.Add(confetti, &ParticleSystem::Play);
  return {canvas, view, dialogs, map, main};
}

void BuildColourConnect(Scene& scene) {
  // The configs are read only while the table is empty. If loading fails, nothing has been added
  // to the scene yet: no pack, no bar and no listener for the menu's tap.
  if (Configs::TG00301.size() == 0 && !Configs::LoadConfig()) return;
  // The first group of levels is always open, before any page has shown it.
  if (!Configs::_G3CateroryModel.rows().empty())
    GM::GetInstance().SaveG003ScoreRecord(Configs::_G3CateroryModel.rows().front().ID, 0);
  // The holder outlives the menu; its instance is set only once the builder has returned.
  static auto& built = PerRun<Ref<RarureRivurMiniGameController>>();
  // A pack that is already there is kept, with its board and pages; what follows is done anew for
  // each menu.
  if (!built) built = BuildPack(scene);
  RarureRivurMiniGameController& holder = *built;

  auto& demo = scene.Add("Pack Switch").With<SelectionDemo>();
  auto& menu = shell::MenuOf(scene);
  // The switch takes the camera and canvas of this very menu, so it cannot be carried over from an
  // earlier one.
  demo.mainSceneCamera = menu.mainSceneCamera;
  demo.mainCanvas = menu.mainCanvas;
  demo.home = AddPackBar(scene, demo);
  // The dialog manager may be older than this bar, so its home button is pointed at the new one
  // each time. The path spells out the names given in AddPackBarCanvas and AddPackBar; renaming
  // any of them breaks the lookup.
  if (holder.dialogs) holder.dialogs->homeButton = demo.home->Find("Safe Area/Top Bar/Home");
  // The event carries the name of the tapped game; any other name is ignored.
  menu.embeddedGameTapped.Add(demo, [&demo](const std::string& name) {
    if (name == "Colour Connect") demo.OnConnectGame();
  });
}

}  // namespace kk::puzzle_pack
