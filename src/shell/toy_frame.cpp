#include "shell/toy_frame.h"

#include "shell/behaviours/dev_tools.h"
#include "shell/catalogue.h"

namespace kk::shell {
namespace {

std::string TitleOf(const Scene& scene) {
  const auto entry = std::ranges::find(Catalogue(), scene.name(), &CatalogueEntry::name);
  return entry == Catalogue().end() ? std::string() : std::string(entry->title);
}

}  // namespace

Camera& AddCamera(Scene& scene) {
  Camera& camera = scene.Add("Main Camera").At(0, 0, -10).Tagged("MainCamera").With<Camera>();
  camera.backgroundColor = kit::kPaper;
  return camera;
}

Frame AddToyFrame(Scene& scene, const ToyOptions& options) {
  Ref<Camera> camera;
  if (options.camera) camera = AddCamera(scene);
  Ref<SpriteRenderer> backdrop;
  if (const auto* stock = std::get_if<kit::Backdrop>(&options.backdrop))
    backdrop = kit::AddBackdrop(scene, *stock);
  if (const auto* own = std::get_if<Sprite>(&options.backdrop)) backdrop = kit::AddBackdrop(scene, *own);
  if (camera && options.viewWidth != screen::kWidth / screen::kPixelsPerUnit) {
    camera->SetOrthographic(options.viewWidth);
    if (backdrop) backdrop->node().SetLocalScale(options.viewWidth * screen::kPixelsPerUnit / screen::kWidth);
  }
  if (options.fromTheBottom && camera) {
    // The camera rises by half of what the screen has over the shortest: the shift that the scaler gives,
    // (1 - height / kMinHeight) times the zoom, is that much for this zoom. A wider view shows that much more
    // in more units, as many times more as it is wider.
    const float wider = options.viewWidth / (screen::kWidth / screen::kPixelsPerUnit);
    auto& framing = camera->node().With<CameraAspectRatioScaler>();
    framing.ReferenceResolution = {screen::kWidth, screen::kMinHeight};
    framing.ZoomFactor = {0, -screen::kMinHeight / 2 / screen::kPixelsPerUnit * wider, 0};
    if (backdrop) backdrop->node().SetParent(camera->node(), Keep::WorldPose);
  }

  auto& canvas = ui::AddCanvas(scene);
  auto& safe = ui::AddSafeArea(canvas);
  auto& hud = ui::AddBox(safe, "Hud").Stretch({0, 0, 0, kTopBarHeight});
  return {camera, canvas, hud, AddTopBar(safe, options.title.value_or(TitleOf(scene)), options.replay)};
}

}  // namespace kk::shell
