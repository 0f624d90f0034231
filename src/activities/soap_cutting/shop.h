/*
 * Declares a knife tile, which wraps the button on its own node, and a shop manager that keeps a
 * list of such tiles. Asking whether a knife is unlocked and unlocking one by index are both
 * static, so neither can rely on a manager's fields.
 */
#pragma once

#include <vector>

#include "activities/soap_cutting/game_flow.h"
#include "engine/ui/button.h"

namespace kk::soap_cutting {

/// One knife of the shop: its picture, its outline, and the two colours of its tile.
class KnifeButton final : public Component {
 public:
  Ref<ui::Image> knifeImage;
  Ref<ui::Image> contour;
  Ref<ui::Image> gradient;

  void Lock();
  void Unlock();
  void SetGradient(Color topColor, Color botColor);
  void Configure(const Sprite& sprite);
  void SetSelected(bool state);
  Ref<ui::Button> button() const { return thisButton_; }

 private:
  // Until this has run, button() returns the empty default reference, so wire click handlers to it
  // no earlier.
  void OnCreate() override { thisButton_ = node().Get<ui::Button>(); }
  void OnStart() override { thisButton_ = node().Get<ui::Button>(); }

  Ref<ui::Button> thisButton_;
};

/// Chooses among the unlocked knives, and unlocks a random locked one for coins after a short roulette.
class ShopManager final : public Component {
 public:
  static constexpr int kPrice = 500;

  Ref<GameControllerSoap> gameController;
  Ref<Node> buttonsParent;
  std::vector<Sprite> knifeSprites;
  Ref<Node> knifeParent;
  Ref<Node> rotatingKnifeParent;
  Ref<ui::Button> unlockRandomButton;
  Color lockedKnifeTopColor, lockedKnifeBotColor, unlockedKnifeTopColor, unlockedKnifeBottomColor;
  Ref<AudioSource> randomSound, unlockedKnifeSound;

  void OpenShop();
  void SelectKnife(int knifeIndex);
  void UnlockKnife();
  void BackToShop();
  static bool IsKnifeUnlocked(int knifeIndex);
  bool AllKnivesUnlocked() const;
  void ShowKnife(int knifeIndex);
  void Switch(int index);
  // Shares its name with the member that takes no argument, so &ShopManager::UnlockKnife is
  // ambiguous unless the target type picks one.
  static void UnlockKnife(int knifeIndex);
  bool unlocking() const { return unlocking_; }

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void LoadData();
  void AddListeners();
  Routine Roulette();
  void Award(int knife);

  std::vector<Ref<KnifeButton>> knifeButtons_;
  // Written only inside the class; other code reads it through unlocking().
  bool unlocking_ = false;
  bool started_ = false;
  std::vector<int> unlockableKnives_;
  // -1 is never a valid index, so test for it before indexing with this.
  int current_ = -1;
};

}  // namespace kk::soap_cutting
