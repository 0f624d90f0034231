/*
 * Checks how materials, shaders and meshes come out on screen: blending, scrolling, named values,
 * smooth edges, depth and the number of draw calls. Sprites are nodes and stay until destroyed,
 * while a mesh given to DrawMesh lasts only until the next Step. Tests that draw meshes in rounds
 * therefore step between them. Expected colours are worked out from the background and the colours
 * put in.
 */
#include "engine/render/draw_list.h"
#include "engine/render/drawing_test.h"

namespace kk {
namespace {

using MaterialTest = DrawingTest;

// Turns about the z axis only, so the mesh keeps facing the camera.
Mat4 Placed(Vec3 position, Vec3 scale, float degrees = 0) {
  return Compose(position, Euler(0, 0, degrees), scale);
}

TEST_F(MaterialTest, BlendsByItsMode) {
  camera_.backgroundColor = {0.5f, 0.5f, 0};
  auto& square = AddSquare({}, 2, {0.5f, 0, 1, 0.5f});
  // In red, for example, with 0.5 behind: alpha gives 0.5 * 0.5 + 0.5 * 0.5 = 0.5, additive 0.5 +
  // 0.5 * 0.5 = 0.75, and multiply 0.5 * (1 - 0.5 + 0.5 * 0.5) = 0.375.
  for (const auto [blend, seen] : {std::pair{Blend::Alpha, Color{0.5f, 0.25f, 0.5f}},
                                   {Blend::Additive, {0.75f, 0.5f, 0.5f}},
                                   {Blend::Multiply, {0.375f, 0.25f, 0}}}) {
    square.material().SetBlend(blend);
    Draw();
    EXPECT_THAT(Seen(0, 0), Looks(seen));
  }
}

TEST_F(MaterialTest, ScrollsATextureThatAlsoLiesInTheAtlas) {
  // Drawn first, so the picture is already in the atlas when its scrolled copy needs to repeat on
  // its own.
  root_.Add("Still").At(-4, 0).With<SpriteRenderer>("fixtures/drawing/quarters");
  Draw();
  // Seven and a half pictures amount to half a picture once wrapped, so red and green change
  // places. The still sprite must keep its red on the left.
  root_.With<SpriteRenderer>("fixtures/drawing/quarters").material().SetTextureOffset({-7.5f, 0});
  Draw();
  EXPECT_THAT(Seen(0.5f, 0.5f), Looks(kGreen));
  EXPECT_THAT(Seen(1.5f, 0.5f), Looks(kRed));
  EXPECT_THAT(Seen(-3.5f, 0.5f), Looks(kRed));
}

TEST_F(MaterialTest, AClonesValuesAreItsOwnAndGlobalsFillTheRest) {
  Material shared(
      Shader::FromSource("sum", "uniform vec3 _A, _B[2]; vec4 Shade() { return vec4(_A + _B[1], 1); }"));
  AddSquare({-2, 0, 0}, 1, kWhite).SetMaterial(shared);
  AddSquare({2, 0, 0}, 1, kWhite).SetMaterial(shared.Clone());
  // Set after the clone was made, so the clone never gets it. Its _A counts as zero and only the
  // global blue remains, while the shared one adds red and blue.
  shared.SetColor("_A", kRed);
  render::globals().Set("_B[1]", Vec4(0, 0, 1, 0));
  Draw();
  EXPECT_THAT(Seen(-2, 0), Looks(Color{1, 0, 1}));
  EXPECT_THAT(Seen(2, 0), Looks(kBlue));
}

TEST_F(MaterialTest, NamedValuesReadBackAsSetAndAnUnsetOneIsZero) {
  Material material;
  material.SetColor("_Tint", Color{0.25f, 0.5f, 0.75f, 1})
      .SetVector("_Wind", {1, 2, 3, 4})
      .SetFloat("_Gloss", 3);
  // Changing the clone must leave the original's value alone, while values not set again are
  // carried over.
  const Material clone = material.Clone().SetVector("_Wind", Vec4(9));
  EXPECT_EQ(material.GetColor("_Tint"), (Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(material.GetVector("_Wind"), Vec4(1, 2, 3, 4));
  EXPECT_EQ(clone.GetVector("_Wind"), Vec4(9));
  EXPECT_EQ(clone.GetColor("_Tint"), material.GetColor("_Tint"));
  EXPECT_EQ(material.GetFloat("_Gloss"), 3);
  EXPECT_EQ(material.GetVector("_Missing"), Vec4(0));
}

TEST_F(MaterialTest, ABrokenShaderIsOneFaultAndTheRestIsDrawn) {
  AddSquare({}, 1, kRed).material().SetShader(Shader::FromSource("broken", "vec4 Shade() {"));
  AddSquare({2, 0, 0}, 1, kGreen);
  // Drawn twice to show that the failure is reported once and not with each picture.
  Draw();
  Draw();
  EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("\"broken\"")));
  EXPECT_THAT(Seen(2, 0), Looks(kGreen));
}

TEST_F(MaterialTest, AMeshMeetsSpritesOfItsOrderByDepthAndLastsOneFrame) {
  // Nearest of all, yet painted first, because order counts before depth.
  AddSquare({0, 0, -5}, 8, kBlue, -1);
  // Spans x from -2.5 to -1.5 behind a mesh that begins at -2, so it shows at -2.2 and is hidden
  // at -1.8.
  AddSquare({-2, 0, 1}, 1, kGreen);
  AddSquare({-1, 0, -1}, 0.5f, kGreen);
  // Behind the mesh, but its higher order puts it on top.
  AddSquare({1, 0, 5}, 0.5f, kWhite, 1);
  render::DrawMesh(QuadMesh(), Placed({}, Vec3(4)), Material::Solid().SetColor(kRed));
  Draw();
  EXPECT_THAT(Seen(-2.2f, 0), Looks(kGreen));
  EXPECT_THAT(Seen(-1.8f, 0), Looks(kRed));
  EXPECT_THAT(Seen(-1, 0), Looks(kGreen));
  EXPECT_THAT(Seen(1, 0), Looks(kWhite));
  Step();
  Draw();
  EXPECT_THAT(Seen(0, 1), Looks(kBlue));
}

TEST_F(MaterialTest, MeshEdgesAreSmooth) {
  render::DrawMesh(QuadMesh(), Placed({}, Vec3(4), 20), Material::Solid());
  Draw();
  // At 20 pixels to the unit the outline is about 320 pixels long, so well over 100 should be
  // partly covered; hard edges would leave hardly any.
  EXPECT_GT(std::ranges::count_if(picture_.pixels(), [](Rgba8 p) { return p.r > 20 && p.r < 235; }), 100);
}

// Along a slanted edge each column's covered height grows as steadily as the edge climbs, and each
// row's covered width as the side leans: a stair step would add a whole pixel at one and none at the
// next.
TEST_F(MaterialTest, MeshEdgesClimbSteadilyFromPixelToPixel) {
  for (const float degrees : {4.f, 12.f}) {
    SCOPED_TRACE(degrees);
    render::DrawMesh(QuadMesh(), Placed({}, Vec3(4), degrees), Material::Solid());
    Draw();
    const int width = picture_.width(), height = picture_.height();
    // The mesh is white on black, so red alone tells how much of the pixel is covered.
    const auto covered = [&](int x, int y) { return picture_.At(x, y).r / 255.f; };
    // Above the middle row the columns meet the top edge only; right of the middle column the rows
    // meet the right side only.
    std::vector<float> columns, rows;
    // These 40 columns span one unit to each side of the middle, well clear of the corners of a
    // square that reaches 2.
    for (int x = width / 2 - 20; x < width / 2 + 20; ++x) {
      float sum = 0;
      for (int y = height / 2; y < height; ++y) sum += covered(x, y);
      columns.push_back(sum);
    }
    for (int y = height / 2 - 20; y < height / 2 + 20; ++y) {
      float sum = 0;
      for (int x = width / 2; x < width; ++x) sum += covered(x, y);
      rows.push_back(sum);
    }
    const float climb = std::tan(glm::radians(degrees));
    for (const std::vector<float>* run : {&columns, &rows}) {
      for (std::size_t i = 1; i < run->size(); ++i) {
        // At 4 degrees the climb is 0.07 pixels a column, so a jump by a whole pixel misses by
        // 0.93. The sign is dropped because one run grows while the other shrinks.
        EXPECT_NEAR(std::abs((*run)[i] - (*run)[i - 1]), climb, 0.3f) << "at " << i;
      }
    }
    Step();
  }
}

TEST_F(MaterialTest, ManyPiecesMakeOneDrawCallAndMirroredOnesAreNotCulled) {
  const MeshBuffer mesh = QuadMesh();
  const Material material = Material::Solid();
  for (const int pieces : {2, 300}) {
    // Mirroring reverses the winding but the front still faces the camera, so it must show. The
    // next piece is turned round and shows its back, which is culled.
    render::DrawMesh(mesh, Placed({-3, 0, 0}, {-1, 1, 1}), material);
    render::DrawMesh(mesh, Compose({3, 0, 0}, Euler(0, 180, 0), Vec3(1)), material);
    for (int i = 2; i < pieces; ++i) render::DrawMesh(mesh, Placed({0, i * 0.01f, 0}, {1, 1, 0}), material);
    Draw();
    EXPECT_THAT(Seen(-3, 0), Looks(kWhite));
    EXPECT_THAT(Seen(3, 0), Looks(kBlack));
    // The same limit holds for 2 pieces and for 300, so the count must not grow with the pieces.
    EXPECT_LE(render::stats().drawCalls, 3);
    Step();
  }
}

TEST_F(MaterialTest, ADepthPassCanShadeLaterDrawing) {
  const Texture depth = Texture::DepthTarget(108, 192);
  // Fills the depth texture in the same Draw that reads it, so this has to run before the camera
  // paints. The callback holds the texture by reference, which outlives the Draw below.
  render::beforeCamera().Add(root_, [&](const Camera& camera) {
    DrawList list;
    list.Reset(camera.view());
    list.AddMesh(QuadMesh(), Placed({}, Vec3(2)), Material::Solid());
    render::DrawInto(depth, list);
  });
  // The sampler returns the result of comparing 0.5 with the stored depth. It gives 0 where the
  // quad is nearer than that and 1 where nothing was drawn.
  const auto shader = Shader::FromSource("shadow", R"(uniform sampler2DShadow _Depth;
    vec4 Shade() { return vec4(texture(_Depth, vec3(vUv, 0.5))); })");
  AddSquare({}, 10, kWhite).SetMaterial(Material(shader).SetTexture("_Depth", depth));
  Draw();
  EXPECT_THAT(Seen(0, 0), Looks(kBlack));
  EXPECT_THAT(Seen(3, 0), Looks(kWhite));
}

}  // namespace
}  // namespace kk
