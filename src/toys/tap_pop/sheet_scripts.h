#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/sprite.h"
#include "toys/tap_pop/holders.h"

namespace kk::tap_pop {

inline constexpr char kCellTag[] = "Player";

/// A reset manager, told of each pop.
class PopListener {
 public:
  virtual void CheckBubbleWrapsPopping() = 0;

 protected:
  ~PopListener() = default;
};

/// How one scene's cells answer the finger.
struct PopStyle {
  /// A little bounce as the cell gives way.
  bool punch = true;
  /// A popped cell drops out of the sheet.
  bool falls = false;
  /// Starts the scene over half a second after this many pops in a visit; 0 never does.
  int reloadAfter = 0;
};

/// Pops each cell that a held finger passes over, once, and tells the holder's reset manager.
class SheetScript : public Component {
 public:
  /// What a popped cell shows.
  Sprite Sprite2;
  /// Pops since the scene started.
  int x = 0;
  PopStyle style;

 protected:
  virtual SheetHolder* Holder() const = 0;
  /// Gates, and the shape of the pop, differ between the two scripts.
  virtual bool CanTouch() const = 0;
  virtual void ShowPop(Node& cell) = 0;
  virtual void AfterPop() {}

 private:
  void OnFrame() override;
  void Pop(Node& cell, SheetHolder& holder);
  void Drop(Node& cell);
  void ReloadOnce();
  void StartOver() { scenes::Reload(); }
};

/// Shrinks each cell, then gives it its popped look and an effect of its own. Honours every gate.
class BubbleWrapScript final : public SheetScript {
 public:
  Template PopParticles;
  /// Cells whose popped look is still to come.
  std::vector<Ref<Node>> CurrentHitBubble;

 private:
  SheetHolder* Holder() const override { return GameManagerBubbleWrap::instance.get(); }
  bool CanTouch() const override;
  void ShowPop(Node& cell) override;
  void SpriteAppear();
};

/// Shows the popped look at once, moves the holder's one effect to the cell, and keeps the score.
class TubeLightSheet final : public SheetScript {
 private:
  SheetHolder* Holder() const override { return GameManagerTubeLight::instance.get(); }
  bool CanTouch() const override;
  void ShowPop(Node& cell) override;
  void AfterPop() override;
};

}  // namespace kk::tap_pop
