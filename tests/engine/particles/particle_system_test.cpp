/*
 * Runs particle systems inside a test scene, moves time on with Step and compares the live
 * particles, the playing state or the drawn vertices with figures worked out by hand. A frame is a
 * sixtieth of a second, so Step(60) is one second. Where a system emits at once, a test that
 * places or tints it does so before the first Step. Size, facing and canvas scale are checked
 * through a draw list, because they show in the vertices.
 */
#include "engine/particles/particle_system.h"

#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "support/engine_test.h"

namespace kk {
namespace {

class Particles : public EngineTest {
 protected:
  ParticleSystem& Make(ParticleSettings settings) {
    return scene().Add("Effect").With<ParticleSystem>(std::move(settings));
  }

  /// The box around all that the system draws.
  static Bounds Drawn(ParticleSystem& system, const View& view = {}) {
    DrawList list;
    list.Reset(view);
    system.Draw(list);
    // Starts inside out so that the first vertex sets both corners. If nothing is drawn, it stays
    // inside out.
    Bounds box{Vec3(INFINITY), Vec3(-INFINITY)};
    for (const Vertex& vertex : list.vertices()) box = box.Including(vertex.position);
    return box;
  }
};

TEST_F(Particles, EmissionFollowsItsSchedule) {
  // A steady rate is expected to give one particle at once and then its share, hence 30 + 1. A
  // loop of 0.3 s starts at 0, 0.3, 0.6 and 0.9 s, so four bursts of 5 make 20. Prewarming begins
  // with a whole lifetime's worth, 10 * 4. A system still waiting out its delay counts as
  // emitting.
  const struct {
    ParticleSettings settings;
    int afterOneSecond;
    bool emitting;
  } cases[] = {
      {{.burst = 7, .lifetime = 9}, 7, false},
      {{.rate = 30, .lifetime = 9}, 31, true},
      {{.rate = 40, .duration = 0.5s, .lifetime = 9}, 21, false},
      {{.burst = 5, .duration = 0.3s, .loop = true, .lifetime = 9}, 20, true},
      {{.burst = 5, .delay = 1.1s, .lifetime = 9}, 0, true},
      {{.rate = 10, .prewarm = true, .lifetime = 4}, 40, true},
      {{.rate = 1e9f, .lifetime = 9, .maxParticles = 50}, 50, true},
      {{.burst = 7, .lifetime = 9, .playOnEnable = false}, 0, false},
  };
  for (const auto& [settings, count, emitting] : cases) {
    ParticleSystem& system = Make(settings);
    Step(60);
    EXPECT_NEAR(std::ssize(system.particles()), count, 1);
    EXPECT_EQ(system.emitting(), emitting) << count;
  }
}

TEST_F(Particles, PlaysUntilTheLastParticleOfTheLastChildHasDied) {
  const Ref effect = Spawn(Effect("Smoke", {.rate = 60, .lifetime = 0.5f}));
  const Ref smoke = effect->Get<ParticleSystem>();
  effect->Add("Embers").With<ParticleSystem>(ParticleSettings{.rate = 60, .lifetime = 1});
  // The last smoke is born near frame 10 and lives 30 frames, so it is there at frame 35 and gone
  // at 45. The embers get no Stop of their own, yet must end with their parent: their last ones
  // live until about frame 70, and by frame 75 the whole effect has removed itself.
  Step(10);
  smoke->Stop();
  Step(25);
  EXPECT_TRUE(smoke->playing());
  Step(10);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(smoke->playing());
  Step(30);
  EXPECT_FALSE(effect);
}

TEST_F(Particles, ABurstAppearsWhereItWasPlayed) {
  ParticleSystem& system = Make({.burst = 1, .speed = 0});
  system.node().At(1, 0);  // Placed and tinted only after it was enabled.
  system.SetColor(kBlack);
  Step();
  system.PlayAt(Vec2(2, 0));
  system.PlayAt(Vec2(3, 0));
  Step();
  ASSERT_EQ(system.particles().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_THAT(system.particles()[i].position, IsNear(Vec3(i + 1, 0, 0)));
  EXPECT_EQ(system.particles()[0].color, kBlack);

  // Playing on an inactive node must have no effect.
  system.node().SetActive(false);
  system.Play();
  EXPECT_FALSE(system.playing());
}

TEST_F(Particles, ATrailIsSpreadEvenlyAlongThePath) {
  ParticleSystem& system = Make({.ratePerUnit = 2, .speed = 0});
  // Standing still emits nothing here, as the rate counts distance: the later move of 2 units at 2
  // per unit gives 4 particles, at 0.5, 1, 1.5 and 2.
  Step(5);
  system.node().At(2, 0);
  Step();
  ASSERT_EQ(system.particles().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(system.particles()[i].position.x, 0.5f * (i + 1), 1e-4f);
}

TEST_F(Particles, TheConeTurnsWithTheNodeAndLeavesGameRandomnessAlone) {
  // A copy of the shared generator. If emitting drew from the shared one, the two would differ at
  // the end.
  Rng luck = rng::Shared();
  for (bool threeD : {false, true}) {
    ParticleSystem& system = Make({.shape = EmitterShape::Ring(2), .spread = 20, .threeD = threeD});
    system.node().Turned(90);
    system.Emit(200);
    float widest = 0, deepest = 0;
    for (const Particle& particle : system.particles()) {
      EXPECT_NEAR(glm::length(particle.position), 2, 1e-3f);
      widest = std::max(widest, Angle(particle.velocity, -kRight));
      deepest = std::max(deepest, particle.velocity.z);
    }
    // The spread is measured from the axis to the edge of the cone. With 200 particles the widest
    // comes close to 20 degrees without having to reach it.
    EXPECT_NEAR(widest, 19.5f, 0.6f);
    EXPECT_EQ(deepest > 0.5f, threeD);
  }
  EXPECT_EQ(rng::Shared().Next(), luck.Next());
}

TEST_F(Particles, AFallingParticleBouncesAFewTimesAndRests) {
  ParticleSystem& system = Make({.burst = 1, .lifetime = 9, .speed = 0, .gravity = 10, .floor = -5});
  int landings = 0;
  system.collided.Add(system, [&] { ++landings; });
  // Falling 5 units at 10 per second squared takes one second, so after 57 frames the particle is
  // still just above the floor.
  Step(57);
  EXPECT_EQ(landings, 0);
  Step(300);
  EXPECT_THAT(landings, testing::AllOf(testing::Ge(2), testing::Le(3)));
  EXPECT_EQ(system.particles()[0].position.y, -5);
}

TEST_F(Particles, AreDrawnFacingTheViewWhereTheGameHasPutThem) {
  for (bool followNode : {false, true}) {
    ParticleSystem& system = Make({.size = 1, .sizeOverLife = {{0, 1}, {1, 3}}, .followNode = followNode});
    // Half way along a curve from 1 to 3 the size is 2. The view's right is the z axis here, so
    // the picture has no extent in x.
    system.Emit(1);
    system.particles()[0].position = {1, 2, 3};
    system.particles()[0].age = 0.5f;
    system.node().At(10, 0);
    const Bounds drawn = Drawn(system, {.right = kForward});
    EXPECT_THAT(drawn.center(), IsNear(Vec3(followNode ? 11 : 1, 2, 3)));
    EXPECT_THAT(drawn.size(), IsNear(Vec3(0, 2, 2)));
    EXPECT_EQ(system.bounds().Union(drawn), system.bounds());
  }
}

TEST_F(Particles, OnACanvasAUnitIsAHundredPixels) {
  ui::Canvas& canvas = ui::AddCanvas(scene());
  auto& system = canvas.node().Add("Coins").With<ParticleSystem>(
      ParticleSettings{.burst = 1, .spread = 0, .lifetime = 9, .speed = 2, .size = 0.5f});
  // One frame more than a second: the burst appears in the first, and the other sixty carry it 2
  // units, or 200 pixels.
  Step(61);
  EXPECT_THAT(Drawn(system).center() - system.node().position(), IsNear(Vec3(0, 200, 0), 0.1f));
  EXPECT_NEAR(Drawn(system).width(), 50, 0.01f);
}

}  // namespace
}  // namespace kk
