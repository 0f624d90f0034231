#include "arcade/fruit_merge/interface/power_up_offers.h"
#include "arcade/fruit_merge/scenes/stall.h"
#include "shell/modal.h"

namespace kk::fruit_merge {
namespace {

constexpr float kBarWidth = 790;
constexpr Vec2 kBarCorner{-20, 20};
constexpr Vec2 kButtonSize{152, 156};

struct Pitch {
  PowerUp powerUp;
  const char* name;
  const char* picture;
  const char* offer;
  const char* advice;
  const char* banner = nullptr;
};

constexpr std::array<Pitch, 5> kPitches{{
    {PowerUp::SuperBall, "Super Ball", "fruit_merge/power_ball",
     "Grows the first fruit it touches into the next one.", "Drop the ball on a fruit", "Super power!"},
    {PowerUp::Hammer, "Hammer", "fruit_merge/power_hammer", "Smashes the fruit you tap.",
     "Tap a fruit to smash it", "Hammer ready!"},
    {PowerUp::Swap, "Swap", "fruit_merge/power_swap",
     "Two fruits trade places. To buy it, have four in the crate.", "Tap two fruits to swap them",
     "Super power!"},
    {PowerUp::Knife, "Knife", "fruit_merge/power_knife",
     "Falls through the pile and slices every fruit it meets.", "Drop the knife through the pile"},
    {PowerUp::Tilt, "Tilt", "fruit_merge/power_tilt", "Tilt your phone to roll the fruit around the crate.",
     "Tilt your phone!", "Shake it up!"},
}};

kit::Dialog& AddOfferPanel(const Stall& stall, PowerUpOffers& offers, const Pitch& pitch) {
  auto& panel = kit::AddDialog(stall.canvas, fmt::format("{} Offer", pitch.name), pitch.name);
  panel.node().With<shell::BackKeyCloses>().cross =
      panel.AddCloseButton().OnClick(offers, &PowerUpOffers::OnPowerUpCrossPressed);
  auto& showcase = ui::AddBox(panel.body(), "Showcase").Size(300, 300);
  ui::AddImage(showcase, "Glow", "kit/glow").Tint(kit::kYellow).Size(520, 440).Touchable(false);
  ui::AddImage(showcase, "Picture", pitch.picture).Size(300, 300);
  panel.AddMessage(pitch.offer);

  auto& ways = panel.AddRow();
  kit::AddPriceButton(ways, "Buy", std::to_string(PowerUpOffers::kPrice))
      .OnClick(offers, [&offers, kind = pitch.powerUp] { offers.OnPressedPowerUpForCoins(kind); });
  kit::AddTextButton(ways, "Watch", "Free", kit::Tone::Violet, "kit/icon_video")
      .Width(360)
      .OnClick(offers, [&offers, kind = pitch.powerUp] { offers.OnPressedPowerUpForReward(kind); });

  auto& purse = panel.AddRow("Purse").Spacing(14);
  kit::AddLabel(purse, "Caption", "Your coins:", 42).Tint(kit::kSoftInk);
  stall.interface.cashText.push_back(kit::AddLabel(purse, "Balance", "0", 42));
  return panel;
}

}  // namespace

void AddPowerUps(const Stall& stall) {
  auto& offers = stall.interface.node().Ensure<PowerUpOffers>();
  auto& bar = ui::AddRow(stall.hud, "Power-ups", 6)
                  .Size(kBarWidth, kButtonSize.y)
                  .Anchor(ui::BottomRight, kBarCorner);
  offers.powerUpButtons = bar.node();

  for (const Pitch& pitch : kPitches) {
    auto& stand = offers.stands[pitch.powerUp];
    stand.button = kit::AddTileButton(bar, pitch.name, pitch.picture, kButtonSize);
    stand.button->OnClick(offers, [&offers, kind = pitch.powerUp] { offers.OnPressedPowerUp(kind); });
    stand.button->node().Find("Picture")->SetLocalScale(1.12f);
    stand.panel = AddOfferPanel(stall, offers, pitch);
    auto& advice = AddNotice(stall.hud, "Advice", pitch.advice, kBarWidth);
    stand.advice = advice.Pivot(ui::Right)
                       .Anchor(ui::BottomRight, kBarCorner + Vec2(0, kButtonSize.y / 2))
                       .Hidden()
                       .node();
    if (pitch.banner)
      stand.banner = kit::AddHeadline(stall.stage, "Banner", pitch.banner).At(0, 180).Hidden().node();
  }
  offers.timerText = ui::AddText(offers.stands.at(PowerUp::Tilt).advice, "Tilt Timer", "", 52);
}

}  // namespace kk::fruit_merge
