/*
 * Checks who is told of contacts, in which order and how often, in 2D and in 3D. A Diary on a node
 * turns each enter and exit into a line of text, so a whole sequence can be compared at once. Its
 * onEnter hook lets a test change the scene from within a callback. Contacts are reported from
 * physics steps, so a few frames must pass after a change before the diaries are read.
 */
#include "engine/physics/dimensions.h"

namespace kk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down enters and exits, and counts stays.
class Diary final : public Component, public ContactListener {
 public:
  std::vector<std::string> lines;
  int stays = 0;
  Contact first;
  std::function<void(const Contact&)> onEnter;

 private:
  // Keeps the first contact for closer checks. The line is written before the hook runs, because
  // the hook may destroy either node, this diary's own included; nothing here is touched after it.
  void Enter(const char* what, const Contact& other) {
    if (lines.empty()) first = other;
    lines.push_back(what + other.node->name());
    if (onEnter) onEnter(other);
  }
  void OnCollisionEnter(const Contact& other) override { Enter("hit ", other); }
  void OnCollisionStay(const Contact&) override { ++stays; }
  void OnCollisionExit(const Contact& other) override { lines.push_back("off " + other.node->name()); }
  void OnTriggerEnter(const Contact& other) override { Enter("in ", other); }
  void OnTriggerStay(const Contact&) override { ++stays; }
  void OnTriggerExit(const Contact& other) override { lines.push_back("out " + other.node->name()); }
};

Diary& DiaryOn(Node& node) { return node.With<Diary>(); }

template <class D>
using ContactTest = PhysicsTest<D>;
TYPED_TEST_SUITE(ContactTest, Dimensions);

TYPED_TEST(ContactTest, BothSidesHearOfALandingAndStayGoesOnAtRest) {
  Diary& floor = DiaryOn(this->Floor());
  Body& body = this->Crate(3, 2.5f);
  Diary& crate = DiaryOn(body.node());
  // Five seconds are enough for the crate to fall 2 units, settle and go to sleep.
  this->RunFor(5s);

  ASSERT_TRUE(body.asleep());
  // The normal points towards the one who is told, so the two sides get opposite ones.
  EXPECT_THAT(crate.first.normal, IsNear(kUp));
  EXPECT_THAT(floor.first.normal, IsNear(-kUp));
  // The crate is one unit wide, so the touching point may lie up to half a unit to either side of
  // its centre.
  EXPECT_THAT(Vec2(crate.first.point), IsNear(Vec2(3, 0), 0.6f));
  EXPECT_NEAR(crate.first.speed, std::sqrt(2 * 9.81f * 2), 0.4f);
  crate.stays = floor.stays = 0;
  this->RunFor(1s);
  // One stay for each physics step of 0.02 s, although the crate is asleep.
  EXPECT_EQ(crate.stays, 50);
  EXPECT_EQ(floor.stays, 50);

  body.node().SetPosition(Vec2(3, 9));
  // Three frames are 50 ms, enough for a physics step to notice that the crate has left and too
  // short for it to fall back.
  this->Step(3);
  EXPECT_THAT(crate.lines, ElementsAre("hit Floor", "off Floor"));
  EXPECT_THAT(floor.lines, ElementsAre("hit Crate", "off Crate"));
}

TYPED_TEST(ContactTest, AKinematicToolMeetsStaticAndKinematicTriggers) {
  Node& fixed = this->Add("Static", 2, 0).At(2, 0, 0.2f);
  TypeParam::Box(fixed).trigger = true;
  Node& moving = this->Crate(5, 0, {.kinematic = true}).node();
  moving.Get<Collider>()->trigger = true;
  // A solid with no body, in the tool's path. A kinematic body passing through it must cause no
  // lines.
  TypeParam::Box(this->Add("Scenery", 2, 0));
  Diary& zone = DiaryOn(fixed);

  Node& tool = this->Add("Tool");
  tool.With<typename TypeParam::BodyType>().kinematic = true;
  Node& tip = tool.Add("Tip");
  TypeParam::Ball(tip, 0.2f);
  Diary& handle = DiaryOn(tool);
  Diary& point = DiaryOn(tip);
  // The tool travels 7 units. With a radius of 0.2 the tip is in the first trigger from x = 1.3 to
  // 2.7 and in the second from 4.3 to 5.7.
  for (int frame = 0; frame < 70; ++frame) {
    tool.Translate({0.1f, 0, 0});
    this->Step();
  }

  EXPECT_THAT(point.lines, ElementsAre("in Static", "out Static", "in Crate", "out Crate"));
  // Both the collider's node and the node of its body are told, while the zone is given the
  // collider's node, Tip, as the other side.
  EXPECT_EQ(handle.lines, point.lines);
  EXPECT_THAT(zone.lines, ElementsAre("in Tip", "out Tip"));
}

TYPED_TEST(ContactTest, ACheckpointSwitchedOffInItsCallbackCountsOnce) {
  Node& checkpoint = this->Add("Checkpoint");
  Collider& collider = TypeParam::Box(checkpoint);
  collider.trigger = true;
  Diary& diary = DiaryOn(checkpoint);
  // Both crates overlap the checkpoint from the start, so two entries are due in the same step.
  // Switching the collider off during the first must cancel the second and still send the first
  // its exit.
  diary.onEnter = [](const Contact& other) { other.own->SetEnabled(false); };
  Diary& first = DiaryOn(this->Crate(0.5f, 0, {.kinematic = true}).node());
  Diary& second = DiaryOn(this->Crate(-0.5f, 0, {.kinematic = true}).node());
  this->Step(10);

  EXPECT_THAT(diary.lines, ElementsAre("in Crate", "out Crate"));
  EXPECT_THAT(first.lines, ElementsAre("in Checkpoint", "out Checkpoint"));
  EXPECT_THAT(second.lines, IsEmpty());
}

TYPED_TEST(ContactTest, ACallbackMayDoAnythingToEitherSide) {
  // The node is fetched first, because the collider can't be asked for it once it is destroyed.
  const auto replace = [](Collider& collider) {
    Node& node = collider.node();
    collider.DestroyNow();
    TypeParam::Box(node);
  };
  const struct {
    const char* what;
    std::function<void(const Contact&)> act;
    // What the lower crate has written at the end. It stays empty when the crate itself is
    // destroyed, and also when the upper one, which is told first, destroys itself before the
    // lower one's turn.
    std::vector<std::string> lowerHears;
  } cases[] = {
      {"destroy the other", [](const Contact& c) { c.node->DestroyNow(); }, {}},
      {"destroy itself", [](const Contact& c) { c.own->node().DestroyNow(); }, {}},
      {"destroy itself later", [](const Contact& c) { c.own->node().Destroy(); }, {"hit Crate"}},
      {"replace its own",
       [&](const Contact& c) { replace(*c.own); },
       {"hit Crate", "off Crate", "hit Crate"}},
      {"replace the other",
       [&](const Contact& c) { replace(*c.collider); },
       {"hit Crate", "off Crate", "hit Crate"}},
      {"stick to the other",
       [](const Contact& c) {
         c.own->node().Get<Body>()->kinematic = true;
         c.own->node().SetParent(c.node);
       },
       {"hit Crate", "off Crate"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    this->Restart();
    Diary& upper = DiaryOn(this->Crate(0, 1.1f).node());
    // Acts on the first hit alone. A replaced collider hits again, and without the flag it would
    // be replaced over and over.
    upper.onEnter = [&test, done = false](const Contact& other) mutable {
      if (!std::exchange(done, true)) test.act(other);
    };
    // A Ref, since one of the cases destroys this crate together with its diary.
    const Ref<Diary> lower = DiaryOn(this->Crate(0, 0, {.kinematic = true}).node());
    this->RunFor(1s);
    EXPECT_EQ(lower ? lower->lines : std::vector<std::string>(), test.lowerHears);
  }
}

TYPED_TEST(ContactTest, LayersKeptApartNeitherCollideNorTriggerUntilTheRuleEnds) {
  Node& rule = this->Add("Rule");
  rule.With<KeepLayersApart>(24, 0);
  this->Floor();
  Node& zone = this->Add("Zone", 0, 1);
  TypeParam::Box(zone).trigger = true;
  auto& body = this->Crate(0, 0.5f, {.gravityScale = 0});
  // Without gravity the crate stays where it is put, 0.1 deep in the floor and 0.4 deep in the
  // zone. When the rule ends, both contacts must begin although nothing has moved.
  Diary& diary = DiaryOn(body.node().OnLayer(24).At(0, 0.4f));
  this->Step(10);
  EXPECT_THAT(diary.lines, IsEmpty());

  rule.DestroyNow();
  this->Step(3);
  EXPECT_THAT(diary.lines, ElementsAre("hit Floor", "in Zone"));
}

TYPED_TEST(ContactTest, AContinuousBodyHitsAThinWall) {
  Node& wall = this->Crate(0, 0, {.kinematic = true}).node().Scaled(4, 0.05f, 4);
  Node& shot = this->Add("Shot", 0, -7.3f);
  TypeParam::Ball(shot, 0.1f);
  // At 80 units per second a step covers 1.6, so the shot would go from -0.9 straight to 0.7 and
  // never overlap a wall 0.05 thick. Just a check along the path can find it.
  shot.With<typename TypeParam::BodyType>(BodySettings{.gravityScale = 0, .continuous = true})
      .SetVelocity(TypeParam::Of(0, 80));
  Diary& diary = DiaryOn(wall);
  this->RunFor(0.5s);
  EXPECT_LT(shot.position().y, 0);
  EXPECT_THAT(diary.lines, testing::Contains("hit Shot"));
}

}  // namespace
}  // namespace kk
