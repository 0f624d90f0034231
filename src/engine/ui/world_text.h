#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/text/lettering.h"

namespace kk::ui {

/// Words among sprites and meshes, aligned to their node's position. Sizes are in design pixels,
/// 100 to a world unit, like those of art. The calls for its looks are those of `TextOptions`.
///
///   tile.Add("Number").With<ui::WorldText>("2048", 64).Within(150, 150).sortingOrder = 2;
class WorldText final : public Renderer, public TextOptions<WorldText> {
 public:
  explicit WorldText(std::string text = {}, float fontSize = TextStyle().size);

  /// Wraps and shrinks the text to a rectangle centred on the node, and aligns it in there.
  WorldText& Within(float width, float height) { return Change(room_, Vec2(width, height)); }

  void Draw(DrawList& list) override;
  Bounds bounds() const override;

 private:
  friend TextOptions;

  void OnTextChanged() {}
  Mat4 PixelsToWorld() const;

  Vec2 room_{0};
};

}  // namespace kk::ui
