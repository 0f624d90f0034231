/*
 * Puts meshes on nodes of a test scene and checks what they show and what becomes of a node that
 * is cut, broken or shattered. The first tests follow vertices, materials and blend shapes through
 * the renderer, from the mesh it holds to the buffer it hands out. Breaking and shattering also
 * need frames to run, so that fragments can fall and a used-up node can disappear.
 */
#include "engine/mesh/breakable.h"
#include "engine/mesh/builders.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/mesh/shatterable.h"
#include "engine/mesh/sliced_node.h"
#include "engine/mesh/weld.h"
#include "engine/physics2d/collider.h"
#include "engine/physics3d/collider.h"
#include "engine/render/lit/lit_material.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"

namespace kk {
namespace {

using MeshComponents = EngineTest;

TEST_F(MeshComponents, EditingLeavesOtherHoldersOfTheMeshAlone) {
  auto& first = scene().Add("First").With<MeshRenderer>(mesh::Box({2, 2, 2}));
  // Both renderers hold one mesh until the first is edited. The edit must leave that mesh alone,
  // so the second keeps its maximum of 1.
  auto& second = scene().Add("Second").With<MeshRenderer>(first.sharedMesh());
  EXPECT_EQ(first.buffer().data()->max, Vec3(1));
  first.SetVertices(mesh::Box({4, 2, 2}).vertices);
  EXPECT_EQ(first.bounds().max, Vec3(2, 1, 1));
  EXPECT_EQ(first.buffer().data()->max, Vec3(2, 1, 1));
  EXPECT_EQ(second.mesh().bounds().max, Vec3(1));
  EXPECT_THROW(first.SetVertices({}), std::invalid_argument);
  // EditMesh gives free access to the mesh, so a missing normal comes to light only when the
  // buffer is asked for, while SetVertices refuses an empty list at once.
  second.EditMesh().normals.pop_back();
  EXPECT_THROW(second.buffer(), std::invalid_argument);
}

TEST_F(MeshComponents, ASubmeshWithoutAMaterialOfItsOwnWearsTheFirst) {
  constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
  MeshData mesh = mesh::Box({1, 1, 1});
  mesh.Append(mesh::Dimple(1, 1), 1);
  auto& renderer = scene().Add("Two").With<MeshRenderer>(std::move(mesh), LitMaterial({.color = kRed}));
  EXPECT_EQ(renderer.material(1), renderer.material());
  renderer.SetMaterial(1, LitMaterial({.color = kBlue}));
  // Replaces the first material only; slot 1 has one of its own by now and stays blue.
  renderer.SetMaterial(LitMaterial({.color = kGreen}));
  EXPECT_EQ(renderer.material(0).color(), kGreen);
  EXPECT_EQ(renderer.material(1).color(), kBlue);
  const std::vector<Material> both = renderer.Materials();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1].color(), kBlue);
  // A list of one takes away the second slot's own material, so it wears the first again.
  renderer.SetMaterials(std::vector<Material>{LitMaterial({.color = kRed})});
  EXPECT_EQ(renderer.material(1).color(), kRed);
}

// A soft body moves its mesh every frame: its seams stay hidden, and a seam torn open shows.
TEST_F(MeshComponents, MovedVerticesKeepTheirSeamsHiddenUntilTheSeamOpens) {
  const MeshData ball = mesh::EvenSphere(1, 12);
  auto& renderer = scene().Add("Ball").With<MeshRenderer>(ball);
  const std::vector<uint32_t> place = mesh::FirstInSamePlace(ball.vertices);
  // Searches for a vertex with an earlier one at the same place, the twin across a seam; place
  // holds the index of the first vertex there.
  size_t twin = 0;
  while (twin < place.size() && place[twin] == twin) ++twin;
  ASSERT_LT(twin, place.size());
  const size_t leader = place[twin];
  std::vector<Vec3> moved = ball.vertices;
  for (const float stretch : {1.5f, 2.f}) {
    for (size_t i = 0; i < moved.size(); ++i) moved[i] = ball.vertices[i] * Vec3(1, stretch, 1);
    renderer.SetVertices(moved);
    EXPECT_EQ(renderer.mesh().normals[twin], renderer.mesh().normals[leader]);
  }
  // Moves only one of the two, so they no longer share a place and each gets a normal from its own
  // side.
  moved[twin] += Vec3(0.01f, 0, 0);
  renderer.SetVertices(moved);
  EXPECT_NE(renderer.mesh().normals[twin], renderer.mesh().normals[leader]);
}

// A soft body at rest is given the same places frame after frame: they are sent to the graphics chip again
// only once something shown has changed.
TEST_F(MeshComponents, TheBufferIsFilledAgainOnlyWhenTheShownMeshChanges) {
  MeshData box = mesh::Box({2, 2, 2});
  box.AddBlendShape([](Vec3 at) { return at + kUp; });
  // Normals that no recalculation would give: the box's own would equal the recalculated ones and
  // hide that the first SetVertices replaces them.
  box.normals.assign(box.vertices.size(), kUp);
  auto& renderer = scene().Add("Box").With<MeshRenderer>(box);
  const auto revision = [&renderer] { return renderer.buffer().data()->vertexRevision; };
  const auto shown = [&renderer] { return renderer.buffer().data()->vertices[0].position; };
  std::vector<Vec3> places = box.vertices;
  const unsigned first = revision();
  renderer.SetVertices(places);
  EXPECT_NE(renderer.mesh().normals, box.normals) << "the first places given, even the same, bring normals";
  EXPECT_EQ(revision(), first + 1);
  renderer.SetVertices(places);
  EXPECT_EQ(revision(), first + 1);

  places[0] += Vec3(0.5f, 0, 0);
  renderer.SetVertices(places);
  EXPECT_EQ(revision(), first + 2);
  EXPECT_EQ(shown(), places[0]);
  // Weight 100 is the whole shape, one unit up, added to the corner that has already been moved.
  renderer.SetBlendShapeWeight(0, 100);
  EXPECT_EQ(revision(), first + 3);
  EXPECT_EQ(shown(), places[0] + kUp);
  renderer.SetVertices(places);
  renderer.SetBlendShapeWeight(0, 100);
  EXPECT_EQ(revision(), first + 3);
  renderer.SetBlendShapeWeight(0, 0);
  EXPECT_EQ(shown(), places[0]);
}

TEST_F(MeshComponents, BlendShapesAddUpAndOvershoot) {
  MeshData box = mesh::Box({2, 2, 2});
  box.AddBlendShape([](Vec3 at) { return at + kUp; }).AddBlendShape([](Vec3 at) { return at + kRight; });
  auto& renderer = scene().Add("Box").With<MeshRenderer>(box);
  // Weights are percentages and are not clamped to 0 to 100: these give 2.5 units up and half a
  // unit left.
  renderer.SetBlendShapeWeight(0, 250).SetBlendShapeWeight(1, -50);
  EXPECT_THAT(renderer.bounds().center(), IsNear(Vec3(-0.5f, 2.5f, 0)));
  EXPECT_THROW(renderer.SetBlendShapeWeight(2, 1), std::out_of_range);

  // A shape that a toy holds at a weight below the whole shows there, normals and all, what a plain one
  // shows whole.
  const auto squash = [](Vec3 at) { return at * Vec3(1.3f, 0.5f, 1.3f); };
  MeshData plain = mesh::EvenSphere(1, 6), held = plain;
  plain.AddBlendShape(squash);
  // The 60 is the weight at which this shape is complete, so 60 here has to match 100 on the plain
  // mesh.
  held.AddBlendShape(squash, 60);
  const MeshData whole =
      scene().Add("Plain").With<MeshRenderer>(plain).SetBlendShapeWeight(0, 100).PosedMesh();
  const MeshData posed = scene().Add("Held").With<MeshRenderer>(held).SetBlendShapeWeight(0, 60).PosedMesh();
  EXPECT_THAT(posed.bounds().size(), IsNear(Vec3(2.6f, 1, 2.6f)));
  for (size_t i = 0; i < posed.vertices.size(); ++i) {
    EXPECT_THAT(posed.vertices[i], IsNear(whole.vertices[i]));
    EXPECT_THAT(posed.normals[i], IsNear(whole.normals[i]));
  }
}

TEST_F(MeshComponents, ANodeIsCutByAWorldPlaneWhateverItsPose) {
  const Material outside = LitMaterial({}), inside = LitMaterial({});
  Node& bar = scene().Add("Holder").At(5, 0, 0).Scaled(2).Add("Bar").Turned({0, 30, 0}).Scaled(3, 1, 0.5f);
  bar.With<MeshRenderer>(mesh::Box({1, 1, 1}), outside);
  // The bar is 6 long in the world and turned by 30 degrees, so it spans x from about 2.15 to
  // 7.85. A plane at 0 misses it, one at 6 cuts it.
  EXPECT_FALSE(SlicedNode::Cut(bar, {0, 0, 0}, kRight, inside));

  // The normal points to the upper half, here x above 6; the second cut then keeps what lies below
  // y = 0.
  Node& right = SlicedNode::Cut(bar, {6, 0, 0}, kRight, inside).value().MakeUpper();
  Node& corner = SlicedNode::Cut(right, {0, 0, 0}, kUp, inside).value().MakeLower();
  const MeshRenderer& shown = *corner.Get<MeshRenderer>();
  const Bounds box = shown.PosedMesh().Transform(corner.localToWorld()).bounds();
  EXPECT_THAT(Vec2(box.min.x, box.max.y), IsNear(Vec2(6, 0)));
  EXPECT_FALSE(corner.parent());
  // Both cuts use the same inside material and share one slot instead of adding a third.
  EXPECT_TRUE(shown.Materials() == std::vector({outside, inside}));
}

TEST_F(MeshComponents, ABreakableFallsApartOnceAndItsNodeStays) {
  Node& vase = scene().Add("Vase").At(0, 5, 0);
  auto& whole = vase.With<MeshRenderer>(mesh::Sphere(1, 12));
  auto& collider = vase.With<SphereCollider3D>();
  auto& breakable = vase.With<Breakable>(8);
  Step();
  breakable.Fracture();
  // A second call must change nothing: the node still has 8 children below.
  breakable.Fracture();
  EXPECT_FALSE(whole.enabled() || collider.enabled());
  ASSERT_EQ(vase.childCount(), 8);
  RunFor(1.5s);
  EXPECT_EQ(vase.position(), Vec3(0, 5, 0));
  // Pieces of a unit ball at height 5 start above 4, so below 3 they have really fallen.
  for (const Ref<Node>& fragment : breakable.fragments()) EXPECT_LT(fragment->position().y, 3);
}

TEST_F(MeshComponents, ASpriteShattersWhereItShowsAndTheBlastScattersTheShards) {
  Bitmap leftThird(30, 30);
  // Only the left 10 of 30 columns are filled. Flipped on a plate from x = 2.5 to 5.5 they show
  // from 4.5 to 5.5, so shards of the empty part are left out and fewer than 20 remain.
  leftThird.Paste(0, 0, Bitmap(10, 30, Rgba8::White()));
  Node& heap = scene().Add("Heap");
  const Ref<Node> plate = scene().Add("Plate").At(4, 0);
  plate->With<SpriteRenderer>(Sprite(Texture(leftThird))).SetSize({3, 3}).flipX = true;
  auto& shatterable = plate->With<Shatterable>(20);
  shatterable.fragmentParent = heap;

  // With nothing prepared and no fragmentation allowed at run time, explode leaves the plate
  // alone.
  shatterable.allowRuntimeFragmentation = false;
  shatterable.explode();
  Step();
  ASSERT_TRUE(plate);

  shatterable.PrepareFragments();
  shatterable.explode();
  // Pushes from x = 3, left of the part that shows, so the shards have to fly to the right.
  heap.With<ExplosionForce>().Push({3, 0});
  EXPECT_THAT(heap.childCount(), testing::AllOf(testing::Ge(4), testing::Le(14)));
  for (Node& shard : heap.children()) {
    EXPECT_GT(shard.position().x, 3.9f);
    EXPECT_GT(shard.Get<Body2D>()->velocity().x, 1);
  }
  Step();
  EXPECT_FALSE(plate);
}

}  // namespace
}  // namespace kk
