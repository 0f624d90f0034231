/*
 * Builds the pack's start-up scene and its splash, and runs the bar that switches the pack's
 * pages. A bar button raises the hub's page event with a page name; BottomBar listens to that same
 * event, activates the page of that name and hides the others, so code elsewhere can navigate by
 * raising it too. A late-frame pass then works out from what is active whether the two bars show.
 * The order of building matters: the configuration loads first, siblings are restacked once they
 * exist, and cards are tied to the skin last.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "kit/backdrop.h"
#include "kit/widgets.h"
#include "puzzle_pack/colour_connect/board_view.h"
#include "puzzle_pack/colour_connect/level_map.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/event_hub.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/main_page.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/progress.h"
#include "puzzle_pack/core/start_up.h"
#include "puzzle_pack/core/utils.h"
#include "puzzle_pack/pack_canvas.h"
#include "puzzle_pack/pages/achive.h"
#include "puzzle_pack/pages/bottom_bar.h"
#include "puzzle_pack/pages/shop.h"
#include "puzzle_pack/pages/skin.h"
#include "shell/top_bar.h"

namespace kk::puzzle_pack {
namespace {

/// Room under the pack's page for the bar.
constexpr float kBarRoom = 240;

/// Every card and chip of the pack follows the skin, but for the sign-in's days, whose page paints them.
void SkinCards(Node& node) {
  // Paper is recognised by its sprite, so a card needs no registration. A node that already has a
  // SkinComponent keeps it, which also makes a second walk harmless.
  const Ref<ui::Image> image = node.Get<ui::Image>();
  const bool paper =
      image && (image->sprite() == Sprite("kit/card") || image->sprite() == Sprite("kit/chip"));
  if (paper && node.name() != "img_item_bg" && !node.Get<SkinComponent>()) {
    SkinCard(*image);
  }
  for (Node& child : node.children()) SkinCards(child);
}
constexpr Color kRedDot = Color::Hex(0xff4d5e);

/// Moves `node` to lie just under its sibling `above`, wherever it was.
void PutUnder(Node& node, Node& above) {
  // Going last first makes the result the same wherever the node began: from [node, x, above] the
  // move gives [x, above, node], and index 1 then puts the node between x and above.
  node.MoveToLast();
  node.SetSiblingIndex(above.siblingIndex());
}

// `page` names the button's cell and is also what the button raises, so it has to equal a key of
// BottomBar::pages.
struct PageButton {
  const char* page;
  Sprite icon;
  const char* textId;
  kit::Tone tone;
};

ui::Image& AddDot(ui::NodeArg parent) {
  return ui::AddImage(parent, "Dot", Sprite::Disc())
      .Size(34, 34)
      .Tint(kRedDot)
      .Anchor(ui::TopRight, {-4, -4})
      .Touchable(false)
      .Hidden();
}

/// The bar lies on a layer of its own over the level map, which leaves it room, and under the dialogs.
BottomBar& AddBottomBar(ui::Canvas& canvas, const PackCanvas& pack, std::map<std::string, Ref<Node>> pages) {
  // The layer stretches over the whole canvas, so it takes no touches itself; otherwise it would
  // block the pages below it.
  auto& layer = ui::AddBox(canvas, "Bar Layer").Stretch().Touchable(false);
  PutUnder(layer.node(), pack.dialogs->node());
  // The component sits on the layer and not on the card it hides, so OnLateFrame keeps running to
  // switch the card back on.
  auto& bottom = layer.node().With<BottomBar>();
  // The card is 220 high and sits 16 up, so it needs 236 of the 240 that kBarRoom keeps free.
  auto& bar = kit::AddCard(ui::AddSafeArea(layer), "Bottom Bar").Anchor(ui::Bottom, {0, 16}).Size(1020, 220);
  bottom.bar = bar.node();
  bottom.mainPage = pack.mainPage->node();
  bottom.levelMap = pack.levelMap ? pack.levelMap->page : Ref<Node>();
  bottom.pages = std::move(pages);
  auto& row = ui::AddRow(bar, "Buttons", 24);
  const PageButton buttons[] = {{"Skin", "kit/icon_palette", "TXT_NO_60001", kit::Tone::Violet},
                                {"Shop", "kit/icon_shop", "TXT_NO_60002", kit::Tone::Blue},
                                {"Achive", "kit/icon_trophy", "TXT_NO_60003", kit::Tone::Gold},
                                {"Activity", "kit/icon_gift", "TXT_NO_60004", kit::Tone::Coral}};
  for (const PageButton& spec : buttons) {
    auto& cell = ui::AddBox(row, spec.page).Size(230, 204);
    auto& button = kit::AddRoundButton(cell, "Button", spec.icon, spec.tone).Anchor(ui::Top, {0, -2});
    // The name is captured by value because `buttons` is gone once this function returns.
    button.OnClick(bottom, [name = std::string(spec.page), owner = Ref<BottomBar>(bottom)] {
      owner->OnClickPage(name);
    });
    AddPackText(cell, "Label", spec.textId, 30)
        .Size(230, 50)
        .Anchor(ui::Bottom, {0, 16})
        .SingleLine()
        .Tint(kit::kInk)
        .Touchable(false);
    // A std::string makes the comparisons below compare text; two const char* would compare
    // addresses.
    const std::string page = spec.page;
    if (page == "Achive") bottom.m_achievDot = AddDot(button).node();
    if (page == "Activity") bottom.m_loginDot = AddDot(button).node();
  }
  return bottom;
}

/// The pack's bar, with the app's Home.
Node& AddPackTopBar(Scene& scene) {
  ui::Box& bar = AddPackBarCanvas(scene);
  shell::AddHomeButton(bar).Anchor(ui::Left, {kit::kMargin, 0});
  return *bar.node().parent()->parent();
}

}  // namespace

// The bar.

void BottomBar::OnStart() {
  // The dots are read from the stored records, so the gem and achievement events only prompt a
  // fresh read and their arguments are ignored.
  GlobalEventHandle::OnClickPageButtonHandle.Add(*this, &BottomBar::OnPageButton);
  GlobalEventHandle::OnRefreshAchiveHandle.Add(*this, [this](int) { RefreshDots(); });
  GlobalEventHandle::GetDiamondHandle.Add(*this, [this](int, bool) { RefreshDots(); });
  if (const Ref<DialogManager> dialogs = DialogManager::GetInstance()) {
    for (const auto& [name, page] : pages) dialogs->backPages.push_back(page);
  }
  RefreshDots();
}

void BottomBar::OnClickPage(const std::string& name) {
  GlobalEventHandle::EmitClickPageButtonHandle(name, 0);
}

// Bar buttons, shop rows and the pages' Back all arrive here. Raising "Shop" while "Skin" is open
// switches one off and the other on in a single pass; "main" matches no key, so all pages go off.
void BottomBar::OnPageButton(const std::string& name, int /*value*/) {
  for (const auto& [pageName, page] : pages) {
    if (page) page->SetActive(pageName == name);
  }
  const auto shown = pages.find(name);
  // With no page to open the player is back at the bar, and what was collected on a page may have
  // changed the dots.
  if (shown == pages.end() || !shown->second) {
    RefreshDots();
    return;
  }
  // These two need a call on each opening, as Activity otherwise fills itself only in OnStart. The
  // achievements page does this from its own OnEnable.
  if (const Ref<ShopConnect> shop = shown->second->Get<ShopConnect>()) shop->EntranceAni();
  if (const Ref<Activity> activity = shown->second->Get<Activity>()) activity->InitUI();
}

// Asks the pages themselves instead of keeping a name, so the answer holds even if other code
// switches a page off.
std::string BottomBar::Shown() const {
  for (const auto& [name, page] : pages) {
    if (page && page->activeSelf()) return name;
  }
  return {};
}

void BottomBar::RefreshDots() {
  bool award = false;
  for (const auto& [kind, record] : AchiveData::GetInstance().achives())
    award = award || record.status == kClaimable;
  // A day at 1 is open and not yet collected: days starting 2, 2, 1 light the dot, while seven
  // days at 2 leave it dark.
  const auto days = LoginData::GetSignInData();
  if (m_achievDot) m_achievDot->SetActive(award);
  if (m_loginDot) m_loginDot->SetActive(std::ranges::find(days, 1) != days.end());
}

void BottomBar::OnLateFrame() {
  // The bar lies over the pack's canvas, so it goes while anything covers the pack's page, dialogs included.
  const Ref<DialogManager> dialogs = DialogManager::GetInstance();
  const bool paged = !Shown().empty();
  const bool mapped = levelMap && levelMap->activeSelf();
  // The two bars follow different rules: the level map or a dialog over the pack's page hides the
  // top bar but leaves the bottom one, while a page hides both.
  const bool covered = paged || mapped || (dialogs && dialogs->IsShow());
  if (topBar) topBar->SetActive(!covered);
  // Under the pack's page and the level map, not over a page nor over a game in play.
  const bool shown = !paged && (mapped || (mainPage && mainPage->activeSelf()));
  // Acting only on a change means the dots are read once when the bar returns, not every frame.
  if (!bar || bar->activeSelf() == shown) return;
  bar->SetActive(shown);
  if (shown) RefreshDots();
}

// The pack on its own.

void StandAlonePack::OnStart() {
  // A board that already holds a map is in play, and starting a game here would replace it.
  if (!board || !board->Model().Maps().empty()) return;
  // A first run has nothing stored and gets the tutorial level; so does a stored number that has
  // no row in the level table.
  const int stored = store::GetInt("levelNumber", G3BoardGenerator::kTutorialLevel);
  board->Model().StartNewGame(Configs::TG00301.Has(stored) ? stored : G3BoardGenerator::kTutorialLevel);
}

void StandAlonePack::OnEnable() { input::SetMultiTouch(false); }

// The touch mode outlives this component, so it has to be handed back. It is set to on, whatever
// it was before OnEnable.
void StandAlonePack::OnDisable() { input::SetMultiTouch(true); }

// The scenes.

void BuildPackMainScene(Scene& scene) {
  // Tables already loaded are reused. If loading fails the scene stays empty, without even a
  // camera.
  if (Configs::TG00301.size() == 0 && !Configs::LoadConfig()) return;
  if (!Configs::_G3CateroryModel.rows().empty())
    GM::GetInstance().SaveG003ScoreRecord(Configs::_G3CateroryModel.rows().front().ID, 0);
  auto& camera = scene.Add("Pack Camera").At(0, 0, -10).With<Camera>();
  camera.backgroundColor = Color::Hex(0x2c2442);
  auto& root = scene.Add("Puzzle Pack");
  root.With<Main>();
  const PackCanvas pack = AddPackCanvas(root, kBarRoom);
  root.With<StandAlonePack>().board = pack.board;
  ui::Canvas& canvas = *pack.canvas;
  // The pages lie over the pack's page and the board, under the level map and the dialogs.
  const Ref<Node> dialogs = pack.dialogs->node();
  Skin& skins = MakeSkinPage(canvas);
  ShopConnect& shop = MakeShopPage(canvas);
  Achive& awards = MakeAchivePage(canvas);
  Activity& daily = MakeActivityPage(canvas);
  // Each page lands directly under the dialogs and so over the ones placed before it. The level
  // map follows and ends above all four, and AddBottomBar later puts its layer above the map.
  for (Node* page : {&skins.node(), &shop.node(), &awards.node(), &daily.node()}) PutUnder(*page, *dialogs);
  if (pack.levelMap && pack.levelMap->page) PutUnder(pack.levelMap->node(), *dialogs);
  // Only direct children of the canvas are looked at here. The main page's backdrop is fetched
  // separately below, and AddPackPage has already tied those of the four pages to the skin.
  for (Node& backdrop : canvas.node().children()) {
    if (backdrop.name() != "Backdrop") continue;
    if (const Ref<ui::Image> image = backdrop.Get<ui::Image>()) SkinBackdrop(*image);
  }
  if (const Ref<Node> mainBackdrop = pack.mainPage->node().Find("Backdrop")) {
    if (const Ref<ui::Image> image = mainBackdrop->Get<ui::Image>()) SkinBackdrop(*image);
  }
  BottomBar& bar = AddBottomBar(
      canvas, pack,
      {{"Skin", skins.node()}, {"Shop", shop.node()}, {"Achive", awards.node()}, {"Activity", daily.node()}});
  bar.topBar = AddPackTopBar(scene);
  // The walk reaches only what exists by now, so it has to follow the building of the pages and
  // the bottom bar.
  SkinCards(canvas.node());
}

void BuildPackSplash(Scene& scene) {
  auto& camera = scene.Add("Camera").At(0, 0, -10).With<Camera>();
  camera.backgroundColor = Color::Hex(0x2c2442);
  auto& canvas = ui::AddCanvas(scene, "Splash");
  ui::AddImage(canvas, "Backdrop", kit::BackdropSprite(kit::Backdrop::Dusk)).Stretch().Touchable(false);
  auto& safe = ui::AddSafeArea(canvas);
  auto& splash = canvas.node().With<SplashConnect>();
  // The emblem reaches down to -40 and the tiles up to -120, which leaves 80 between them.
  splash.m_logo = ui::AddImage(safe, "Logo", "puzzle_pack/logo_emblem").Size(520, 520).At(0, 220);
  splash.m_logo2 = ui::AddImage(safe, "Logo 2", "puzzle_pack/logo_tiles").Size(760, 240).At(0, -240);
}

}  // namespace kk::puzzle_pack
