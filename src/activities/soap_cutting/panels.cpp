#include "activities/soap_cutting/panels.h"

#include <fmt/format.h>
#include <cstdint>

#include "activities/soap_cutting/knife_models.h"
#include "engine/tween/animator.h"
#include "engine/ui/layout.h"
#include "kit/hint.h"
#include "kit/kit.h"

namespace kk::soap_cutting {
namespace {

const auto hex = [](std::uint32_t rgb) { return Color::Hex(rgb); };

}  // namespace

ui::Group& AddPanelGroup(ui::NodeArg parent, std::string name) {
  auto& group = ui::AddGroup(parent, std::move(name));
  group.Stretch();
  return group;
}

void AddGamePanel(const shell::Frame& frame, GameControllerSoap& game, ui::Group& panel) {
  kit::AddHint(panel, "Drag down to shave the soap");
  auto& level = kit::AddChip(panel, "Level", "Level 1", {}, 260).Anchor(ui::Top, {0, -kit::kBelowHint});
  game.levelText = level.text;
  // The coins stay in view over the present and the shop, where they are won and spent.
  auto& coins = kit::AddChip(frame.hud, "Coins", "0", "kit/coin", 260)
                    .Anchor(ui::TopRight, {-kit::kMargin, -kit::kBelowHint});
  game.coinsText = coins.text;
  game.starImage = coins.icon;
  auto& shop = kit::AddRoundButton(panel, "Shop", "soap_cutting/knife_steel", kit::Tone::Gold)
                   .Anchor(ui::BottomRight, {-kit::kMargin, 60})
                   .OnClick(game, &GameControllerSoap::SetShop);
  // The knife in its own colours: as a silhouette a scraper reads as a box.
  if (const Ref<Node> icon = shop.node().Find("Icon")) icon->Get<ui::Image>()->SetColor(kWhite);
}

LevelComplete& AddCompletePanel(ui::Group& panel, GameControllerSoap& game) {
  panel.node().With<Animator>().State({.name = "Idle"});
  // Low on the screen, so that the toy that came out of the soap stays in view above it.
  auto& card = kit::AddCard(panel, "Card").Size(980, 600).Anchor(ui::Bottom, {0, 40});
  auto& ball = ui::AddImage(card, "Ball", "soap_cutting/ball").Size(360, 360).Anchor(ui::Left, {70, 20});
  // Inset to the glass, so that a fill of a sixth shows a sixth of the ball's height.
  auto& fill =
      ui::AddImage(ball, "Fill", "soap_cutting/ball_fill").Stretch(17).Filled(ui::Fill::FromBottom, 0);
  ui::AddImage(ball, "Glass", "soap_cutting/ball_gloss").Stretch().Touchable(false);
  auto& percent = kit::AddHeadline(ball, "Percent", "0%", kit::kTitleText);
  kit::AddLabel(card, "Title", "Bar finished!", 64).Anchor(ui::TopRight, {-70, -90});
  // The same column as the button below it.
  kit::AddLabel(card, "Caption", "Fill the ball\nfor a present", kit::kSmallText)
      .Tint(kit::kSoftInk)
      .Size(420, 100)
      .Anchor(ui::Right, {-50, 40});
  auto& next = kit::AddTextButton(card, "Next", "Next bar").Size(420, 150).Anchor(ui::BottomRight, {-50, 60});
  next.OnClick(game, &GameControllerSoap::ShowGamePanel);

  auto& ballLogic = panel.node().With<LevelComplete>();
  ballLogic.gameController = game;
  ballLogic.ballFill = fill;
  ballLogic.fillPercentText = percent;
  ballLogic.nextButton = next.node();
  return ballLogic;
}

void AddGameOverPanel(ui::Group& panel) {
  auto& card = kit::AddCard(panel, "Card").Size(760, 400).Anchor(ui::Center, {0, 0});
  kit::AddLabel(card, "Title", "Out of soap", kit::kTitleText);
}

ShopManager& AddShop(ui::Box& hud, GameControllerSoap& game, KnifeControl& knife, Node& showcase) {
  Node& shopNode = hud.node().Add("Shop");
  ui::Box::Of(shopNode).Stretch();
  ui::AddImage(shopNode, "Dim").Stretch().Tint(Color::Hex(0x1d1233, 0.35f));
  auto& card = kit::AddCard(shopNode, "Card").Size(940, 1240).Anchor(ui::Bottom, {0, 120});
  kit::AddLabel(card, "Title", "Knives", kit::kTitleText).Anchor(ui::Top, {0, -80});
  kit::AddWell(card, "Tray").Size(860, 600).Anchor(ui::Center, {0, 120}).Tint(hex(0x8f86b0));
  auto& grid = ui::AddGrid(card, "Knife Buttons", {250, 250}, 3).Spacing(30).Anchor(ui::Center, {0, 120});
  auto& shop = shopNode.With<ShopManager>();
  shop.gameController = game;
  shop.buttonsParent = grid.node();
  shop.knifeParent = knife.node().Find("Models");
  shop.rotatingKnifeParent = showcase;
  shop.lockedKnifeTopColor = hex(0xd9dde6);
  shop.lockedKnifeBotColor = hex(0xa9b0bf);
  shop.unlockedKnifeTopColor = hex(0xfff1c9);
  shop.unlockedKnifeBottomColor = hex(0xffc46b);
  for (const KnifeLook& look : Knives()) {
    const std::string picture = fmt::format("soap_cutting/knife_{}", look.name);
    shop.knifeSprites.emplace_back(picture);
    auto& tile = kit::AddTileButton(grid, look.name, picture, {230, 230});
    auto& button = tile.node().With<KnifeButton>();
    button.gradient = tile.image();
    if (const Ref<Node> shown = tile.node().FindDeep("Picture")) button.knifeImage = shown->Get<ui::Image>();
    button.contour =
        ui::AddImage(tile, "Outline", "kit/frame").Stretch({-10, -10, -10, -10}).Touchable(false);
    button.contour->SetColor(Color(1, 1, 1, 0.15f));
  }
  kit::AddLabel(card, "Offer", "A random new knife", kit::kSmallText)
      .Tint(kit::kSoftInk)
      .Anchor(ui::Bottom, {0, 380});
  auto& random = kit::AddPriceButton(card, "Random Knife", "500").Anchor(ui::Bottom, {0, 210});
  shop.unlockRandomButton = random;
  random.OnClick(shop, [&shop] { shop.UnlockKnife(); });
  auto& close =
      kit::AddTextButton(card, "Close", "Back", kit::Tone::Paper).Size(360, 140).Anchor(ui::Bottom, {0, 60});
  Ref<Node> shopRef = shopNode;
  close.OnClick(game, [&game, shopRef] {
    if (shopRef) shopRef->SetActive(false);
    game.ShowGamePanel();
  });
  shop.randomSound = shopNode.With<AudioSource>("kit/tick");
  shop.unlockedKnifeSound = shopNode.Add("Unlocked").With<AudioSource>("kit/unlock");
  shopNode.SetActive(false);
  return shop;
}

}  // namespace kk::soap_cutting
