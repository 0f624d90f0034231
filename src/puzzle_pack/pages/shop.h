#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "puzzle_pack/core/dialogs.h"

namespace kk::puzzle_pack {

/// The shop page. It sells nothing: its rows show where gems come from, and leaving it in the middle of a
/// game offers a video worth 5 gems.
class ShopConnect final : public Component {
 public:
  std::vector<Ref<Node>> items;
  Ref<Node> m_video;
  Ref<ui::Text> m_videoTimer;
  /// How the page was opened; 2 offers no video on leaving.
  int m_type = 1;
  bool isPlaying = false;

  int Type() const { return m_type; }
  void OnClickReturn();
  /// The rows slide in from the left one after another.
  void EntranceAni();
  void LoadData() {}
  void InitUI() {}
  void OnClickAds() {}
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayAdsTipAni();
  void StopAdsTipsAni();

 private:
  void OnCreate() override;
  void OnFrame() override;
  VideoTip tip() const { return {m_video, m_videoTimer}; }
  std::vector<Vec3> rest_;
};

/// The page, hidden, over the whole of `parent`.
ShopConnect& MakeShopPage(ui::NodeArg parent);

}  // namespace kk::puzzle_pack
