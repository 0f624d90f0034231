#include "puzzle_pack/game01/scene.h"

#include <type_traits>

#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "kit/effects.h"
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
#include "puzzle_pack/game01/board_model.h"
#include "puzzle_pack/game01/dialogs.h"
#include "puzzle_pack/game01/play_screen.h"
#include "puzzle_pack/game01/tiles.h"
#include "puzzle_pack/game01/tutorial.h"
#include "puzzle_pack/pages/achive.h"
#include "puzzle_pack/pages/shop.h"
#include "shell/home.h"
#include "shell/toy_frame.h"

namespace kk::puzzle_pack {
namespace {

/// The board's 600 units across 86 % of the screen.
constexpr float kBoardScale = 1.55f;
constexpr Color kTray = Color::Hex(0x3b3158);

/// Where the pack's pages go in a scene of their own: "main" is the pack's own scene, "Game01" this game, and
/// the shop opens over the game and goes back to it, as do the sign-in and award pages that its rows open.
/// Its tasks row leads to the pack's own scene, whose main page holds the tasks.
class PackPages final : public Component {
 public:
  /// Where the shop page opens, under the dialogs.
  Ref<ui::Canvas> canvas;
  Ref<Node> dialogs;
  /// The game's page: it rests while the shop covers it, so the back key is the shop's.
  Ref<Node> game;

 private:
  void OnCreate() override {
    input::SetMultiTouch(false);
    GlobalEventHandle::OnClickPageButtonHandle.Add(*this, [this](const std::string& name, int) {
      if (name == "shop") {
        OpenShop();
        return;
      }
      if (name == "Activity" || name == "Achive") {
        if (name == "Activity") {
          OpenOver(activity_);
        } else {
          OpenOver(achive_);
        }
        return;
      }
      // Leaving a page over the game comes back to the game.
      if (name == "main" && CloseOver()) return;
      if (name == "main") {
        if (shell::Home::Instance) shell::Home::Instance->SceneSwitch(SplashConnect::kScene);
      } else if (name == "Game01") {
        // The lesson leads into the game.
        if (shell::Home::Instance) shell::Home::Instance->SceneSwitch("PackAddMerge");
      }
    });
  }

  void OpenShop() {
    if (!canvas) return;
    if (!shop_) {
      shop_ = MakeShopPage(*canvas);
      Cover(shop_->node());
      // The tasks row: here a "main" would only close the shop, so it leaves for the pack's own scene.
      if (const Ref<Node> go = shop_->node().FindDeep("Tasks"))
        if (const Ref<Node> button = go->FindDeep("Go"))
          if (const auto tasks = button->Get<ui::Button>()) {
            tasks->onClick.Clear();
            tasks->OnClick(*this, [] {
              if (shell::Home::Instance) shell::Home::Instance->SceneSwitch(SplashConnect::kScene);
            });
          }
    }
    shop_->node().SetActive(true);
    shop_->EntranceAni();
    if (game) game->SetActive(false);
  }

  /// The sign-in or award page, over the game in the shop's place.
  template <class Page>
  void OpenOver(Ref<Page>& page) {
    if (!canvas) return;
    if (!page) {
      if constexpr (std::is_same_v<Page, Activity>) {
        page = MakeActivityPage(*canvas);
      } else {
        page = MakeAchivePage(*canvas);
      }
      Cover(page->node());
    }
    if (shop_) shop_->node().SetActive(false);
    page->node().SetActive(true);
    over_ = page->node();
    if (game) game->SetActive(false);
  }

  /// Puts a page under the dialogs, with the back key the pack's while it shows.
  void Cover(Node& page) {
    if (!dialogs) return;
    page.SetSiblingIndex(dialogs->siblingIndex());
    if (const Ref<DialogManager> manager = dialogs->Get<DialogManager>()) manager->backPages.push_back(page);
  }

  /// Whether a page lay over the game: it goes, and the game comes back.
  bool CloseOver() {
    Ref<Node> shown = over_ && over_->active() ? over_ : Ref<Node>();
    if (!shown && shop_ && shop_->node().active()) shown = shop_->node();
    if (!shown) return false;
    shown->SetActive(false);
    over_ = {};
    if (game) game->SetActive(true);
    return true;
  }

  Ref<ShopConnect> shop_;
  Ref<Activity> activity_;
  Ref<Achive> achive_;
  /// The sign-in or award page while it shows.
  Ref<Node> over_;
};

/// While a prop is being chosen the page dims, and the board and the chosen prop's button lie over the dim.
class PropChoiceMask final : public Component {
 public:
  Ref<Node> mask, board;

 private:
  void OnCreate() override {
    GlobalEventHandle::DoUseProps.Add(*this, [this](bool isDel, const std::vector<Ref<Node>>& objs) {
      if (isDel) {
        Close();
      } else {
        Open(objs);
      }
    });
  }

  void Open(const std::vector<Ref<Node>>& objs) {
    if (!mask || !board) return;
    boardAt_ = board->siblingIndex();
    mask->SetActive(true);
    mask->MoveToLast();
    board->MoveToLast();
    // The button is the one object that is not a number tile of the board.
    for (const Ref<Node>& obj : objs) {
      if (!obj || Within(*obj, *board)) continue;
      button_ = obj;
      buttonAt_ = obj->siblingIndex();
      // A stand-in of its size keeps its place in the row while it lies over the dim.
      if (const Ref<Node> row = obj->parent()) {
        const Ref<ui::Box> box = obj->Get<ui::Box>();
        auto& gap = ui::AddBox(*row, "Lifted").Size(box ? box->size() : Vec2(0)).Touchable(false);
        gap.node().SetSiblingIndex(buttonAt_);
        gap_ = gap.node();
      }
      obj->SetParent(node());
      obj->MoveToLast();
    }
  }

  void Close() {
    if (!mask || !board) return;
    mask->SetActive(false);
    if (boardAt_ >= 0) board->SetSiblingIndex(boardAt_);
    boardAt_ = -1;
    // The play screen has put the button back in its row, at the end: it goes back to its own place.
    if (gap_) gap_->Destroy();
    gap_ = {};
    if (button_ && buttonAt_ >= 0) button_->SetSiblingIndex(buttonAt_);
    button_ = {};
    buttonAt_ = -1;
  }

  static bool Within(const Node& obj, const Node& root) {
    for (Ref<Node> at = obj.parent(); at; at = at->parent())
      if (at.get() == &root) return true;
    return false;
  }

  int boardAt_ = -1, buttonAt_ = -1;
  Ref<Node> button_, gap_;
};

/// The queue of lives: the first one larger, in a ring; the slots' anchors go into `anchors`.
ui::Box& AddQueue(ui::Box& page, std::array<Ref<Node>, Constant::CONSTANT_MAX_BLOOD>& anchors) {
  auto& queue = AddTray(page, "bloodBox", {860, 190});
  ui::AddImage(queue, "First", "kit/glow")
      .Size(210, 210)
      .At(-330, 0)
      .Tint(Color::Hex(0xffe08a, 0.55f))
      .Touchable(false);
  for (int slot = 0; slot < Constant::CONSTANT_MAX_BLOOD; ++slot) {
    auto& anchor = ui::AddBox(queue, "Slot " + std::to_string(slot)).Size(10, 10).Touchable(false);
    anchor.node().SetLocalPosition(Vec3(slot == 0 ? -330 : -170 + 120 * (slot - 1), 0, 0));
    anchor.node().SetLocalScale(slot == 0 ? 1.45f : 0.95f);
    anchors[static_cast<std::size_t>(slot)] = anchor.node();
  }
  return queue;
}

}  // namespace

/// The scene's frame, with the pack's pages answered as this game's scenes need.
PackFrame AddGame1Frame(Scene& scene, const std::string& name, const std::string& titleId,
                        const std::string& hintId) {
  const bool lesson = name == "PackAddMergeTutorial";
  PackPages* pages = nullptr;
  PackFrame frame =
      AddPackFrame(scene, {.name = name,
                           .page = lesson ? "G00103" : "G001",
                           .titleId = titleId,
                           .hintId = hintId,
                           .addPages = [&pages](Node& root) { pages = &root.With<PackPages>(); }});
  pages->canvas = frame.canvas;
  pages->dialogs = frame.dialogs;
  pages->game = frame.page.node();
  return frame;
}

void BuildAddMerge(Scene& scene) {
  PackFrame frame = AddGame1Frame(scene, "PackAddMerge", "TXT_NO_50060", "TXT_NO_50066");
  ui::Box& page = frame.page;
  auto& model = page.With<Game1DataLoader>();
  auto& view = page.With<Game1Manager>();
  view.board = model;

  // The score, over the board.
  const ScoreDisplay score = AddScoreDisplay(page, {600, 150}, 96);
  score.box.At(0, 680);
  view.txt_score = score.value;

  // The board: a tray with 25 hollows, and the tiles over them.
  auto& board = AddTray(page, "Board", {600, 600}).Scale(kBoardScale).At(0, 80);
  AddHollows(board, Game1DataLoader::kCells, 116, kTray.Lighter(0.12f), [](int cell) {
    return G1CellPosition(Game1DataLoader::GetRow(cell), Game1DataLoader::GetCol(cell));
  });
  auto& gameBox = ui::AddBox(board, "gameBox").Stretch();
  // New tiles fall in from the tray's top edge, not across the score.
  gameBox.With<ui::Clip>();
  view.gameBox = gameBox;
  auto& overlay = ui::AddBox(board, "Overlay").Stretch().Touchable(false);
  view.boardOverlay = overlay.node();
  auto& heart = ui::AddImage(overlay, "img_heart", "puzzle_pack/game01/heart").Size(90, 82).Touchable(false);
  view.m_img_heart = heart.node();

  // The queue of lives: the first one larger, in a ring.
  view.bloodBox = AddQueue(page, view.bloodPosList).At(0, -530).node();

  // The props, and the pause button, just under the queue on every shape of screen: a taller one leaves its
  // room above and below the game, not inside it.
  const PropsRow props = AddPropsRow(page, "puzzle_pack/game01/prop_", "puzzle_pack/game01/coin");
  props.row.At(0, -745);
  view.m_pannel_props = props.row.node();
  props.pause.OnClick(view, &Game1Manager::OnClickReturn);
  for (int prop = 1; prop <= Game1Manager::kPropCount; ++prop) {
    props.items[static_cast<std::size_t>(prop - 1)]->OnClick(view, [&view, prop] { view.OnClickProp(prop); });
    auto& falling =
        ui::AddImage(page, "prop " + std::to_string(prop), "puzzle_pack/game01/prop_" + std::to_string(prop))
            .Size(150, 150)
            .Touchable(false)
            .Hidden();
    view.m_img_props[static_cast<std::size_t>(prop - 1)] = falling.node();
  }

  // The chain count.
  view.m_img_double = AddChainBadge(page, {170, 110}, "2", 80).At(330, 680).node();

  // The guide of the first move: a dimming mask with a finger.
  auto& mask = ui::AddColor(page, "m_mask", kit::kInk.WithAlpha(0.72f)).Stretch({-400, -400, -400, -400});
  view.m_mask = mask.node();
  // A banner over the score, which has nothing to show before the first move.
  auto& banner = ui::AddImage(mask, "Banner", "kit/rounded").Size(940, 170).At(0, 680).Touchable(false);
  banner.Tint(Color::Hex(0x4a3f72));
  auto& guideText = AddPackText(banner, "txt", "TXT_NO_50067", kit::kBodyText).Width(860);
  guideText.Tint(kWhite).Outline(kit::kInk, 5);
  auto& hand = kit::AddPointingHand(mask, "Finger").Touchable(false).Hidden();
  view.m_figner = hand.node();

  // The dim under the board while a prop is being chosen; taps go through it.
  auto& propMask = ui::AddColor(page, "Prop Mask", kit::kInk.WithAlpha(0.6f))
                       .Stretch({-400, -400, -400, -400})
                       .Touchable(false)
                       .Hidden();
  auto& lift = page.node().With<PropChoiceMask>();
  lift.mask = propMask.node();
  lift.board = board.node();

  page.With<ParticlesControl>();

  Finish::GameHooks.game1Continue = [] {
    if (const auto loaded = Game1DataLoader::GetInstance()) {
      loaded->FillLife(false);
      loaded->DoFillLife();
    }
  };
  Finish::GameHooks.game1Score = [screen = Ref<Game1Manager>(view)] {
    if (screen) screen->ShowScoreDialog();
  };
}

void BuildAddMergeTutorial(Scene& scene) {
  PackFrame frame = AddGame1Frame(scene, "PackAddMergeTutorial", "TXT_NO_50074", "TXT_NO_50073");
  ui::Box& page = frame.page;

  // The mask dims what is behind the row and the queue, with a line of its own.
  auto& mask = ui::AddColor(page, "m_mask", kit::kInk.WithAlpha(0.45f)).Stretch({-400, -400, -400, -400});
  auto& maskText = AddPackText(mask, "txt", "TXT_NO_50049", kit::kTitleText * 0.8f).Width(900).At(0, 560);
  maskText.Tint(Color::Hex(0xffe08a)).Outline(kit::kInk, 6);

  auto& tutorial = page.With<G1BoardManager>();
  tutorial.m_mask = mask.node();
  auto& tips = AddPackText(page, "m_tips01", "TXT_NO_50043", kit::kTitleText * 0.8f).Width(900).At(0, 560);
  tips.Tint(kWhite).Outline(kit::kInk, 6);
  tutorial.m_tips01 = tips;

  auto& row = AddTray(page, "Row", {360, 120}).Scale(kBoardScale * 1.2f).At(0, 140);
  AddHollows(row, G1BoardManager::kCells, 116, kTray.Lighter(0.12f),
             [](int cell) { return G1BoardManager::GetToPosition(cell); });
  tutorial.gameBox = row;
  // New tiles fall from above the row, and are not cut off on the way.
  tutorial.bloodBox = AddQueue(page, tutorial.bloodPosList).At(0, -320).node();
  tutorial.m_tipTxt = {"TXT_NO_50043", "TXT_NO_50045", "TXT_NO_50046", "TXT_NO_50047",
                       "TXT_NO_50049", "TXT_NO_50050", "TXT_NO_50051"};

  auto& buttons = ui::AddRow(page, "Buttons", 60).Anchor(ui::Bottom, {0, 80});
  kit::AddRoundButton(buttons, "Return", "kit/icon_back", kit::Tone::Blue)
      .OnClick(tutorial, &G1BoardManager::OnClickReturn);
  auto& skip = PackButton(buttons, "Skip", "TXT_NO_50052", kit::Tone::Violet).Size(380, 150);
  skip.OnClick(tutorial, &G1BoardManager::OnClickSkip);
  kit::AddIconBadge(skip, "Icon", "kit/icon_skip");

  auto& finger = kit::AddPointingHand(page, "m_img_finger").Touchable(false).Hidden();
  tutorial.m_img_finger = finger.node();
}

}  // namespace kk::puzzle_pack
