/*
 * Builds what the menu and the round have in common: the shop with its cells, preview and buy
 * buttons, and the services for sound, toasts and fading. The builders wire widgets into the
 * public fields of KnifeShop and ShopItem, whose own code then fills in pictures, prices and
 * colours. Texts and pictures given here are therefore mostly placeholders until the shop sets
 * itself up. The nesting of the widgets matters, because the shop finds some of them by their
 * place in the tree.
 */
#include "arcade/knife/scene_parts.h"

#include "arcade/knife/content.h"
#include "arcade/knife/framework.h"
#include "arcade/knife/game_state.h"
#include "arcade/knife/main_menu.h"
#include "arcade/knife/players.h"
#include "arcade/knife/toast.h"
#include "engine/device/device.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "shell/modal.h"

namespace kk::knife {
namespace {

// Toasts lie above the scene's canvas and below the fader, 60 against 90, so a fade covers a
// message that is still up.
constexpr int kToastOrder = 60;
constexpr int kFaderOrder = 90;
constexpr Vec2 kCell{176, 176};

// The picture is captured by copy, as the builder runs when the shop spawns its cells, after the
// reference passed in may be gone.
Template Cell(const Sprite& firstPicture) {
  return {"Cell", [firstPicture](Node& cell) {
            ui::Box::Of(cell).SetSize(kCell);
            auto& item = cell.With<ShopItem>();
            auto& tile = kit::AddTileButton(cell, "Tile", {}, kCell);
            tile.OnClick(item, &ShopItem::OnClick);
            item.bgImage = tile.node().Get<ui::Image>();
            auto& knife = ui::AddImage(tile, "Knife", firstPicture).KeepAspect().Stretch({28, 30, 28, 24});
            knife.Rotate(-40).Touchable(false);
            // The mask cuts the overlay added next to the knife's outline; UpdateUIColor enables
            // it just while the knife is locked.
            knife.node().With<ui::Mask>();
            // Has to stay the knife image's first child: UpdateUIColor reaches it as child(0) and
            // uses its image without a check.
            ui::AddColor(knife, "Locked", kWhite).Stretch().Touchable(false);
            item.knifeImage = knife;
            // The ring is also the record of the highlight: ShopItem::selected() reads whether
            // this node is active.
            item.selectIamge = kit::AddSelectionRing(tile, kit::kOrange).node();
            item.unlockKnifeBGColor = kWhite;
            item.lockKnifeBGColor = Color::Hex(0xd9d2e6);
            // For an unlocked knife the overlay is tinted white but switched off, so the dark
            // colour below is the one a player sees.
            item.unlockKnifeColor = kWhite;
            item.lockKnifeColor = Color::Hex(0x3a2b57, 0.92f);
            item.unlockKnifesfx = "kit/toggle";
            item.lockKnifesfx = "kit/deny";
            item.confirmKnifeSfx = "kit/close";
          }};
}

void AddPreview(kit::Dialog& panel, KnifeShop& shop, const Sprite& first) {
  auto& row = panel.AddRow("Preview");
  auto& stage = ui::AddBox(row, "Showcase").Size(330, 330);
  // Rays and glow belong to unlocked knives: UpdateUI switches both off while a locked one is
  // highlighted.
  shop.knifeBackeffect1 = kit::AddRays(stage, 520).node();
  shop.knifeBackeffect2 =
      ui::AddImage(stage, "Glow", "kit/glow").Size(420, 420).Tint(kit::kYellow).Touchable(false).node();
  // This image and the dark one after it lie in the same spot with the same size and tilt.
  // UpdateUI gives both the highlighted knife's picture and shows one of them, so any change to
  // the layout has to be made to both.
  shop.selectedKnifeImageUnlock =
      ui::AddImage(stage, "Unlocked", first).KeepAspect().Size(300, 300).Rotate(-40);
  shop.selectedKnifeImageLock = ui::AddImage(stage, "Locked", first)
                                    .KeepAspect()
                                    .Size(300, 300)
                                    .Rotate(-40)
                                    .Tint(Color::Hex(0x3a2b57, 0.85f));
  auto& count = ui::AddColumn(row, "Count", 6);
  kit::AddLabel(count, "Caption", "Unlocked", kit::kSmallText).Tint(kit::kSoftInk);
  shop.unlockKnifeCounterLbl = kit::AddLabel(count, "Counter", "1/1", kit::kTitleText);
}

void AddBuyButton(ui::Row& row, std::string name, std::string caption, Ref<ui::Button>& button,
                  KnifeShop& shop, void (KnifeShop::*buy)()) {
  // The name is passed by copy here because it is used again below: "Unlock" also yields "Unlock
  // Button".
  auto& column = ui::AddColumn(row, name, 8);
  // The caption sits beside the button, not inside it, so SetPrice, which looks for a text among
  // the button's children, finds the price.
  kit::AddLabel(column, "Caption", std::move(caption), kit::kSmallText).Tint(kit::kSoftInk);
  // The new button goes out through the reference, into the shop's field. Its "250" stands until
  // SetupShop writes the real price.
  button = kit::AddPriceButton(column, name + " Button", "250", "knife/apple").Width(330).OnClick(shop, buy);
}

}  // namespace

Template GameMasterTemplate() {
  return {"Game Master", [](Node& master) {
            master.With<GameMaster>();
            master.With<JobWorker>();
          }};
}

kit::Chip& AddApples(ui::NodeArg parent) { return kit::AddChip(parent, "Apples", "0", "knife/apple", 240); }

void AddKnifeServices(Scene& scene, ui::Canvas& canvas, ui::Text& appleLabel) {
  Node& services = scene.Add("Knife Services");
  // The kit's buttons click by themselves, so the game's own click would sound twice.
  services.With<KnifeSoundManager>().btnSfx.clear();
  services.With<GameConfig>().androidPackageID = device::kAppId;
  services.With<GeneralFunction>().appleLbl = appleLabel;
  Node& players = services.Add("Sound");
  auto& sound = players.With<Sound>();
  sound.audioSource = players.With<AudioSource>();
  sound.loopAudioSource = players.With<AudioSource>();
  // Silent, as the kit's buttons click by themselves.
  sound.buttonClips = {""};

  // A canvas of its own lets the toast lie above an open shop, where refused purchases are
  // explained.
  auto& toastCanvas = ui::AddCanvas(canvas, "Toasts", kToastOrder);
  auto& toast = ui::AddBox(toastCanvas, "Toast").Anchor(ui::Bottom, {0, 420}).Size(900, 120).With<Toast>();
  auto& pill = ui::AddImage(toast, "Background", "kit/rounded").Tint(kit::kInk.WithAlpha(0.9f)).Height(112);
  pill.Touchable(false);
  toast.backgroundTransform = pill;
  toast.messageTransform = ui::AddText(toast, "Message", "", 46).SingleLine().Touchable(false);

  auto& faderCanvas = ui::AddCanvas(canvas, "Fader", kFaderOrder);
  auto& fader = faderCanvas.node().With<ScreenFader>();
  // Hidden until a fade needs it, or the shade would cover the scene from the start.
  fader.image = ui::AddColor(faderCanvas, "Shade", Color::Hex(0x120b1f)).Stretch().Hidden();
}

KnifeShop& AddShop(ui::Canvas& canvas) {
  const std::vector<KnifeLook> knives = Knives();
  auto& panel = kit::AddDialog(canvas, "Shop", "Knives");
  panel.node().With<shell::BackKeyCloses>().cross = panel.AddCloseButton();
  // Beside the panel, which is hidden until opened: the shop serves the round from the start.
  auto& shop = canvas.node().Add("Shop Keeper").With<KnifeShop>();
  shop.shopUIParent = panel.node();
  // Both lists grow together, so that one index names a knife, its picture and its cell. The same
  // index is part of the key under which an unlock is stored: reordering the catalogue would give
  // players' unlocks to other knives, while adding at the end keeps them.
  for (const KnifeLook& look : knives) {
    shop.shopKnifeList.push_back(KnifeTemplate(look));
    shop.shopKnifeSprites.push_back(look.picture());
  }
  // The catalogue must hold at least one knife, as front() on an empty list is undefined.
  AddPreview(panel, shop, knives.front().picture());
  auto& cells = ui::AddGrid(panel.body(), "Cells", kCell, 4).Spacing(14, 14);
  shop.shopPageContent = cells.node();
  shop.shopKnifePrefab = Cell(knives.front().picture());
  auto& buy = panel.AddRow("Buy");
  buy.Spacing(30);
  // Both buttons must be in place before the shop sets itself up, since SetupShop dereferences
  // them to write the prices.
  AddBuyButton(buy, "Unlock", "This knife", shop.unlockNowBtn, shop, &KnifeShop::UnlockKnife);
  AddBuyButton(buy, "Random", "A surprise", shop.unlockRandomBtn, shop, &KnifeShop::UnlockRandomKnife);
  shop.onUnlocksfx = "kit/unlock";
  shop.RandomUnlockSfx = "kit/tick";
  return shop;
}

}  // namespace kk::knife
