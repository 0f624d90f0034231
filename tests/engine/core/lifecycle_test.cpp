/*
 * Checks the order in which components are created, enabled, started, stepped and destroyed, and
 * what happens when callbacks disturb that order. Probes append "name callback" lines to a list
 * owned by the fixture, and a hook can act from inside a callback. A test usually steps frames and
 * then takes the list, which empties it for the next check. The rest covers handles, ids, tags,
 * events and values kept for one run.
 */
#include "support/engine_test.h"

namespace kk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

// Writes down its callbacks, and does whatever the test has hooked to one of them.
class Probe final : public Component {
 public:
  explicit Probe(Calls& calls) : calls_(calls) {}

  std::map<std::string, std::function<void()>> hooks;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  // The entry is written before the hook runs, so callbacks that the hook sets off are listed
  // after the one that caused them. The lookup with contains avoids calling an empty function,
  // which would throw.
  void Note(const std::string& callback) {
    calls_.push_back(node().name() + " " + callback);
    if (hooks.contains(callback)) hooks[callback]();
  }

  // Refers to the fixture's list, which must outlive the probe because destruction is noted there
  // too.
  Calls& calls_;
};

class Lifecycle : public EngineTest {
 protected:
  // Restarting here, while the list is still alive, lets the remaining probes write their last
  // callbacks into it. Members are destroyed after this body has run.
  ~Lifecycle() override { Restart(); }

  Probe& AddProbe(std::string name) { return scene().Add(std::move(name)).With<Probe>(calls); }
  Calls Take() { return std::exchange(calls, {}); }

  Calls calls;
};

TEST_F(Lifecycle, ASceneEndsBeforeTheNextIsCreatedAndEveryCreatePrecedesAnyStart) {
  scenes::Register("First", [&](Scene&) {
    AddProbe("old");
    AddProbe("kept").node().MakePersistent();
  });
  scenes::Register("Second", [&](Scene&) {
    AddProbe("a");
    AddProbe("b");
    AddProbe("asleep").node().Hidden();
  });
  scenes::Load("First");
  Step();
  Take();

  // Of several loads asked for in one frame the last valid one wins. The unknown name only logs an
  // error and does not cancel the load of Second.
  scenes::Load("First");
  scenes::Load("Second");
  scenes::Load("Nowhere");
  Step();
  // The old scene gets its full frame before it is torn down. The persistent probe sees no
  // disable, and the hidden one gets no callbacks at all.
  EXPECT_THAT(Take(), ElementsAre("old frame", "kept frame", "old disable", "old destroy", "a create",
                                  "a enable", "b create", "b enable", "a start", "b start"));
  // Indices follow the order of registration from 0, so Second has 1.
  EXPECT_EQ(scene().buildIndex(), 1);
  EXPECT_THAT(Logged("error"), ElementsAre(HasSubstr("Nowhere")));

  Restart();
  EXPECT_THAT(Take(), testing::Contains("kept disable"));
}

TEST_F(Lifecycle, ABackgroundLoadLetsTheOldScenePlayUntilItMayActivate) {
  scenes::Register("First", [&](Scene&) { AddProbe("old"); });
  scenes::Register("Second", [&](Scene&) { AddProbe("new"); });
  scenes::Load("First");
  Step();
  Take();

  EXPECT_FALSE(scenes::LoadInBackground("Nowhere"));
  EXPECT_THAT(Logged("error"), ElementsAre(HasSubstr("Nowhere")));

  Ref<scenes::BackgroundLoad> load = scenes::LoadInBackground("Second");
  // Holds the load at kReady for as long as it stays false, while the old scene goes on getting
  // its frames.
  load->allowActivation = false;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(scene().name(), "First");
  EXPECT_EQ(load->progress(), scenes::BackgroundLoad::kReady);
  EXPECT_THAT(Take(), testing::Each("old frame"));

  load->allowActivation = true;
  Step();
  Step();
  EXPECT_EQ(scene().name(), "Second");
  // The handle becomes empty once the load has finished.
  EXPECT_FALSE(load);
  EXPECT_THAT(Take(), testing::Contains("new start"));
}

TEST_F(Lifecycle, ASearchByTagSeesActiveNodesInBuildingOrderAndFollowsATagChange) {
  scene().Add("Plain");
  scene().Add("Asleep").Tagged("Star").Hidden();
  Node& first = scene().Add("First").Tagged("Star");
  Node& child = first.Add("Child").Tagged("Star");
  Node& kept = scene().Add("Kept").Tagged("Star");
  kept.MakePersistent();

  // The hidden node was tagged earlier but is passed over. The search is also case-sensitive, as
  // the lookup of "star" shows.
  EXPECT_EQ(scene().FindTagged("Star").get(), &first);
  EXPECT_THAT(scene().FindAllTagged("Star"),
              ElementsAre(Ref<Node>(first), Ref<Node>(child), Ref<Node>(kept)));
  EXPECT_FALSE(scene().FindTagged("star"));

  first.SetTag("Untagged");
  EXPECT_EQ(scene().FindTagged("Star").get(), &child);
}

TEST_F(Lifecycle, ASpawnedObjectIsFilledAndPlacedBeforeItIsCreated) {
  Vec3 seen;
  const Template ball{
      "Ball", [&](Node& node) { node.With<Probe>(calls).hooks["create"] = [&] { seen = node.position(); }; }};
  // The position is in world space even under a parent: with the table at (5, 5) and scale 2, the
  // local x and y become -2 and -1.5. The create hook must already see the final place.
  Spawn(ball, {1, 2, 3}, scene().Add("Table").At(5, 5).Scaled(2));
  EXPECT_THAT(seen, IsNear(Vec3(1, 2, 3)));
  EXPECT_THAT(Take(), ElementsAre("Ball(Clone) create", "Ball(Clone) enable"));
  EXPECT_TRUE(scene().Find("Table/Ball(Clone)"));
  // A leading slash matches only at the root, and the ball lies under the table.
  EXPECT_FALSE(scene().Find("/Ball(Clone)"));
}

TEST_F(Lifecycle, HidingInsideEnablePostponesTheStart) {
  Ref<Probe> shy;
  // Assemble holds the callbacks back until the function returns, so the hook is in place before
  // enable runs.
  Assemble([&] {
    shy = AddProbe("shy");
    shy->hooks["enable"] = [&] { shy->node().SetActive(false); };
  });
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("shy create", "shy enable", "shy disable"));

  // Without this the enable hook would hide the node again and the start would never come.
  shy->hooks.clear();
  shy->node().SetActive(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("shy enable", "shy start", "shy frame"));
}

TEST_F(Lifecycle, HandlesDieAtTheFramesEndAndAnErrorEndsOneCallbackOnly) {
  const Ref<Probe> victim = AddProbe("victim");
  AddProbe("user").hooks["frame"] = [&] { victim->node(); };
  AddProbe("last");
  // Destroy waits for the end of the frame, so the user probe can still reach the victim during
  // the next step.
  victim->node().Destroy();
  EXPECT_TRUE(victim);
  Step();
  EXPECT_THAT(TakeFaults(), IsEmpty());

  // A new object may take over the freed slot, and the old handle must not come to life with it.
  // Disabled, this probe adds no frame entry.
  AddProbe("reuses the slot").SetEnabled(false);
  EXPECT_FALSE(victim);
  Take();
  Step();
  // The user's entry is written before its hook throws, and the error does not keep the last probe
  // from its frame.
  EXPECT_THAT(Take(), ElementsAre("user frame", "last frame"));
  EXPECT_THAT(TakeFaults(),
              ElementsAre(HasSubstr("on \"user\" failed: used an object that has been destroyed")));
}

TEST_F(Lifecycle, AnIdNamesOneObjectEvenWhereItsMemoryAndSlotAreReused) {
  struct Plain final : Object {};
  // Raw storage forces both objects to the same address, so an id derived from the address would
  // repeat.
  alignas(Plain) std::byte storage[sizeof(Plain)];
  Plain* first = new (storage) Plain;
  const std::uint64_t id = first->id();
  EXPECT_EQ(first->id(), id);
  first->~Plain();
  Plain* second = new (storage) Plain;
  EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_NE(second->id(), id);
  EXPECT_NE(Plain().id(), second->id());
  second->~Plain();
}

TEST_F(Lifecycle, FarewellCallbacksMayDestroyAndBuild) {
  Node& parent = scene().Add("parent");
  Probe& child = parent.Add("child").With<Probe>(calls);
  // The hook adds a node to a parent and then destroys that parent, all while the child is already
  // being destroyed. The late probe must still get its destroy callback and no root may remain.
  child.hooks["disable"] = [&] {
    parent.Add("late").With<Probe>(calls);
    parent.DestroyNow();
  };
  Take();
  child.node().DestroyNow();
  Step();
  EXPECT_THAT(Take(), testing::IsSupersetOf({"child destroy", "late destroy"}));
  EXPECT_THAT(scene().Roots(), IsEmpty());
}

TEST_F(Lifecycle, EventsCallASnapshotAndSkipTheDead) {
  Event<int> event;
  std::vector<int> heard;
  Node& first = scene().Add("first");
  Node& second = scene().Add("second");
  event.Add(first, [&](int value) {
    heard.push_back(value);
    second.DestroyNow();
    event.Add(first, [&] { heard.push_back(0); });
  });
  event.Add(second, [&] { heard.push_back(-1); });
  event(1);
  event(2);
  // The first call notes 1, skips the destroyed second listener and leaves out the one just added.
  // The second call notes 2 and then reaches that added listener, which notes 0.
  EXPECT_THAT(heard, ElementsAre(1, 2, 0));
}

TEST_F(Lifecycle, PerRunValuesSurviveScenesButNotARestart) {
  // The reference is bound once, so the restart must put 4 back into the same storage.
  static int& level = PerRun(4);
  scenes::Register("Empty", [](Scene&) {});
  level = 9;
  scenes::Load(0);
  Step();
  EXPECT_EQ(level, 9);
  Restart();
  EXPECT_EQ(level, 4);
}

}  // namespace
}  // namespace kk
