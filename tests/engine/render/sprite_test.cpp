/*
 * Checks sprites from picture to screen: pivot, tint, slicing, tiling, painting order, joined draw
 * calls, texture edits, and the memory that pictures hold. Most tests place sprites under the
 * root, draw, and sample colours at world points, with the render statistics showing the cost. The
 * test of many sprites instead compares two whole pictures made in different ways. Bitmap files
 * are checked without an engine fixture.
 */
#include "engine/render/drawing_test.h"

#include "engine/render/draw_list.h"

namespace kk {
namespace {

using SpriteTest = DrawingTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(SpriteTest, ShowsItsPictureAroundThePivotTintedAndFlipped) {
  auto& renderer = root_.With<SpriteRenderer>("fixtures/drawing/quarters");
  EXPECT_EQ(renderer.sprite().name(), "quarters");
  // Picture coordinates run upwards, as the world does: 0.8 is near the top, where blue is seen
  // below.
  EXPECT_THAT(renderer.sprite().Sample({0.2f, 0.8f}), Looks(kBlue));
  Draw();
  EXPECT_THAT(Seen(0.5f, 0.5f), Looks(kRed));
  EXPECT_THAT(Seen(1.5f, 0.5f), Looks(kGreen));
  EXPECT_THAT(Seen(0.5f, 1.5f), Looks(kBlue));
  EXPECT_THAT(Seen(1.5f, 1.5f), Looks(kBlack));

  // Mirrors about the pivot in the lower left corner, so the picture now spans x from -2 to 0 and
  // green moves from 1.5 to -1.5.
  renderer.flipX = true;
  renderer.SetColor(kWhite.WithAlpha(0.5f));
  Draw();
  EXPECT_THAT(Seen(-1.5f, 0.5f), Looks(Color{0, 0.5f, 0}));
  EXPECT_THAT(renderer.bounds().min, IsNear(Vec3(-2, 0, 0)));
}

TEST_F(SpriteTest, SlicingKeepsTheBorderAndTilingRepeats) {
  auto& renderer = root_.With<SpriteRenderer>("fixtures/drawing/framed").SetSize({8, 4});
  Draw();
  // Half the width is 4, so this point is 0.3 from the edge and in the border. The next is 0.6
  // from both edges and already inside; a border stretched along with the sprite would reach it.
  EXPECT_THAT(Seen(3.7f, 0), Looks(kRed));
  EXPECT_THAT(Seen(3.4f, 1.4f), Looks(kGreen));

  // The picture is 2 wide, so a width of 5 holds two copies and the left half of a third. That is
  // why 4.8 shows red.
  renderer.SetSprite("fixtures/drawing/quarters").SetTiled({5, 2});
  Draw();
  EXPECT_THAT(Seen(3.5f, 0.5f), Looks(kGreen));
  EXPECT_THAT(Seen(4.8f, 0.5f), Looks(kRed));
  EXPECT_THAT(Seen(5.5f, 0.5f), Looks(kBlack));
}

TEST_F(SpriteTest, AMissingPictureIsAFaultWithoutDrawing) {
  root_.With<SpriteRenderer>("fixtures/drawing/nothing");
  // The fault is there before any Draw, so the picture is looked up when the sprite is given.
  EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("fixtures/drawing/nothing")));
}

TEST_F(SpriteTest, PaintsByLayerThenOrderThenDepthThenAge) {
  struct Place {
    SortingLayer layer;
    int order;
    float z;
  };
  using enum SortingLayer;
  // Each case lets one rule decide against those after it. Front wins despite a lower order and a
  // greater distance, order wins despite distance, and the nearer wins despite its age. With all
  // equal, the newer is on top.
  const struct {
    Place older, newer;
    Color top;
  } cases[] = {
      {{Front, -5, 3}, {Default, 5, 0}, kRed},
      {{Default, 1, 3}, {Default, 0, 0}, kRed},
      {{Default, 0, -1}, {Default, 0, 0}, kRed},
      {{Default, 0, 0}, {Default, 0, 0}, kGreen},
  };
  for (const auto& [older, newer, top] : cases) {
    AddSquare({0, 0, older.z}, 1, kRed, older.order).sortingLayer = older.layer;
    AddSquare({0, 0, newer.z}, 1, kGreen, newer.order).sortingLayer = newer.layer;
    Draw();
    EXPECT_THAT(Seen(0, 0), Looks(top));
    root_.DestroyChildren();
    Step();
  }
}

TEST_F(SpriteTest, AGroupPaintsAsOne) {
  Node& group = root_.Add("Group");
  // The group's 1 places it between white at 0 and green at 2. The 100 and -100 only sort its
  // members among themselves.
  group.With<SortingGroup>(1);
  AddSquare(group, {}, 2, kRed, 100);
  AddSquare(group, {}, 3, kBlue, -100);
  AddSquare({}, 4, kWhite, 0);
  AddSquare({}, 1, kGreen, 2);
  Draw();
  EXPECT_THAT(Seen(0, 0), Looks(kGreen));
  EXPECT_THAT(Seen(0.8f, 0), Looks(kRed));
  EXPECT_THAT(Seen(1.3f, 0), Looks(kBlue));
}

TEST_F(SpriteTest, JoinsDrawCallsWithoutChangingWhatCoversWhat) {
  for (int i = 0; i < 8; ++i) {
    root_.Add("Tile")
        .At(0, i * 2.2f - 8)
        .With<SpriteRenderer>(i % 2 ? "fixtures/drawing/framed" : "fixtures/drawing/quarters");
    AddSquare({0.3f, i * 2.2f - 7.7f, 0}, 0.4f, kBlue).SetMaterial(Material::Additive());
    // Each round adds a tile and then a square, so the tiles are the children with even numbers.
    root_.child(i * 2).Scaled(0.5f);
  }
  Draw();
  // Tiles and additive squares alternate, which would take 16 calls in strict order. Those that do
  // not overlap may change places, which leaves one call for each blend.
  EXPECT_EQ(render::stats().drawCalls, 2);
  EXPECT_THAT(Seen(0.3f, -7.7f), Looks(Color{1, 0, 1}));

  // Overlaps an additive square, so it must not be moved forward into the tiles' call, or the blue
  // would be added over it.
  AddSquare({0.3f, -7.7f, 0}, 1, kGreen);
  Draw();
  EXPECT_THAT(Seen(0.3f, -7.7f), Looks(kGreen));
}

/// So many sprites that the cores share the sorting, overlapping in a pattern of pictures, colours and
/// gaps. The first `raised` have a higher order than the rest.
void AddSpecks(Scene& scene, int raised) {
  constexpr int kSpecks = 6000, kAcross = 60;
  for (int i = 0; i < kSpecks; ++i) {
    // Specks 0.3 wide stand 0.17 and 0.18 apart, so neighbours overlap and a wrong order changes
    // the picture.
    Node& node = scene.Add("Speck").At(i % kAcross * 0.17f - 5, i / kAcross * 0.18f - 9).Scaled(0.3f);
    auto& speck = node.With<SpriteRenderer>(i / 7 % 2 ? Sprite::Square() : Sprite::Disc(), i < raised);
    speck.SetColor({i % 5 / 4.f, i % 3 / 2.f, i % 7 / 6.f});
    if (i % 13 == 0) node.SetActive(false);
    // Destroyed at once, since the pictures are taken without a Step in between.
    if (i % 17 == 0) node.DestroyNow();
  }
}

using ManySpritesTest = EngineTest;

TEST_F(ManySpritesTest, LookAsIfDrawnOneByOne) {
  // Orders that change within a core's part, or between two.
  for (const int raised : {0, 1000, 1024, 2048}) {
    SCOPED_TRACE(raised);
    Restart();
    scene().Add("Camera").At(0, 0, -10).With<Camera>();
    AddSpecks(scene(), raised);
    const Bitmap shared = render::Capture(216, 384);
    // A sprite of many quads, if only out of sight, has them drawn one by one.
    scene().Add("Frame").At(100, 0).With<SpriteRenderer>("fixtures/drawing/framed").SetSize({8, 4});
    const Bitmap alone = render::Capture(216, 384);
    // The added frame is out of view, so both ways of drawing must agree in every pixel.
    EXPECT_TRUE(std::ranges::equal(shared.pixels(), alone.pixels()));
  }
}

/// Half of a unit square, as three vertices of its own.
class Wedge final : public Renderer {
 public:
  void Draw(DrawList& list) override {
    const Rgba8 green = ToRgba8({0, 1, 0});
    const Vertex corners[] = {{{-0.5f, -0.5f, 0}, {0, 0}, green},
                              {{-0.5f, 0.5f, 0}, {0, 1}, green},
                              {{0.5f, -0.5f, 0}, {1, 0}, green}};
    const std::uint32_t triangle[] = {0, 1, 2};
    // Uses the texture of the plain square, so that it can share a draw call with one.
    list.AddTriangles(Sprite::Square().texture(), corners, triangle);
  }
};

// The wedge joins the red square's draw call; the blue one, too large for the atlas, has its own, and
// its quad follows the wedge's three vertices.
TEST_F(SpriteTest, QuadsAndTrianglesMixInAnyOrder) {
  AddSquare({-1.5f, 0, 0}, 1, kRed);
  root_.Add("Wedge").With<Wedge>();
  const Sprite large =
      Sprite(Texture(Bitmap(400, 400, ToRgba8(kBlue)))).WithPixelSize(Vec2(screen::kPixelsPerUnit));
  root_.Add("Large").At(1.5f, 0).With<SpriteRenderer>(large);
  Draw();
  EXPECT_EQ(render::stats().drawCalls, 2);
  EXPECT_THAT(Seen(-1.5f, 0), Looks(kRed));
  EXPECT_THAT(Seen(-0.3f, -0.3f), Looks(kGreen));
  EXPECT_THAT(Seen(0.3f, 0.3f), Looks(Color{0, 0, 0}));
  EXPECT_THAT(Seen(1.5f, 0), Looks(kBlue));
}

TEST_F(SpriteTest, ShrinksWithoutShimmerOrDarkFringes) {
  Bitmap stripes(64, 64);
  // Every fourth pixel of a row is white and the rest stay transparent. As 64 is a multiple of 4,
  // this makes upright stripes.
  for (int i = 0; i < 64 * 64; i += 4) stripes.pixels()[i] = Rgba8::White();
  camera_.backgroundColor = kRed;
  root_.With<SpriteRenderer>(Sprite(Texture(stripes)));
  Draw();
  // At a fifth of its size a quarter of the picture is white, so red stays 1 and the others become
  // 0.25. Averaging colour apart from alpha would darken red to 0.25 * 0.25 + 0.75 = 0.81, a dark
  // fringe.
  for (const float x : {-0.2f, -0.15f, -0.1f, 0.f, 0.1f})
    EXPECT_THAT(Seen(x, 0), Looks(Color{1, 0.25f, 0.25f}));
}

TEST_F(SpriteTest, ShowsEditsToATexture) {
  Texture texture(Bitmap(50, 50, ToRgba8(kRed)));
  root_.Scaled(8).With<SpriteRenderer>(Sprite(texture));
  for (const Color color : {kRed, kGreen, kClear}) {
    // The patch reaches past the 50 pixels of the texture, so only 27 to 49 are written. The clear
    // one must replace the green and not blend with it.
    if (color != kRed) texture.Write(27, 27, Bitmap(40, 40, ToRgba8(color)));
    Draw();
    EXPECT_THAT(Seen(1.8f, 1.8f), Looks(color));
    EXPECT_THAT(Seen(-1, 1), Looks(kRed));
  }
}

TEST_F(SpriteTest, AScenesPicturesAreFreedWhenItCloses) {
  scenes::Register("Full", [](Scene&) { render::Preload("fixtures/drawing"); });
  scenes::Register("One", [](Scene&) { render::PreloadPicture("fixtures/drawing/quarters"); });
  scenes::Register("Empty", [](Scene&) {});
  const auto bytesIn = [&](const char* name) {
    scenes::Load(name);
    Step();
    Draw();
    return render::stats().textureBytes;
  };
  const std::size_t empty = bytesIn("Empty");
  EXPECT_GT(bytesIn("Full"), empty);
  // Exactly the same number as before, so nothing that the other scene loaded may stay behind.
  EXPECT_EQ(bytesIn("Empty"), empty);
  EXPECT_GT(bytesIn("One"), empty) << "a single picture, though nothing shows it";
  EXPECT_EQ(bytesIn("Empty"), empty);
}

TEST_F(SpriteTest, ASurvivorOutlastsItsAtlasPage) {
  root_.With<SpriteRenderer>("fixtures/drawing/quarters");
  for (int round = 0; round < 6; ++round) {
    // Each takes 280 * 280 * 4 bytes, so six rounds of 20 come to about 37.6 million. That is
    // above the limit of 31.5 million below, unless earlier rounds are freed.
    for (int i = 0; i < 20; ++i) root_.Add("Litter").With<SpriteRenderer>(Sprite(Texture(Bitmap(280, 280))));
    Draw();
    EXPECT_THAT(Seen(1.5f, 0.5f), Looks(kGreen));
    EXPECT_LT(render::stats().textureBytes, 30u << 20);
    // The sprite on the root itself stays and must still be drawn properly after its neighbours
    // are gone.
    root_.DestroyChildren();
    Step();
  }
}

TEST(BitmapTest, FilesKeepTheirWayUpAndJunkIsRefused) {
  Bitmap bitmap(3, 2);
  // One odd pixel in a corner shows a flip either way, and its low alpha shows whether colours
  // survive beside it.
  bitmap.At(2, 0) = {1, 2, 3, 4};
  EXPECT_EQ(Bitmap::Decode(bitmap.EncodePng()), bitmap);
  // JPEG loses detail, so only the width is compared.
  EXPECT_EQ(Bitmap::Decode(bitmap.EncodeJpeg())->width(), 3);
  EXPECT_FALSE(Bitmap::Decode("not a picture"));
  EXPECT_FALSE(bitmap.Save("/no/such/folder/picture.png"));
}

}  // namespace
}  // namespace kk
