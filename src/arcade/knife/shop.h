#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::knife {

class KnifeShop;

/// One knife of the shop: its tile, which shows whether it is unlocked and whether it is the highlighted one.
class ShopItem final : public Component {
 public:
  int index = 0;
  Ref<ui::Image> bgImage;
  /// Its mask keeps its first child, the dark look of a locked knife, to the knife's outline.
  Ref<ui::Image> knifeImage;
  Ref<Node> selectIamge;
  Color unlockKnifeBGColor = kWhite;
  Color lockKnifeBGColor = kWhite;
  Color unlockKnifeColor = kWhite;
  Color lockKnifeColor = kWhite;
  std::string unlockKnifesfx;
  std::string lockKnifesfx;
  std::string confirmKnifeSfx;
  Ref<KnifeShop> shopRef;
  Template knifeRef;

  void setup(int i, KnifeShop& shop);
  void OnClick();
  void UpdateUIColor();

  /// The plain knife, the first, is always unlocked.
  bool KnifeUnlock() const;
  void SetKnifeUnlock(bool unlocked) const;
  bool selected() const { return selectIamge->activeSelf(); }
  void SetSelected(bool selected);
};

/// Knives for apples: the highlighted one, or a random locked one. Also chooses the knife that the round
/// throws.
class KnifeShop final : public Component {
 public:
  static inline Ref<KnifeShop> intance;
  static inline Ref<ShopItem> selectedItem;

  Ref<Node> shopUIParent;
  Template shopKnifePrefab;
  Ref<Node> shopPageContent;
  Ref<ui::Text> unlockKnifeCounterLbl;
  Ref<ui::Button> unlockNowBtn;
  Ref<ui::Button> unlockRandomBtn;
  Ref<ui::Image> selectedKnifeImageUnlock;
  Ref<ui::Image> selectedKnifeImageLock;
  Ref<Node> knifeBackeffect1;
  Ref<Node> knifeBackeffect2;
  int UnlockPrice = 250;
  int UnlockRandomPrice = 250;
  /// The catalogue, and each knife's picture: a knife's place in it is its number.
  std::vector<Template> shopKnifeList;
  std::vector<Sprite> shopKnifeSprites;
  std::string onUnlocksfx;
  std::string RandomUnlockSfx;
  std::vector<Ref<ShopItem>> shopItems;
  bool unlockingRandom = false;

  /// Builds the cells, once. The menu calls it before it asks the shop anything, whichever starts first.
  void SetupShop();
  void showShop();
  void hideShop();
  void UpdateUI();
  void UnlockKnife();
  void UnlockRandomKnife();
  /// The first cell whose frame is shown.
  Ref<ShopItem> selectedShopItem() const;

  /// For trying the shop out: no button of the game leads to these.
  static void addApple();
  /// Forgets everything the app keeps, not only the knife game's.
  static void ClearPlayerPrefs();

 private:
  void OnCreate() override;
  void OnStart() override { SetupShop(); }
  Routine UnlockRandomCoKnife();
  void Refuse(std::string message);

  bool setUp_ = false;
};

}  // namespace kk::knife
