/*
 * Builds the menu's nodes and hands them to a SelectionScenesController, which drives them
 * afterwards. The controller is made first, because the helpers store panels, buttons and notes in
 * it as they go. One index ties together a row of kTabs, an entry of AllPanels, an entry of
 * BottomButtons and the stored panel number, so all four must keep the same order. Games that live
 * inside the menu are built last, on top of a finished menu.
 */
#include "shell/menu/menu_scene.h"

#include "shell/canvas_order.h"
#include "shell/catalogue.h"
#include "shell/menu/loading_canvas.h"
#include "shell/menu/tiles.h"
#include "shell/review.h"
#include "shell/settings/settings_controller.h"
#include "shell/sound/music.h"
#include "shell/splash.h"
#include "shell/toy_frame.h"

namespace kk::shell {
namespace {

using Menu = SelectionScenesController;

// AddPanels derives the lists' bottom inset from this: 190 - 60 = 130, so a list reaches 60 units
// under the bar.
constexpr float kTabBarHeight = 190;
/// A band's picture has this much shadow around its paper, and runs this far on under a notch.
constexpr float kBandShadow = 30;
constexpr float kBandOverhang = 300;

struct Tab {
  const char* panel;
  const char* label;
  const char* icon;
};

/// In the order in which "Panel" is stored.
constexpr Tab kTabs[] = {
    {"Main Panel", "All toys", "shell/tab_toys"},
    {"Favourites Panel", "Favourites", "shell/heart"},
    {"Recent Panel", "Recent", "shell/tab_recent"},
    {"Editor Panel", "Our picks", "shell/tab_picks"},
};

ui::Grid& AddTilePanel(ui::Box& pages, Menu& menu) {
  // The number of panels made so far picks the name, so the calls must follow the order of kTabs.
  // Each panel starts hidden until ShowPanel picks one.
  auto& list = ui::AddScrollView(pages, kTabs[menu.AllPanels.size()].panel).Stretch().Hidden();
  menu.AllPanels.emplace_back(list.node());
  // A tile's heart pokes out of its corner a little; the rest keeps within it.
  list.content().With<ui::Cull>(10);
  return list.content()
      .With<ui::Grid>(kTileSize, 3)
      .Spacing(24, 30)
      .Padding({30, 150, 30, 90})
      .Align(ui::TopLeft);
}

Node& AddEmptyNote(Node& panel, std::string name, Sprite badge, std::string title, std::string hint) {
  // Starts hidden. The controller turns it on: ShowFavourite and RestoreFavourites do so for the
  // favourites, UpdateNoRecentImage for the recents.
  auto& note = ui::AddBox(panel, std::move(name)).Hidden();
  ui::AddImage(note, "Mascot", "shell/mascot").At(0, 200);
  ui::AddImage(note, "Badge", std::move(badge)).At(190, 340).Rotate(-14);
  kit::AddLabel(note, "Title", std::move(title), kit::kTitleText).At(0, -90);
  kit::AddLabel(note, "Hint", std::move(hint)).Width(600).At(0, -220);
  return note.node();
}

void AddPanels(ui::SafeArea& safe, Menu& menu) {
  // The lists run on a little under the bands, whose corners are round.
  auto& pages = ui::AddBox(safe, "Panels").Stretch({0, kTabBarHeight - 60, 0, kTopBarHeight - 60});
  // Initialisers in braces run in the order written, which makes these four calls fill AllPanels
  // in the order of kTabs. Swapping two of them would swap the panels' names and the tabs that
  // open them.
  const TileGrids grids{.all = AddTilePanel(pages, menu),
                        .favourites = AddTilePanel(pages, menu),
                        .recent = AddTilePanel(pages, menu),
                        .picks = AddTilePanel(pages, menu)};
  AddTiles(grids, menu);
  // SceneSelection calls Record on this before a launch, to keep the place to which the list was
  // scrolled.
  menu.MainPanelContent = grids.all.With<ScrollLocket>();
  // This must be the very node that AddTilePanel put in AllPanels, since ShowPanel compares the
  // two to set FavPanelActive. The grid itself sits one level lower, on the list's content.
  menu.favouritesPanel = grids.favourites.node().parent();
  menu.NoFavImage = AddEmptyNote(*menu.favouritesPanel, "No Favourites", "shell/heart", "No favourites yet",
                                 "Touch and hold a toy to keep it here.");
  menu.NoRecentImage = AddEmptyNote(*grids.recent.node().parent(), "No Recents", "shell/tab_recent",
                                    "Nothing played yet", "The toys you open will wait for you here.");
}

void AddLinks(ui::Column& drawer, Menu& menu) {
  auto& row = ui::AddRow(drawer, "Links", 12);
  // `open` is generic because the links pass either a lambda or a member function of the menu.
  const auto link = [&](const std::string& label, auto open) {
    kit::AddTextButton(row, label, label, kit::Tone::Blue)
        .Size(292, 130)
        .OnClick(menu, open)
        .label()
        .FontSize(40)
        .SingleLine()
        // Room for the longest of the three, so that all of them read at one size.
        .Stretch({20, 30, 20, 10});
  };
  link("Rate us", [&menu] {
    if (InAppReviewHandler::HasReviewed()) return menu.RateUs();
    menu.mainCanvas->GetInChildren<SettingsController>()->SettingButtonForOpen();
    InAppReviewHandler::instance->ShowReviewPanel();
  });
  link("More games", &Menu::MoreGames);
  link("Privacy", &Menu::PrivacyPolicy);
}

void AddHeader(ui::SafeArea& safe, Menu& menu) {
  auto& bar = ui::AddBox(safe, "Top Bar").Anchor(ui::Top).StretchX().Height(kTopBarHeight);
  // Negative insets push the picture out past the bar: 30 units at the left, bottom and right for
  // the shadow, and 300 at the top.
  ui::AddImage(bar, "Band", "shell/band").Stretch({-kBandShadow, -kBandShadow, -kBandShadow, -kBandOverhang});
  ui::AddImage(bar, "Wordmark", "shell/wordmark")
      .KeepAspect()
      .Size(640, 160)
      .Anchor(ui::Left, {kit::kMargin, 0});
  AddLinks(AddSettings(bar), menu);
}

void AddTab(ui::Box& bar, Menu& menu, int index) {
  const Tab& tab = kTabs[index];
  auto& button = kit::Clicky(ui::AddButton(bar, tab.label)).Size(Menu::kRestingButtonSize).TouchMargin(40);
  // The tabs stand at the middle of equal shares of the width: with four, at 0.125, 0.375, 0.625
  // and 0.875. The pivot at the bottom makes a button grow upwards when OnPanelSelected enlarges
  // it.
  button.Pivot(ui::Bottom).Anchor({(index + 0.5f) / std::size(kTabs), 0}, {0, 14});
  // Both grow with the button. The disc is the colour of the band, and shows only as the chosen tab's bump.
  ui::AddImage(button, "Disc", Sprite::Disc())
      .Tint(kit::kPaper)
      .KeepAspect()
      .Stretch({0, 52, 0, 0})
      .Touchable(false);
  ui::AddImage(button, "Icon", tab.icon).KeepAspect().Stretch({16, 62, 16, 10}).Touchable(false);
  kit::AddLabel(button, "Label", tab.label, kit::kSmallText).Anchor(ui::Bottom, {0, 8});

  // OnStart throws unless there are as many buttons as panels.
  menu.BottomButtons.emplace_back(button.node());
  // The index is captured by value, because this call's parameter is gone by the time of a click.
  // Storing it last makes this tab the one that RestorePanel shows on a later visit to the menu.
  button.OnClick(menu, [&menu, index] {
    menu.PanelActivation(*menu.AllPanels[index]);
    menu.OnPanelSelected(*menu.BottomButtons[index]);
    menu.SetPanelPrefs(index);
  });
}

void AddTabBar(ui::SafeArea& safe, Menu& menu) {
  auto& bar = ui::AddBox(safe, "Tabs").Anchor(ui::Bottom).StretchX().Height(kTabBarHeight);
  ui::AddImage(bar, "Band", "shell/band").Stretch({-kBandShadow, -kBandOverhang, -kBandShadow, -kBandShadow});
  for (int index = 0; index < std::ssize(kTabs); ++index) AddTab(bar, menu, index);
}

Node& AddLoadingScreen(Scene& scene) {
  auto& canvas = ui::AddCanvas(scene, "Loading", kLoadingOrder);
  AddSplash(canvas);
  auto& bar = kit::AddProgressBar(canvas, "Bar", 720, kit::kPink).At(0, -380);
  kit::AddLabel(canvas, "Caption", "Take a deep breath...").At(0, -470);
  // The canvas is not hidden here, unlike the panels. The bar's first run therefore covers the new
  // menu, and Finish hides it at the end.
  canvas.node().With<LoadingCanvas>().fillbar = bar.fill();
  return canvas.node();
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  auto& menu = scene.Add("Menu").With<Menu>();
  menu.FavSound = menu.node().With<AudioSource>("shell/favourite");
  menu.Heart = HeartBurst();
  menu.mainSceneCamera = AddCamera(scene).node();

  auto& canvas = ui::AddCanvas(scene, "Menu Canvas");
  menu.mainCanvas = canvas.node();
  canvas.node().With<MusicZone>();
  AddWallpaper(canvas);
  auto& safe = ui::AddSafeArea(canvas);
  // The panels come before both bars, since the ends of the lists are meant to run under the
  // bands.
  AddPanels(safe, menu);
  AddTabBar(safe, menu);
  AddHeader(safe, menu);
  menu.LoadingCanvas = AddLoadingScreen(scene);

  for (const CatalogueEntry& entry : Catalogue()) {
    // These builders may use MenuOf to reach mainCanvas or embeddedGameTapped, so the menu must be
    // complete by now.
    if (entry.listing == Listing::Embedded) entry.build(scene);
  }
}

// The path depends on the name given in BuildMenuScene. Both results are dereferenced unchecked,
// so this may be called only once the menu node is in the scene.
SelectionScenesController& MenuOf(Scene& scene) { return *scene.Find("/Menu")->Get<Menu>(); }

}  // namespace kk::shell
