#pragma once

#include <string>

#include "engine/ui/ui.h"
#include "kit/theme.h"

/// The app's one family of controls. Each returns the engine's widget, ready for placing:
///
///   kit::AddRoundButton(safe, "Undo", "kit/icon_undo").Anchor(ui::Bottom, {0, 60}).OnClick(game,
///   &Game::Undo);
///
/// The icons are the rows of art/icon.svg. Buttons click by themselves.
namespace kk::kit {

/// A pill, 520 x 150 unless resized. Its text is `label()`; a white `icon` goes before it.
ui::Button& AddTextButton(ui::NodeArg parent, std::string name, std::string label, Tone tone = Tone::Green,
                          Sprite icon = {});

/// A pill that shows a price beside a picture in its own colours.
ui::Button& AddPriceButton(ui::NodeArg parent, std::string name, std::string price,
                           Sprite currency = "kit/coin");

/// A round button with a white icon, which is its child "Icon". Use `Scale` for a larger one.
ui::Button& AddRoundButton(ui::NodeArg parent, std::string name, Sprite icon, Tone tone = Tone::Paper);

/// A white tile that shows a picture in its own colours, as its child "Picture": for shops and pickers.
ui::Button& AddTileButton(ui::NodeArg parent, std::string name, Sprite picture, Vec2 size = {200, 200});

/// Gives a button of a game's own making the kit's click.
ui::Button& Clicky(ui::Button& button);
/// Takes the kit's click off a button or switch that should make no sound, or whose handler plays its own.
ui::Button& Silent(ui::Button& button);
ui::Toggle& Silent(ui::Toggle& toggle);

/// A ring around a tile, hidden at first, to mark the chosen one.
ui::Image& AddSelectionRing(ui::NodeArg tile, Color color = kGreen);

/// A small disc on its parent's top right corner, with an icon (a lock, a video) or a short text (a count).
ui::Image& AddIconBadge(ui::NodeArg parent, std::string name, Sprite icon, Tone tone = Tone::Violet);
ui::Text& AddTextBadge(ui::NodeArg parent, std::string name, std::string text, Tone tone = Tone::Coral);

/// Ink, for cards and light backdrops.
ui::Text& AddLabel(ui::NodeArg parent, std::string name, std::string text, float size = kBodyText);
/// White with an outline, which reads on anything.
ui::Text& AddHeadline(ui::NodeArg parent, std::string name, std::string text, float size = kTitleText);

/// A pill with a value and perhaps a picture, for scores, coins and levels. It lets touches through.
class Chip final : public ui::WidgetOf<Chip> {
 public:
  Ref<ui::Text> text;
  Ref<ui::Image> icon;

  /// Draws the eye to it for a moment.
  void Pulse();
};
Chip& AddChip(ui::NodeArg parent, std::string name, std::string text, Sprite icon = {}, float width = 280);

/// A pale plate for a short line that tells how the game stands (the level, whose turn), under the hint. It
/// lets touches through.
ui::Image& AddPlate(ui::NodeArg parent, std::string name, Vec2 size);

/// A dark band across a prize or a level's end, with a headline in `color` on it, as its child "Text". It
/// lets touches through.
ui::Image& AddBanner(ui::NodeArg parent, std::string name, std::string text, Vec2 size = {820, 150},
                     Color color = kYellow);

/// A raised sheet of paper, and a hollow in one.
ui::Image& AddCard(ui::NodeArg parent, std::string name);
ui::Image& AddWell(ui::NodeArg parent, std::string name);

/// Shows its `value()`; `fill()` is the coloured part.
ui::Slider& AddProgressBar(ui::NodeArg parent, std::string name, float width = 640, Color color = kGreen);
ui::Slider& AddSlider(ui::NodeArg parent, std::string name, float width = 640, Color color = kViolet);
ui::Toggle& AddSwitch(ui::NodeArg parent, std::string name, bool on);

/// A line of a settings card: an icon and a caption on the left, and room on the right for a control.
ui::Image& AddSettingRow(ui::NodeArg parent, std::string name, Sprite icon, std::string caption);

/// A hand that taps where it is placed, to show a new player what to do. It lets touches through.
ui::Box& AddPointingHand(ui::NodeArg parent, std::string name = "Hand");

/// Slowly turning rays, to put behind a prize.
ui::Image& AddRays(ui::NodeArg parent, float size = 800, Color color = kYellow);

}  // namespace kk::kit
