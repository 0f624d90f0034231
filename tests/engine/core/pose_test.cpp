/*
 * Checks that world poses follow from local ones through parents that are moved, turned and
 * scaled. A world matrix is brought up to date when it is asked for, and peeking reads only what
 * is already kept.
 */
#include <optional>

#include "support/engine_test.h"

namespace kk {
namespace {

using Pose = EngineTest;

TEST_F(Pose, ReparentingKeepsTheWorldPoseUnderAwkwardScales) {
  // A negative scale mirrors the child, and a zero scale leaves the parent's matrix without an
  // inverse.
  for (const Vec3 scale : {Vec3(2), Vec3(-1, 2, 1), Vec3(3, 3, 0)}) {
    Node& parent = scene().Add("Parent").At(1, 2).Turned(90).Scaled(scale);
    Node& child = scene().Add("Child").At(4, 5).Turned(30);
    child.SetParent(parent);
    EXPECT_THAT(child.position(), IsNear(Vec3(4, 5, 0)));
    EXPECT_THAT(child.eulerAngles(), IsNear(Vec3(0, 0, 30)));
    // The child already hangs below this parent, so the reverse link would close a cycle.
    EXPECT_THROW(parent.SetParent(child), std::logic_error);
  }
}

TEST_F(Pose, AnyWriteToAnAncestorMovesAndMarksItsDescendants) {
  Node& parent = scene().Add("Parent").Scaled(2);
  Node& child = parent.Add("Child").At(1, 0);
  EXPECT_THAT(child.position(), IsNear(Vec3(2, 0, 0)));
  child.ClearChanged();
  // Even writing the same value back counts as a change.
  parent.SetLocalPosition(parent.localPosition());
  EXPECT_TRUE(child.changed());
  parent.Turned(90).At(0, 1);
  // Local (1, 0) doubles to (2, 0), turns to (0, 2) and shifts by (0, 1) to (0, 3).
  EXPECT_THAT(child.position(), IsNear(Vec3(0, 3, 0)));
}

TEST_F(Pose, WhatOtherThreadsReadMatchesWhatIsKept) {
  const auto peeked = [](const Node& node) {
    Mat4 matrix(0);
    return node.PeekLocalToWorld(matrix) ? std::optional(matrix) : std::nullopt;
  };
  Node& parent = scene().Add("Parent").At(1, 0).Turned(90).Scaled(2);
  Node& leaf = parent.Add("Leaf").At(1, 0);
  EXPECT_THAT(Vec3(peeked(parent).value()[3]), IsNear(Vec3(1, 0, 0)));
  EXPECT_FALSE(peeked(leaf)) << "its parent is out of date";
  // Asking for the position settles the leaf, which lets the peeks below succeed.
  EXPECT_THAT(leaf.position(), IsNear(Vec3(1, 2, 0)));

  // A leaf under a settled parent is kept up to date as it moves.
  leaf.SetLocalPosition(Vec3(0, 1, 0));
  EXPECT_THAT(Vec3(peeked(leaf).value()[3]), IsNear(Vec3(-1, 0, 0)));
  EXPECT_THAT(leaf.position(), IsNear(Vec3(-1, 0, 0)));
  leaf.SetLocalScale(Vec3(3));
  EXPECT_EQ(peeked(leaf).value(), leaf.localToWorld());

  parent.SetLocalPosition(Vec3(0));
  // Moving the parent makes the kept matrix stale again until the next ordinary read.
  EXPECT_FALSE(peeked(leaf));
  EXPECT_THAT(leaf.position(), IsNear(Vec3(-2, 0, 0)));
}

}  // namespace
}  // namespace kk
