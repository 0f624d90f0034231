/*
 * Builds the row of power-up buttons and, for each, a panel that offers it for coins or for a
 * video, and a line of advice that covers the row. Everything comes from one table, and a
 * power-up's position in it is its number throughout the interface: the same index picks its
 * button, its advice and its panel. A tap on the bar calls the interface, which decides what to
 * show; the panels' buttons call it again with the way of paying. Headlines for some of the powers
 * are added last.
 */
#include "arcade/fruit_merge/scenes/stall.h"
#include "shell/modal.h"

namespace kk::fruit_merge {
namespace {

using Interface = UIManagerFruitMerge;

// Five buttons of 152 take 760, which leaves 30 for the gaps between them. A sixth power-up, or a
// wider button, needs a new width.
constexpr float kBarWidth = 790;
constexpr Vec2 kBarCorner{-20, 20};
constexpr Vec2 kButtonSize{152, 156};

// Holds plain pointers to literals and to member functions, so that the table can be constexpr.
// The first handler runs on a tap in the bar, the other two from the offer panel.
struct Pitch {
  const char* name;
  const char* picture;
  const char* offer;
  const char* advice;
  void (Interface::*open)();
  void (Interface::*forCoins)();
  void (Interface::*forReward)();
};

// The order is fixed by the code below: entry 0 goes to powerUp1Panel and so on, and entry 4 must
// be the tilt, whose advice carries the timer.
constexpr std::array<Pitch, 5> kPitches{{
    {"Super Ball", "fruit_merge/power_ball", "Grows the first fruit it touches into the next one.",
     "Drop the ball on a fruit", &Interface::OnPressedPowerUp1New, &Interface::OnPressedPowerUp1NewForCoins,
     &Interface::OnPressedPowerUp1NewForReward},
    {"Hammer", "fruit_merge/power_hammer", "Smashes the fruit you tap.", "Tap a fruit to smash it",
     &Interface::OnPressedPowerUp2, &Interface::OnPressedPowerUp2ForCoins,
     &Interface::OnPressedPowerUp2ForReward},
    {"Swap", "fruit_merge/power_swap", "Two fruits trade places. To buy it, have four in the crate.",
     "Tap two fruits to swap them", &Interface::OnPressedPowerUp3, &Interface::OnPressedPowerUp3ForCoins,
     &Interface::OnPressedPowerUp3ForReward},
    {"Knife", "fruit_merge/power_knife", "Falls through the pile and slices every fruit it meets.",
     "Drop the knife through the pile", &Interface::OnPressedPowerUp4, &Interface::OnPressedPowerUp4ForCoins,
     &Interface::OnPressedPowerUp4ForReward},
    {"Tilt", "fruit_merge/power_tilt", "Tilt your phone to roll the fruit around the crate.",
     "Tilt your phone!", &Interface::OnPressedPowerUp5, &Interface::OnPressedPowerUp5ForCoins,
     &Interface::OnPressedPowerUp5ForReward},
}};

kit::Dialog& AddOfferPanel(const Stall& stall, const Pitch& pitch) {
  Interface& interface = stall.interface;
  auto& panel = kit::AddDialog(stall.canvas, fmt::format("{} Offer", pitch.name), pitch.name);
  // The cross also tells the interface that the offer was turned down, and the back key is given
  // this same cross to work with.
  panel.node().With<shell::BackKeyCloses>().cross =
      panel.AddCloseButton().OnClick(interface, &Interface::OnPowerUpCrossPressed);
  auto& showcase = ui::AddBox(panel.body(), "Showcase").Size(300, 300);
  ui::AddImage(showcase, "Glow", "kit/glow").Tint(kit::kYellow).Size(520, 440).Touchable(false);
  ui::AddImage(showcase, "Picture", pitch.picture).Size(300, 300);
  panel.AddMessage(pitch.offer);

  auto& ways = panel.AddRow();
  // The label is made from the interface's own constant, so a new price there shows on each panel
  // without a change here.
  kit::AddPriceButton(ways, "Buy", std::to_string(Interface::kPowerUpPrice))
      .OnClick(interface, pitch.forCoins);
  kit::AddTextButton(ways, "Watch", "Free", kit::Tone::Violet, "kit/icon_video")
      .Width(360)
      .OnClick(interface, pitch.forReward);

  auto& purse = panel.AddRow("Purse").Spacing(14);
  kit::AddLabel(purse, "Caption", "Your coins:", 42).Tint(kit::kSoftInk);
  // Each panel has its own balance label, so cashText gains one entry per power-up and the
  // interface must write to the whole list.
  interface.cashText.push_back(kit::AddLabel(purse, "Balance", "0", 42));
  return panel;
}

Ref<Node> AddBanner(const Stall& stall, std::string name, std::string text) {
  return kit::AddHeadline(stall.stage, std::move(name), std::move(text)).At(0, 180).Hidden().node();
}

}  // namespace

void AddPowerUps(const Stall& stall) {
  Interface& interface = stall.interface;
  auto& bar = ui::AddRow(stall.hud, "Power-ups", 6)
                  .Size(kBarWidth, kButtonSize.y)
                  .Anchor(ui::BottomRight, kBarCorner);

  // Collected in table order, so that the panels can be dealt out to their separately named fields
  // after the loop.
  std::vector<Ref<kit::Dialog>> panels;
  for (size_t i = 0; i < kPitches.size(); ++i) {
    const Pitch& pitch = kPitches[i];
    auto& button = kit::AddTileButton(bar, pitch.name, pitch.picture, kButtonSize);
    button.OnClick(interface, pitch.open);
    // Finds the picture by the name of the tile button's child; if that name changed, there would
    // be nothing here to enlarge.
    button.node().Find("Picture")->SetLocalScale(1.12f);
    // Appended, while the advice is stored by index. The two agree only if the list was empty
    // before, so this must run once per interface.
    interface.powerUpButtons.push_back(button);
    panels.push_back(AddOfferPanel(stall, pitch));
    auto& advice = AddNotice(stall.hud, "Advice", pitch.advice, kBarWidth);
    // The notice is as wide as the bar and hangs by the middle of its right edge, at the bar's
    // right edge and half a button up: 20 + 156 / 2 = 98. It therefore lies centred over the
    // buttons.
    interface.powerUpAdvice[i] = advice.Pivot(ui::Right)
                                     .Anchor(ui::BottomRight, kBarCorner + Vec2(0, kButtonSize.y / 2))
                                     .Hidden()
                                     .node();
  }
  interface.powerUp1Panel = panels[0];
  interface.powerUp2Panel = panels[1];
  interface.powerUp3Panel = panels[2];
  interface.powerUp4Panel = panels[3];
  interface.powerUp5Panel = panels[4];
  interface.powerSuper = AddBanner(stall, "Super Banner", "Super power!");
  interface.powerHammer = AddBanner(stall, "Hammer Banner", "Hammer ready!");
  interface.powerShake = AddBanner(stall, "Shake Banner", "Shake it up!");
  // A child of the tilt's advice, so it shows and hides with it. The loop must have filled slot 4
  // first.
  interface.timerText = ui::AddText(interface.powerUpAdvice[4], "Tilt Timer", "", 52);
}

}  // namespace kk::fruit_merge
