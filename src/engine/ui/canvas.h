#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace kk {
class Scene;
}

namespace kk::ui {

/// The root of a tree of widgets. It covers the screen, measures in screen pixels, and paints its
/// nodes in order: later ones lie on top and are touched first.
///
///   auto& canvas = ui::AddCanvas(scene);
///   auto& safe = ui::AddSafeArea(canvas);
///   ui::AddImage(safe, "Coin", "kit/coin").Anchor(ui::TopLeft, {40, -40}).Size(96, 96);
///
/// A canvas under another keeps its own box, and lifts its branch to its own `sortingOrder`:
/// `card.With<ui::Canvas>(3)`.
class Canvas final : public Renderer {
 public:
  /// An overlay: above all cameras, with screen pixels for world positions.
  explicit Canvas(int order = 0);
  /// Held `distance` in front of a camera and sorted among its sprites, so its nodes have true
  /// world positions.
  Canvas(Camera& camera, int order = 0, float distance = 10);

  Box& box() const { return node().Ensure<Box>(); }
  Vec2 size() const { return box().size(); }
  /// The outermost canvas, which decides the camera.
  const Canvas& root() const;
  /// Null for an overlay.
  Camera* camera() const;
  void SetCamera(Camera& camera);

  /// Covers the screen again after it or the camera changed. Runs by itself in every frame.
  void Fit();
  /// Whether it is on the screen, and so can be touched.
  bool shown() const;
  /// Whether it is painted before `other`.
  bool LiesUnder(const Canvas& other) const;

  void Draw(DrawList& list) override;
  Kind kind() const override;
  bool SeenBy(const Camera& camera) const override;
  Bounds bounds() const override;

 private:
  void OnAttach() override;

  Ref<Camera> camera_;
  float distance_ = 10;
};

Canvas& AddCanvas(Scene& scene, std::string name = "Canvas", int order = 0);
Canvas& AddCanvas(NodeArg parent, std::string name = "Canvas", int order = 0);
Canvas& AddCameraCanvas(Scene& scene, Camera& camera, std::string name = "Canvas", int order = 0);
Canvas& AddCameraCanvas(NodeArg parent, Camera& camera, std::string name = "Canvas", int order = 0);

/// Keeps its box, whose parent covers the screen, clear of notches and system bars.
class SafeArea final : public WidgetOf<SafeArea> {
 private:
  void OnAttach() override { Fit(); }
  void OnEnable() override { Fit(); }
  void OnFrame() override { Fit(); }
  void Fit();
};

SafeArea& AddSafeArea(NodeArg parent, std::string name = "Safe Area");

}  // namespace kk::ui
