#pragma once

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "toys/tap_pop/holders.h"
#include "toys/tap_pop/sheet_scripts.h"

namespace kk::tap_pop {

/// Puts a finished sheet back: the cells in place, or a fresh copy that slides in.
class ResetManager : public Component, public PopListener {
 public:
  /// What an unpopped cell shows.
  Sprite Sprite1;
  Template Prefab;
  /// The live copy of `Prefab`. The scene makes the first.
  Ref<Node> myObj1;
  /// Where new copies go; none puts them at the top of the scene.
  Ref<Node> MainObj;

 protected:
  void OnStart() override;

  /// Every cell of `sheet` unpopped and poppable again.
  void ResetCells(Node& sheet, bool rescale) const;
  /// Swaps `myObj1` for a new copy that enters from the left and glides to `to` in a second, while the old
  /// one leaves to the right. A holder that counted the old copy counts the new one.
  void ReplaceSheet(SheetHolder& holder, Ref<Node> parent, Vec3 to, bool onlyAcross);
  /// Whether every cell of the sheet that is counted has popped.
  static bool Complete(const Ref<Node>& sheet);
  static void PlayChime(const SheetHolder& holder);
};

/// The manager of the bubble-wrap and butter sheets.
class BubbleWrapManager final : public ResetManager {
 public:
  struct Rules {
    /// Counts the live copy, not the holder's sheet.
    bool countsLiveCopy = false;
    /// Asks for an ad after every so many sheets, in the counter that all toys share; 0 never.
    int adEvery = 0;
    /// Leaves the size of popped cells alone, and brings in a fresh sheet for the squashed one.
    bool squashed = false;
    /// Swaps a sheet of exactly this many cells for a new copy when it is done; 0 never.
    int replaceFull = 0;
    /// Swaps every finished sheet for a new copy, loose in the scene, rather than resetting its cells.
    bool replacesSheet = false;
  } rules;

  void CheckBubbleWrapsPopping() override;

 private:
  Routine ResetSheet();
};

/// The manager of breaking bulbs: a sheet is swapped for a new one, or reset, and never asks for an ad.
class BulbBreakManager final : public ResetManager {
 public:
  bool replacesSheet = false;

  void CheckBubbleWrapsPopping() override;

 private:
  Routine ResetSheet();
};

/// The manager of the scored sheets. A finished one is not counted again until it is reset.
class TubeLightManager final : public ResetManager {
 public:
  struct Rules {
    /// Counts the live copy, and swaps it for a new one, rather than resetting the cells.
    bool replacesSheet = false;
    /// Leaves a finished sheet as it is, for the rest of the visit.
    bool once = false;
  } rules;
  bool isSceneEnded = false;

  void CheckBubbleWrapsPopping() override;

 private:
  Routine ResetSheet();
};

}  // namespace kk::tap_pop
