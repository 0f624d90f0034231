#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/mask.h"
#include "engine/render/renderer.h"

namespace kk {
class SpriteRenderer;
}

namespace kk::render {

/// A mesh that is shown for one frame.
struct LooseMesh {
  MeshBuffer mesh;
  Mat4 toWorld;
  Material material;
  int layer = 0;
  int sortingOrder = 0;
};

/// Has the scene's renderers add themselves to a draw list, in painting order and with their masks.
class SceneSorter {
 public:
  /// With no camera, lists the overlay. The list must have been reset to the view.
  void Fill(DrawList& list, const Camera* camera, std::span<const LooseMesh> looseMeshes);
  /// The overlay comes after the cameras, which note its few renderers on the way.
  void BeginFrame() { overlaysListed_ = false; }

 private:
  /// What a node has from the components on and above it.
  struct Scope {
    int group = 0;
    const Mask* shapes = nullptr;
    const Masked* masked = nullptr;
  };
  struct Markers {
    const SortingGroup* group = nullptr;
    const Mask* mask = nullptr;
    const Masked* masked = nullptr;
  };
  struct Item {
    SortingLayer layer;
    int order;
    Renderer::Kind kind;
    float depth;
    std::uint64_t built;
    // It is one of these three.
    Renderer* renderer = nullptr;
    const LooseMesh* loose = nullptr;
    int group = 0;
    const Masked* masked = nullptr;
  };
  struct Shape {
    std::vector<Renderer*> renderers;
    /// A `Masked` beside the `Mask` on its node, which cuts the shape itself.
    const Masked* masked = nullptr;
    DrawList::MaskId id = DrawList::kNoMask;
    bool drawing = false;
  };

  /// What orders flat things, and only that: it is worked out for every renderer.
  struct FlatPlace {
    SortingLayer layer;
    int order;
    float depth;
    std::uint64_t built;
  };
  struct Run {
    const SpriteRenderer* leader;
    std::size_t quads;
  };
  enum class Verdict { InOrder, OutOfOrder, Unsure };
  /// What one core found in its part of a large scene.
  struct alignas(64) Share {
    std::vector<Run> runs;
    std::vector<Renderer*> overlays;
    /// Nodes whose matrices were worked out but not kept.
    std::vector<const Node*> stale;
    FlatPlace first, last;
    bool any;
    Verdict verdict;
  };

  /// With no masks, groups or meshes, renderers that are already listed in painting order are drawn as
  /// they are met, which spares a second visit to each. Returns false, having drawn nothing, otherwise.
  bool TryInOrder(DrawList& list, const Camera* camera);
  /// Like `TryInOrder`, for a large scene that shows plain sprites only, spread over the cores. Unsure,
  /// having drawn nothing, if anything else is to be drawn, or a matrix would have to be brought up to date.
  Verdict TrySpritesTogether(DrawList& list, const Camera& camera);
  /// Writes a quad for each slot's sprite from `quads` on, in order.
  void FillShare(Share& share, std::size_t begin, std::size_t end, Vertex* quads, const Camera& camera,
                 const View& view, bool listing);
  /// Whether a running renderer of this kind is drawn by the camera, or with none by the overlay.
  static bool Wanted(Renderer::Kind kind, const Camera* camera);
  static bool PaintsBefore(const Item& a, const Item& b);
  /// As `PaintsBefore` has it for two flat things.
  static bool FlatPaintsBefore(const FlatPlace& a, const FlatPlace& b);
  template <class Visit>
  void ForEachRenderer(const Camera* camera, Visit visit);
  void FindMarkers();
  Scope ScopeOf(const Node& node, const View& view);
  void Collect(Renderer& renderer, const Camera* camera, const View& view);
  void DrawGroup(DrawList& list, int group, bool amongMeshes);
  void DrawItem(DrawList& list, const Item& item, bool amongMeshes);
  /// A flat renderer outside masks, groups and meshes.
  static void DrawAlone(DrawList& list, Renderer& renderer);
  /// Those noted in `sprites_`, which are drawn next.
  void DrawSprites(DrawList& list);
  DrawList::MaskId ShapeOf(DrawList& list, const Mask* mask);

  std::unordered_map<const Node*, Markers> markers_;
  std::unordered_map<const Node*, Scope> scopes_;
  std::unordered_map<const Mask*, Shape> shapes_;
  /// The first is the scene itself.
  std::vector<std::vector<Item>> groups_;
  /// A scene out of order tends to stay so, and trying costs a visit to each renderer.
  static constexpr int kSortedFillsBeforeRetrying = 60;
  int sortedFills_ = 0;
  std::vector<Ref<Renderer>> overlays_;
  /// Fewer renderers than this are sorted faster than the cores can be woken.
  static constexpr std::size_t kSharedFrom = 4096;
  static constexpr std::size_t kShareSize = 1024;
  std::vector<Share> shares_;
  /// A scene that was unsure once tends to stay so.
  int unsharedFills_ = 0;
  /// Plain sprites in painting order, drawn together. Few enough that they are still in the cache.
  std::vector<SpriteRenderer*> sprites_;
  static constexpr std::size_t kSpritesDrawnTogether = 32;
  bool overlaysListed_ = false;
};

}  // namespace kk::render
