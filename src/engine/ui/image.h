#pragma once

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/widget.h"

namespace kk::ui {

/// How an image shows a `fillAmount` below 1. The round fills start at the top.
enum class Fill { FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

/// A picture that fills its box, or a plain colour if it has none. Art with slice borders is
/// nine-sliced. Touches stop at an image: give decoration `Touchable(false)`.
///
///   ui::AddImage(bar, "Progress", "kit/pill").Stretch(8).Tint(green).Filled(ui::Fill::FromLeft, 0);
class Image final : public WidgetOf<Image> {
 public:
  explicit Image(Sprite sprite = {}) : sprite_(std::move(sprite)) {}

  const Sprite& sprite() const { return sprite_; }
  /// Keeps the size of the box, if it has one.
  void SetSprite(Sprite sprite);
  /// Shows all of a texture, such as a camera's target.
  void SetTexture(Texture texture) { SetSprite(Sprite(std::move(texture))); }

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);
  Material& material() { return material_; }
  void SetMaterial(Material material) { material_ = std::move(material); }

  Image& Tint(Color color);
  /// Multiplies the picture by a vertical blend of two colours.
  Image& Gradient(Color top, Color bottom);
  Image& Filled(Fill fill, float amount = 1);
  /// Fits the picture inside the box instead of stretching it.
  Image& KeepAspect(bool keep = true);
  /// Draws slice borders and tiles this many times their size.
  Image& SliceScale(float scale);

  void Paint(Painter& painter) override;
  bool solid() const override { return true; }
  /// Adds the picture in one colour, without the gradient or the material.
  void PaintShape(const Painter& painter, Color color) const;

 private:
  struct Blend {
    Color top, bottom;
  };

  void OnAttach() override { SetSprite(sprite_); }
  Rect PictureRect() const;

  Sprite sprite_;
  Material material_;
  Color color_{1, 1, 1, 1};
  std::optional<Blend> gradient_;
  Fill fill_ = Fill::FromLeft;
  float fillAmount_ = 1;
  float sliceScale_ = 1;
  bool keepAspect_ = false;
};

/// An image as large as its picture.
Image& AddImage(NodeArg parent, std::string name, Sprite sprite = {});
/// A plain colour that fills its parent, such as the dimmer behind a dialog.
Image& AddColor(NodeArg parent, std::string name, Color color);

}  // namespace kk::ui
