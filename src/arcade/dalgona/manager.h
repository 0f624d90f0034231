#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace kk::dalgona {

/// Sets the candy and the needle up, and runs the finish panel and the coins. The scene after a carving
/// holds one too, which shows the finished candy and moves on to the next.
class DalgonaManager final : public Component {
 public:
  static inline Ref<DalgonaManager> Instance;

  std::vector<Ref<Node>> dalgonaBiscuits;
  std::vector<int> dalgonaBiscuitsSides;
  std::vector<Sprite> NeedlesSelectionSprites;
  Ref<Node> Needle;
  Ref<SpriteRenderer> NeedleImage;
  Ref<SpriteRenderer> NeedleShadowImage;
  Ref<Node> FinishPanel;
  Ref<Node> NeedleSelectionPanel;
  Ref<Node> _currentBiscuit;
  Ref<Node> progressBar;
  Ref<Node> Tray;
  Ref<ui::Text> TotalCoins;
  Ref<ui::Text> CurrentCoins;
  int CurrentDayCoins = 0;
  int TotalDayCoins = 0;
  std::vector<Ref<Node>> Stars;
  Ref<Node> ClaimButton;
  Ref<Node> NoThanksButton;
  Ref<Node> NeedleShadow;
  int CandyItem = 0;
  Ref<Node> EndParticles;
  Ref<AudioSource> EndSound;
  Ref<AudioSource> ButtonClick;
  Ref<AudioSource> Failed;
  bool selected = false;

  void NeedleSelection(int NeedleNumber);
  void FinishNeedleSelection();
  /// The needle has come to rest beside the candy: from now on a finger can drag it.
  void NeedleReached();
  /// Stars and coins by the tries the carving took.
  void StarsController();
  void Claim2xFunction();
  void NoThanksFunction();
  /// On to the next candy.
  void LevelComplete();
  void LevelRetry() {}
  void CloseButtonClicked() {}

 private:
  void OnCreate() override { Instance = this; }
  void OnStart() override;

  void AddToBalance();
  void HideButtons();
};

}  // namespace kk::dalgona
