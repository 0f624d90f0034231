/*
 * Tests the tools that draw strokes and the counters that watch a probe cross a row of
 * checkpoints. InitLine opens a stroke by cloning the prefab, DrawLine adds the tool's position as
 * a point, ResetLine closes the stroke and Clear removes them all by the next frame. A counter
 * spends each checkpoint it counts, and acts when the count reaches the size of the row less a
 * fixed number. Each fixture builds its own scene, then moves things by touch or by hand and reads
 * the resulting points, counts and log.
 */
#include "engine/physics2d/body.h"
#include "engine/physics2d/collider.h"
#include "engine/ui/ui.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/strokes/checkpoints.h"
#include "shell/strokes/stroke_tool.h"
#include "shell/toy_frame.h"
#include "support/ads.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

/// A wiper that rests below an area from (-3, -3) to (3, 3), with the strokes' parent beside it.
class StrokeToolTest : public PlayTest {
 protected:
  void SetUp() override {
    Open("Strokes", [this](Scene& scene) {
      const Frame frame = AddToyFrame(scene);
      Node& dock = scene.Add("Dock").At(0, -5);
      auto& holder = scene.Add("Holder").With<GameManagerCleanWindow>();
      // The corners are children of the dock at (0, -5), so local (-3, 2) and (3, 8) become (-3,
      // -3) and (3, 3) in the scene. The wiper sits at the dock's origin, outside that area.
      holder.BL = dock.Add("BL").At(-3, 2);
      holder.TR = dock.Add("TR").At(3, 8);
      holder.ToolParent = dock;
      holder.LineParent = scene.Add("Strokes");
      Node& tool = dock.Add("Wiper");
      tool.With<BoxCollider2D>(Vec2(1));
      auto& wiper = tool.With<DragDrop2D>();
      wiper.line = {"Stroke", [](Node& stroke) { stroke.With<LineRenderer>(); }};
      wiper.lineParent = holder.LineParent;
      wiper.sLIDE = kit::AddSlider(frame.hud, "Width");
      wiper_ = wiper;
    });
  }

  /// Puts the tip at a point and records it, as a drag frame inside the area does.
  void RecordAt(Vec2 point) {
    wiper_->node().SetPosition(Vec3(point, 0));
    wiper_->DrawLine();
  }

  // Looked up afresh on every call, since strokes come and go during a test. Callers count on the
  // oldest being at index 0.
  std::vector<Ref<Node>> Strokes() { return FindAll("Stroke(Clone)"); }
  LineRenderer& Line(int index) { return *Strokes().at(index)->Get<LineRenderer>(); }

  Ref<DragDrop2D> wiper_;
};

TEST_F(StrokeToolTest, AStrokeKeepsEveryPointThatIsFarEnoughFromTheLast) {
  wiper_->node().SetPosition(Vec3(0));
  wiper_->InitLine();
  // The second point is 0.0005 from the first and the fourth is 0.001 from the third: both are too
  // close and are dropped. That leaves three of the five.
  for (Vec2 point : {Vec2(0, 0), Vec2(0.0005f, 0), Vec2(1, 0), Vec2(1, 0.001f), Vec2(2, 1)}) RecordAt(point);
  EXPECT_EQ(Line(0).points, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));

  // The next stroke begins where this one ended: that first sample is the same point, and is dropped.
  wiper_->ResetLine();
  wiper_->InitLine();
  RecordAt({2, 1});
  RecordAt({3, 1});
  RecordAt({3, 2});
  ASSERT_EQ(Strokes().size(), 2u);
  EXPECT_EQ(Line(1).points, (std::vector<Vec3>{{3, 1, 0}, {3, 2, 0}}));
  EXPECT_EQ(Line(0).points.size(), 3u) << "a closed stroke keeps its points";
}

TEST_F(StrokeToolTest, NewWidthsReachTheOpenStrokeAtItsNextPointAndNeverAClosedOne) {
  wiper_->InitLine();
  RecordAt({0, 0});
  wiper_->ResetLine();
  wiper_->InitLine();
  RecordAt({1, 0});
  wiper_->Twox();
  // Twox changes the tool's widths only. The open stroke still has the width it was cloned with,
  // and takes the new one when DrawLine next adds a point.
  EXPECT_EQ(Line(1).startWidth, 1) << "not before the next point";
  RecordAt({2, 0});
  EXPECT_EQ(Line(1).startWidth, 0.03f);
  EXPECT_EQ(Line(1).endWidth, 0.02f);
  EXPECT_EQ(Line(0).startWidth, 1);

  wiper_->Threex();
  EXPECT_EQ(wiper_->startWidth, 0.04f);
  EXPECT_EQ(wiper_->endWidth, 0.03f);
  ui::Slider& slider = *wiper_->sLIDE;
  // Onex reads the slider when it is called, so the value is set first. Its ends give start widths
  // of 0.03 and 0.11, with the end width 0.01 less in both cases.
  for (const auto& [value, start, end] : {std::tuple{0.f, 0.03f, 0.02f}, {1.f, 0.11f, 0.1f}}) {
    slider.SetValue(value);
    wiper_->Onex();
    EXPECT_FLOAT_EQ(wiper_->startWidth, start);
    EXPECT_FLOAT_EQ(wiper_->endWidth, end);
  }
}

TEST_F(StrokeToolTest, ADragOpensAStrokeForEachPassThroughTheArea) {
  Down(0, "Wiper");
  // Two samples at x -3.5 lie left of the area and open nothing. Those at -2.5 and -2 make the
  // first stroke with two points, y 3.5 is above the area and closes it, and y 2.5 opens a second
  // with one point.
  Move(0, WorldPoint(-3.5f, 0));
  Move(0, WorldPoint(-3.5f, 1));
  EXPECT_TRUE(Strokes().empty());
  Move(0, WorldPoint(-2.5f, 1));
  Move(0, WorldPoint(-2, 1));
  Move(0, WorldPoint(0, 3.5f));
  Move(0, WorldPoint(0, 2.5f));
  Up(0);
  ASSERT_EQ(Strokes().size(), 2u);
  EXPECT_EQ(Line(0).points.size(), 2u);
  EXPECT_EQ(Line(1).points.size(), 1u);
  EXPECT_EQ(wiper_->node().localPosition(), Vec3(0)) << "let go, it goes home";

  wiper_->Clear();
  Step();
  EXPECT_TRUE(Strokes().empty());
}

/// The other tools of the same steps, each in a scene like the wiper's: an area from (-3, -3) to (3, 3).
class StrokeCopiesTest : public PlayTest {
 protected:
  // Joins a tool to a holder of the given types, with the same area as the wiper's. The names BL,
  // TR, LineParent and cream_s matter, because a tool without a holder finds such objects by name.
  template <class Tool, class Holder>
  Tool& Build(Scene& scene) {
    AddToyFrame(scene);
    Node& dock = scene.Add("ToolParent").At(0, -5);
    auto& holder = scene.Add("Holder").With<Holder>();
    holder.BL = dock.Add("BL").At(-3, 2);
    holder.TR = dock.Add("TR").At(3, 8);
    holder.ToolParent = dock;
    holder.LineParent = scene.Add("LineParent");
    holder.Cream_s = scene.Add("cream_s");
    // The template keyword is required here, since the type of holder depends on a template
    // parameter.
    holder.Cream_s->template With<AudioSource>("kit/click");
    Node& node = dock.Add("Tool");
    node.With<BoxCollider2D>(Vec2(1));
    auto& tool = node.With<Tool>();
    tool.line = {"Stroke", [](Node& stroke) { stroke.With<LineRenderer>(); }};
    tool.lineParent = holder.LineParent;
    return tool;
  }

  /// Takes the tool from its rest through the area and lets go there.
  void DragThrough() {
    Down(0, "Tool");
    // Five samples, at x -2, -1, 0, 1 and 2, all inside the area, so one drag makes one stroke.
    for (float x = -2; x <= 2; x += 1) Move(0, WorldPoint(x, 1));
    Up(0);
  }

  std::size_t Strokes() { return FindAll("Stroke(Clone)").size(); }
};

TEST_F(StrokeCopiesTest, TheJamKnifePulsesAsItSpreadsAndStaysWhereItIsLetGo) {
  Open("Jam", [this](Scene& scene) { Build<DragDrop2DJam, GameManagerJam>(scene); });
  ClearLog();
  DragThrough();
  EXPECT_EQ(Strokes(), 1u);
  EXPECT_GE(Logged("haptic").size(), 5u) << "a firm pulse on every frame of the drag";
  // The drag ended at x 2, and this tool stays there, where the wiper would go home.
  EXPECT_NEAR(Find("Tool").position().x, 2, 0.05f);
}

TEST_F(StrokeCopiesTest, TheScratchPadTakesStrokesOnlyWhileItIsActive) {
  Open("Scratch", [this](Scene& scene) { Build<DragDrop2DScratchPad, GameManagerScratchPad>(scene); });
  DragThrough();
  EXPECT_EQ(Strokes(), 0u);
  GameManagerScratchPad::Instance->active = true;
  // The tool is found by name, so this drag begins wherever the first one left it.
  DragThrough();
  EXPECT_EQ(Strokes(), 1u);
  EXPECT_TRUE(DragDrop2DScratchPad::Instance);
}

TEST_F(StrokeCopiesTest, TheScratchPadNeverDrawsUnderTheInterface) {
  Open("Scratch", [this](Scene& scene) {
    Build<DragDrop2DScratchPad, GameManagerScratchPad>(scene);
    scene.Find("Holder")->Get<GameManagerScratchPad>()->active = true;
    // A panel over the right half of the area.
    auto& canvas = ui::AddCanvas(scene, "Panel Canvas");
    ui::AddColor(canvas, "Panel", kWhite).Size(540, 1920).Anchor(ui::Right);
  });
  Down(0, "Tool");
  for (float x = -2; x <= 2; x += 0.5f) Move(0, WorldPoint(x, 1));
  Up(0);
  ASSERT_EQ(Strokes(), 1u);
  // Samples run from -2 to 2 in steps of 0.5, and the panel begins at the middle, so points may
  // come only from -2, -1.5, -1 and -0.5. The stroke must still exist, or the loop would have
  // nothing to check.
  for (const Vec3& point : Find("Stroke(Clone)").Get<LineRenderer>()->points) EXPECT_LT(point.x, 0);
}

TEST_F(StrokeCopiesTest, AToolWithoutAHolderFindsTheSceneObjectsByName) {
  Open("Cream", [this](Scene& scene) {
    // Its holder is left empty: the tool must find the corners, the strokes and the sound by name.
    auto& tool = Build<DragDrop2D2, GameManagerJam>(scene);
    tool.lineDrawArea = scene.Find("ToolParent");
    // Build needs a holder type, so the holder is made and then removed before the drag.
    scene.Find("Holder")->Destroy();
  });
  DragThrough();
  EXPECT_EQ(Strokes(), 1u);
  Find("Tool").Get<DragDrop2D2>()->Clear();
  Step();
  EXPECT_EQ(Strokes(), 0u);
}

TEST_F(StrokeCopiesTest, FreeDrawingStrokesWhereverTheFingerGoesAndSaysEachPoint) {
  Open("Draw", [](Scene& scene) {
    AddToyFrame(scene);
    auto& draw = scene.Add("Pen").With<DrawLine>();
    draw.line = {"Stroke", [](Node& stroke) { stroke.With<LineRenderer>(); }};
    draw.lineParent = scene.Add("Strokes");
  });
  ClearLog();
  Down(0, Vec2(300, 900));
  Move(0, Vec2(400, 900));
  Move(0, Vec2(500, 950));
  Up(0);
  ASSERT_EQ(Strokes(), 1u);
  EXPECT_EQ(Find("Stroke(Clone)").Get<LineRenderer>()->points.size(), 3u) << "where it landed, and each move";
  EXPECT_THAT(Logged("log"), testing::Contains(testing::EndsWith("-9.7")));
}

/// A probe that carries a counter and is moved over a row of checkpoints.
class CheckpointTest : public PlayTest {
 protected:
  // Opens a row of checkpoints with a probe waiting at x -6, two units short of the first. The
  // counter on the probe takes its total from the children of the parent node.
  template <class Counter>
  /// The first `round` checkpoints carry a circle, not a box.
  void Run(int checkpoints, const std::string& tag = CompleteCheck::kCheckpointTag, int round = 0) {
    Open("Checkpoints", [this, checkpoints, tag, round](Scene& scene) {
      AddToyFrame(scene);
      Node& parent = scene.Add("Checkpoints");
      for (int i = 0; i < checkpoints; ++i) {
        // Checkpoints are 0.4 apart. The probe is 0.2 wide and a checkpoint 0.1, so a probe
        // centred on one does not reach the next.
        Node& checkpoint = parent.Add("Checkpoint").At(-4 + 0.4f * i, 0).Tagged(tag);
        if (i < round) {
          checkpoint.With<CircleCollider2D>(0.05f).trigger = true;
        } else {
          checkpoint.With<BoxCollider2D>(Vec2(0.1f)).trigger = true;
        }
      }
      Node& probe = scene.Add("Probe").At(-6, 0);
      // Kinematic and without gravity, so the probe moves only when a test moves it.
      probe.With<Body2D>(BodySettings{.kinematic = true, .gravityScale = 0});
      probe.With<BoxCollider2D>(Vec2(0.2f));
      auto& counter = probe.With<Counter>();
      counter.completeCheckGO = parent;
      // Decided at compile time, so a counter without these members still builds.
      if constexpr (std::is_same_v<Counter, CompleteCheck1>) {
        counter.nextObj = probe;
        counter.nextEvent.Add(counter, [] { Log("cycle complete"); });
      }
      probe_ = probe;
    });
    // Drops the entry for opening the scene, so a later "scene" entry means that the counter
    // reopened it.
    ClearLog();
  }

  /// Slides the probe over the first `count` checkpoints and back off the row.
  void Pass(int count) {
    for (int i = 0; i < count; ++i) {
      probe_->SetPosition(Vec3(-4 + 0.4f * i, 0, 0));
      // Two frames at each stop let the physics report the contact before the probe jumps on.
      // Leaving the row at the end makes the next pass touch every checkpoint anew.
      Step(2);
    }
    probe_->SetPosition(Vec3(-6, 0, 0));
    Step(2);
  }

  template <class Counter>
  int Counted() const {
    return probe_->Get<Counter>()->triggeredObjs;
  }

  Ref<Node> probe_;
};

TEST_F(CheckpointTest, AllButFivePassedBringTheAdAndAFreshScene) {
  SetAdsAvailable(false);
  Run<CompleteCheck>(20);
  Pass(14);
  Pass(14);  // Spent checkpoints do not count again.
  EXPECT_EQ(Counted<CompleteCheck>(), 14);
  EXPECT_EQ(Count("log", "MyLog:SceneAdManager"), 0);
  // Of 20 checkpoints 20 - 5 = 15 are needed. Fourteen are spent already, so only the fifteenth is
  // new here.
  Pass(15);
  EXPECT_EQ(Count("log", "MyLog:SceneAdManager"), 1);
  EXPECT_EQ(Count("scene", "Checkpoints"), 1);
}

TEST_F(CheckpointTest, AllButOnePassedSendTheMessageAndTheCountBeginsAgain) {
  Run<CompleteCheck1>(20);
  Pass(18);
  EXPECT_EQ(Count("log", "cycle complete"), 0);
  Pass(19);
  EXPECT_EQ(Count("log", "cycle complete"), 1);
  // The 19th of 20 sends the message and sets the count back to 0. The checkpoints stay switched
  // off, so another pass counts nothing until RearmCheckpoints.
  EXPECT_EQ(Counted<CompleteCheck1>(), 0);

  Pass(19);
  EXPECT_EQ(Count("log", "cycle complete"), 1) << "spent until switched back on";
  RearmCheckpoints(Find("Checkpoints"));
  Pass(19);
  EXPECT_EQ(Count("log", "cycle complete"), 2);
}

TEST_F(CheckpointTest, FewCheckpointsNeverFinish) {
  SetAdsAvailable(false);
  // Five less five, and below one less one, give a target of 0, which must never count as reached,
  // even with the whole row passed.
  Run<CompleteCheck>(5);
  Pass(5);
  EXPECT_EQ(Count("log", "MyLog:SceneAdManager"), 0);
  Run<CompleteCheck1>(1);
  Pass(1);
  EXPECT_EQ(Count("log", "cycle complete"), 0);
}

TEST_F(CheckpointTest, OnlyCheckpointsTaggedForTheAdCountTowardsIt) {
  Run<CompleteCheck>(8, "Untagged");
  Pass(8);
  EXPECT_EQ(Counted<CompleteCheck>(), 0);
  // Counting a checkpoint switches its box off, so a box that is still on confirms it was passed
  // over.
  EXPECT_TRUE(Find("Checkpoint").Get<BoxCollider2D>()->enabled());
}

TEST_F(CheckpointTest, OnlyCheckpointsWithABoxAreCounted) {
  Run<CompleteCheck1>(6, CompleteCheck::kCheckpointTag, 2);
  Pass(6);
  // The round checkpoints are part of the total but can't be counted: the target is 6 - 1 = 5,
  // while only 6 - 2 = 4 have a box. In the second row it is 8 - 5 = 3 against 2.
  EXPECT_EQ(Counted<CompleteCheck1>(), 4);
  EXPECT_EQ(Count("log", "cycle complete"), 0) << "five were needed";

  SetAdsAvailable(false);
  Run<CompleteCheck>(8, CompleteCheck::kCheckpointTag, 6);
  Pass(8);
  EXPECT_EQ(Counted<CompleteCheck>(), 2);
  EXPECT_EQ(Count("log", "MyLog:SceneAdManager"), 0) << "three were needed";
}

TEST_F(CheckpointTest, TheSceneSwitchWaitsAMomentAndStartsTheSceneAgain) {
  Run<CompleteCheck>(8);
  CompleteCheck& counter = *probe_->Get<CompleteCheck>();
  // SwitchScene is a routine that waits, so it has to be started on the counter. The checks at 1.4
  // and 1.6 seconds place its delay between the two.
  counter.Start(counter.SwitchScene());
  Wait(1.4s);
  EXPECT_EQ(Count("scene", "Checkpoints"), 0);
  Wait(0.2s);
  EXPECT_EQ(Count("scene", "Checkpoints"), 1);
}

}  // namespace
}  // namespace kk::shell
