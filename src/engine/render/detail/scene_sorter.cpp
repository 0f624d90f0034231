/*
 * Fills a draw list in painting order with what one camera shows or, without a camera, with the
 * overlays. It first bets that the registry's order is already right and draws straight from it,
 * spread over the cores when there are many renderers. If there are masks, groups or loose meshes,
 * or the bet fails, it collects items into groups, sorts them and draws them recursively. Cameras
 * are filled before the overlays, which are noted along the way to spare another walk through the
 * registry.
 */
#include "engine/render/detail/scene_sorter.h"

#include <algorithm>

#include "engine/core/parallel.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace kk::render {
namespace {

using Kind = Renderer::Kind;

float DepthOf(Vec3 position, const View& view) {
  // Rounded, so that arithmetic noise does not reorder things that lie in one plane.
  constexpr float kStepsPerUnit = 4096;
  // Depth runs along the view's forward axis. In steps of 1/4096, 10.0001 becomes 40960, the same
  // as 10. A depth that is not finite counts as 0, because a NaN compares as neither nearer nor
  // farther and would break the sort.
  const float depth = glm::dot(position - view.position, view.forward);
  return std::isfinite(depth) ? std::rint(depth * kStepsPerUnit) : 0;
}

/// Most of what most scenes show are sprites, and that class is final: asking one what it is needs no
/// virtual call.
SpriteRenderer* AsSprite(Renderer& renderer) {
  return typeid(renderer) == typeid(SpriteRenderer) ? static_cast<SpriteRenderer*>(&renderer) : nullptr;
}

/// Asks for every cache line that holds part of the bytes.
void AskForLines(const void* start, std::size_t bytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto first = reinterpret_cast<std::uintptr_t>(start);
  // Starts at the line that holds the first byte: 100 bytes from address 112 take in the lines at
  // 64, 128 and 192.
  for (std::uintptr_t line = first & ~(kLine - 1); line < first + bytes; line += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

/// Sorting and drawing a renderer reads most of a sprite and the pose at the front of its node, which
/// start anywhere in a line.
void AskForDrawing(const Renderer& renderer) {
  constexpr std::size_t kPoseBytes = 128;
  // The size of a sprite is used for other renderers too. A prefetch is only a hint and does not
  // fault, even past the end of a smaller object.
  AskForLines(&renderer, sizeof(SpriteRenderer));
  AskForLines(&renderer.node(), kPoseBytes);
}

Kind KindOf(Renderer& renderer) {
  const SpriteRenderer* sprite = AsSprite(renderer);
  return sprite ? sprite->kind() : renderer.kind();
}

/// What a renderer starts from, but for its material. What the last one left is mostly that, and
/// writes would cost more than looks.
void FreshState(DrawList::State& state) {
  if (state.clip) state.clip.reset();
  if (state.mask != DrawList::kNoMask) state.mask = DrawList::kNoMask;
  if (state.masking != Masking::Inside) state.masking = Masking::Inside;
}

void Call(Renderer& renderer, DrawList& list) {
  if (list.state.material != renderer.material()) list.state.material = renderer.material();
  if (!Guard("Draw", &renderer, [&] { renderer.Draw(list); })) list.EndMask();
}

}  // namespace

void SceneSorter::Fill(DrawList& list, const Camera* camera, std::span<const LooseMesh> looseMeshes) {
  // Group 0 is the outermost one and is always there, so an item's `group` of 0 can mean that it
  // is no group. Clearing it instead of replacing it keeps its storage.
  groups_.resize(1);
  groups_[0].clear();
  scopes_.clear();
  shapes_.clear();
  FindMarkers();

  const View& view = list.view();
  // `FindMarkers` has to run before this test. When the attempt succeeds the list is complete;
  // when it fails the list is empty again and the slow way starts afresh.
  if (markers_.empty() && looseMeshes.empty() && TryInOrder(list, camera)) {
    overlaysListed_ = overlaysListed_ || camera;
    return;
  }
  ForEachRenderer(camera, [&](Renderer& renderer) { Collect(renderer, camera, view); });
  // Loose meshes count up to just below the largest number, three of them as max - 3, max - 2 and
  // max - 1. On a tie they therefore come after renderers with ordinary build numbers, in the
  // order they were handed in.
  std::uint64_t built = UINT64_MAX - looseMeshes.size();
  for (const LooseMesh& loose : looseMeshes) {
    if (!camera || !camera->Shows(loose.layer)) continue;
    const Kind kind = loose.material.blend() == Blend::Opaque ? Kind::SolidMesh : Kind::ClearMesh;
    groups_[0].push_back({SortingLayer::Default, loose.sortingOrder, kind, DepthOf(loose.toWorld[3], view),
                          built++, nullptr, &loose});
  }
  DrawGroup(list, 0, false);
  // Set only when a camera's fill is done. A failed attempt may already have noted the overlays;
  // as the flag is still off, the walk that follows empties that list and notes them once more.
  overlaysListed_ = overlaysListed_ || camera;
}

// Visits renderers whether or not they are running, so a visitor has to check that itself. It
// cannot stop the walk early either.
template <class Visit>
void SceneSorter::ForEachRenderer(const Camera* camera, Visit visit) {
  if (!camera && overlaysListed_) {
    // Game code may have run since the cameras listed them.
    for (const Ref<Renderer>& renderer : overlays_) {
      if (renderer) visit(*renderer);
    }
    return;
  }
  const bool listing = camera && !overlaysListed_;
  if (listing) overlays_.clear();
  Use<Registry<Renderer>>().ForEach(
      [&](Renderer& renderer) {
        if (listing && renderer.running() && KindOf(renderer) == Kind::Overlay)
          overlays_.emplace_back(renderer);
        visit(renderer);
      },
      AskForDrawing);
}

void SceneSorter::FindMarkers() {
  markers_.clear();
  Use<Registry<SortingGroup>>().ForEach([&](const SortingGroup& group) {
    if (group.running()) markers_[&group.node()].group = &group;
  });
  Use<Registry<Mask>>().ForEach([&](const Mask& mask) {
    // Masks that are switched off count too. Otherwise what lies below one would be taken for
    // ordinary pictures and painted; `Collect` drops it instead.
    if (mask.alive()) markers_[&mask.node()].mask = &mask;
  });
  Use<Registry<Masked>>().ForEach([&](const Masked& masked) {
    if (masked.running()) markers_[&masked.node()].masked = &masked;
  });
}

// Finds which group, mask shape and masking apply to a node, from the nearest marked node at or
// above it. The answer is kept per marked node, so a group is entered once however many renderers
// are below it.
SceneSorter::Scope SceneSorter::ScopeOf(const Node& node, const View& view) {
  const Node* marked = &node;
  while (marked && !markers_.contains(marked)) marked = marked->parent().get();
  if (!marked) return {};
  if (const auto known = scopes_.find(marked); known != scopes_.end()) return known->second;

  // The outer scope comes first, since a new group has to be listed in the group around it.
  Scope scope = marked->parent() ? ScopeOf(*marked->parent(), view) : Scope();
  const Markers& markers = markers_[marked];
  if (markers.mask || markers.masked) {
    // Both are replaced together: a node with just a `Masked`, below a mask, makes what is under
    // it a picture again instead of part of the shape.
    scope.shapes = markers.mask;
    scope.masked = markers.masked;
  }
  if (const SortingGroup* group = markers.group) {
    // The group is one item in the group around it, placed by its own node, and its contents get
    // the next free index. The first one gets 1, as group 0 exists already.
    const int index = static_cast<int>(groups_.size());
    groups_[scope.group].push_back({group->sortingLayer, group->sortingOrder, Kind::Flat,
                                    DepthOf(marked->position(), view), group->buildOrder(), nullptr, nullptr,
                                    index});
    groups_.emplace_back();
    scope.group = index;
  }
  return scopes_[marked] = scope;
}

// Far things come first, and build order settles ties. This must agree with `PaintsBefore` for
// items that are not solid, or the quick way and the sorted way would paint the same scene
// differently.
bool SceneSorter::FlatPaintsBefore(const FlatPlace& a, const FlatPlace& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.built < b.built;
}

// Draws while walking and gives up at the first renderer that is out of order. After that a number
// of fills go straight to sorting, so that a scene which stays unordered does not pay for a failed
// attempt each time.
bool SceneSorter::TryInOrder(DrawList& list, const Camera* camera) {
  if (sortedFills_ > 0) {
    --sortedFills_;
    return false;
  }
  if (camera && Use<Registry<Renderer>>().size() >= kSharedFrom) {
    if (unsharedFills_ > 0) {
      --unsharedFills_;
    } else if (const Verdict verdict = TrySpritesTogether(list, *camera); verdict == Verdict::InOrder) {
      return true;
    } else if (verdict == Verdict::OutOfOrder) {
      sortedFills_ = kSortedFillsBeforeRetrying;
      return false;
    } else {
      // Unsure rules out only the shared way. The walk below runs on one core and can also take
      // renderers that are not plain quads, so it still gets its chance.
      unsharedFills_ = kSortedFillsBeforeRetrying;
    }
  }
  bool inOrder = true, first = true;
  FlatPlace previous{};
  ForEachRenderer(camera, [&](Renderer& renderer) {
    if (!inOrder || !renderer.running()) return;
    SpriteRenderer* sprite = AsSprite(renderer);
    const Kind kind = sprite ? sprite->kind() : renderer.kind();
    if (!Wanted(kind, camera)) return;
    if (camera && !(sprite ? sprite->SeenBy(*camera) : renderer.SeenBy(*camera))) return;
    const FlatPlace place{renderer.sortingLayer, renderer.sortingOrder,
                          DepthOf(renderer.node().position(), list.view()), renderer.buildOrder()};
    // Meshes always need the sorted way: solid ones are ordered near to far, and they change how
    // the flat things around them are drawn.
    inOrder =
        kind != Kind::SolidMesh && kind != Kind::ClearMesh && (first || FlatPaintsBefore(previous, place));
    if (!inOrder) return;
    previous = place;
    first = false;
    if (sprite && sprite->DrawsOneQuad()) {
      sprites_.push_back(sprite);
      if (sprites_.size() == kSpritesDrawnTogether) DrawSprites(list);
      return;
    }
    // Waiting sprites come before this renderer, so they have to reach the list first.
    DrawSprites(list);
    DrawAlone(list, renderer);
  });
  // Also needed after a failure: it empties `sprites_`, which would otherwise carry over into the
  // next fill. The reset below throws away what was drawn.
  DrawSprites(list);
  if (inOrder) return true;
  list.Reset(list.view());
  sortedFills_ = kSortedFillsBeforeRetrying;
  return false;
}

// Lets the cores check and write sprites in shares, then joins the shares in order. Until all
// verdicts are in, the list has gained no commands and neither the overlays nor the scene have
// been touched, so returning early leaves nothing to undo.
SceneSorter::Verdict SceneSorter::TrySpritesTogether(DrawList& list, const Camera& camera) {
  const std::size_t slots = Use<Registry<Renderer>>().size();
  const bool listing = !overlaysListed_;
  const View& view = list.view();
  // Rounded up: if a share held 1000 slots, 2500 slots would make 3 shares, the last of them half
  // full.
  shares_.resize((slots + kShareSize - 1) / kShareSize);
  // Each share writes its quads where they would go if every slot drew one; they close up as they are
  // added.
  Vertex* room = list.QuadsAhead(slots).data();
  ParallelFor(static_cast<int>(shares_.size()), [&](int i) {
    const std::size_t begin = i * kShareSize;
    FillShare(shares_[i], begin, std::min(begin + kShareSize, slots), room + begin * 4, camera, view,
              listing);
  });

  const Share* previous = nullptr;
  // One unsure share decides for the whole, even when another is out of order. The walk on one
  // core then handles its renderers and finds the disorder by itself.
  for (const Share& share : shares_) {
    if (share.verdict == Verdict::Unsure) return Verdict::Unsure;
  }
  for (const Share& share : shares_) {
    if (share.verdict == Verdict::OutOfOrder) return Verdict::OutOfOrder;
    if (!share.any) continue;
    // Each share has checked its own order, so only the seams remain. Shares that drew nothing are
    // passed over, and the last sprite before them is compared with the first one after.
    if (previous && !FlatPaintsBefore(previous->last, share.first)) return Verdict::OutOfOrder;
    previous = &share;
  }

  // What the cores worked out but could not keep, as they must not change the scene.
  for (const Share& share : shares_) {
    for (const Node* node : share.stale) node->localToWorld();
  }
  if (listing) {
    overlays_.clear();
    for (const Share& share : shares_) {
      for (Renderer* renderer : share.overlays) overlays_.emplace_back(*renderer);
    }
  }
  FreshState(list.state);
  for (std::size_t i = 0; i < shares_.size(); ++i) {
    // Shares begin at fixed places but are packed as they join: if the first one drew 3 quads, the
    // second one's vertices move down to start 12 after the beginning.
    const Vertex* written = room + i * kShareSize * 4;
    for (const Run& run : shares_[i].runs) {
      const SpriteRenderer& leader = *run.leader;
      if (list.state.material != leader.material()) list.state.material = leader.material();
      Vertex* place = list.AddQuads(leader.sprite().texture(), run.quads).data();
      // Never after what is written, so the copy may overlap.
      if (place != written) std::copy_n(written, run.quads * 4, place);
      written += run.quads * 4;
    }
  }
  return Verdict::InOrder;
}

// Runs on several cores at once, so it only reads the scene and writes to its own share and its
// own stretch of vertices. What has to change in the scene is noted for the caller.
void SceneSorter::FillShare(Share& share, std::size_t begin, std::size_t end, Vertex* quads,
                            const Camera& camera, const View& view, bool listing) {
  // Worked on aside, as the shares of other cores lie next to this one.
  std::vector<Run> runs = std::move(share.runs);
  std::vector<Renderer*> overlays = std::move(share.overlays);
  std::vector<const Node*> stale = std::move(share.stale);
  // The vectors still hold what the last fill left, and clearing them keeps their storage for this
  // one.
  runs.clear();
  overlays.clear();
  stale.clear();
  FlatPlace first{}, last{};
  bool any = false;
  Verdict verdict = Verdict::InOrder;
  Use<Registry<Renderer>>().ForEachIn(
      begin, end,
      [&](Renderer& renderer) {
        if (!renderer.running()) return;
        SpriteRenderer* sprite = AsSprite(renderer);
        const Kind kind = sprite ? sprite->kind() : renderer.kind();
        if (listing && kind == Kind::Overlay) overlays.push_back(&renderer);
        if (verdict != Verdict::InOrder || !Wanted(kind, &camera)) return;
        // Asked before visibility, so a wanted renderer of another sort makes the share unsure
        // even when it is out of view. Its own drawing code is thus not run here.
        if (!sprite || !sprite->DrawsOneQuad()) {
          verdict = Verdict::Unsure;
          return;
        }
        // A sprite out of view leaves `quads` where it is, so the written quads lie without gaps
        // and the runs can be copied whole.
        if (!sprite->SeenBy(camera)) return;
        const Node& node = sprite->node();
        Mat4 toWorld;
        if (!node.PeekLocalToWorld(toWorld)) {
          verdict = Verdict::Unsure;
          return;
        }
        if (node.stale()) stale.push_back(&node);
        const FlatPlace place{renderer.sortingLayer, renderer.sortingOrder, DepthOf(toWorld[3], view),
                              renderer.buildOrder()};
        if (any && !FlatPaintsBefore(last, place)) {
          verdict = Verdict::OutOfOrder;
          return;
        }
        if (!any) first = place;
        last = place;
        any = true;
        // Neighbours that draw alike share a run, and the leader's material and texture serve them
        // all.
        if (runs.empty() || !sprite->DrawsLike(*runs.back().leader)) runs.push_back({sprite, 0});
        ++runs.back().quads;
        sprite->WriteQuad(quads, toWorld);
        quads += 4;
      },
      AskForDrawing);
  share = {std::move(runs), std::move(overlays), std::move(stale), first, last, any, verdict};
}

bool SceneSorter::Wanted(Kind kind, const Camera* camera) {
  // Nested renderers are left to whatever draws them. Overlays are wanted exactly when there is no
  // camera, the other kinds exactly when there is one.
  return kind != Kind::Nested && (kind == Kind::Overlay) == (camera == nullptr);
}

void SceneSorter::Collect(Renderer& renderer, const Camera* camera, const View& view) {
  if (!renderer.running()) return;
  const Kind kind = KindOf(renderer);
  if (!Wanted(kind, camera)) return;
  const Scope scope = markers_.empty() ? Scope() : ScopeOf(renderer.node(), view);
  if (scope.shapes) {
    // Renderers below a mask form its shape and are not painted themselves. They are kept unsorted
    // and without a visibility test. A mask that is not running gets no entry, which `ShapeOf`
    // reports as no mask.
    if (scope.shapes->running()) {
      Shape& shape = shapes_[scope.shapes];
      shape.renderers.push_back(&renderer);
      shape.masked = scope.masked;
    }
  } else if (!camera || renderer.SeenBy(*camera)) {
    groups_[scope.group].push_back({renderer.sortingLayer, renderer.sortingOrder, kind,
                                    DepthOf(renderer.node().position(), view), renderer.buildOrder(),
                                    &renderer, nullptr, 0, scope.masked});
  }
}

// Within one layer and order, solid meshes come first, near to far, and the rest follow far to
// near. Solids at depths 9 and 5 with flat things at 3 and 7 are painted 5, 9, 7, 3.
bool SceneSorter::PaintsBefore(const Item& a, const Item& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  const bool solid = a.kind == Kind::SolidMesh;
  if (solid != (b.kind == Kind::SolidMesh)) return solid;
  // Near solids first, so that what they hide need not be shaded.
  if (a.depth != b.depth) return solid ? a.depth < b.depth : a.depth > b.depth;
  return a.built < b.built;
}

void SceneSorter::DrawGroup(DrawList& list, int group, bool amongMeshes) {
  // This reference stays in use while inner groups are drawn, so no group may be added once
  // drawing has begun: growing `groups_` could move it.
  std::vector<Item>& items = groups_[group];
  const auto before = [](const Item& a, const Item& b) { return PaintsBefore(a, b); };
  if (!std::ranges::is_sorted(items, before)) std::ranges::sort(items, before);
  for (auto first = items.begin(); first != items.end();) {
    bool among = amongMeshes;
    auto last = first;
    for (; last != items.end() && last->layer == first->layer && last->order == first->order; ++last) {
      // One mesh is enough to mark all items of the same layer and order, flat ones included.
      // Inner groups inherit the mark through `DrawItem`.
      among = among || last->kind == Kind::SolidMesh || last->kind == Kind::ClearMesh;
    }
    for (; first != last; ++first) DrawItem(list, *first, among);
  }
}

void SceneSorter::DrawItem(DrawList& list, const Item& item, bool amongMeshes) {
  // An inner group is drawn whole at its place, so nothing from outside gets between its items.
  if (item.group != 0) return DrawGroup(list, item.group, amongMeshes);
  // Has to come before the state is set, because making the shape draws into the list and
  // overwrites its state.
  const DrawList::MaskId mask = item.masked ? ShapeOf(list, item.masked->mask.get()) : DrawList::kNoMask;
  const Masking masking = mask != DrawList::kNoMask ? item.masked->masking : Masking::Inside;
  // Without a shape there is no inside, so nothing is shown. With the other masking the item is
  // drawn uncut.
  if (item.masked && mask == DrawList::kNoMask && item.masked->masking == Masking::Inside) return;
  list.state.clip.reset();
  list.state.mask = mask;
  list.state.masking = masking;
  list.SetAmongMeshes(amongMeshes);
  if (item.renderer) return Call(*item.renderer, list);
  Guard("DrawMesh", nullptr,
        [&] { list.AddMesh(item.loose->mesh, item.loose->toWorld, item.loose->material); });
}

void SceneSorter::DrawAlone(DrawList& list, Renderer& renderer) {
  FreshState(list.state);
  Call(renderer, list);
}

void SceneSorter::DrawSprites(DrawList& list) {
  if (sprites_.empty()) return;
  FreshState(list.state);
  SpriteRenderer::DrawMany(list, sprites_);
  // The storage is kept for the next lot.
  sprites_.clear();
}

DrawList::MaskId SceneSorter::ShapeOf(DrawList& list, const Mask* mask) {
  // Not finding it covers both a missing mask and one with no running renderers below it.
  const auto found = shapes_.find(mask);
  if (found == shapes_.end()) return DrawList::kNoMask;
  Shape& shape = found->second;
  // A shape is made once per fill and its id reused. `drawing` ends a ring of masks: if A is cut
  // by B and B by A, the inner request for A gets no mask instead of recursing for ever.
  if (shape.id != DrawList::kNoMask || shape.drawing) return shape.id;
  // A shape cut by another mask is drawn within that one's shape, which is made first.
  const Masked* within = shape.masked;
  shape.drawing = true;
  const DrawList::MaskId cut = within ? ShapeOf(list, within->mask.get()) : DrawList::kNoMask;
  shape.drawing = false;
  if (within && cut == DrawList::kNoMask && within->masking == Masking::Inside) return DrawList::kNoMask;
  // Starts from an empty state, as this can happen in the middle of drawing other items. The
  // caller sets its own state afterwards.
  list.state = {};
  list.state.mask = cut;
  if (cut != DrawList::kNoMask) list.state.masking = within->masking;
  list.BeginMask();
  for (Renderer* renderer : shape.renderers) Call(*renderer, list);
  return shape.id = list.EndMask();
}

}  // namespace kk::render
