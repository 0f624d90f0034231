/*
 * Builds the common stage of the pack's scenes and the widgets its number games share.
 * AddPackFrame loads the configuration if needed, adds the root with its pages and audio, then the
 * page, the dialog layer and the toasts, and ties the title, hint and sounds to the pack's own
 * settings. The remaining functions each add one piece under a given parent and return references
 * into the scene, so what they return lasts no longer than those nodes. Values such as scores
 * start at a placeholder that the caller replaces.
 */
#include "puzzle_pack/core/game_frame.h"

#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/theme.h"
#include "kit/widgets.h"
#include "puzzle_pack/core/audio.h"
#include "puzzle_pack/core/configs.h"
#include "puzzle_pack/core/dialog_manager.h"
#include "puzzle_pack/core/language.h"
#include "puzzle_pack/core/player_state.h"
#include "puzzle_pack/core/start_up.h"
#include "puzzle_pack/core/toast.h"
#include "puzzle_pack/core/utils.h"
#include "shell/toy_frame.h"

namespace kk::puzzle_pack {

PackFrame AddPackFrame(Scene& scene, const PackFrameOptions& options) {
  // The tables come first, as the texts added below are looked up in them by id. An empty level
  // table is taken to mean that nothing has been loaded yet.
  if (Configs::TG00301.size() == 0) Configs::LoadConfig();
  const auto frame = shell::AddToyFrame(scene, {.backdrop = kit::Backdrop::Dusk});
  auto& root = scene.Add(options.name);
  auto& main = root.With<Main>();
  if (options.addPages) options.addPages(root);
  AddAudio(root);
  // The title follows the pack's language, as the pack's own pages do.
  if (const Ref<Node> title = frame.topBar.node().Find("Title"))
    if (const auto text = title->Get<ui::Text>()) Localise(*text, options.titleId);
  auto& page = ui::AddBox(frame.hud, options.page).Stretch();
  // The layer spans the canvas, so it must not take touches itself, or the page beneath would get
  // none.
  auto& layer = ui::AddBox(frame.canvas, "Dialogs").Stretch().Touchable(false);
  auto& dialogs = layer.With<DialogManager>();
  dialogs.m_parent = layer.node();
  // The page is registered with the dialog manager as a back page, next to the parent that its
  // dialogs are put under.
  dialogs.backPages.push_back(page.node());
  AddToasts(frame.canvas);
  // The pack's effects switch holds for the kit's sounds too.
  kit::GateSounds(main, [] {
    const auto audio = AudioManagerConnect::GetInstance();
    // Without an audio manager the sounds are let through; with one, its effects switch has to
    // read 1.
    return !audio || audio->Switch_eff() == 1;
  });
  kit::AddHint(frame.hud, Language::GetText(options.hintId));
  // The hint has to contain a text node named "Touch Hint", as the result is used without a check.
  Localise(*frame.hud.node().FindDeep("Touch Hint")->Get<ui::Text>(), options.hintId);
  return {page, frame.canvas, frame.hud, layer.node()};
}

ui::Box& AddTray(ui::NodeArg parent, std::string name, Vec2 size) {
  auto& tray = ui::AddBox(parent, std::move(name)).Size(size.x, size.y);
  // The negative insets let the picture reach 34 units past the box on each side, so a 900 by 900
  // tray is drawn 968 by 968 and the whole box stays free for the board.
  ui::AddImage(tray, "Tray", "puzzle_pack/board").Stretch({-34, -34, -34, -34}).Touchable(false);
  return tray;
}

void AddHollows(ui::NodeArg board, int cells, float size, Color tint,
                const std::function<Vec3(int cell)>& at) {
  for (int cell = 0; cell < cells; ++cell) {
    const Vec3 place = at(cell);
    // Only x and y of the place are used. Hollows take no touches, which leaves those to the board
    // and its pieces.
    ui::AddImage(board, "Hollow " + std::to_string(cell), "puzzle_pack/cell")
        .Size(size, size)
        .At(place.x, place.y)
        .Tint(tint)
        .Touchable(false);
  }
}

ScoreDisplay AddScoreDisplay(ui::NodeArg page, Vec2 size, float digits) {
  auto& box = ui::AddBox(page, "Score").Size(size.x, size.y);
  // The label takes the upper third and the number the rest, so a height of 150 splits into 50 and
  // 100 without overlap.
  const float label = size.y / 3;
  AddPackText(box, "Label", "TXT_NO_10045", kit::kSmallText)
      .Anchor(ui::Top)
      .Height(label)
      .Tint(kWhite.WithAlpha(0.8f));
  auto& value = kit::AddHeadline(box, "txt_score", "0", digits).Anchor(ui::Bottom).Height(size.y - label);
  value.Tint(kWhite).Outline(kit::kInk, 6);
  return {box, value};
}

ui::Box& AddChainBadge(ui::NodeArg page, Vec2 size, std::string text, float digits) {
  // The badge starts hidden and comes back as the box alone; the caller shows it and finds the
  // count through the child "txt".
  auto& badge = ui::AddBox(page, "img_double").Size(size.x, size.y).Touchable(false).Hidden();
  ui::AddImage(badge, "Pill", "kit/rounded").Stretch().Tint(Color::Hex(0xe8507a)).Touchable(false);
  auto& count = ui::AddText(badge, "txt", std::move(text), digits).Stretch(10).SingleLine().Touchable(false);
  count.Tint(kWhite).Outline(kit::kInk, 5);
  return badge;
}

ScoreColumns AddScoreColumns(kit::Dialog& dialog, const std::string& recordTitleId) {
  auto& scores = dialog.AddRow("Scores");
  const auto column = [&](const char* name, const std::string& title) -> ui::Text& {
    auto& box = ui::AddBox(scores, name).Size(340, 190);
    auto& label = AddPackText(box, "Title", title, kit::kBodyText).Anchor(ui::Top).Height(70).SingleLine();
    label.Tint(kit::kInk);
    // Ink on the card, as the dialogs' other values.
    return kit::AddLabel(box, "Value", "0", 90).Anchor(ui::Bottom).Height(110).SingleLine();
  };
  // The score is added before the record, which sets their order in the row.
  ui::Text& score = column("Score", "TXT_NO_10045");
  return {score, column("Record", recordTitleId)};
}

PropsRow AddPropsRow(ui::NodeArg page, const std::string& pictures, const std::string& coin) {
  auto& row = ui::AddRow(page, "img_pros", 40);
  auto& pause = kit::AddRoundButton(row, "Return", "kit/icon_pause", kit::Tone::Blue);
  std::array<ui::Button*, 3> items{};
  for (int prop = 1; prop <= 3; ++prop) {
    auto& item = kit::AddRoundButton(row, "item" + std::to_string(prop), pictures + std::to_string(prop),
                                     kit::Tone::Paper);
    ui::AddImage(item, "img01", "kit/glow")
        .Size(230, 230)
        .Tint(Color::Hex(0xffe08a))
        .Touchable(false)
        .Hidden()
        .node()
        .MoveToFirst();
    // The prop's own colours, a little larger than an icon.
    if (const Ref<Node> icon = item.node().Find("Icon"))
      if (const auto picture = icon->Get<ui::Image>()) picture->Tint(kWhite).Size(100, 100);
    // Prices are counted from 0 and props from 1, so item1 shows the first price. It is read once
    // here, and a later change of the price would not reach the tag.
    const int price = Constant::COMMON_CONFIG_PROP[static_cast<std::size_t>(prop - 1)];
    auto& tag = ui::AddBox(item, "Price").Size(150, 54).At(0, -80).Touchable(false);
    ui::AddImage(tag, "Pill", "kit/rounded").Stretch().Tint(kit::kInk.WithAlpha(0.85f)).Touchable(false);
    ui::AddImage(tag, "Coin", coin).Size(46, 46).Anchor(ui::Left, {6, 0}).Touchable(false);
    ui::AddText(tag, "Value", std::to_string(price), kit::kSmallText)
        .Stretch({52, 0, 8, 0})
        .SingleLine()
        .Touchable(false)
        .Tint(kWhite);
    // The row keeps plain pointers; the scene owns the buttons.
    items[static_cast<std::size_t>(prop - 1)] = &item;
  }
  return {row, pause, items};
}

}  // namespace kk::puzzle_pack
