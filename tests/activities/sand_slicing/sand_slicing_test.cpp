#include "activities/sand_slicing/sand_cutting.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/preset.h"
#include "support/play_test.h"

namespace kk::sand_slicing {
namespace {

using testing::Contains;

class SandSlicingTest : public PlayTest {
 protected:
  void Begin() {
    Open("Sand Slicing");
    Wait(0.5s);
  }

  /// The top of the loaf just behind the blade, where a finger holds the sand, however little is left.
  static WorldPoint OnTheSand() { return WorldPoint(Vec3(-0.5f, 2.95f, 0.12f)); }
  static float KnifeHeight() { return Find("Knife").position().y; }
  static float CutOf(std::string_view piece) { return Find(piece).Get<MeshRenderer>()->blendShapeWeight(0); }
  static float RowZ() { return Find("Sand").position().z; }
  static bool Drawn(std::string_view name) { return Find(name).Get<MeshRenderer>()->enabled(); }
  /// Where the one solid drawn for the pieces behind the blade begins, along the row.
  static float LoafFront() { return Find("Loaf").Get<MeshRenderer>()->mesh().bounds().min.z; }

  /// Holds the sand until the knife has come back up from the board, and lets go; says how many frames the
  /// knife went on sinking.
  int SliceOne() {
    int frames = 0;
    float last = KnifeHeight();
    Down(0, OnTheSand());
    for (int i = 0; i < 120; ++i) {
      const float height = KnifeHeight();
      if (height > last) break;
      if (height < last) ++frames;
      last = height;
      Step();
    }
    Up(0);
    Wait(0.6s);
    return frames;
  }
};

TEST_F(SandSlicingTest, HoldingSinksTheKnifeAndDeepensTheCut) {
  Begin();
  EXPECT_TRUE(IsShowing("Touch Hint"));
  EXPECT_FLOAT_EQ(KnifeHeight(), 3.07f);
  Down(0, OnTheSand());
  Wait(0.5s);
  const float halfway = KnifeHeight();
  EXPECT_LT(halfway, 2.5f);
  EXPECT_GT(halfway, 2.2f);
  EXPECT_NEAR(CutOf("Piece 1"), (3.07f - halfway) / SandCutting::kSinkStep * SandCutting::kWeightStep, 0.1f);
  EXPECT_FLOAT_EQ(CutOf("Piece 2"), 0) << "only the piece under the blade is cut";
  EXPECT_THAT(Logged("sound"), Contains("sand_slicing/cut"));
  EXPECT_GT(Count("haptic", "medium"), 25) << "a pulse a frame while the blade sinks";

  // Let go half way: the cut stays as it is, and the next hold goes on from there.
  Up(0);
  Wait(0.5s);
  EXPECT_FLOAT_EQ(KnifeHeight(), halfway);
  EXPECT_FALSE(Find("Piece 1").Get<Body3D>()) << "a piece falls only once it is cut through";
  EXPECT_FLOAT_EQ(RowZ(), -0.0001f);
  Down(0, OnTheSand());
  EXPECT_FLOAT_EQ(KnifeHeight(), halfway - SandCutting::kSinkStep) << "from the frame of the press";
  Up(0);
}

TEST_F(SandSlicingTest, EveryPieceFallsAndTheRowSlidesOnUntilTheLastEndsTheRound) {
  Begin();
  EXPECT_TRUE(Drawn("Piece 1"));
  EXPECT_FALSE(Drawn("Piece 2"));
  EXPECT_NEAR(LoafFront(), 0, 0.01f) << "the loaf shows the rest of the row, behind the blade";
  // The first cut starts higher up than the rest, which start from where the knife rests between cuts.
  EXPECT_EQ(SliceOne(), 59);
  EXPECT_TRUE(Drawn("Piece 2"));
  EXPECT_FALSE(Drawn("Piece 3"));
  EXPECT_NEAR(LoafFront(), 0.23f, 0.01f);
  EXPECT_NEAR(RowZ(), -0.0001f - 0.23f, 1e-4f);
  EXPECT_FLOAT_EQ(KnifeHeight(), SandCutting::kRest);
  EXPECT_EQ(Count("sound", "sand_slicing/tuk"), 1) << "the blade knocks on the board";
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Piece 1").empty()) << "the first two crumble away once they have fallen";

  EXPECT_EQ(SliceOne(), 56);
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Piece 2").empty());
  SliceOne();
  Wait(0.5s);
  ASSERT_FALSE(FindAll("Piece 3").empty()) << "from the third on, a fallen piece waits for the next";
  const Node& third = Find("Piece 3");
  EXPECT_TRUE(third.Get<Body3D>());
  EXPECT_LT(third.position().y, 2.1f) << "it has fallen over onto the board";
  EXPECT_LT(third.position().z, -0.3f) << "away from the blade";
  EXPECT_NEAR(CutOf("Piece 3"), 56 * SandCutting::kWeightStep, 0.5f);
  SliceOne();
  Wait(0.5s);
  EXPECT_TRUE(FindAll("Piece 3").empty());
  EXPECT_FALSE(FindAll("Piece 4").empty());

  for (int k = 5; k <= 9; ++k) SliceOne();
  EXPECT_TRUE(Drawn("Piece 10"));
  EXPECT_FALSE(Drawn("Loaf")) << "nothing is left behind the last piece";
  SliceOne();
  EXPECT_NEAR(RowZ(), -0.0001f - 0.23f * 10, 1e-3f);
  EXPECT_EQ(Count("sound", "sand_slicing/tuk"), 10);
  Wait(1.5s);
  EXPECT_FALSE(FindAll("Piece 10").empty()) << "the last piece stays on the board";
  EXPECT_TRUE(FindAll("Piece 9").empty());
  EXPECT_EQ(Count("sound", "kit/win"), 0) << "the round ends only with one more release";
  EXPECT_TRUE(IsShowing("Touch Hint"));
  EXPECT_EQ(TextOf("Touch Hint"), "Tap once more to finish");

  // A press with no piece left cuts nothing; its release ends the round.
  ClearLog();
  Down(0, OnTheSand());
  Wait(0.2s);
  EXPECT_FLOAT_EQ(KnifeHeight(), SandCutting::kRest);
  EXPECT_THAT(Logged("sound"), testing::Not(Contains("sand_slicing/cut")));
  Up(0);
  Wait(0.3s);
  EXPECT_EQ(Count("sound", "kit/win"), 1);
  EXPECT_TRUE(Find("Confetti").Get<ParticleSystem>()->playing());
  WaitForScene("Sand Slicing");
  Wait(0.5s);
  EXPECT_FALSE(FindAll("Piece 1").empty()) << "a fresh loaf";
  EXPECT_FLOAT_EQ(RowZ(), -0.0001f);
}

TEST_F(SandSlicingTest, ACutThroughShowsTheSliceLeaningAwayFromTheBlade) {
  Begin();
  Down(0, OnTheSand());
  Wait(0.97s);
  EXPECT_NEAR(KnifeHeight(), 1.6f, 0.03f);
  Exhibit("sand_slicing_cut");
  // The top of the slice has parted from the loaf; its foot is still against it.
  const MeshData posed = Find("Piece 1").Get<MeshRenderer>()->PosedMesh();
  const Bounds rest = Find("Piece 1").Get<MeshRenderer>()->mesh().bounds();
  EXPECT_LT(posed.bounds().min.z, rest.min.z - 0.15f);
  Up(0);
}

class SandCarvingTest : public PlayTest {
 protected:
  void Begin() {
    Open("Sand Carving");
    Wait(0.5s);
  }

  static float Depth() { return Find("Sand Block").Get<MeshRenderer>()->blendShapeWeight(0); }
  static bool Sawing() { return Find("Knife").Get<TweenPreset>()->enabled(); }

  /// One stroke of the finger, a frame for each step of 30 pixels.
  void Stroke(float fromY, float toY) {
    Down(0, Vec2(540, fromY));
    const int steps = static_cast<int>(std::abs(toY - fromY) / 30);
    for (int i = 1; i <= steps; ++i) Move(0, Vec2(540, fromY + (toY - fromY) * float(i) / float(steps)));
  }
};

TEST_F(SandCarvingTest, DraggingDownDeepensTheCutWhileTheKnifeSaws) {
  Begin();
  EXPECT_TRUE(IsShowing("Touch Hint"));
  const float knifeZ = Find("Knife").position().z;
  Stroke(1500, 900);  // 20 frames down.
  EXPECT_NEAR(Depth(), 20 * SandCuttingNew::kWeightStep, 1e-3f);
  EXPECT_TRUE(Sawing());
  EXPECT_NE(Find("Knife").position().z, knifeZ) << "the knife saws to and fro";
  EXPECT_THAT(Logged("sound"), Contains("sand_slicing/carve"));

  // Holding still, or going up, cuts no deeper.
  Wait(0.2s);
  for (float y = 930; y <= 1500; y += 30) Move(0, Vec2(540, y));
  EXPECT_NEAR(Depth(), 20 * SandCuttingNew::kWeightStep, 1e-3f);
  Up(0);
  Step();
  EXPECT_FALSE(Sawing());
  EXPECT_FLOAT_EQ(Find("Knife").position().z, knifeZ) << "back where it rests";

  // There is no end to it: the weight goes on past a cut through.
  for (int i = 0; i < 30; ++i) {
    Stroke(1700, 800);
    Up(0);
  }
  EXPECT_GT(Depth(), 100);
  Exhibit("sand_carving_cut");
}

}  // namespace
}  // namespace kk::sand_slicing
