/*
 * Checks the studio's light, shadows and materials by drawing small scenes and reading the pixels
 * back. ColorAt turns a world point into a colour of a freshly drawn picture, so a test can change
 * the scene and compare at once. Other tests compare whole pictures, pixel for pixel, between two
 * scenes that must look alike, or count draw calls. Most scenes use a flat view with a white wall
 * at z = 0, where a shadow shows as a drop in green.
 */
#include "kit/studio.h"

#include "engine/render/lit/ground.h"
#include "engine/render/render.h"
#include "support/play_test.h"

namespace kk {
namespace {

constexpr Color kRed{0.8f, 0.1f, 0.1f}, kBlue{0.1f, 0.1f, 0.8f};

struct StudioTest : PlayTest {
  /// Draws the scene, and reads the picture where a world point shows.
  Color ColorAt(Vec3 world) {
    const Vec3 at = Camera::Main()->WorldToViewport(world);
    // Each call draws the scene anew, so it sees any change made just before. The picture is
    // sampled in viewport shares, so its small size doesn't matter to the callers.
    return ToColor(render::Capture(135, 240).Sample(at.x, at.y));
  }
};

TEST_F(StudioTest, ShadowsFallRightAndDownOnBackdropAndMeshesAndFollowEveryChange) {
  Open("Shadows", [](Scene& scene) {
    kit::AddFrontStudio(scene, {.wallDepth = 0, .perspective = false}).camera.backgroundColor = kWhite;
    // The blend shape's target for each vertex is the origin: at full weight the ball shrinks to a
    // point and can cast no shadow.
    scene.Add("Ball").At(0, 0, -3).With<MeshRenderer>(
        mesh::Sphere(1).AddBlendShape([](Vec3 at) { return at * 0.f; }));
    // Hidden at first, and added after the ball so that it is the last renderer found below. Once
    // shown, its front face at z = -0.1 covers both sampled points, and the shadow falls on a mesh
    // instead of the backdrop.
    scene.Add("Slab").Hidden().With<MeshRenderer>(mesh::Box({10, 10, 0.2f}));
  });
  MeshRenderer& ball = *scene().FindFirst<MeshRenderer>();
  // From the ball's 3 units before the wall its shadow lands about 2.5 to the right and 3.1 down.
  // `open` is the mirrored point, which it doesn't reach.
  const Vec3 shaded(2.5f, -3.1f, 0), open(-2.5f, 3.1f, 0);
  const auto darkening = [&] { return ColorAt(open).g - ColorAt(shaded).g; };
  EXPECT_GT(darkening(), 0.1f);
  ball.castsShadow = false;
  EXPECT_EQ(darkening(), 0);
  ball.castsShadow = true;
  EXPECT_GT(darkening(), 0.1f);
  // Left out of the picture, it still casts its shadow, and the backdrop shows where it was.
  const Color onBall = ColorAt({0, 0, -3});
  ball.drawn = false;
  EXPECT_GT(darkening(), 0.1f);
  EXPECT_NE(ColorAt({0, 0, -3}), onBall);
  EXPECT_EQ(ColorAt({0, 0, -3}), ColorAt(open));
  ball.drawn = true;
  ball.SetBlendShapeWeight(0, 100);
  EXPECT_EQ(darkening(), 0);

  ball.SetBlendShapeWeight(0, 0);
  // Search::All also finds the hidden slab, which a plain search may pass over.
  scene().FindAll<MeshRenderer>(Search::All).back()->node().SetActive(true);
  EXPECT_GT(darkening(), 0.2f);
  // Carries the shadow 6 to the left, to about x = -3.5, clear of both points.
  ball.node().Translate({-6, 0, 0});
  EXPECT_LT(darkening(), 0.1f);
}

TEST_F(StudioTest, AMeshJustAboveTheViewStillThrowsItsShadowIntoIt) {
  Open("Shadow from outside", [](Scene& scene) {
    kit::AddFrontStudio(scene, {.wallDepth = 0, .perspective = false}).camera.backgroundColor = kWhite;
  });
  const float top = Camera::Main()->ViewportToWorld({0.5f, 1}, 3).y;
  // With a radius of 1 the ball's lowest point is 0.3 above the view's top edge, which the ASSERT
  // below confirms. The shadow shifts by the same 2.5 and -3.1 as in the test before, so its
  // middle falls 1.8 below the edge.
  scene().Add("Ball").At(-1, top + 1.3f, -3).With<MeshRenderer>(mesh::Sphere(1));
  const Vec3 shaded(1.5f, top - 1.8f, 0), open(-1.5f, top - 1.8f, 0);
  ASSERT_GT(Camera::Main()->WorldToViewport({-1, top + 0.3f, -3}).y, 1);
  EXPECT_GT(ColorAt(open).g - ColorAt(shaded).g, 0.1f);
}

// A clear ground is drawn only where its shadows may fall: one small caster's shadow must come out as
// whole as when a second caster, far off, spreads that part over the whole view.
TEST_F(StudioTest, AClearGroundDrawnAroundItsShadowsLosesNoneOfThem) {
  const auto build = [](bool second) {
    // Captures by value, because the returned builder outlives this call.
    return [second](Scene& scene) {
      kit::AddFrontStudio(scene, {.wallDepth = 0, .perspective = false}).camera.backgroundColor = kWhite;
      scene.Add("Ball").At(2.5f, -5, -1.5f).With<MeshRenderer>(mesh::Sphere(1), kit::Rubber(kRed));
      if (second) scene.Add("Far Ball").At(-4, 8, -1).With<MeshRenderer>(mesh::Sphere(0.8f));
    };
  };
  const auto lowerHalf = [] {
    const Bitmap picture = render::Capture(135, 240);
    std::vector<Rgba8> seen;
    // Stops short of half height, away from the far ball and its shadow, so the two scenes can
    // differ here only through how the ground was drawn.
    for (float v = 0; v < 0.45f; v += 0.01f) {
      for (float u = 0; u <= 1; u += 0.01f) seen.push_back(picture.Sample(u, v));
    }
    return seen;
  };
  Open("One", build(false));
  const std::vector<Rgba8> alone = lowerHalf();
  const Rect cover = scene().FindFirst<Ground>()->shadowCover();
  // The cover is measured in shares of the view. Without this check, and the one on its height in
  // the second scene, the test could compare two grounds drawn alike and prove nothing.
  EXPECT_LT(cover.width() * cover.height(), 0.25f);
  const Vec3 shaded(3.4f, -6.2f, 0), open(-1.5f, -5, 0);
  EXPECT_GT(ColorAt(open).g - ColorAt(shaded).g, 0.1f);

  Open("Two", build(true));
  EXPECT_GT(scene().FindFirst<Ground>()->shadowCover().height(), 0.7f);
  EXPECT_TRUE(std::ranges::equal(alone, lowerHalf()));
}

// Moves casters one at a time, with a picture drawn after each change, then builds the end pose
// directly in a new scene and expects identical pixels. A shadow kept from an earlier frame that
// should have been redrawn would show as a difference.
TEST_F(StudioTest, GroundShadowsAfterAnyRunOfChangesMatchThoseDrawnAfresh) {
  struct Pose {
    Vec3 ball, box;
    float flattened = 0;
  };
  const auto build = [](Pose pose) {
    return [pose](Scene& scene) {
      kit::AddTableStudio(scene);
      // Fine enough to be drawn coarser in the shadows.
      const MeshData ball =
          mesh::Sphere(1, 96).AddBlendShape([](Vec3 at) { return at * Vec3(1.2f, 0.5f, 1); });
      scene.Add("Ball").At(pose.ball).With<MeshRenderer>(ball).SetBlendShapeWeight(0, pose.flattened);
      scene.Add("Box").At(pose.box).With<MeshRenderer>(mesh::RoundedBox({2, 1, 2}, 0.3f));
      scene.Add("Block").At(0, 0.5f, 3).With<MeshRenderer>(mesh::Box(Vec3(1)));
    };
  };
  Open("Changing", build({.ball = {-2, 1, 0}, .box = {2, 0.5f, 0}}));
  Node& ball = *scene().Find("Ball");
  Node& box = *scene().Find("Box");
  const auto draw = [] { return render::Capture(135, 240); };
  const Bitmap first = draw();
  // Drawing between the moves matters: without it the steps would merge into one change. The ball
  // moves twice running, then rests while the box moves, so that the same caster is both a moving
  // and a resting one.
  ball.Translate({0, 0, -1});
  draw();
  ball.Translate({0, 0, -1});
  draw();
  box.Translate({0, 0, 2});
  draw();
  ball.Get<MeshRenderer>()->SetBlendShapeWeight(0, 50);
  draw();
  ball.Get<MeshRenderer>()->SetBlendShapeWeight(0, 100);
  draw();
  box.Translate({-1, 0, 0});
  draw();
  // Last, a change of view alone, with no caster moved.
  Camera::Main()->node().Translate({0.5f, 0, 0});
  const Bitmap changed = draw();
  // Guards against pictures that match merely because nothing in them ever changed.
  EXPECT_FALSE(std::ranges::equal(first.pixels(), changed.pixels()));

  // The sum of the steps above: the ball's z is 0 - 1 - 1 = -2, the box's x is 2 - 1 = 1 and its z
  // is 2, and the flattening ends at 100. A change to any step has to be repeated here.
  Open("Afresh", build({.ball = {-2, 1, -2}, .box = {1, 0.5f, 2}, .flattened = 100}));
  Camera::Main()->node().Translate({0.5f, 0, 0});
  const Bitmap afresh = draw();
  EXPECT_TRUE(std::ranges::equal(changed.pixels(), afresh.pixels()));
}

TEST_F(StudioTest, SubmeshesShowTheirMaterialsLitFromTheUpperLeft) {
  Material red = kit::Rubber(kRed);
  Open("Lit", [&](Scene& scene) {
    kit::AddFrontStudio(scene, {.wallDepth = 20, .perspective = false});
    // The second ball is appended as submesh 1, which takes the blue material set on the next
    // line.
    const MeshData pair = mesh::Sphere(2).Append(mesh::Sphere(2).Move({0, 5, 0}), 1);
    scene.Add("Pair").With<MeshRenderer>(pair, red).SetMaterial(1, kit::Rubber(kBlue));
  });
  EXPECT_GT(ColorAt({-1, 1, 0}).r, ColorAt({1, -1, 0}).r + 0.1f);
  EXPECT_GT(ColorAt({0, 5, 0}).b, ColorAt({0, 5, 0}).r + 0.3f);
  // The material is changed through the test's own handle after the scene was built, and the
  // renderer must follow. With black as its colour, what is left to see is the emission's 0.8 of
  // green.
  red.SetColor(kBlack).SetColor("_EmissionColor", Color{0, 0.8f, 0});
  EXPECT_NEAR(ColorAt({0, 0, 0}).g, 0.8f, 0.05f);
}

// The faces of this ball are two units across: bands painted on its vertices would smear over them.
TEST_F(StudioTest, BandsHaveSharpEdgesAndStayOnTheSkinWhenItsVerticesMove) {
  Open("Bands", [](Scene& scene) {
    kit::AddFrontStudio(scene, {.wallDepth = 20, .perspective = false});
    const Material banded = LitMaterial(
        {.color = kBlue, .gloss = 0, .pattern = Pattern::Bands, .patternSize = 0.1f, .patternColor = kWhite});
    // The bands run along x = 0 and y = 0, and are 0.6 wide.
    scene.Add("Ball").With<MeshRenderer>(mesh::Sphere(3, 10).ProjectUvs(), banded);
  });
  // The places along y = 1.5, a pixel apart, where the picture is as pale as the middle of a band at
  // `band`, and how many pixels are neither that nor as dark as the ball beside it.
  const auto across = [](float band) {
    const Bitmap picture = render::Capture(540, 960);
    // Red tells the two colours apart: the ball's blue has 0.1 of it, the white bands 1.
    const auto red = [&](float x) {
      const Vec3 at = Camera::Main()->WorldToViewport({x, 1.5f, 0});
      return picture.Sample(at.x, at.y).r / 255.f;
    };
    // A band reaches 0.3 from its middle, so 0.7 away is bare ball.
    const float pale = red(band), dark = red(band + 0.7f);
    std::vector<float> paleAt;
    int between = 0;
    // The view is 10.8 units wide over 540 pixels, so one step of 0.02 is one pixel.
    for (float x = -1.5f; x <= 1.5f; x += 10.8f / 540) {
      // Where a pixel lies between the dark ball, 0, and the pale band, 1; this keeps the lighting
      // out of the thresholds.
      const float share = (red(x) - dark) / (pale - dark);
      if (share > 0.8f) paleAt.push_back(x);
      between += share > 0.2f && share <= 0.8f;
    }
    EXPECT_GT(pale, dark + 0.3f);
    return std::pair(paleAt, between);
  };
  for (const float band : {0.f, 1.f}) {
    SCOPED_TRACE(band);
    if (band != 0) {
      MeshRenderer& ball = *scene().FindFirst<MeshRenderer>();
      std::vector<Vec3> moved = ball.mesh().vertices;
      // Moves the vertices but not their texture coordinates, so the band must travel with the
      // skin, from x = 0 to x = 1.
      for (Vec3& vertex : moved) vertex.x += band;
      ball.SetVertices(moved);
    }
    const auto [paleAt, between] = across(band);
    // A band 0.6 wide at 0.02 a pixel is 30 pixels; none may lie further out than half a band and
    // one pixel, 0.32. The two edges together may blur over four.
    EXPECT_NEAR(paleAt.size(), 30, 3);
    float farthest = 0;
    for (const float x : paleAt) farthest = std::max(farthest, std::abs(x - band));
    EXPECT_LT(farthest, 0.32f);
    EXPECT_LE(between, 4);
  }
}

TEST_F(StudioTest, WarmUpChangesNothingInViewAndRemovesItselfOnceDrawn) {
  const auto build = [](bool warm) {
    return [warm](Scene& scene) {
      kit::AddFrontStudio(scene, {.wallDepth = 0, .perspective = false}).camera.backgroundColor = kWhite;
      scene.Add("Ball").At(2, -2, -1).With<MeshRenderer>(mesh::Sphere(1), kit::Rubber(kRed));
      if (warm) kit::WarmUpStudio(scene);
    };
  };
  Open("Plain", build(false));
  // Kept from the plain scene before the second one replaces it.
  const Bitmap plain = render::Capture(135, 240);
  Open("Warm", build(true));
  // Makes sure that the warm-up is there when the picture is taken; otherwise equal pictures would
  // say nothing about it.
  ASSERT_TRUE(scene().Find("Studio Warm-Up"));
  const Bitmap warm = render::Capture(135, 240);
  EXPECT_TRUE(std::ranges::equal(plain.pixels(), warm.pixels()));
  Step(2);
  EXPECT_FALSE(scene().Find("Studio Warm-Up"));
}

TEST_F(StudioTest, HundredsOfDifferentPiecesOfOneMaterialTakeAFewDrawCalls) {
  Open("Crumbs", [](Scene& scene) {
    kit::AddTableStudio(scene);
    const Material soap = kit::Soap(kWhite);
    for (int i = 0; i < 300; ++i) {
      // Fifteen to a row in twenty rows: x runs from -4 to 3 and z from -5 to 4.5. `i / 15` is a
      // whole division, so z steps once a row.
      Node& crumb = scene.Add("Crumb").At(i % 15 * 0.5f - 4, 1, i / 15 * 0.5f - 5);
      // Each box has a size of its own, from 0.1 to 0.399, so the few draw calls can't come from
      // repeating one mesh.
      crumb.With<MeshRenderer>(mesh::Box(Vec3(0.1f + i * 0.001f)), soap).SetColor(Color::Hsv(i * 0.1f, 1, 1));
    }
  });
  EXPECT_LE(Draw(), 12);
  // A box has 12 triangles, so at least 3600 show that the calls were saved without leaving pieces
  // out.
  EXPECT_GE(render::stats().triangles, 300 * 12);
}

}  // namespace
}  // namespace kk
