#pragma once

#include "engine/core/node.h"
#include "engine/math/shapes.h"
#include "engine/render/registry.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace kk {

/// Looks along its node's +z. It is fitted by width: a taller screen shows more above and below,
/// and nothing is lost at the sides.
///
///   scene.Add("Main Camera").At(0, 0, -10).With<Camera>();
///   Vec3 finger = Camera::Main()->ScreenToWorld(touch.position, 10);
class Camera final : public Component, public render::Registered<Camera> {
 public:
  enum class Clear { Color, Nothing };

  Clear clear = Clear::Color;
  Color backgroundColor = kBlack;
  /// Cameras paint from the lowest order up, each over the ones before.
  int order = 0;
  /// The layers of the nodes that it shows.
  LayerMask layerMask = kAllLayers;
  float nearClip = 0.3f;
  float farClip = 200;
  /// A `Texture::Target` to draw into instead of the screen.
  Texture target;
  /// Drawn only when asked, by `RenderTo`, though what it shows counts as seen while it is switched on:
  /// for a camera whose picture an image effect uses.
  bool drawnOnDemand = false;

  /// The first switched-on camera that draws to the screen, preferring the tag "MainCamera".
  static Ref<Camera> Main();

  /// Switches to a flat view that is `width` units across.
  Camera& SetOrthographic(float width);
  /// Switches to perspective. `degrees` is the vertical angle on a 9:16 screen.
  Camera& SetPerspective(float degrees);

  /// Half the height of the flat view on this screen, which shows 10.8 units across to begin with.
  float orthographicSize() const { return viewWidth_ / aspect() / 2; }
  /// The vertical angle of the perspective view on this screen, in degrees.
  float fieldOfView() const;
  /// The width over the height of the screen, or of the target.
  float aspect() const;
  /// The width and height in view at `depth` in front of the camera.
  Vec2 ViewSize(float depth = 10) const;
  /// The part of the plane z = 0 that a camera looking straight at it shows.
  Rect VisibleRect() const;

  /// Screen points are pixels from the bottom left; `depth` is the distance in front of the camera.
  Vec3 ScreenToWorld(Vec2 point, float depth) const;
  /// Where the ray through a screen point meets the plane z = 0.
  Vec3 ScreenToWorld(Vec2 point) const;
  /// The result's z is the depth.
  Vec3 WorldToScreen(Vec3 world) const;
  /// Starts on the near plane.
  Ray ScreenToRay(Vec2 point) const;

  /// Viewport points run from (0, 0) at the bottom left to (1, 1).
  Vec3 ViewportToWorld(Vec2 point, float depth) const;
  Vec3 WorldToViewport(Vec3 world) const;

  bool Shows(int layer) const { return layerMask & LayerBit(layer); }
  /// Whether any of the box may be in view.
  bool Sees(const Bounds& box) const;
  View view() const;

  /// Draws now, even when switched off. For use within `ImageEffect::OnRenderImage`.
  void RenderTo(const Texture& destination);

 private:
  Vec2 ScreenToViewport(Vec2 point) const;

  bool orthographic_ = true;
  float viewWidth_ = 10.8f;
  /// The width in view one unit in front of a perspective camera.
  float spread_ = 0;
};

/// A component that also derives from this reworks the picture of the camera on its node while it
/// is enabled. Like all drawing, it runs only in frames that are drawn.
///
///   void OnRenderImage(const Texture& source, const Texture& destination) override {
///     auto small = Texture::Target(source.width() / 4, source.height() / 4);
///     render::Blit(source, small, material, 0);
///     render::Blit(source, destination, material.SetTexture("_Glow", small), 1);
///   }
class ImageEffect {
 public:
  virtual void OnRenderImage(const Texture& source, const Texture& destination) = 0;

 protected:
  ~ImageEffect() = default;
};

}  // namespace kk
