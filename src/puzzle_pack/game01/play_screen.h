#pragma once

#include <array>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/number_game_screen.h"
#include "puzzle_pack/game01/board_model.h"
#include "puzzle_pack/game01/tiles.h"

namespace kk::puzzle_pack {

/// An object lifted above a dimming layer, and the parent it goes back to.
struct TransformControl {
  Ref<Node> parent, self;
};

/// The play screen of game 1: builds the tiles from the model, turns taps and drags into moves, animates
/// every change the model tells of, and calls the model back as each animation ends, so that a chain of
/// merges plays out one step at a time.
class Game1Manager final : public NumberGameScreen<Game1DataLoader, G1Block> {
 public:
  static constexpr int kPropCount = 3;
  /// The one prop without a price.
  static constexpr int kBomb = 1;

  /// The board panel, parent of the number tiles; its rectangle is the drop area.
  Ref<ui::Box> gameBox;
  /// Lies over the board with its geometry: the heart is drawn here.
  Ref<Node> boardOverlay;
  Ref<Node> bloodBox;
  std::array<Ref<G1BlockEvent>, Constant::CONSTANT_MAX_BLOOD> bloodList;
  std::array<Ref<Node>, kPropCount> m_img_props;
  Ref<Node> m_img_heart;
  Ref<Node> m_figner;
  Ref<Node> m_mask;
  std::vector<TransformControl> m_transformList;
  Vec3 m_fingerRect2{100, -70, 0};
  float m_tips_time = 0;
  bool m_markTips = true;
  int m_guideStatus = 0;

  void InitLife();
  void OnClickProp(int type);
  void OnClickReturn();
  void RefreshScore(bool animated);
  void RefreshMap();

  void onBegainDragLife(Node& obj, const ui::PointerEvent& event);
  void OnDragLife(Node& obj, const ui::PointerEvent& event);
  void OnEndDragLife(Node& obj, const ui::PointerEvent& event);

  /// Whether the cell lies under the screen point.
  std::optional<int> CellAt(Vec2 screen) const;

 private:
  void OnStart() override;
  void OnFrame() override;
  void OpenScoreDialog(Node& layer) override;
  void DecorateFinish(Finish& finish) override;
  void GiveUp() override;
  void OnRestarted() override;
  void OnResumed() override { m_markTips = true; }

  void InitEvent();
  void RemoveEvent() {}
  void StopAllParticle() {}
  void BeginAllParticle() {}
  void runGuide();
  void ToMask(bool out);
  void OnClickBlock(G1Block& block);
  void MoveBloodToMap(G1Block& block);
  void Delete(const std::vector<int>& group, int target);
  void AddNewLife();
  void ControlPropsPannel(bool close);
  void UseProps(G1Block& block);
  void PlayUseProp(G1Block& block, int prop, std::function<void()> callback);
  void Drop(const std::vector<sDropData>& moves, const std::vector<int>& newCells);
  void OnRandomHeart();
  void UseHeart(int cell);
  void PlayNewNumber(int number);
  void GameOver();
  void SendBack(G1BlockEvent& tile);
  G1BlockEvent& MakeLife(int slot, int value);
  void OpenIdleHint();
  bool Blocked() const;
  /// The bomb's button shows how many are held, and fades without one.
  void RefreshBombTag();

  bool dragged_ = false;
  bool propPending_ = false;
  /// Bombs given by the idle offer and not yet dropped.
  int freeBombs_ = 0;
  /// The kit's line under the bar, and the guide's banner that takes over from it.
  Ref<Node> hint_, guideBanner_;
  Ref<Node> bombButton_;
};

}  // namespace kk::puzzle_pack
