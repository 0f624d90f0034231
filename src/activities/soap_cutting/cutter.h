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

  /// The scene's knife, found at start.
  Ref<KnifeControl> knife;
  /// The layer's cells are ready; only then is the stage checked.
  bool canCut = false;
  /// The knife is still to get its first height.
  bool first = true;
  Ref<MeshRenderer> renderer;
  Ref<MeshCollider3D> meshCol;
  /// The bar's world bounds at start.
  Bounds initialBounds;
  std::vector<cPlane> xSlicingPlanes, ySlicingPlanes, zSlicingPlanes;
  /// Pieces to go once the layer is diced.
  std::vector<Ref<Node>> toDestroy;
  std::vector<yStage> yStages;
  /// The layer in play, from 0 at the top.
  int currentStage = 0;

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
