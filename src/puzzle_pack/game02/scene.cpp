#include "puzzle_pack/game02/scene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/dialogs.h"
#include "puzzle_pack/core/effects.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/game_frame.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/start_up.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/game02/board_model.h"
#include "puzzle_pack/game02/play_screen.h"
#include "shell/home.h"
#include "shell/toy_frame.h"

namespace kk::puzzle_pack {
namespace {

constexpr float kBoardWidth = G2BoardGenerator::CONSTANT_MAP_COL * G2BoardGenerator::CONSTANT_CELL_WIDTH;
constexpr float kBoardHeight = G2BoardGenerator::CONSTANT_MAP_ROW * G2BoardGenerator::CONSTANT_CELL_HEIGHT;
/// The well's 550 units across 74 % of the screen, leaving room for the launcher and the props.
constexpr float kWellScale = 1.45f;
constexpr Color kWell = Color::Hex(0x2c2747);
constexpr Color kCeiling = Color::Hex(0x453b6e);

/// Where the pack's pages go from a scene of their own: "main" is the app's way home.
class ShootMergePages final : public Component {
 private:
  void OnCreate() override {
    input::SetMultiTouch(false);
    GlobalEventHandle::OnClickPageButtonHandle.Add(*this, [](const std::string& name, int) {
      if (name == "main" && shell::Home::Instance) shell::Home::Instance->HomeScene();
    });
  }
};

}  // namespace

void BuildShootMerge(Scene& scene) {
  PackFrame frame = AddPackFrame(scene, {.name = "PackShootMerge",
                                         .page = "G002",
                                         .titleId = "TXT_NO_50080",
                                         .hintId = "TXT_NO_50087",
                                         .addPages = [](Node& root) { root.With<ShootMergePages>(); }});
  ui::Box& page = frame.page;

  auto& board = page.With<G2BoardGenerator>();
  auto& view = page.With<Game2Manager>();
  view.board = board;
  // A shot crosses the well in about a third of a second.
  view.m_upSpeed = 2600;

  // The score, over the well.
  const ScoreDisplay score = AddScoreDisplay(page, {600, 130}, 80);
  score.box.Anchor(ui::Top, {0, -kit::kBelowHint});
  view.txt_score = score.value;

  // The well: the board hangs from its top and sinks toward the line at its foot.
  auto& frameBox =
      ui::AddBox(page, "Well Frame").Size(kBoardWidth, kBoardHeight).Scale(kWellScale).At(0, 110);
  ui::AddImage(frameBox, "Tray", "puzzle_pack/board").Stretch({-26, -26, -26, -26}).Touchable(false);
  auto& well = ui::AddBox(frameBox, "Well").Stretch();
  well.With<ui::Clip>();
  ui::AddColor(well, "Floor", kWell).Stretch().Touchable(false);
  auto& mask = ui::AddBox(well, "m_mask").Size(kBoardWidth, kBoardHeight).Touchable(false);
  ui::AddImage(mask, "Ceiling", "puzzle_pack/game02/ceiling").Stretch().Tint(kCeiling).Touchable(false);
  view.m_mask = mask.node();
  auto& map = ui::AddBox(well, "m_map").Size(kBoardWidth, kBoardHeight);
  AddHollows(map, G2BoardGenerator::kCells, 104, kWell.Lighter(0.1f), &G2BoardGenerator::CellPosition);
  map.With<ui::PointerEvents>().onDown.Add(view, [&view](const ui::PointerEvent& e) { view.OnTouchMap(e); });
  view.m_map = map;
  auto& coin =
      ui::AddImage(map, "m_img_coin", "puzzle_pack/game02/coin").Size(80, 80).Touchable(false).Hidden();
  view.m_img_coin = coin.node();
  auto& line = ui::AddImage(well, "m_objEndPos", "puzzle_pack/game02/line")
                   .Size(kBoardWidth, 24)
                   .At(0, -kBoardHeight / 2 + 6)
                   .Touchable(false);
  line.node().SetLocalPosition(Vec3(0, -kBoardHeight / 2, 0));
  view.m_objEndPos = line.node();

  // The launcher: a slot under each column; the next number waits in the middle one.
  auto& launcher = ui::AddBox(page, "Launcher").Size(kBoardWidth, 130).Scale(kWellScale).At(0, -580);
  ui::AddImage(launcher, "Tray", "puzzle_pack/board").Stretch({-20, -20, -20, -20}).Touchable(false);
  auto& events = launcher.With<ui::PointerEvents>();
  events.onDown.Add(view, [&view](const ui::PointerEvent& e) { view.OnTouchStartBox(e); });
  events.onDrag.Add(view, [&view](const ui::PointerEvent& e) { view.OnTouchMoveBox(e); });
  events.onUp.Add(view, [&view](const ui::PointerEvent& e) { view.onTouchEndBox(e); });
  for (int slot = 0; slot < Constant::CONSTANT_MAX_BLOOD; ++slot) {
    const float x = G2BoardGenerator::CellPosition(slot).x;
    auto& anchor =
        ui::AddBox(launcher, "Slot " + std::to_string(slot)).Size(110, 130).At(x, 0).Touchable(false);
    ui::AddImage(anchor, "Socket", "puzzle_pack/cell")
        .Size(100, 100)
        .Tint(kWell.Lighter(0.16f))
        .Touchable(false);
    view.bloodPosList[static_cast<std::size_t>(slot)] = anchor.node();
  }

  // The props, and the pause button, just under the launcher on every shape of screen (a taller one
  // leaves its room above and below the game, not between the launcher and the props).
  const PropsRow props = AddPropsRow(page, "puzzle_pack/game02/prop_", "kit/gem");
  props.row.At(0, -752);
  view.m_pannel_props = props.row.node();
  props.pause.OnClick(view, &Game2Manager::OnClickReturn);
  for (int prop = 1; prop <= 3; ++prop)
    props.items[static_cast<std::size_t>(prop - 1)]->OnClick(view, [&view, prop] { view.OnClickProp(prop); });

  // The chain count.
  view.m_img_double = AddChainBadge(page, {180, 110}, "x2", 76).At(330, 760).node();

  // The guide's line and finger.
  auto& tips = AddPackText(page, "m_txt_tips", "TXT_NO_50011", kit::kBodyText).Width(900).At(0, -300);
  tips.Tint(kWhite).Outline(kit::kInk, 6).Touchable(false);
  view.m_txt_tips = tips;
  auto& hand = kit::AddPointingHand(page, "m_img_finger").Touchable(false).Hidden();
  hand.node().SetLocalPosition(Vec3(40, -500, 0));
  view.m_img_finger = hand.node();

  page.With<ParticlesControl>();

  Finish::GameHooks.game2Continue = [] {
    if (const auto loaded = G2BoardGenerator::GetInstance()) loaded->DoVedioRefresh();
  };
  Finish::GameHooks.game2Score = [screen = Ref<Game2Manager>(view)] {
    if (screen) screen->ShowScoreDialog();
  };
}

}  // namespace kk::puzzle_pack
