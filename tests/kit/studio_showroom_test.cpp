// Scenes that show every 3D material and builder. Their pictures are left in build/showroom/.
#include "engine/mesh/fracture.h"
#include "kit/backdrop.h"
#include "kit/studio.h"
#include "support/play_test.h"

namespace kk {
namespace {

constexpr Color kCoral = Color::Hex(0xff5a4e), kSun = Color::Hex(0xffc531), kTeal = Color::Hex(0x1fc2b0),
                kSky = Color::Hex(0x3d9bff), kLilac = Color::Hex(0xa678f0), kPink = Color::Hex(0xff7fb0);

/// Stands a mesh on the table.
MeshRenderer& Place(Scene& scene, Vec2 spot, float turn, MeshData mesh, Material material) {
  // Lifts the node by as much as the mesh reaches below its origin: a lowest vertex at -1.15 puts
  // the node at y = 1.15 and the mesh on y = 0. `spot.y` is the depth, z, on the table. The bounds
  // must be read here, before the mesh is moved away below.
  Node& node = scene.Add("Exhibit").At(spot.x, -mesh.bounds().min.y, spot.y).Turned({0, turn, 0});
  return node.With<MeshRenderer>(std::move(mesh), std::move(material));
}

void AddClicker(Scene& scene, Vec2 spot) {
  Node& box =
      Place(scene, spot, 24, mesh::RoundedBox({4.6f, 1.7f, 3.2f}, 0.5f, {4}), kit::Plastic(kCoral)).node();
  // The button and the dimple are children of the box, so their places count from its middle and
  // they turn with its 24 degrees.
  box.Add("Button")
      .At(-0.95f, 0.95f, 0)
      .With<MeshRenderer>(mesh::Cylinder(0.8f, 0.8f, 0.22f), kit::Plastic(kSun));
  box.Add("Dimple")
      .At(1.05f, 0.86f, 0)
      .Turned({90, 0, 0})
      .With<MeshRenderer>(mesh::Dimple(0.85f, 0.6f), kit::Rubber(kTeal));
}

void AddBrokenSoap(Scene& scene, Vec2 spot) {
  const Material soap = kit::Soap(Color::Hex(0xa8e6c8));
  for (const mesh::Fragment& piece : mesh::Fracture(mesh::RoundedBox({2.8f, 1, 1.8f}, 0.35f), 6)) {
    // Spreads the pieces sideways by a quarter and leaves their heights alone: a centre at x = 1
    // goes to 1.25. Gaps open between them, while the bar, 1 high, still rests on the table thanks
    // to the 0.5.
    const Vec3 at = Vec3(spot.x, 0.5f, spot.y) + piece.center * Vec3(1.25f, 1, 1.25f);
    scene.Add("Soap").At(at).With<MeshRenderer>(piece.mesh, soap);
  }
}

void BuildTable(Scene& scene) {
  kit::AddTableStudio(scene, {.focus = {0, 0.6f, 0}});
  // Place takes its mesh by value, so each call below gets its own copy of this cube.
  const MeshData cube = mesh::RoundedBox({2.3f, 2.3f, 2.3f}, 0.35f);
  Place(scene, {-3.4f, 9.5f}, 30, cube, kit::Wood());
  Place(scene, {0.1f, 10}, 20, cube, kit::Rubber(kSky));
  Place(scene, {3.6f, 9.5f}, 35, cube, kit::Metal());
  Place(scene, {-3.3f, 4.6f}, 0, mesh::Sphere(1.25f, 40), kit::Metal(Color::Hex(0xffd27a)));
  Place(scene, {0.1f, 5.2f}, 30, cube, kit::Glass());
  Place(scene, {3.4f, 4.6f}, 0, mesh::Sphere(1.25f, 40), kit::Plastic(kTeal));
  AddClicker(scene, {-1.6f, 0});
  Place(scene, {3.1f, 0}, 0, mesh::Torus(0.95f, 0.5f), kit::Plastic(kLilac));
  // Scaled before it is placed, so that Place measures the flattened ball and it doesn't float.
  Place(scene, {-3, -4.4f}, 0, mesh::Sphere(1.3f).Scale({1, 0.75f, 1}), kit::Jelly(Color::Hex(0x7be03a)));
  const Outline star = outline::Rounded(outline::Star(5, 1.8f, 0.9f), 0.3f);
  // An outline is extruded upright, facing the front; the quarter turn lays the star flat before
  // Place reads its lowest point.
  Place(scene, {0, -4.4f}, 10, mesh::Extrude(star, {.depth = 0.8f, .bevel = 0.28f}).Rotate({90, 0, 0}),
        kit::Plastic(kSun));
  // Radius and height of a profile that starts and ends on the axis: out along the foot, up the
  // outer wall, over the rim at 2.05 and down the inner wall to a floor 0.25 thick.
  const std::vector<Vec2> cup = {{0, 0},    {0.8f, 0},     {1.05f, 2}, {0.97f, 2.05f},
                                 {0.9f, 2}, {0.7f, 0.25f}, {0, 0.25f}};
  Place(scene, {3.1f, -4.6f}, 0, mesh::Lathe(cup), kit::Glass());
  AddBrokenSoap(scene, {-2, -8.2f});
  Place(scene, {2.1f, -8.2f}, -20, mesh::RoundedBox({2.6f, 1.3f, 1.7f}, 0.15f), kit::Sand(kPink));
}

void BuildPlainBox(Scene& scene) {
  kit::AddTableStudio(scene,
                      {.focus = {0, 1.5f, 0}, .pitch = 42, .table = kWhite, .picture = "kit/table_birch"});
  Place(scene, {0, 0}, 32, mesh::RoundedBox({6.4f, 3.6f, 5.2f}, 0.9f, {6}), kit::Plastic(kCoral));
}

void BuildPopIt(Scene& scene) {
  kit::AddBackdrop(scene, kit::Backdrop::Sky);
  kit::AddFrontStudio(scene);
  constexpr Color kRows[] = {kLilac, kSky, kTeal, kSun, kCoral};
  const Material silicone = kit::Rubber(kWhite);
  // One mesh and one material serve all 25 bubbles; colour and blend shape weight are set on each
  // renderer.
  const SharedMesh dimple = Share(mesh::Dimple(0.76f, 0.42f));
  mesh::Extrusion tray{.depth = 0.5f, .bevel = 0.06f, .bevelSegments = 2};
  for (int i = 0; i < 25; ++i) {
    // Five columns by five rows, 1.62 apart and lowered by 2.5: bubble 0 is at (-3.24, -5.74),
    // bubble 24 at (3.24, 0.74). Hole and bubble share this point, so they stay in line.
    const Vec2 at = Vec2(i % 5 - 2, i / 5 - 2) * 1.62f - Vec2(0, 2.5f);
    tray.holes.push_back(outline::Circle(0.66f, at, 16));
    auto& bubble = scene.Add("Bubble").At(WithZ(at, -0.25f)).With<MeshRenderer>(dimple, silicone);
    // Each row has its own colour, and every third bubble, nine in all, has its blend shape at
    // full weight.
    bubble.SetColor(kRows[i / 5]).SetBlendShapeWeight(0, i % 3 == 0 ? 100 : 0);
  }
  Outline edge = outline::Rectangle({8.9f, 8.9f}, 1.2f);
  // The same 2.5 as for the bubbles: the holes are already lowered, so the rim has to follow them.
  for (Vec2& point : edge) point.y -= 2.5f;
  scene.Add("Tray").With<MeshRenderer>(mesh::Extrude(edge, tray), silicone).SetColor(Color::Hex(0xfff1dc));

  scene.Add("Heart")
      .At(-2.3f, 5.6f, -0.2f)
      .With<MeshRenderer>(
          mesh::Extrude(outline::Heart(4), {.depth = 1.4f, .bevel = 0.6f, .bevelSegments = 6}),
          kit::Jelly(kPink));
  std::vector<Vec3> coil;
  // 71 points at 11 degrees a step make a little over two turns, while the radius grows from 0.3
  // to 1.98. That is about 0.79 a turn, which keeps the tube's windings apart.
  for (int i = 0; i <= 70; ++i) coil.push_back(WithZ(Direction(11.f * i) * (0.3f + 0.024f * i), 0));
  scene.Add("Coil").At(2.4f, 5.6f, 0.2f).With<MeshRenderer>(mesh::Tube(coil, 0.3f), kit::Plastic(kSky));
}

struct StudioShowroom : PlayTest {
  StudioShowroom() : PlayTest({.size = {810, 1440}}) {}
};

// A shader that fails to compile is a fault, and fails the test.
TEST_F(StudioShowroom, DrawsEveryMaterialAndBuilder) {
  // The name serves as the scene's, the picture's and the failure message's.
  for (const auto& [name, build] :
       {std::pair{"table", &BuildTable}, {"plain_box", &BuildPlainBox}, {"pop_it", &BuildPopIt}}) {
    Open(name, build);
    Exhibit(name);
    EXPECT_LE(Draw(), 60) << name;
  }
}

}  // namespace
}  // namespace kk
