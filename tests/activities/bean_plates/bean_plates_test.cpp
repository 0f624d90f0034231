/*
 * Plays the push and hammer scenes with a simulated finger and checks what the player would see,
 * hear and feel. Beans() and Plate() look the scene up afresh at each call, so the tests keep a
 * Ref to an old bean or plate when they need to see it destroyed.
 */
#include "activities/bean_plates/bean_plates.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/play_test.h"

namespace kk::bean_plates {
namespace {

class BeanPlateTest : public PlayTest {
 protected:
  /// The beans still to be used on the plate.
  static std::vector<Ref<Node>> Beans() {
    std::vector<Ref<Node>> beans;
    for (const Ref<Node>& bean : FindAll("Bean")) {
      if (bean->tag() == kBeanTag) beans.push_back(bean);
    }
    return beans;
  }

  /// Sweeps a held finger from bean to bean, a frame on each, over `count` of them.
  void Sweep(int count) {
    // A used bean changes its tag and leaves Beans(), so front() is the next one each time. Needs
    // an unused bean in the scene for every step, and touches one even for a count of 0.
    Down(0, WorldPoint(Beans().front()->position()));
    for (int i = 1; i < count; ++i) Move(0, WorldPoint(Beans().front()->position()));
    Up(0);
  }

  static Ref<Node> Plate() { return scenes::Active().Find("Table")->Get<BeanPlate>()->myObj1; }
  static int Used() { return scenes::Active().Find("Table")->Get<BeanPlate>()->hitcouter; }
};

TEST_F(BeanPlateTest, AHeldFingerUsesABeanOnce) {
  Open("Bean Push");
  EXPECT_TRUE(IsShowing("Touch Hint"));
  ASSERT_EQ(Beans().size(), 120u);
  const Ref<Node> bean = Beans().front();
  const float startY = bean->position().y;
  Down(0, WorldPoint(bean->position()));
  // Ten frames on one bean must still count as one use.
  Step(10);
  Up(0);
  EXPECT_EQ(Used(), 1);
  EXPECT_EQ(bean->tag(), kUsedTag);
  EXPECT_EQ(Count("sound", "bean_plates/flick"), 1);
  EXPECT_EQ(Logged("haptic").size(), 1u);
  EXPECT_EQ(bean->Get<SpriteRenderer>()->sortingOrder, 3);
  Wait(1s);
  EXPECT_LT(bean->position().y, startY - 1) << "a flicked bean falls away";
  EXPECT_FALSE(IsShowing("Touch Hint"));
}

TEST_F(BeanPlateTest, TheBareplateDoesNothing) {
  Open("Bean Push");
  Down(0, WorldPoint(3.9f, 0));  // The rim, past every bean.
  Step(5);
  Up(0);
  EXPECT_EQ(Used(), 0);
  EXPECT_EQ(Count("sound", "bean_plates/flick"), 0);
}

// The 120th bean brings the next plate up from below; the finger does nothing while it slides.
TEST_F(BeanPlateTest, ASweptPlateGivesWayToAFreshOne) {
  Open("Bean Push");
  const Ref<Node> first = Plate();
  Sweep(119);
  EXPECT_EQ(Used(), 119);
  EXPECT_EQ(Plate(), first);
  Sweep(1);
  // A Ref turns false once its node is destroyed, so this shows that the old plate is gone, not
  // just replaced in myObj1.
  EXPECT_FALSE(first);
  ASSERT_TRUE(Plate());
  EXPECT_LT(Plate()->position().y, 0) << "the fresh plate starts below";
  EXPECT_EQ(Used(), 0);

  Step(20);
  // With no bean used, front() does not change, so the ten steps all touch the same bean.
  Sweep(10);
  EXPECT_EQ(Used(), 0) << "no beans while the plate slides in";
  Wait(1s);
  EXPECT_NEAR(Plate()->position().y, kPlateY, 1e-4f);
  EXPECT_EQ(Beans().size(), 120u);
  Sweep(1);
  EXPECT_EQ(Used(), 1);
}

TEST_F(BeanPlateTest, TheHammerSmashesNineBeansToAPlate) {
  Open("Bean Hammer");
  ASSERT_EQ(Beans().size(), 9u);
  const Ref<Node> first = Plate();
  const Ref<Node> bean = Beans()[1];
  // Copied before the tap, since the bean itself is destroyed within 0.6 s.
  const Color juice = bean->Get<Juice>()->color;
  Tap(WorldPoint(bean->position()));
  EXPECT_EQ(bean->Get<SpriteRenderer>()->sprite().name(), "squashed");
  EXPECT_EQ(bean->Get<SpriteRenderer>()->color(), juice) << "a bean splashes in its own colour";
  EXPECT_EQ(Find("Pop Particles").Get<ParticleSystem>()->color(), juice);
  EXPECT_LT(glm::distance(Find("Hammer").position(), bean->position() + RaycastCheck2::kHammerAt), 0.3f)
      << "the hammer comes down beside the bean";
  EXPECT_EQ(Count("sound", "bean_plates/smash"), 1);
  Wait(0.6s);
  EXPECT_FALSE(bean) << "a smashed bean is gone";
  EXPECT_FALSE(IsShowing("Hammer")) << "and the hammer leaves";

  // Beans() is called once here, so the loop walks a fixed list of the eight left while the beans
  // themselves go; 1 + 8 makes the nine smashes below.
  for (const Ref<Node>& next : Beans()) Tap(WorldPoint(next->position()));
  EXPECT_EQ(Count("sound", "bean_plates/smash"), 9);
  EXPECT_FALSE(first);
  Wait(1.2s);
  EXPECT_EQ(Beans().size(), 9u);
  EXPECT_NEAR(Plate()->position().y, kPlateY, 1e-4f);
  EXPECT_EQ(Used(), 0);
}

}  // namespace
}  // namespace kk::bean_plates
