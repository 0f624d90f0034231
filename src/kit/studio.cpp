#include "kit/studio.h"

#include "engine/core/screen.h"
#include "engine/render/render.h"

namespace kk::kit {
namespace {

/// A long lens, as for a product photograph: depth shows, but nothing is distorted.
constexpr float kFieldOfView = 32;

/// A table picture this many views wide fills the tallest screen without repeating.
constexpr float kPictureSpan = 1.8f;

/// Hangs the scene's 2D backdrop in front of the camera, so that it still fills the view.
class BackdropHolder final : public Component {
  void OnCreate() override {
    const Ref<Node> backdrop = scenes::Active().Find("Backdrop");
    if (!backdrop) return;
    const Camera& camera = *node().Get<Camera>();
    const float depth = camera.farClip / 2;
    backdrop->SetParent(node());
    backdrop->At(0, 0, depth)
        .Turned(0)
        .Scaled(camera.ViewSize(depth).x * screen::kPixelsPerUnit / screen::kWidth);
  }
};

Camera& AimCamera(Scene& scene, Vec3 focus, Quat facing, float width) {
  const Ref<Camera> existing = scene.FindFirst<Camera>();
  Camera& camera = existing ? *existing : scene.Add("Main Camera").Tagged("MainCamera").With<Camera>();
  camera.SetPerspective(kFieldOfView);
  const float distance = width / camera.ViewSize(1).x;
  camera.node().SetRotation(facing);
  camera.node().SetPosition(focus - facing * kForward * distance);
  camera.nearClip = distance / 20;
  camera.farClip = std::max(camera.farClip, 4 * distance);
  camera.node().Ensure<BackdropHolder>();
  return camera;
}

Studio AddStage(Scene& scene, Camera& camera, Vec3 position, Vec3 angles, Color surface) {
  Node& stage = scene.Add("Studio").At(position).Turned(angles);
  Ground& ground = stage.With<Ground>();
  ground.surfaceColor = surface;
  LightRig& lights = stage.With<LightRig>();
  if (surface.a > 0) {
    camera.backgroundColor = surface;
    lights.bounce = Lerp(lights.bounce, surface, 0.5f);
  }
  return {camera, lights, ground};
}

/// A layer that nothing else in the app uses.
constexpr int kWarmUpLayer = 31;

/// Keeps its layer from the other cameras, and removes its node after the frame in which its camera drew.
class WarmUp final : public Component {
 public:
  explicit WarmUp(const Camera& camera) : camera_(camera) {}

 private:
  void OnStart() override {
    Use<render::Registry<Camera>>().ForEach([&](Camera& camera) {
      if (&camera != &camera_) camera.layerMask &= ~LayerBit(kWarmUpLayer);
    });
  }
  void OnCreate() override {
    render::beforeCamera().Add(*this, [this](const Camera& camera) {
      if (&camera == &camera_) drawn_ = true;
    });
  }
  void OnFrame() override {
    if (drawn_) node().Destroy();
  }

  const Camera& camera_;
  bool drawn_ = false;
};

}  // namespace

void WarmUpStudio(Scene& scene) {
  Node& stage = scene.Add("Studio Warm-Up").OnLayer(kWarmUpLayer);
  const Quat facing = Euler(50, 0, 0);
  Node& eye = stage.Add("Camera").OnLayer(kWarmUpLayer);
  eye.SetRotation(facing);
  eye.SetPosition(-(facing * kForward) * 8.f);
  Camera& camera = eye.With<Camera>();
  camera.SetPerspective(kFieldOfView);
  camera.nearClip = 0.4f;
  camera.farClip = 32;
  camera.layerMask = LayerBit(kWarmUpLayer);
  // At the display's size, so that the layer in which meshes are smoothed is made and touched now, and
  // kept for the first scene that shows them.
  camera.target = Texture::Target(screen::DisplaySize().x, screen::DisplaySize().y);
  stage.With<WarmUp>(camera);
  Node& ground = stage.Add("Ground").OnLayer(kWarmUpLayer);
  ground.With<Ground>().surfaceColor = Color::Hex(0xeae4f2);

  const Material materials[] = {Plastic(kWhite), Rubber(kWhite), Metal(),      Glass(),
                                Wood(),          Jelly(kWhite),  Soap(kWhite), Sand(kWhite)};
  const SharedMesh piece = std::make_shared<const MeshData>(mesh::Sphere(0.3f, 8));
  float x = -2;
  for (const Material& material : materials) {
    stage.Add("Piece").OnLayer(kWarmUpLayer).At(x += 0.5f, 0.3f, 0).With<MeshRenderer>(piece, material);
  }
}

Studio AddTableStudio(Scene& scene, const TableView& view) {
  Camera& camera = AimCamera(scene, view.focus, Euler(view.pitch, view.yaw, 0), view.width);
  const Studio studio = AddStage(scene, camera, {0, view.tableHeight, 0}, {0, 0, 0}, view.table);
  studio.ground.picture = view.picture;
  if (view.picture)
    studio.ground.pictureSize =
        Vec2(1, view.picture.height() / float(view.picture.width())) * view.width * kPictureSpan;
  return studio;
}

Studio AddFrontStudio(Scene& scene, const FrontView& view) {
  Camera& camera = AimCamera(scene, {0, 0, 0}, kNoRotation, view.width);
  if (!view.perspective) camera.SetOrthographic(view.width);
  return AddStage(scene, camera, {0, 0, view.wallDepth}, {-90, 0, 0}, view.wall);
}

}  // namespace kk::kit
