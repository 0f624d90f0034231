#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"
#include "shell/persistence.h"

namespace kk::tap_pop {

/// What a tap-pop scene's sheet script and reset manager share. The first holder of a scene registers;
/// one whose scene has gone counts as none, so the next scene's takes its place.
class SheetHolder : public Component {
 public:
  /// The sheet whose children are the cells.
  Ref<Node> BubbleWrapSheet;
  /// Its sound rings out when a sheet is done.
  Ref<Node> Chime;
  /// Carries the reset manager that hears of every pop.
  Ref<Node> WrapManager;
  /// Its sound is the pop.
  Ref<Node> WrapsPop;
  Ref<ui::Text> TextCount;
};

/// A holder that also keeps one effect, which moves to each popped cell; for the scripts that use no effect
/// of their own.
class EffectSheetHolder : public SheetHolder {
 public:
  Ref<Node> WrapParticles;
};

template <class Self, class Base = SheetHolder>
class RegisteredHolder : public Base {
 public:
  static inline Ref<Self> instance;

 private:
  void OnCreate() override { shell::RegisterFirst(instance, static_cast<Self&>(*this)); }
};

class GameManagerBubbleWrap final : public RegisteredHolder<GameManagerBubbleWrap> {};
class GameManagerBulb final : public RegisteredHolder<GameManagerBulb, EffectSheetHolder> {};
class GameManagerTubeLight final : public RegisteredHolder<GameManagerTubeLight, EffectSheetHolder> {};

}  // namespace kk::tap_pop
