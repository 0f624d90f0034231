#include "support/engine_test.h"

namespace kk {
namespace {

using Pose = EngineTest;

TEST_F(Pose, ReparentingKeepsTheWorldPoseUnderAwkwardScales) {
  for (const Vec3 scale : {Vec3(2), Vec3(-1, 2, 1), Vec3(3, 3, 0)}) {
    Node& parent = scene().Add("Parent").At(1, 2).Turned(90).Scaled(scale);
    Node& child = scene().Add("Child").At(4, 5).Turned(30);
    child.SetParent(parent);
    EXPECT_THAT(child.position(), IsNear(Vec3(4, 5, 0)));
    EXPECT_THAT(child.eulerAngles(), IsNear(Vec3(0, 0, 30)));
    EXPECT_THROW(parent.SetParent(child), std::logic_error);
  }
}

TEST_F(Pose, AnyWriteToAnAncestorMovesAndMarksItsDescendants) {
  Node& parent = scene().Add("Parent").Scaled(2);
  Node& child = parent.Add("Child").At(1, 0);
  EXPECT_THAT(child.position(), IsNear(Vec3(2, 0, 0)));
  child.ClearChanged();
  parent.SetLocalPosition(parent.localPosition());
  EXPECT_TRUE(child.changed());
  parent.Turned(90).At(0, 1);
  EXPECT_THAT(child.position(), IsNear(Vec3(0, 3, 0)));
}

}  // namespace
}  // namespace kk
