#pragma once

#include <array>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui.h"
#include "puzzle_pack/core/path_search.h"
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
class Game1Manager final : public Component {
 public:
  static constexpr int kPropCount = 3;

  /// A path from one cell of a merging group to its target.
  struct PathRDM {
    /// The board's cells from the start to the target, both included.
    std::vector<path::Node> paths;
    int index = 0;
  };
  struct FindPathClass {
    /// By path length, longest first.
    static bool ComparePath(const PathRDM& a, const PathRDM& b) { return a.paths.size() > b.paths.size(); }
  };

  Ref<Game1DataLoader> model;
  /// The board panel, parent of the number tiles; its rectangle is the drop area.
  Ref<ui::Box> gameBox;
  /// Lies over the board with its geometry: the heart is drawn here.
  Ref<Node> boardOverlay;
  std::vector<Ref<G1Block>> blocks;
  Ref<Node> bloodBox;
  std::array<Ref<Node>, Constant::CONSTANT_MAX_BLOOD> bloodPosList;
  std::array<Ref<G1BlockEvent>, Constant::CONSTANT_MAX_BLOOD> bloodList;
  Ref<Node> m_pannel_props;
  std::vector<Ref<Node>> m_tranformObjs;
  std::array<Ref<Node>, kPropCount> m_img_props;
  Ref<ui::Text> txt_score;
  Ref<Node> m_img_double;
  Ref<Node> m_img_heart;
  Ref<Node> m_figner;
  Ref<Node> m_mask;
  std::vector<TransformControl> m_transformList;
  Vec3 m_fingerRect2{100, -70, 0};
  int m_dobleTotal = 0;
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

  /// A tile's cell on the screen, for whoever needs to point at it.
  Ref<G1Block> BlockAt(int index) const { return blocks[static_cast<std::size_t>(index)]; }
  /// Whether the cell lies under the screen point.
  std::optional<int> CellAt(Vec2 screen) const;

  static std::vector<PathRDM> FindPath(const std::vector<int>& group, int target);
  /// The score as shown: plain below 1000, then with thousands grouped: 1,234.
  static std::string FormatScore(int score);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void InitEvent();
  void RemoveEvent() {}
  void StopAllParticle() {}
  void BeginAllParticle() {}
  void runGuide();
  void ToMask(bool out);
  void OnClickBlock(G1Block& block);
  void MoveBloodToMap(G1Block& block);
  void Delete(const std::vector<int>& group, int target);
  void PlayDoubleAni();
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

  bool dragged_ = false;
  bool propPending_ = false;
};

}  // namespace kk::puzzle_pack
