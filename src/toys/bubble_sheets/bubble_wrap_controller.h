#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/text.h"
#include "toys/bubble_sheets/sheets.h"

namespace kk::bubble_sheets {

/// Slides in one sheet of bubble wrap after another, and pops the bubbles under the finger.
class BubbleWrapController final : public Component {
 public:
  /// The shapes to choose from. Play begins with the first.
  std::vector<BubbleShapes> bubbleShapesList;
  Ref<Node> bubbleSheetSpawnParent;
  /// Spawned on each popped bubble. Carries the sound of the pop.
  Template popParticles;
  Ref<ParticleSystem> endParticles;
  /// Shows the number of the sheet.
  Ref<ui::Text> counterText;

  Event<> sheetArrived;
  Event<> sheetCompleted;
  Event<int> shapeChosen;

  /// Swaps the sheet, at once, for one of another shape. The sheet number stays.
  void BubbleSelection(int bubbleId);

  void EnableBubbleCollider() { canPop_ = true; }
  void DisableBubbleCollider() { canPop_ = false; }

 private:
  void OnStart() override { SpawnNextSheet(); }
  void OnFrame() override;

  void SpawnNextSheet();
  void ReplaceSheet();
  /// Ends every slide-in.
  void PopingActivation() { canPop_ = true; }
  void Pop(Node& bubble);
  void CompleteSheet();
  void PaceAds();

  const BubbleShapes& shape() const { return bubbleShapesList[shapeIndex_]; }

  int shapeIndex_ = 0;
  Ref<Node> currentSheet_;
  int bubblesLeft_ = 0;
  bool canPop_ = false;
  /// The number of the sheet shown.
  int counterTextVal_ = 0;
  /// Sheets completed since the last ad.
  int totalCounter_ = 0;
};

}  // namespace kk::bubble_sheets
