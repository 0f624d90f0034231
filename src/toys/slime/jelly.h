#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/contact.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace kk::slime {

/// One vertex of the blob, in the blob's own space.
struct JellyVertex {
  int vertexIndex = 0;
  Vec3 initialVertexPosition{0};
  Vec3 currentVertexPosition{0};
  Vec3 currentVelocity{0};

  void UpdateVelocity(float bounceSpeed, float dt) {
    currentVelocity -= (currentVertexPosition - initialVertexPosition) * bounceSpeed * dt;
  }
  void Settle(float stiffness, float dt) { currentVelocity *= 1 - stiffness * dt; }
  Vec3 GetCurrentDisplacement() const { return currentVertexPosition - initialVertexPosition; }
  /// `point` is in the blob's space.
  void ApplyPressureToVertex(Vec3 point, float pressure, float targetElevation, float follow, float maxFollow,
                             float aoe, float sum, float dt);
};

/// A blob of slime: every vertex springs back to its rest, and a press pushes the ones near it away.
class Jellyfier final : public Component, public ContactListener {
 public:
  float bounceSpeed = 20;
  float stiffness = 4;
  /// It can be dragged, and bumps dent it.
  bool controllable = false;
  std::vector<JellyVertex> jellyVertices;
  std::vector<Vec3> currentMeshVertices;

  /// One press at a world point.
  void ApplyPressureToPoint(Vec3 point, float pressure, float targetElevation, float follow, float maxFollow,
                            float aoe, float sum);

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnCollisionEnter(const Contact& other) override;
};

/// One slime of the picker.
struct Slime {
  std::string name;
  Sprite icon;
  Material material;
  float bounceSpeed = 20;
  float stiffness = 4;
  float pressure = 1;
  float targetElevation = 0.02f;
  float follow = 0;
  float maxFollow = 0;
  float aoe = 2;
  float sum = 0.05f;
  AudioClip loop;
  AudioClip release;
};

/// Presses the blob under the fingers, drags a blob that may be dragged, and plays the squish.
class Raycaster final : public Component {
 public:
  float pressure = 1;
  float targetElevation = 0.02f;
  float followFactor = 0;
  float maxFollow = 0;
  float aoe = 2;
  float sum = 0.05f;
  Ref<Camera> mainCamera;
  std::array<Ref<AudioSource>, 2> loopReleaseSounds;
  Ref<ui::Slider> slimeSoundSlider;
  bool playingSound = false;
  Ref<Node> target;
  Vec3 screenPosition{0};
  bool isMouseDrag = false;
  Vec3 offset{0};

  void ChangeSlimeVolume();

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  /// A blob under a finger, and where the finger meets it.
  struct Press {
    Ref<Jellyfier> blob;
    Vec3 point{0};
  };

  void DragDrop();
  Press BlobUnder(Vec2 screen) const;
  void PressBlob(const Press& press) const;
  void StartLoop();

  // The frame rate the app ran at before the slime asked for its own, given back when it goes.
  int previousFrameRate_ = 0;
};

class SlimeButton final : public Component {
 public:
  Ref<ui::Image> slimeImage;

  void Configure(Sprite slimeSprite) {
    if (slimeImage) slimeImage->SetSprite(std::move(slimeSprite));
  }
};

/// The picker: a tile for each slime, and the switch between them.
class SlimeManager final : public Component {
 public:
  Ref<Jellyfier> slime;
  Ref<MeshRenderer> slimeRenderer;
  Ref<Raycaster> raycaster;
  std::vector<Slime> slimes;
  Ref<Node> slimeContentParent;
  Template slimeButtonPrefab;

  void SetSlime(int slimeIndex);

 private:
  void OnStart() override;
};

}  // namespace kk::slime
