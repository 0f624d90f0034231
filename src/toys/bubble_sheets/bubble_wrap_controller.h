#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "toys/bubble_sheets/sheets.h"

namespace kk::bubble_sheets {

/// Slides in one sheet of bubble wrap after another, and pops the bubbles under the finger.
class BubbleWrapController final : public Component {
 public:
  /// The scene's controller; each new one takes over.
  static inline Ref<BubbleWrapController> Instance;

  /// Emptied with each new sheet.
  std::vector<Ref<Node>> CurrentHitBubble;
  /// The sheets to choose from, and how many bubbles each has. A chosen shape brings its own.
  std::vector<Template> BubbleSheets;
  Ref<Node> BubbleSheetSpawnParent;
  /// Unused, as are the five popped looks below: the shapes carry the ones in use.
  Sprite PopSprite;
  /// Spawned on each popped bubble. Carries the sound of the pop.
  Template PopParticles;
  std::vector<int> BubbleCount;
  /// Bubbles popped on this sheet.
  int counter = 0;
  /// What a popped bubble shows.
  Sprite Sprite2;
  Sprite oldPop, circlePop, rectanglePop, heartPop, starPop;
  /// The popped look of the chosen shape.
  Sprite _tempSprite;
  /// Unused: every shape's sheets are made to fit.
  bool _checkShapeSize = false;
  Ref<Node> currentSheet;
  /// Of the sheet in play, in BubbleSheets and BubbleCount.
  int randomSheet = 0;
  bool CanPop = false;
  Ref<ParticleSystem> EndParticles;
  /// Unused: each pop sounds from its own particles.
  Ref<AudioSource> PopSound;
  /// Shows the number of the sheet.
  Ref<ui::Text> counterText;
  /// The number of the sheet shown.
  int _counterTextVal = 1;
  /// Sheets completed since the last ad.
  int totalCounter = 0;
  /// The shapes to choose from. Play begins with the first.
  std::vector<BubbleShapes> bubbleShapesList;

  Event<> sheetArrived;
  Event<> sheetCompleted;
  Event<int> shapeChosen;

  /// Swaps the sheet, at once, for one of another shape. The sheet number stays.
  void BubbleSelection(int bubbleId);

  void EnableBubbleCollider() { CanPop = true; }
  void DisableBubbleCollider() { CanPop = false; }

 private:
  void OnCreate() override { Instance = *this; }
  void OnStart() override;
  void OnFrame() override;

  void SpawnNextSheet();
  /// Brings `sheet` in under the spawn parent, to slide in from where it stands.
  void SlideIn(const Template& sheet);
  /// Ends every slide-in.
  void PopingActivation() { CanPop = true; }
  void Pop(Node& bubble);
  void CompleteSheet();
};

}  // namespace kk::bubble_sheets
