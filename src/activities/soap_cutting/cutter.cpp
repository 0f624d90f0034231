/*
 * Dices a bar one layer at a time and moves on when few cells of that layer remain. OnStart works
 * out the planes and GetSlice takes off the top layer; a routine then cuts it into strips and
 * cells over several frames and sets canCut. From then on the frame check counts the children of
 * finalPartsParent, clears the rest and asks for the next layer, until the toy is brought out.
 * Destroyer and Drift deal with the loose pieces.
 */
#include "activities/soap_cutting/cutter.h"

#include "activities/soap_cutting/game_flow.h"
#include "activities/soap_cutting/knife.h"
#include "engine/core/routine.h"
#include "engine/core/timing.h"
#include "engine/render/camera.h"

namespace kk::soap_cutting {

int yStage::GetCurrentActive() const {
  return static_cast<int>(std::ranges::count_if(cells, [](const Ref<Node>& cell) { return bool(cell); }));
}

void Cutter::OnStart() {
  first = true;
  knife = scenes::Active().FindFirst<KnifeControl>();
  renderer = node().Get<MeshRenderer>();
  meshCol = node().Get<MeshCollider3D>();
  // Taken before the first cut: later the renderer holds only what is left of the bar, while the
  // planes and knife heights need the full size.
  initialBounds = renderer->bounds();
  yStages.assign(static_cast<size_t>(std::max(ySlices, 0)), yStage{});
  ConfigurePlanes();
  GetSlice(currentStage);
}

// A count of n needs n - 1 planes, so a count of one adds none. The y planes run from the top
// down: a bar 2.4 high centred at 1.2, in three layers, is cut at 1.6 and then 0.8.
void Cutter::ConfigurePlanes() {
  const Vec3 p = node().position();
  const Vec3 s = initialBounds.size();
  Log("Soap size {} {} {}", s.x, s.y, s.z);
  for (int i = 1; i < xSlices; ++i)
    xSlicingPlanes.push_back({p - kRight * (s.x / 2) + kRight * (s.x / xSlices) * float(i), kRight});
  for (int i = 1; i < ySlices; ++i)
    ySlicingPlanes.push_back({p + kUp * (s.y / 2) - kUp * (s.y / ySlices) * float(i), -kUp});
  for (int i = 1; i < zSlices; ++i)
    zSlicingPlanes.push_back({p - kForward * (s.z / 2) + kForward * (s.z / zSlices) * float(i), kForward});
}

// Empty when there is no cut, so test the result before using either half.
std::optional<SlicedNode> Cutter::SliceObject(const Node& obj, Vec3 cutPos, Vec3 cutNormal) const {
  return SlicedNode::Cut(obj, cutPos, cutNormal, crossSectionMat);
}

void Cutter::Slice() {
  const auto cut = SliceObject(node(), node().position(), kUp);
  if (!cut) return;
  cut->MakeUpper();
  cut->MakeLower();
  renderer->SetEnabled(false);
}

void Cutter::GetSlice(int stageIndex) {
  if (ySlices < 2) return;
  Ref<Node> layer;
  if (stageIndex < static_cast<int>(ySlicingPlanes.size())) {
    const cPlane& plane = ySlicingPlanes[static_cast<size_t>(stageIndex)];
    const auto cut = SliceObject(node(), plane.position, plane.normal);
    if (!cut) return;
    // The y normals point down, so the lower half is the top layer and the upper half is the rest
    // of the bar, which this node keeps.
    layer = cut->MakeLower();
    renderer->SetMesh(cut->upperMesh()).SetMaterials(cut->materials());
    if (meshCol) meshCol->SetMesh(*cut->upperMesh());
  } else {
    // No plane is left for the last layer, so the node itself is diced. It is hidden rather than
    // destroyed, because the Cutter on it still has to run.
    if (meshCol) meshCol->SetEnabled(false);
    renderer->SetEnabled(false);
    layer = node();
  }
  Start(SliceUpperStage(layer));
}

void Cutter::MakeCell(Node& cell) {
  // Small and mostly lying on the bar: their shadows would cost more than they show.
  if (const Ref<MeshRenderer> look = cell.Get<MeshRenderer>()) look->castsShadow = false;
  cell.With<BoxCollider3D>();
  cell.With<Body3D>(BodySettings{.kinematic = true, .mass = 0.2f});
}

Routine Cutter::SliceUpperStage(Ref<Node> layer) {
  co_await NextFrame();
  Ref<Node> piece = layer;
  for (const cPlane& plane : xSlicingPlanes) {
    const auto cut = SliceObject(*piece, plane.position, plane.normal);
    if (!cut) continue;
    Node& upper = cut->MakeUpper();
    Node& lower = cut->MakeLower();
    lower.SetParent(toDestroyParent);
    upper.SetParent(toDestroyParent);
    // The spent piece is by now a child of toDestroyParent, where it would pass for a strip.
    if (piece.get() != &node()) piece->DestroyNow();
    piece = upper;
  }

  if (zSlices <= 1) {
    for (Node& strip : toDestroyParent->children()) MakeCell(strip);
    ConfigureKnife();
    co_return;
  }

  co_await NextFrame();
  toDestroy.clear();
  std::vector<Ref<Node>> strips;
  for (Node& strip : toDestroyParent->children()) strips.emplace_back(strip);
  for (const Ref<Node>& strip : strips) {
    if (!strip) continue;
    Ref<Node> part = strip;
    for (size_t i = 0; i < zSlicingPlanes.size(); ++i) {
      const cPlane& plane = zSlicingPlanes[i];
      const auto cut = SliceObject(*part, plane.position, plane.normal);
      if (!cut) continue;
      Node& upper = cut->MakeUpper();
      cut->MakeLower().SetParent(finalPartsParent);
      const bool last = i + 1 == zSlicingPlanes.size();
      const cPlane* next = last ? nullptr : &zSlicingPlanes[i + 1];
      // A trial cut tells whether this remainder will be divided again. With four z slices, the
      // first two remainders are queued for removal and the third is the fourth cell.
      if (next && SliceObject(upper, next->position, next->normal)) {
        toDestroy.emplace_back(upper);
      } else {
        upper.SetParent(finalPartsParent);
      }
      part = upper;
    }
    toDestroy.push_back(strip);
    co_await NextFrame();
  }
  // The strips stay until all are diced, so the layer shows no gaps while the work is spread over
  // frames.
  for (const Ref<Node>& gone : toDestroy) {
    if (gone && gone.get() != &node()) gone->Destroy();
  }
  toDestroy.clear();
  for (Node& cell : finalPartsParent->children()) MakeCell(cell);
  ConfigureKnife();
}

void Cutter::ConfigureKnife() {
  canCut = true;
  // Only the first layer sets the height here; later ones get theirs in CheckForNextStage.
  if (!std::exchange(first, false) || !knife || ySlicingPlanes.empty()) return;
  const float e = renderer->bounds().size().y / 2;
  knife->CanCut(ySlicingPlanes.front().position.y + (2 * e / float(ySlices)) / 2);
}

void Cutter::OnFrame() {
  if (canCut) CheckForNextStage();
}

// An upper layer is done at six cells or fewer, the last at eleven or fewer. Of 24 cells, 18 must
// go from an upper layer but only 13 from the last.
void Cutter::CheckForNextStage() {
  const int n = finalPartsParent->childCount();
  const int last = ySlices - 1;
  const bool advance = currentStage < last ? n < 7 : currentStage == last && n <= 11;
  if (!advance) return;

  // Stays off until the next layer is diced; otherwise the emptied parent would count as another
  // finished layer.
  canCut = false;
  std::vector<Ref<Node>> left;
  for (Node& cell : finalPartsParent->children()) left.emplace_back(cell);
  for (const Ref<Node>& cell : left) {
    // Detached first, so the cell leaves the parent's count whenever its destruction takes effect.
    cell->SetParent(nullptr);
    cell->Destroy();
  }
  ++currentStage;
  if (currentStage > last) {
    if (knife) knife->CantCut();
    AnimateObject();
    if (Ref<Node> holder = node().parent(); holder && holder->parent()) {
      if (Ref<SoapManager> manager = holder->parent()->Get<SoapManager>()) manager->SetLevelComplete();
    }
    return;
  }
  GetSlice(currentStage);
  if (knife && !ySlicingPlanes.empty()) {
    const float h = initialBounds.size().y / float(ySlices);
    // The middle of the layer: with h at 0.8 and the first plane at 1.6, stage 1 gives 1.6 + 0.4 -
    // 0.8 = 1.2.
    knife->targetY = ySlicingPlanes.front().position.y + h / 2 - h * float(currentStage);
  }
}

void Cutter::AnimateObject() { Start(&Cutter::ObjectAnimation); }

Routine Cutter::ObjectAnimation() {
  if (!toReveal) co_return;
  const Ref<Node> item = toReveal;
  Vec3 target = item->position();
  if (const Ref<Camera> camera = Camera::Main()) {
    const Vec3 toCamera = camera->node().position() - item->position();
    if (glm::length(toCamera) >= 1e-5f) target += glm::normalize(toCamera) * 8.f;
  }
  // It may be taken away while it turns.
  while (item) {
    item->Rotate(Vec3(0, -90 * timing::Delta(), 0));
    // Covers a fifth of the remaining way each frame, 8 units to 6.4 to 5.12, so the approach
    // depends on the frame rate, while the turn keeps to 90 degrees a second.
    item->SetPosition(glm::mix(item->position(), target, 0.2f));
    co_await NextFrame();
  }
}

void Destroyer::OnCollisionEnter(const Contact& other) {
  if (!other.node || other.node->Get<KnifeControl>()) return;
  if (crumbs) Spawn(crumbs, other.node->position());
  other.node->Destroy();
}

void Drift::OnTriggerStay(const Contact& other) {
  if (!other.node) return;
  const Ref<Body3D> body = other.node->Get<Body3D>();
  // Cells still waiting in the bar are kinematic and must not be pushed.
  if (!body || body->kinematic) return;
  // Outwards, and never towards the back, where the table stays in view.
  Vec3 away = other.node->position() - node().position();
  away.y = 0;
  away.z = std::min(away.z, 0.f);
  // A body straight behind, say at (0, 0, 2), has nothing left after the clamp, and a zero vector
  // cannot be normalized.
  if (glm::length(away) < 1e-3f) away = kRight;
  body->AddForce(glm::normalize(away) * acceleration, ForceMode::Acceleration);
}

}  // namespace kk::soap_cutting
