#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace kk::puzzle_pack {

/// The effects of a number game's screen: a coloured burst where a block goes, and the pulse of the blocks
/// that a prop is aimed at.
class ParticlesControl final : public Component {
 public:
  /// The screen made last.
  static inline Ref<ParticlesControl> psControl;
  static Ref<ParticlesControl> GetInstance() { return psControl; }

  /// The blocks that pulse, and the kind of choice that made them pulse (0: none yet).
  std::vector<Ref<Node>> blocks;
  int currentChooseType = 0;
  bool isRunninig = false;
  /// One endless pulse per block, in the order of `blocks`.
  std::vector<Tween> m_actions;
  /// Kept for the screens that set them; the effects do without.
  Ref<Node> explodeGObj;
  Tween actions;

  /// A burst in `color` at a world position, beside this screen; it is gone 2 s later.
  void PlayExplodeEffic(Vec3 position, Color color);
  /// One burst per position, each in the colour at its place, the last first.
  void PlayExplodeEffic(const std::vector<Vec3>& positions, const std::vector<Color>& colors);
  /// Remembers the blocks and the kind; kinds 1 to 3 start (or stop) the pulse.
  void PlayChooseAllEffic(std::vector<Ref<Node>> chosen, int type);
  void StopChooseAllEffic();
  /// Flips the pulse over the remembered blocks; an empty list leaves it as it is.
  void SetEffct1();
  void SetEffct2() {}

 private:
  void OnCreate() override { psControl = *this; }
};

/// "Prefabs/effect/eff_comp": a flash at the middle and coloured chips on "child", each waiting to be played.
Template EffComp();

/// A number that rolls to its target over about thirty frames.
class OverlayNumber final : public Component {
 public:
  int endNumber = 0;
  int step = 0;
  /// From 1000 up; below, the plain number. "{0:0,00}" groups the digits by thousands with commas.
  std::string m_formatString = "{0}";

  int StartNumber() const { return startNumber; }
  /// Rolls to `target` from what shows now. Nothing without a text.
  void setNum(int target);
  /// Both numbers 0, and "0" shown.
  void Reset();
  /// Shown at once.
  void SetStartNumber(int n);

 private:
  void OnFrame() override;
  void Show();
  Ref<ui::Text> text() const { return node().Get<ui::Text>(); }
  int startNumber = 0;
};

/// A guide's finger shown at `at` in its parent, bobbing there until it is stopped: 10 units down in 0.5 s,
/// back up in `up`.
void BobFinger(const Ref<Node>& finger, Vec3 at, Seconds up);
/// The same over `target`, `offset` from it, following it as it moves.
void BobFingerOver(const Ref<Node>& finger, const Ref<Node>& target, Vec3 offset, Seconds up);

}  // namespace kk::puzzle_pack
