#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "kit/dialog.h"
#include "puzzle_pack/core/dialogs.h"

namespace kk::puzzle_pack {

/// The skins page: both skins with their state; a tap picks an owned one or offers a locked one.
class Skin final : public Component {
 public:
  /// One per skin, skin 1 first, each with a child image "img_status".
  std::vector<Ref<Node>> m_items;
  /// Free to pick, picked, locked.
  std::vector<Sprite> m_sprites;
  Ref<Node> m_video;
  Ref<ui::Text> m_videoTimer;

  void InitUI();
  /// Skin 1 or 2: picked when owned or on trial, else its unlock dialog opens.
  void OnClickSkin(int id);
  void OnClickReturn();
  void OnClickAds() {}
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayAdsTipAni();
  void StopAdsTipsAni();

 private:
  void OnCreate() override;
  void OnEnable() override { InitUI(); }
  void OnFrame() override;
  VideoTip tip() const { return {m_video, m_videoTimer}; }
};

/// "Prefabs/skinBuy": a locked skin, for its gems or on a free trial.
class SkinUnLock final : public Component {
 public:
  std::vector<Sprite> m_skins;
  Ref<ui::Image> m_skinIcon;
  Ref<ui::Text> m_skinPrice;
  int m_skinID = 1;
  std::array<int, 2> prices = {0, 100};
  std::function<void(int)> OnUnlockSuccess;

  int SkinID() const { return m_skinID; }
  void Load(int skinID);
  void OnClickBuy();
  void OnClickVedio();
  void OnClickClose();
  void SetOnUnlockSuccess(std::function<void(int)> callback) { OnUnlockSuccess = std::move(callback); }
};

/// Repaints its element whenever the player picks a skin: the text's colour, the image's colour or its
/// picture, one per skin.
class SkinComponent final : public Component {
 public:
  bool m_isFont = false, m_isColor = false, m_isSprite = false;
  std::vector<Color> m_colors;
  std::vector<Sprite> m_sprites;

  void Transiform();

 private:
  void OnStart() override;
  void OnDestroy() override;
};

/// The skins' samples, skin 1 first.
std::vector<Sprite> SkinSamples();
/// Makes `image` follow the skin: the pack's two backdrops.
SkinComponent& SkinBackdrop(ui::Image& image);

/// Makes a card follow the skin: its own colour under the first skin, a cooler one under the night sky.
SkinComponent& SkinCard(ui::Image& card);

/// The page, hidden, over the whole of `parent`.
Skin& MakeSkinPage(ui::NodeArg parent);
/// The unlock dialog, for the dialog manager.
SkinUnLock& MakeSkinBuy(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
