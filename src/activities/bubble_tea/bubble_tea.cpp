/*
 * Lets the player fill a glass with drops and fruit and drink it by tilting the phone. UiManager
 * shows one glass at a time and empties it on a change; LiquidGenarate and FruitsGenerator spawn
 * physics bodies, which GyroController moves by turning gravity. Nothing stores how full the glass
 * is: the children under the liquid's parent node tell it, and both the drinking sounds and the
 * fruit's landing sound go by them. LiquidManager draws the drops in a pass of their own.
 */
#include "activities/bubble_tea/bubble_tea.h"

#include <cmath>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/game_events.h"
#include "shell/haptics.h"

namespace kk::bubble_tea {
namespace {

constexpr float kGravity = 9.8f;
constexpr float kTiny = 0.00001f;
constexpr Seconds kLandingTime = 1s;
constexpr float kFruitScale = 4;

void SetShown(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

/// One of a pair of bars slides in and sends the other out; a second press slides it back out.
void ToggleBar(Node& bar, bool& shown, const char* in, const char* out, bool& otherShown,
               void (UiManager::*other)(), UiManager& ui) {
  if (!shown) {
    TweenPreset::Restart(bar, in);
    shown = true;
    // Marked as shown first, so that the other handler takes its sliding-out branch, which calls
    // nobody back. Pressing Glasses with both bars hidden thus ends with glassPanelPosbool true
    // and _specialGlassPanelPosbool false.
    otherShown = true;
    (ui.*other)();
  } else {
    TweenPreset::Restart(bar, out);
    shown = false;
  }
}

}  // namespace

void UiManager::OnStart() {
  OnPlayClicked();
  // The pairs must exist before the first ShowGlass, which finds a glass's interface piece through
  // them. allGlassGame needs at least as many entries as allGlassUI, and at least one for at(0).
  for (std::size_t i = 0; i < allGlassUI.size(); ++i)
    glassUIGamePair.emplace_back(allGlassGame[i], allGlassUI[i]);
  for (const Ref<Node>& glass : allGlassGame) ShowGlass(glass, false);
  CheckForNovel();
  currentActiveGlass = allGlassGame.at(0);
  ShowGlass(currentActiveGlass, true);
}

void UiManager::ShowGlass(const Ref<Node>& glass, bool shown) {
  SetShown(glass, shown);
  for (const auto& [game, ui] : glassUIGamePair) {
    if (game == glass) SetShown(ui, shown);
  }
}

void UiManager::OnPlayClicked() {
  SetShown(playPanel, true);
  SetShown(glassFronts, true);
  SetShown(glassBacks, true);
}

void UiManager::CheckForNovel() {
  if (novelParent.size() > 1) SetShown(novelParent[1], true);
}

void UiManager::OnFrameClicked() {
  if (!bgImages.empty() && bgPanel) bgPanel->SetSprite(rng::Pick(bgImages));
}

void UiManager::OnGlassClicked() {
  ToggleBar(*glassesSelectionBar, glassPanelPosbool, "GlassPanelIn", "GlassPanelOut",
            _specialGlassPanelPosbool, &UiManager::OnSpecialGlassClicked, *this);
}

void UiManager::OnSpecialGlassClicked() {
  ToggleBar(*specialGlassesSelectionBar, _specialGlassPanelPosbool, "SpecialGlassPanelIn",
            "SpecialGlassPanelOut", glassPanelPosbool, &UiManager::OnGlassClicked, *this);
}

void UiManager::OnFruitsSelectionClicked() {
  ToggleBar(*fruitsSelectionBar, fruitPanelPosBool, "FruitsPanelIn", "FruitsPanelOut",
            _specialFruitPanelPosBool, &UiManager::OnSpecialFruitsClicked, *this);
}

void UiManager::OnSpecialFruitsClicked() {
  ToggleBar(*specialFruitsSelectionBar, _specialFruitPanelPosBool, "SpecialFruitsPanelIn",
            "SpecialFruitsPanelOut", fruitPanelPosBool, &UiManager::OnFruitsSelectionClicked, *this);
}

void UiManager::OnGlassSelectionClicked(Ref<Node> associatedGlass) {
  // Hidden before the new one is shown, so that picking the glass already in use leaves it
  // visible; its contents are cleared all the same.
  ShowGlass(currentActiveGlass, false);
  currentActiveGlass = associatedGlass;
  ShowGlass(currentActiveGlass, true);
  if (fruitParent) fruitParent->DestroyChildren();
  for (const Ref<Node>& liquid : liquidParent) liquid->DestroyChildren();
}

void UiManager::SpecialGlassEvent() { shell::GameFirebaseEvent::BoobaSpecialGlass(); }
void UiManager::SpecialFruitEvent() { shell::GameFirebaseEvent::BoobaSpecialFruit(); }

void LiquidGenarate::MakeWater(int /*i*/) {
  if (PouringSound) PouringSound->Play();
  makeWater1 = true;
  Start(Pour());
}

void LiquidGenarate::StopWater(int /*i*/) {
  if (PouringSound) PouringSound->Stop();
  makeWater1 = false;
}

// Each press runs one of these, so a second press before the release doubles the flow.
Routine LiquidGenarate::Pour() {
  while (makeWater1) {
    shell::LightVibrate();
    Node& drop = Spawn(_prefab, Vec3(Vec2(node().position()), 0));
    drop.SetParent(parent, Keep::WorldPose);
    // Set after the change of parent, so the drop ends at local scale 1 whatever keeping its world
    // pose did to it.
    drop.SetLocalScale(1);
    co_await Wait(0s);
  }
}

void LiquidManager::RandomPhysic() {
  Vec2 point;
  // Draws from the square until a point falls in the unit circle, as about 79 in 100 do; without
  // the retry, directions towards the corners would come up more often.
  do point = {rng::Range(-1.f, 1.f), rng::Range(-1.f, 1.f)};
  while (glm::dot(point, point) > 1);
  direction = Vec3(point, 0);
  const float length = glm::length(point);
  // The point (0.3, 0.4) has length 0.5, so a gravity of 9.8 becomes (5.88, 7.84). A point too
  // near the centre gives zero gravity, and later calls then keep that strength of 0.
  physics2d::SetGravity(length > kTiny ? point / length * glm::length(physics2d::gravity()) : Vec2(0));
}

void LiquidManager::OnRenderImage(const Texture& source, const Texture& destination) {
  const Texture liquid = Texture::Target(source.width(), source.height());
  _liquidCamera->clear = Camera::Clear::Color;
  _liquidCamera->backgroundColor = kClear;
  _liquidCamera->RenderTo(liquid);
  _material.SetTexture("_LiquidTex", liquid);
  render::Blit(source, destination, _material);
}

void GyroController::OnCreate() { device::SetGyroscope(true); }

void GyroController::OnEnable() { gravityBefore_ = physics2d::gravity(); }

// Gravity and the gyroscope belong to this scene only: the next game finds them as they were.
void GyroController::OnDisable() { physics2d::SetGravity(gravityBefore_); }

void GyroController::OnDestroy() { device::SetGyroscope(false); }

void GyroController::OnFrame() {
  const Vec3 tilt = input::Acceleration();
  const Vec2 flat{tilt.x, tilt.y};
  const float length = glm::length(flat);
  // Only the direction of the tilt counts: (0.3, -0.4) gives (5.88, -7.84), at full strength. With
  // next to no tilt in the plane, gravity is set to zero, which avoids dividing by zero.
  physics2d::SetGravity(length > kTiny ? flat / length * kGravity : Vec2(0));

  const bool tipped = -0.2f < tilt.y && tilt.y < 0.5f;
  const bool full = liquid1Parent && liquid1Parent->childCount() > 0;
  // count is 1 while the drinking sound runs, so the sound starts and stops once a sip and not
  // every frame. Tipping the phone back just stops it; running out of drops also plays Aaah.
  if (tipped && full && count == 0) {
    WaterDrinking->Play();
    count = 1;
  } else if (count == 1 && !(tipped && full)) {
    WaterDrinking->Stop();
    if (!full) Aaah->Play();
    count = 0;
  }
}

void FruitsGenerator::OnFruitClicked(int index) {
  shell::Vibrate();
  const Vec3 turn = node().eulerAngles();
  Node& piece = Spawn(fruitPrefab, parent->position(), Euler({turn.x, turn.y, rng::Range(-90.f, 90.f)}));
  piece.SetActive(true);
  piece.SetParent(parent, Keep::WorldPose);
  piece.GetInChildren<SpriteRenderer>()->SetSprite(fruitSprites.at(index));
  piece.SetLocalScale(kFruitScale);
  After(kLandingTime, &FruitsGenerator::PlayItemDroppingSound);
}

// Decided as it lands, not as it was dropped.
void FruitsGenerator::PlayItemDroppingSound() {
  const bool empty = !liquid1Parent || liquid1Parent->childCount() == 0;
  const Ref<AudioSource> sound = empty ? EmptyGlass : FilledGlass;
  if (sound) sound->Play();
}

void DestroyOutOfView2::OnFrame() {
  const Ref<Camera> camera = Camera::Main();
  const Ref<SpriteRenderer> look = node().GetInChildren<SpriteRenderer>();
  if (!camera || !look) return;
  const Bounds box = look->bounds();
  const float top = camera->WorldToScreen(Vec3(box.center().x, box.max.y, 0)).y;
  const float bottom = camera->WorldToScreen(Vec3(box.center().x, box.min.y, 0)).y;
  // Screen y grows upwards from the bottom edge: on a screen 1920 high, a piece from -130 to -10
  // goes and one from -30 to 90 stays. Leaving sideways does not count.
  if (top < 0 || bottom > screen::Height()) node().Destroy();
}

void SpriteFlip::Initialize() {
  if (m_Initialized) return;
  m_Sprite = node().Get<SpriteRenderer>();
  if (m_Sprite) {
    m_Initialized = true;
  } else {
    LogError("SpriteFlip: no sprite renderer on {}", node().name());
  }
}

void SpriteFlip::OnFrame() {
  if (input::KeyDown(Key::G)) flip(true);
  if (input::KeyDown(Key::F)) flip(false);
}

void SpriteFlip::flip(bool flipX) {
  if (!m_Sprite) m_Sprite = node().Get<SpriteRenderer>();
  if (!m_Sprite) {
    LogError("SpriteFlip: no sprite renderer on {}", node().name());
    return;
  }
  // Reached only with a renderer at hand, so flippedX keeps its old value when the flip fails.
  flippedX = flipX;
  m_Sprite->flipX = flipX;
  if (m_Sprite->material()) m_Sprite->material().SetFloat("_Flip", flipX ? -1.f : 1.f);
}

}  // namespace kk::bubble_tea
