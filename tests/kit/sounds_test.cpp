#include "kit/sounds.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/dimensions.h"
#include "support/engine_test.h"

namespace kk {
namespace {

class KitSounds : public EngineTest {
 protected:
  int Heard(std::string_view clip) const {
    return static_cast<int>(std::ranges::count(Logged("sound"), clip));
  }
};

TEST_F(KitSounds, AKnockSoundsOncePerPairAndKeepsItsGapAndItsCap) {
  auto& knocks = scene().Add("Knocks").With<kit::ImpactSounds>(std::vector<AudioClip>{"kit/chime"});
  knocks.most = 2;
  Node& a = scene().Add("A");
  Node& b = scene().Add("B");
  Node& c = scene().Add("C");
  Step();

  EXPECT_TRUE(knocks.Hit(a, b, 2));
  EXPECT_FALSE(knocks.Hit(b, a, 2)) << "the other side of the same knock";
  EXPECT_FALSE(knocks.Hit(a, c, 2)) << "within the gap";
  Step(6);
  EXPECT_FALSE(knocks.Hit(b, a, 2)) << "still rattling against each other";
  EXPECT_TRUE(knocks.Hit(a, c, 2));
  Step(6);
  EXPECT_EQ(knocks.sounding(), 2);
  EXPECT_FALSE(knocks.Hit(b, c, 2)) << "two are ringing";
  EXPECT_FALSE(knocks.Hit(3)) << "nor without a pair";
  Step();
  EXPECT_EQ(Heard("kit/chime"), 2);

  while (knocks.sounding() > 0) Step();
  EXPECT_FALSE(knocks.Hit(a, b, knocks.softest * 0.9f)) << "too soft to hear";
  Step(10);
  EXPECT_TRUE(knocks.Hit(b, c, knocks.softest));
  Step();
  EXPECT_EQ(Heard("kit/chime"), 3);
}

TEST_F(KitSounds, AThingMadeWhereAKnockerWasIsANewPair) {
  auto& knocks = scene().Add("Knocks").With<kit::ImpactSounds>(std::vector<AudioClip>{"kit/chime"});
  Node& a = scene().Add("A");
  Node* b = &scene().Add("B");
  Step();
  EXPECT_TRUE(knocks.Hit(a, *b, 2));
  const Node* gone = b;
  b->DestroyNow();
  b = nullptr;
  Step();
  // The allocator soon hands the node's memory to another of its size, though not under the address
  // sanitizer, which holds freed memory back.
  for (int i = 0; i < 64 && b != gone; ++i) b = &scene().Add("B again");
  if (b != gone) GTEST_SKIP() << "no node was made in the memory of the one destroyed";
  Step(6);
  EXPECT_TRUE(knocks.Hit(a, *b, 2));
}

TEST_F(KitSounds, AHarderKnockIsLouder) {
  auto& knocks = scene().Add("Knocks").With<kit::ImpactSounds>(std::vector<AudioClip>{"kit/tick"});
  Step();
  const auto peak = [&](float strength) {
    audio::BeginRecording();
    EXPECT_TRUE(knocks.Hit(strength));
    Step(20);
    return audio::EndRecording().Peak();
  };
  const float soft = peak(knocks.softest), middling = peak(2), hard = peak(knocks.hardest * 2);
  EXPECT_GT(soft, 0);
  EXPECT_GT(middling, soft * 2);
  EXPECT_GT(hard, middling * 1.3f);
}

/// Plays its node's source at every collision, as loud as the source happens to be.
class PlaysOnContact final : public Component, public ContactListener {
  void OnCollisionEnter(const Contact&) override { node().Get<AudioSource>()->Play(); }
};

template <class D>
class KitKnockLoudness : public PhysicsTest<D> {};
TYPED_TEST_SUITE(KitKnockLoudness, Dimensions);

TYPED_TEST(KitKnockLoudness, AContactPlayerKnocksAsLoudAsTheBodyLanded) {
  this->Floor();
  const auto drop = [&](float x, float height) -> AudioSource& {
    Node& ball = this->Add("Ball", x, 0.5f + height);
    TypeParam::Ball(ball);
    ball.With<typename TypeParam::BodyType>();
    auto& knock = ball.With<AudioSource>("kit/tick");
    ball.With<kit::KnockLoudness>();
    ball.With<PlaysOnContact>();
    return knock;
  };
  AudioSource& high = drop(-3, 4);
  AudioSource& low = drop(3, 0.005f);
  this->Step(90);
  EXPECT_GT(high.volume(), 0.9f);
  EXPECT_EQ(low.volume(), 0) << "set down too gently to be heard";
  EXPECT_EQ(std::ranges::count(this->Logged("sound"), "kit/tick"), 1);
}

TEST_F(KitSounds, ARubbingSoundHoldsThroughShortRestsAndFadesAfterLongOnes) {
  auto& rub = scene().Add("Rub").With<kit::RubbingSound>("kit/whoosh");
  Step();
  const Ref<AudioSource> source = rub.node().Get<AudioSource>();
  ASSERT_TRUE(source->loop);

  // A slow drag: the finger moves on every third frame only.
  for (int frame = 0; frame < 60; ++frame) {
    if (frame % 3 == 0) rub.Rub();
    Step();
    if (frame > 6) {
      ASSERT_NEAR(source->volume(), 1, 1e-4f) << "frame " << frame;
    }
  }
  EXPECT_EQ(Heard("kit/whoosh"), 1);

  // Held still: it sounds on through the hold, then falls away over some frames rather than at once.
  float before = source->volume();
  int fading = 0;
  while (source->playing() && fading < 60) {
    Step();
    EXPECT_LE(source->volume(), before);
    fading += source->volume() < before && source->volume() > 0;
    before = source->volume();
  }
  EXPECT_FALSE(source->playing());
  EXPECT_GE(fading, 4);
  EXPECT_LE(fading, 9);

  // A slower rub is quieter; a rub at the slowest is a rest.
  rub.fastest = 10;
  rub.quietest = 0.2f;
  for (int frame = 0; frame < 10; ++frame) rub.Rub(5), Step();
  EXPECT_NEAR(source->volume(), 0.6f, 1e-4f);
  rub.Rub(0);
  Step(20);
  EXPECT_FALSE(source->playing());

  // Lifted, it fades at once, without the hold; the blade on the board silences it in the frame.
  rub.Rub();
  Step(10);
  rub.Release();
  Step(static_cast<int>(rub.fade.count() * 60) + 2);
  EXPECT_FALSE(source->playing());
  rub.Rub();
  Step(10);
  rub.Stop();
  EXPECT_FALSE(source->playing());
}

}  // namespace
}  // namespace kk
