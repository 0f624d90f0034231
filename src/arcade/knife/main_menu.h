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

/// Shows the apples, changes scenes behind the fader, and leaves the game on a second press of the back key.
class GeneralFunction final : public Component {
 public:
  static inline Ref<GeneralFunction> intance;
  /// How soon the second press must follow the first.
  static constexpr float kEscWindow = 3;

  Ref<ui::Text> appleLbl;
  /// Game time of the last press of the back key that nothing else answered; 0 before the first.
  float EscTime = 0;

  void ShowApples();
  static void LoadSceneByName(std::string_view sceneName);
  static void LoadSceneWithLoadingScreen(std::string_view sceneName);
  static std::string LoadedSceneName();

 private:
  void OnAttach() override;
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

  /// The back key went down with nothing else to answer it; its release counts.
  bool backPressed_ = false;
};

}  // namespace kk::knife
