/*
 * Lays out the older screen and the short loading scene. For the older screen, a Selection_Screen
 * component is made first, and the buttons and boxes built around it call its methods. The level
 * buttons come from kLevelScenes, by way of ShownAs, which gives a title and a picture or leaves
 * the number out. Some parts are found again by name or by place, such as the button panel, the
 * thanks labels and the order of the boxes, so these must match what Selection_Screen looks for.
 */
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "kit/dialog.h"
#include "kit/widgets.h"
#include "services/ads/ad_components.h"
#include "shell/behaviours/indicators.h"
#include "shell/behaviours/motion.h"
#include "shell/catalogue.h"
#include "shell/links.h"
#include "shell/older/older_screens.h"
#include "shell/settings/game_setting.h"
#include "shell/splash.h"
#include "shell/toy_frame.h"

namespace kk::shell {
namespace {

constexpr Vec2 kCardSize{324, 392};
constexpr Vec2 kPictureSize{296, 296};
constexpr float kBandHeight = 250;
constexpr int kSpinnerFrames = 8;

// Empty for a scene that the catalogue does not list, so a caller gets a blank title rather than
// an error.
std::string_view TitleOf(std::string_view scene) {
  const auto entry = std::ranges::find(Catalogue(), scene, &CatalogueEntry::name);
  return entry == Catalogue().end() ? std::string_view() : entry->title;
}

Sprite IconOf(std::string_view scene) {
  const auto entry = std::ranges::find(Catalogue(), scene, &CatalogueEntry::name);
  return Sprite(entry->icon);
}

/// The two activities of one scene have a title and a picture each.
struct Shown {
  std::string title;
  Sprite picture;
};

// The two activities are tested first because both numbers name the same scene, which could not
// tell them apart. Any other number gives nothing when its scene does not exist, and then gets no
// button. The level must be a valid place in kLevelScenes.
std::optional<Shown> ShownAs(int level) {
  if (level == kFirstActivity) return Shown{"Surprise Box", "shell/older/icon_surprise"};
  if (level == kSecondActivity) return Shown{"Star Sparks", "shell/older/icon_sparks"};
  const std::string_view scene = kLevelScenes[static_cast<std::size_t>(level)];
  if (!scenes::Exists(scene)) return std::nullopt;
  return Shown{std::string(TitleOf(scene)), IconOf(scene)};
}

/// The whole card takes the touch. Its own image holds the game's picture, for SelectLevel to read, and is
/// clear: the picture shows through the card's window from a child, with the title and the number.
void AddLevelButton(ui::Grid& grid, Selection_Screen& screen, int level, const Shown& shown, int number) {
  auto& button = kit::Clicky(ui::AddButton(grid, fmt::format("Pick {}", level), shown.picture));
  button.image().Tint(kWhite.WithAlpha(0));
  // Selection_Screen::OnStart makes the button answer, 1.2 s after the screen starts, so a touch
  // left over from the screen before picks nothing.
  button.interactable = false;
  button.OnClick(screen, [&screen, level] { screen.SelectLevel(level); });
  ui::AddImage(button, "Picture", shown.picture)
      .Size(kPictureSize)
      .Anchor(ui::Top, {0, -14})
      .Touchable(false);
  ui::AddImage(button, "Card", "shell/tile").Touchable(false);
  kit::AddLabel(button, "Title", shown.title, 36).SingleLine().Size(292, 68).Anchor(ui::Bottom, {0, 12});
  kit::AddTextBadge(button, "Number", std::to_string(number), kit::Tone::Gold);
}

void AddLevelButtons(ui::SafeArea& safe, Selection_Screen& screen) {
  // The list runs 40 units under the band and 30 under the top bar, with no gap at their edges. It
  // is added before both, so they are drawn over it.
  auto& list = ui::AddScrollView(safe, "Panel1").Stretch({0, kBandHeight - 40, 0, kTopBarHeight - 30});
  // Selection_Screen::OnStart finds the panel by this name. Under another name the buttons would
  // stay switched off.
  list.content().node().SetName("PanelNewButtons");
  list.content().With<ui::Cull>(10);
  // Three cards of 324, two gaps of 24 and a margin of 30 on either side come to a width of 1080.
  auto& grid = list.content()
                   .With<ui::Grid>(kCardSize, 3)
                   .Spacing(24, 36)
                   .Padding({30, 80, 30, 70})
                   .Align(ui::TopLeft);
  int number = 0;
  for (int level = 0; level < std::ssize(kLevelScenes); ++level) {
    // The number on the card counts only the cards shown, while the button passes on its level. If
    // level 2 has no scene, level 3 is the card numbered 3 and still calls SelectLevel(3).
    if (const auto shown = ShownAs(level)) AddLevelButton(grid, screen, level, *shown, ++number);
  }
}

void AddTopBar(ui::SafeArea& safe, Scene& scene) {
  auto& bar = ui::AddBox(safe, "Top Bar").Anchor(ui::Top).StretchX().Height(kTopBarHeight);
  AddHomeButton(bar).Anchor(ui::Left, {kit::kMargin, 0});
  kit::AddHeadline(bar, "Title", std::string(TitleOf(scene.name())), 58).Size(560, kit::kTouchSize).At(0, 6);
  // Moved in by the settings button's width and two margins, which leaves one margin between the
  // two buttons.
  AddSoundButton(bar).Anchor(ui::Right, {-(2 * kit::kMargin + kit::kTouchSize), 0});
  GameSetting& settings = AddGameSetting(scene);
  kit::AddRoundButton(bar, "Settings", "kit/icon_settings")
      .Anchor(ui::Right, {-kit::kMargin, 0})
      .OnClick(settings, &GameSetting::ShowSettingPanel);
}

/// One of the round buttons along the bottom, with its caption.
ui::Button& AddBandButton(ui::Row& band, const std::string& caption, Sprite icon, kit::Tone tone) {
  auto& place = ui::AddBox(band, caption + " Place").Size(196, 220);
  auto& button = kit::AddRoundButton(place, caption, std::move(icon), tone).Anchor(ui::Top, {0, -6});
  kit::AddLabel(place, "Caption", caption, kit::kSmallText).SingleLine().Size(196, 56).Anchor(ui::Bottom);
  return button;
}

void AddBand(ui::SafeArea& safe, Selection_Screen& screen) {
  auto& strip = ui::AddBox(safe, "Band").Anchor(ui::Bottom).StretchX().Height(kBandHeight);
  // The card reaches past the strip at the sides and below, so only its upper edge is seen.
  kit::AddCard(strip, "Paper").Stretch({-40, -60, -40, 0});
  auto& band = ui::AddRow(strip, "Buttons", 8);
  band.Anchor(ui::Center, {0, 4});
  AddBandButton(band, "Ideas", "kit/icon_hint", kit::Tone::Green)
      .OnClick(screen, &Selection_Screen::SuggestionOpen);
  AddBandButton(band, "Problem", "kit/icon_help", kit::Tone::Blue)
      .OnClick(screen, &Selection_Screen::ComplaintOpen);
  auto& update = AddBandButton(band, "Update", "kit/icon_down", kit::Tone::Paper);
  // The component that does the work sits on the button's own node, as do those for the other apps
  // and the privacy policy in the complaint box.
  update.OnClick(update.With<GameUpdate>(), &GameUpdate::OnUpdateButtonPressed);
  AddBandButton(band, "Privacy", "kit/icon_lock", kit::Tone::Paper)
      .OnClick(screen, &Selection_Screen::privacypolicy);
  auto& apps = AddBandButton(band, "More apps", "kit/icon_shop", kit::Tone::Paper);
  auto& promo = apps.With<CrossPromo>();
  apps.OnClick(promo, [&promo] { promo.StoreLink(links::kMoreGames); });
}

/// A box that takes one line of text, and thanks the player for it in its place once sent.
kit::Dialog& AddBox(ui::Canvas& canvas, Selection_Screen& screen, Ref<ui::TextField>& field,
                    const std::string& name, const std::string& title, const std::string& question,
                    const std::string& hint, const std::string& thanks, void (Selection_Screen::*send)()) {
  auto& box = kit::AddDialog(canvas, name, title);
  box.AddMessage(question);
  // `field` is the screen's own sugbox or compbox, so it is set by the time AddBoxes attaches to
  // its onChanged.
  field = ui::AddTextField(box.body(), name + " Field", "kit/well").Placeholder(hint).Limit(60).Width(720);
  // Selection_Screen looks this label up by the name "Sent": a send shows it, and opening the box
  // again hides it.
  kit::AddLabel(*field, "Sent", thanks, 40).Tint(kit::kGreen.Darker(0.4f)).Width(680).Hidden();
  kit::AddTextButton(box.body(), "Send", "Send", kit::Tone::Green, "kit/icon_mail").OnClick(screen, send);
  // Closing goes through the screen, whose Back deals with both boxes at once.
  box.AddCloseButton().OnClick(screen, &Selection_Screen::Back);
  return box;
}

void AddBoxes(ui::Canvas& canvas, Selection_Screen& screen) {
  auto& ideas =
      AddBox(canvas, screen, screen.sugbox, "Suggestion Box", "Suggest a toy", "What should we make next?",
             "Your idea", "Thank you! We read every idea.", &Selection_Screen::Suggest);
  screen.sugbox->onChanged.Add(screen, [&screen](const std::string&) { screen.SuggestText(); });
  auto& problems =
      AddBox(canvas, screen, screen.compbox, "Complaint Box", "Report a problem", "What went wrong?",
             "Tell us here", "Thank you! We will look into it.", &Selection_Screen::Complaints);
  screen.compbox->onChanged.Add(screen, [&screen](const std::string&) { screen.ComplaintsText(); });
  auto& privacy = kit::AddTextButton(problems.body(), "Privacy Policy", "Privacy policy", kit::Tone::Paper);
  privacy.Size(420, 110).OnClick(privacy.With<Privacy>(), &Privacy::Pri);
  // SuggestionOpen opens the first entry and ComplaintOpen the second, so the order matters.
  screen.Boxes = {ideas.node(), problems.node()};
}

}  // namespace

void BuildOlderScreen(Scene& scene) {
  AddCamera(scene);
  kit::AddBackdrop(scene, kit::Backdrop::Sky);
  auto& screen = scene.Add("Selection Screen").With<Selection_Screen>();
  screen.node().With<MainMenu1>();
  screen.node().With<Fridge>();
  // The old consent panel, which the ads manager's own question has replaced: it leaves before it shows.
  scene.Add("GDPR").With<GDPR>();

  auto& canvas = ui::AddCanvas(scene);
  auto& safe = ui::AddSafeArea(canvas);
  AddLevelButtons(safe, screen);
  AddBand(safe, screen);
  AddTopBar(safe, scene);
  // The boxes go on the canvas itself and come last, which puts them over the list, the band and
  // the top bar.
  AddBoxes(canvas, screen);
}

void BuildLoadingScene(Scene& scene) {
  AddCamera(scene);
  // This component does the leaving, 2 s after the start; the spinner and the bar do not decide
  // when the scene ends.
  scene.Add("Scene Loading").With<SceneLoading>();
  auto& canvas = ui::AddCanvas(scene);
  AddSplash(canvas);
  auto& loading = canvas.node().With<Loading>();
  loading.Load = ui::AddImage(canvas, "Spinner", "shell/older/spinner_0").Size(150, 150).At(0, -300);
  // The pictures are numbered from 0 to 7, and the image above already shows the first of them.
  for (int frame = 0; frame < kSpinnerFrames; ++frame) {
    loading.loadimg.emplace_back(fmt::format("shell/older/spinner_{}", frame));
  }
  loading.FilImg = kit::AddProgressBar(canvas, "Bar", 720, kit::kBlue).At(0, -450).fill();
  kit::AddLabel(canvas, "Caption", "Back to the toys...").At(0, -540);
}

}  // namespace kk::shell
