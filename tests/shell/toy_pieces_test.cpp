#include "shell/behaviours/toy_pieces.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

using ToyPieces = PlayTest;

// Two units away at four a second, a fish arrives in half a second and stays; one sent from elsewhere is put
// on the path from the mover's own place; a tapped fish dashes at eight.
TEST_F(ToyPieces, AFishSwimsToItsEndAtItsSpeedAndStaysThere) {
  Open("Aquarium", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    scene.Add("Tank").At(5, 0, 0).Add("Fish").At(1, 1, 0).With<FishMove>().endValue = Vec3(3, 1, 0);
    scene.Add("Dasher").With<FishMove>();
  });
  Node& fish = Find("Fish");
  const auto& swim = *fish.Get<FishMove>();
  EXPECT_EQ(swim.GetStartPosition(), Vec3(1, 1, 0)) << "where it began, in the tank";
  EXPECT_EQ(FishMove::Instance.get(), &swim) << "the first one made registers";
  Wait(0.25s);
  EXPECT_NEAR(fish.localPosition().x, 2, 0.05f);
  Wait(0.25s);
  EXPECT_NEAR(fish.localPosition().x, 3, 1e-4f);
  Wait(1s);
  EXPECT_EQ(fish.localPosition(), Vec3(3, 1, 0));
  EXPECT_EQ(swim.GetStartPosition(), Vec3(1, 1, 0));

  auto& dasher = *Find("Dasher").Get<FishMove>();
  dasher.endValue = Vec3(0, -4, 0);
  dasher.endTime = 8;
  Wait(0.25s);
  EXPECT_NEAR(Find("Dasher").localPosition().y, -2, 0.15f);
  Wait(0.3s);
  EXPECT_EQ(Find("Dasher").localPosition(), Vec3(0, -4, 0));
}

TEST_F(ToyPieces, AFishIsTakenAwayThreeSecondsAfterItAppears) {
  Open("Aquarium", [](Scene& scene) { scene.Add("Fish").With<DestroyFish>(); });
  Wait(2.9s);
  EXPECT_EQ(FindAll("Fish").size(), 1u);
  Wait(0.2s);
  EXPECT_TRUE(FindAll("Fish").empty());
}

// Three pieces tagged "1" and one without a tag land on the ground: a second after the third lands, the
// scene starts again, once.
TEST_F(ToyPieces, ALevelStartsAgainASecondAfterAsManyPiecesHaveLandedAsTheTreeHas) {
  Open("Landing", [](Scene& scene) {
    scene.Add("Camera").At(0, 0, -10).With<Camera>();
    Node& tree = scene.Add("Tree");
    for (int i = 0; i < 3; ++i) tree.Add("Branch");
    Node& ground = scene.Add("Ground").At(0, -3, 0);
    ground.With<BoxCollider3D>(Vec3(20, 1, 4));
    ground.With<CompleteLevel>().Tree = tree;
    const auto drop = [&](const char* name, float x, float height, const char* tag) {
      Node& piece = scene.Add(name).At(x, height, 0).Tagged(tag);
      piece.With<SphereCollider3D>(0.4f);
      piece.With<Body3D>();
    };
    drop("Stray", -4, 0, "Untagged");
    drop("Apple", -2, 0, "1");
    drop("Pear", 0, 0, "1");
    drop("Plum", 2, 6, "1");  // Last, from higher up.
  });
  ClearLog();
  const auto& level = *Find("Ground").Get<CompleteLevel>();
  ASSERT_TRUE(WaitUntil([&] { return level.objenter == 2; }, 2s));
  Wait(0.5s);
  EXPECT_EQ(level.objenter, 2) << "the stray counts for nothing";
  ASSERT_TRUE(WaitUntil([&] { return level.objenter == 3; }, 3s));
  Wait(0.9s);
  EXPECT_EQ(Count("scene", "Landing"), 0);
  Wait(0.2s);
  EXPECT_EQ(Count("scene", "Landing"), 1);
  EXPECT_EQ(Find("Ground").Get<CompleteLevel>()->objenter, 0) << "a fresh start";
  Wait(0.1s);
  EXPECT_EQ(Count("scene", "Landing"), 1);
}

}  // namespace
}  // namespace kk::shell
