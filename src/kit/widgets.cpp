/*
 * Assembles the kit's interface controls from the engine's UI elements and the `kit/` sprites.
 * Private helpers choose a sprite by tone, make pictures that take no touches and lay out the wide
 * buttons; the public functions combine them and return an element for the caller to place and
 * adjust. Click sounds are registered under a component of their own on the control's node, by
 * which `Silent` finds and removes them later. The animations run in real time, whatever the
 * game's time scale.
 */
#include "kit/widgets.h"

#include "engine/core/node.h"
#include "engine/tween/tween.h"
#include "kit/sounds.h"

namespace kk::kit {
namespace {

// A button's face sits above its lip, so what is written on it does too.
constexpr float kLipHeight = 7;

/// Owns a control's click, so that the click alone can be taken off it again.
class ClickSound final : public Component {};

// Removes the handler registered under the control's `ClickSound`, and leaves those of other
// owners in place. A control that has none comes back unchanged.
template <class Control, class Handlers>
Control& TakeClickOff(Control& control, Handlers& handlers) {
  if (const Ref<ClickSound> click = control.node().template Get<ClickSound>()) handlers.Remove(*click);
  return control;
}

Sprite Toned(std::string_view shape, Tone tone) {
  // In the order of `Tone`, whose value is the index: change both together. Coral is 3, so the
  // shape "round" gives "kit/round_coral".
  constexpr std::array kNames{"green", "blue", "violet", "coral", "gold", "paper"};
  return fmt::format("kit/{}_{}", shape, kNames.at(static_cast<std::size_t>(tone)));
}

// Takes no touches, so that an icon or a badge laid over a button doesn't keep them from it.
ui::Image& Decoration(ui::NodeArg parent, std::string name, Sprite sprite) {
  return ui::AddImage(parent, std::move(name), std::move(sprite)).Touchable(false);
}

ui::Image& Badge(ui::NodeArg parent, std::string name, Tone tone) {
  return Decoration(parent, std::move(name), Toned("round", tone))
      .Size(80, 80)
      .Anchor(ui::TopRight, {14, 14});
}

ui::Button& Pill(ui::NodeArg parent, std::string name, std::string label, Tone tone, Sprite icon,
                 Color iconTint) {
  auto& button = Clicky(ui::AddButton(parent, std::move(name), Toned("button", tone)).Size(520, 150));
  // The icon starts at 38 and is 76 wide, so it ends at 114 and the label begins 2 further on.
  // Without an icon the label's inset is 36, the same as on its other side.
  const float left = icon ? 116 : 36;
  if (icon)
    Decoration(button, "Icon", icon).Tint(iconTint).Size(76, 76).Anchor(ui::Left, {38, kLipHeight + 3});
  AddLabel(button, "Label", std::move(label), kButtonText).Tint(InkOn(tone)).Stretch({left, 32, 36, 10});
  return button;
}

}  // namespace

// The handler's owner is a new `ClickSound` rather than the button, so the sound can go while the
// button's own handlers stay.
ui::Button& Clicky(ui::Button& button) {
  return button.OnClick(button.node().With<ClickSound>(), [] { PlaySound("kit/click"); });
}

ui::Button& Silent(ui::Button& button) { return TakeClickOff(button, button.onClick); }

// A switch sounds on `onChanged`, not on a click, so its handler is taken from that list.
ui::Toggle& Silent(ui::Toggle& toggle) { return TakeClickOff(toggle, toggle.onChanged); }

ui::Button& AddTextButton(ui::NodeArg parent, std::string name, std::string label, Tone tone, Sprite icon) {
  return Pill(parent, std::move(name), std::move(label), tone, std::move(icon), InkOn(tone));
}

ui::Button& AddPriceButton(ui::NodeArg parent, std::string name, std::string price, Sprite currency) {
  // This width replaces the 520 that `Pill` sets. Beside an icon it leaves 360 - 116 - 36 = 208
  // for the price.
  return Pill(parent, std::move(name), std::move(price), Tone::Green, std::move(currency), kWhite).Width(360);
}

ui::Button& AddRoundButton(ui::NodeArg parent, std::string name, Sprite icon, Tone tone) {
  auto& button = Clicky(ui::AddButton(parent, std::move(name), Toned("round", tone)));
  Decoration(button, "Icon", std::move(icon)).Tint(InkOn(tone)).KeepAspect().Size(76, 76).At(0, kLipHeight);
  return button;
}

ui::Button& AddTileButton(ui::NodeArg parent, std::string name, Sprite picture, Vec2 size) {
  auto& button = Clicky(ui::AddButton(parent, std::move(name), "kit/tile").Size(size));
  // An empty picture is allowed and leaves a bare tile for the caller to fill.
  if (picture) Decoration(button, "Picture", std::move(picture)).KeepAspect().Stretch({24, 36, 24, 20});
  return button;
}

// Starts hidden; the caller shows it on the tile that is chosen.
ui::Image& AddSelectionRing(ui::NodeArg tile, Color color) {
  return Decoration(tile, "Selected", "kit/frame").Tint(color).Stretch({0, 8, 0, -2}).Hidden();
}

ui::Image& AddIconBadge(ui::NodeArg parent, std::string name, Sprite icon, Tone tone) {
  auto& badge = Badge(parent, std::move(name), tone);
  Decoration(badge, "Icon", std::move(icon)).Tint(InkOn(tone)).Size(48, 48).At(0, 4);
  return badge;
}

// Returns the text rather than the badge around it, so that the caller can change the value
// directly.
ui::Text& AddTextBadge(ui::NodeArg parent, std::string name, std::string text, Tone tone) {
  auto& badge = Badge(parent, std::move(name), tone);
  return AddLabel(badge, "Value", std::move(text), 42).Tint(InkOn(tone)).SingleLine().Size(58, 58).At(0, 4);
}

ui::Text& AddLabel(ui::NodeArg parent, std::string name, std::string text, float size) {
  return ui::AddText(parent, std::move(name), std::move(text), size).Tint(kInk);
}

ui::Text& AddHeadline(ui::NodeArg parent, std::string name, std::string text, float size) {
  // Outline and shadow grow with the letters, so headlines look alike at different sizes: at 84
  // the outline is about 6.5 and the shadow is offset by 6.
  return ui::AddText(parent, std::move(name), std::move(text), size)
      .Outline(kInk, size / 13)
      .Shadow(kInk.WithAlpha(0.45f), {0, -size / 14});
}

void Chip::Pulse() { tween::PunchScale(node(), Vec3(0.14f), 0.25s).InRealTime(); }

Chip& AddChip(ui::NodeArg parent, std::string name, std::string text, Sprite icon, float width) {
  auto& chip = Decoration(parent, std::move(name), "kit/chip").Size(width, 104).With<Chip>();
  // The icon spans 14 to 94, which leaves a gap of 6 before the text. Without an icon, `chip.icon`
  // is left unset.
  const float left = icon ? 100 : 30;
  if (icon) chip.icon = Decoration(chip, "Icon", icon).KeepAspect().Size(80, 80).Anchor(ui::Left, {14, 2});
  chip.text = AddLabel(chip, "Value", std::move(text), 50).SingleLine().Stretch({left, 16, 30, 12});
  return chip;
}

ui::Image& AddPlate(ui::NodeArg parent, std::string name, Vec2 size) {
  return Decoration(parent, std::move(name), "kit/rounded").Tint(kPaper.WithAlpha(0.92f)).Size(size);
}

ui::Image& AddBanner(ui::NodeArg parent, std::string name, std::string text, Vec2 size, Color color) {
  auto& band = Decoration(parent, std::move(name), "kit/rounded").Tint(kInk.WithAlpha(0.9f)).Size(size);
  // The text box is 60 narrower and 20 lower than the band, which keeps 30 free at either side and
  // 10 above and below. `color` tints the letters; the band stays dark.
  AddHeadline(band, "Text", std::move(text), 84).SingleLine().Size(size - Vec2(60, 20)).Tint(color);
  return band;
}

ui::Image& AddCard(ui::NodeArg parent, std::string name) {
  // Made without `Decoration`, so unlike a plate or a well it isn't told to ignore touches.
  return ui::AddImage(parent, std::move(name), "kit/card");
}

ui::Image& AddWell(ui::NodeArg parent, std::string name) {
  return Decoration(parent, std::move(name), "kit/well");
}

ui::Slider& AddProgressBar(ui::NodeArg parent, std::string name, float width, Color color) {
  // A slider without a knob sprite; the caller moves the bar through the slider's value.
  auto& bar = ui::AddSlider(parent, std::move(name), "kit/track", "kit/bar").Size(width, 48);
  bar.fill().Tint(color);
  return bar;
}

ui::Slider& AddSlider(ui::NodeArg parent, std::string name, float width, Color color) {
  auto& slider = ui::AddSlider(parent, std::move(name), "kit/track", "kit/bar", "kit/knob").Size(width, 48);
  slider.fill().Tint(color);
  // The track is only 48 high. A margin of (140 - 48) / 2 = 46 on either side brings the touch
  // area up to `kTouchSize`.
  return slider.TouchMargin((kTouchSize - 48) / 2);
}

ui::Toggle& AddSwitch(ui::NodeArg parent, std::string name, bool on) {
  constexpr Vec2 kSize{168, 92};
  // The margin of 24 makes the switch 92 + 2 * 24 = 140 high to the touch, the same as
  // `kTouchSize`.
  auto& toggle = ui::AddBox(parent, std::move(name)).Size(kSize).TouchMargin(24).With<ui::Toggle>();
  const auto face = [&](const char* faceName, const char* art, Color color, float side) -> ui::Image& {
    // The sliders show this art 48 high. Here it is 92, so its slices are scaled by about 1.9 to
    // keep the ends in proportion.
    auto& image = Decoration(toggle, faceName, art).Tint(color).SliceScale(kSize.y / 48).Stretch();
    // The knob sits (168 - 92) / 2 = 38 from the middle, to the left when off and to the right
    // when on, which centres it in the rounded end.
    Decoration(image, "Knob", "kit/knob").At(side * (kSize.x - kSize.y) / 2, -3);
    return image;
  };
  toggle.OffFace(face("Off", "kit/track", kWhite.Darker(0.1f), -1)).OnFace(face("On", "kit/bar", kGreen, 1));
  // The starting state is set before the sound is registered, so building a switch that is on
  // makes no sound.
  return toggle.On(on).OnChanged(toggle.node().With<ClickSound>(), [] { PlaySound("kit/toggle"); });
}

ui::Image& AddSettingRow(ui::NodeArg parent, std::string name, Sprite icon, std::string caption) {
  auto& row = AddWell(parent, std::move(name)).Size(740, 148);
  Decoration(row, "Icon", std::move(icon)).Tint(kInk).Size(76, 76).Anchor(ui::Left, {36, 0});
  // The icon ends at 36 + 76 = 112, and the caption starts 24 after it. The 230 kept free at the
  // far end has room for a switch, which is 168 wide.
  AddLabel(row, "Caption", std::move(caption), 52).Align(ui::Left).Stretch({136, 16, 230, 16});
  return row;
}

ui::Box& AddPointingHand(ui::NodeArg parent, std::string name) {
  auto& tip = ui::AddBox(parent, std::move(name));
  const Sprite art = "kit/hand";
  // The art's own pivot lies on the box's origin, so that point stays put while the hand is turned
  // and pulses. The tween scales only this inner node, which leaves the box free for the caller to
  // move or scale.
  auto& hand = Decoration(tip, "Finger", art).Pivot(art.pivot()).At(0, 0).Rotate(20);
  tween::Scale(hand.node(), 0.84f, 0.45s).Ease(Ease::InOutSine).Forever(Loop::Yoyo).InRealTime();
  return tip;
}

ui::Image& AddRays(ui::NodeArg parent, float size, Color color) {
  auto& rays = Decoration(parent, "Rays", "kit/rays").Tint(color).Size(size, size);
  // A full turn at constant speed ends where it began, so the loop shows no jump. It goes at 360 /
  // 24 = 15 degrees a second.
  tween::RotateBy(rays.node(), {0, 0, -360}, 24s).Ease(Ease::Linear).Forever().InRealTime();
  return rays;
}

}  // namespace kk::kit
