#pragma once

#include <string>
#include <string_view>

#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kk::knife {

/// The knife game's own menu: play, a free gift of apples every few hours, the shop and the settings.
class KnifeMainMenu final : public Component {
 public:
  static inline Ref<KnifeMainMenu> intance;

  Ref<ui::Button> giftButton;
  Ref<ui::Text> giftLable;
  Ref<ui::Group> giftLableCanvasGroup;
  Ref<Node> giftBlackScreen;
  Template giftParticle;
  Ref<ui::Image> selectedKnifeImage;
  std::string giftSfx;
  /// Minutes.
  int timeForNextGift = 480;
  /// The gift is at least the first and less than the second.
  int minGiftApple = 40;
  int maxGiftApple = 70;

  void OnPlayClick();
  void RateGame();
  void OnGiftClick();
  void OpenShopUI();
  void OpenSettingUI();
  void updateGiftStatus();

 private:
  void OnCreate() override { intance = this; }
  void OnStart() override;
  void HideGiftParticle();
};

/// Shows the apples, and changes scenes behind the fader.
class GeneralFunction final : public Component {
 public:
  static inline Ref<GeneralFunction> intance;

  Ref<ui::Text> appleLbl;

  void ShowApples();
  static void LoadSceneByName(std::string_view sceneName);
  static void LoadSceneWithLoadingScreen(std::string_view sceneName);
  static std::string LoadedSceneName();

 private:
  void OnCreate() override;
};

}  // namespace kk::knife
