#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/sliced_node.h"
#include "engine/physics/contact.h"
#include "engine/physics3d/physics3d.h"

namespace kk::soap_cutting {

class KnifeControl;
class SoapManager;

/// A cutting plane in world space.
struct cPlane {
  Vec3 position{0};
  Vec3 normal{0};
};

/// The cells of one layer. The cutter counts the cell parent instead; this stays for the record.
struct yStage {
  std::vector<Ref<Node>> cells;
  void Add(Node& cell) { cells.emplace_back(cell); }
  int GetCurrentActive() const;
};

/// Shaves its bar layer by layer: each layer is diced into cells that wait, kinematic, for the knife;
/// when few are left the layer goes and the next one is diced. After the last, the hidden thing comes out.
class Cutter final : public Component {
 public:
  int xSlices = 5;
  int ySlices = 3;
  int zSlices = 4;
  Material crossSectionMat;
  Ref<Node> toDestroyParent;
  Ref<Node> finalPartsParent;
  Ref<Node> toReveal;

  /// Cut by the horizontal plane through the bar's own position; both halves are made.
  void Slice();
  std::optional<SlicedNode> SliceObject(const Node& obj, Vec3 cutPos, Vec3 cutNormal) const;

  int currentStage() const { return currentStage_; }
  bool canCut() const { return canCut_; }

 private:
  void OnStart() override;
  void OnFrame() override;

  void ConfigurePlanes();
  void GetSlice(int stageIndex);
  Routine SliceUpperStage(Ref<Node> layer);
  void ConfigureKnife();
  void CheckForNextStage();
  void AnimateObject();
  Routine ObjectAnimation();
  static void MakeCell(Node& cell);

  Ref<KnifeControl> knife_;
  bool canCut_ = false;
  bool first_ = true;
  Ref<MeshRenderer> renderer_;
  Ref<MeshCollider3D> meshCol_;
  Bounds initialBounds_;
  std::vector<cPlane> xSlicingPlanes_, ySlicingPlanes_, zSlicingPlanes_;
  std::vector<Ref<Node>> toDestroy_;
  std::vector<yStage> yStages_;
  int currentStage_ = 0;
};

/// Removes whatever falls onto it, except the knife.
class Destroyer final : public Component, public ContactListener {
 public:
  /// Played where a piece was taken, so it crumbles rather than vanishes.
  Template crumbs;

 private:
  void OnCollisionEnter(const Contact& other) override;
};

/// Pushes loose bodies within its trigger away from its centre across the floor, so knocked-off cells
/// leave the bar and drop off the board's edge.
class Drift final : public Component, public ContactListener {
 public:
  float acceleration = 30;

 private:
  void OnTriggerStay(const Contact& other) override;
};

}  // namespace kk::soap_cutting
