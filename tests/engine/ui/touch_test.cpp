/*
 * Checks how touches become clicks, drags, scrolling, slider values and typed text. The fixture's
 * finger helpers feed input and step a frame each, widgets report through listeners, and these add
 * to the click counter or to the list of names heard, which the test then compares. Because the
 * order and number of reports are compared, an event told twice fails a test as surely as one left
 * out. Positions follow from the 1080 x 1920 screen, whose middle is where widgets lie by default.
 */
#include "engine/input/capture.h"
#include "ui_test.h"

namespace kk::ui {
namespace {

using testing::ElementsAre;

class UiTouch : public UiTest {
 protected:
  Button& CountedButton(NodeArg parent) {
    // All buttons share the one counter, so a test learns how many clicks there were but not which
    // button had them.
    return AddButton(parent, "Button").Size(200, 200).OnClick(canvas, [this] { ++clicks; });
  }
  void Record(Event<const PointerEvent&>& event, std::string name) {
    // The name is copied into the listener, which outlives this call.
    event.Add(canvas, [this, name] { heard.push_back(name); });
  }
  /// A 600 high window in the middle of the screen, on ten buttons of 200.
  ScrollView& List() {
    ScrollView& list = AddScrollView(canvas, "List").Size(400, 600);
    Column& column = list.content().With<Column>();
    for (int i = 0; i < 10; ++i) CountedButton(column);
    // The column has to place the buttons before a finger can find them. They make 2000 of content
    // in a window of 600, which leaves 1400 to scroll.
    Step();
    return list;
  }

  int clicks = 0;
  std::vector<std::string> heard;
};

TEST_F(UiTouch, WhatKeepsATapFromAButton) {
  struct Case {
    const char* name;
    std::function<void(Box& page, Button& button)> change;
    bool clicked;
  };
  // Where a position is given, it decides the result. The button at 130 begins 30 right of the
  // middle, and a margin of 40 reaches back over it. The one turned by 90 degrees would cover the
  // middle if its turn were ignored, but really stands at 190 to 210 from it. The clipped button
  // covers the middle too, but its page shows only 40 to 60.
  const Case cases[] = {
      {"its own icon", [](Box&, Button& b) { AddImage(b, "Icon").Size(50, 50); }, true},
      {"a text on top", [](Box& p, Button&) { AddText(p, "Text", "Hello"); }, true},
      {"decoration on top", [](Box& p, Button&) { AddColor(p, "Glow", kWhite).Touchable(false); }, true},
      {"a flat z scale", [](Box& p, Button&) { p.node().Scaled(1, 1, 0); }, true},
      {"a touch margin", [](Box&, Button& b) { b.At(130, 0).TouchMargin(40); }, true},
      {"a canvas that lifts it",
       [](Box& p, Button& b) {
         b.With<Canvas>(1);
         AddColor(p, "Dimmer", kBlack);
       },
       true},
      {"a clear dimmer", [](Box& p, Button&) { AddColor(p, "Dimmer", kClear); }, false},
      {"a later canvas", [](Box& p, Button&) { AddColor(AddCanvas(p), "Dimmer", kBlack); }, false},
      {"no scale", [](Box&, Button& b) { b.Scale(0); }, false},
      {"turned away", [](Box&, Button& b) { b.Size(600, 20).At(200, 0).Rotate(90); }, false},
      {"disabled", [](Box&, Button& b) { b.interactable = false; }, false},
      {"a disabled group", [](Box& p, Button&) { p.With<Group>().interactable = false; }, false},
      {"a see-through group", [](Box& p, Button&) { p.With<Group>().blocksTouches = false; }, false},
      {"clipped", [](Box& p, Button&) { p.Size(20, 20).At(50, 0).With<Clip>(); }, false},
      {"an input block", [](Box& p, Button&) { p.With<InputBlock>(); }, false},
      {"a capture elsewhere", [](Box& p, Button&) { AddBox(p, "Ad").With<InputCapture>(); }, false},
      {"its own capture", [](Box& p, Button&) { p.With<InputCapture>(); }, true},
  };
  for (const Case& test : cases) {
    Box& page = AddPanel(canvas, "Page");
    // The button is on the page before the change is made, so whatever the change adds to the page
    // comes later and lies on top.
    test.change(page, CountedButton(page));
    clicks = 0;
    Tap(kMiddle);
    // The expected flag compares as 0 or 1, so a tap that clicked twice would fail too.
    EXPECT_EQ(clicks, test.clicked) << test.name;
    page.node().DestroyNow();
  }
}

TEST_F(UiTouch, EachFingerClicksOnlyWhereItLandedAndLifted) {
  Button& left = CountedButton(canvas).At(-300, 0);
  Button& right = CountedButton(canvas).At(300, 0);
  Down({240, 960}, 0);
  Down({840, 960}, 1);
  EXPECT_TRUE(left.held() && right.held());
  EXPECT_EQ(Selected(), &right.node());
  // The first finger lifts over the right button, which is held by the other finger. That must
  // click neither the button it left nor the one it reached.
  Move({840, 960}, 0);
  Up(0);
  EXPECT_EQ(clicks, 0);
  Up(1);
  EXPECT_EQ(clicks, 1);

  Down({240, 960});
  // Pausing lets go of what is held, although no finger was reported as lifted.
  lifecycle::SetPaused(true);
  lifecycle::SetPaused(false);
  Step();
  EXPECT_FALSE(left.held());
  Down({240, 960});
  left.node().DestroyNow();
  Up();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTouch, EventsBubbleByKindAndComeInOrder) {
  auto& board = AddPanel(canvas, "Board").With<PointerEvents>();
  auto& piece = AddImage(board, "Piece").Size(100, 100).With<PointerEvents>();
  auto& slot = AddBox(canvas, "Slot").Size(100, 100).At(300, 0).With<PointerEvents>();
  Record(board.onDown, "down");
  Record(board.onUp, "up");
  Record(board.onClick, "click");
  Record(board.onBeginDrag, "begin");
  Record(board.onDrag, "drag");
  Record(board.onEndDrag, "end");
  Record(piece.onExit, "leave piece");
  Record(slot.onEnter, "enter slot");
  slot.onDrop.Add(canvas, [&](const PointerEvent& event) { heard.push_back(event.pressed->name()); });
  Drag(kMiddle, {840, 960}, 1);
  // A finger at rest tells nothing: the three frames add no further drag.
  Step(3);
  Up();
  // Down, up and the drag events climb from the piece to the board, even though the piece has
  // PointerEvents of its own. The drop goes to the slot under the finger and names the node that
  // was pressed. It comes after the up and before the end, and a drag leaves no click.
  EXPECT_THAT(heard, ElementsAre("down", "leave piece", "enter slot", "begin", "drag", "up", "Piece", "end"));
}

TEST_F(UiTouch, ACanceledDragEndsAtOnceAndItsFingerTouchesNothingMore) {
  auto& piece = AddImage(canvas, "Piece").Size(100, 100).With<PointerEvents>();
  auto& slot = AddBox(canvas, "Slot").Size(100, 100).At(300, 0).With<PointerEvents>();
  for (auto [event, name] : {std::pair{&piece.onUp, "up"}, {&piece.onEndDrag, "end"}})
    event->Add(canvas, [this, name](const PointerEvent& e) {
      // The canceled flag goes into the recorded name, so that a canceled end and an ordinary one
      // can be told apart.
      heard.push_back(name + std::string(e.canceled ? " canceled" : ""));
    });
  Record(piece.onClick, "click");
  Record(piece.onDrag, "drag");
  Record(slot.onDrop, "drop");
  Drag(kMiddle, kMiddle + Vec2(100, 0), 2);
  heard.clear();
  CancelTouches();
  EXPECT_TRUE(heard.empty()) << "not while the frame's events may still be told";
  Step();
  EXPECT_THAT(heard, ElementsAre("up canceled", "end canceled"));
  // The finger is still down as far as the input knows. Its move onto the slot and its lift must
  // bring neither a drag nor a drop.
  Move(kMiddle + Vec2(300, 0));
  Up();
  EXPECT_THAT(heard, ElementsAre("up canceled", "end canceled"));

  // The next touch is as ever, and its lift is no cancel.
  heard.clear();
  Drag(kMiddle, kMiddle + Vec2(100, 0), 2);
  Up();
  EXPECT_THAT(heard, ElementsAre("drag", "drag", "up", "end"));
}

TEST_F(UiTouch, ScrollingReleasesTheButtonAndCancelsItsClick) {
  ScrollView& list = List();
  Drag(kMiddle, kMiddle + Vec2(0, 10), 2);
  Up();
  EXPECT_EQ(clicks, 1) << "a shaky tap is still a tap";

  Drag(kMiddle, kMiddle + Vec2(0, 280), 4);
  // With the list at its top, the middle of the screen lies on the second button, so that is the
  // one pressed and then released by the scrolling.
  EXPECT_FALSE(list.content().node().child(1).Get<Button>()->held());
  Step(30);
  Up();
  Step(30);
  EXPECT_EQ(clicks, 1);
  // 1 - 280 / 1400 = 0.8: the list follows the finger's whole way, with nothing lost before the
  // drag is recognised, and the shaky tap has not moved it.
  EXPECT_NEAR(list.normalizedPosition().y, 0.8f, 1e-3f) << "a finger that rested throws nothing";
}

TEST_F(UiTouch, AFlickGlidesUntilItIsCaughtAndEndsSpringBack) {
  ScrollView& list = List();
  Drag(kMiddle, kMiddle + Vec2(0, 200), 6);
  Up();
  Step(10);
  // The finger moved 200, so the rest is gliding after the lift.
  EXPECT_GT(list.content().anchoredPosition().y, 350);
  Tap(kMiddle);
  EXPECT_EQ(list.velocity(), 0);
  // The tap that stops a gliding list is used up by that and does not reach the button below it.
  EXPECT_EQ(clicks, 0);

  Drag(kMiddle, kMiddle + Vec2(0, 600), 4);
  Up();
  RunFor(2s);
  EXPECT_NEAR(list.normalizedPosition().y, 0, 1e-4f);

  list.SetNormalizedPosition({1, 1});
  Drag(kMiddle, kMiddle - Vec2(0, 600), 10);
  // Pulled down from its top, the content follows the finger's 600 by less than half; let go, it
  // springs back to 0.
  EXPECT_THAT(list.content().anchoredPosition().y, testing::AllOf(testing::Lt(-50), testing::Gt(-300)));
  Up();
  RunFor(2s);
  EXPECT_THAT(list.content().anchoredPosition(), IsNear(Vec2(0), 0.02f));

  list.ScrollTo(list.content().node().child(6));
  // The sixth button after the first has its centre 1300 below the top of the content. Centring it
  // takes a scroll of 1000, within the 1400 there are.
  EXPECT_THAT(OnScreen(list.content().node().child(6)).center(), IsNear(kMiddle, 0.02f));
}

TEST_F(UiTouch, ShortContentRestsAtTheStartOfTheView) {
  ScrollView& down = AddScrollView(canvas, "Down").Size(400, 600);
  ScrollView& across = AddScrollView(canvas, "Across", Axis::Horizontal).Size(400, 600);
  down.content().Height(100);
  across.content().Width(100);
  Step(30);
  EXPECT_THAT(OnScreen(down.content()), Spans(340, 1160, 740, 1260));
  EXPECT_THAT(OnScreen(across.content()), Spans(340, 660, 440, 1260));
}

TEST_F(UiTouch, TogglesAndSlidersReportEachChangeOnce) {
  std::vector<float> values;
  const Sprite square = Sprite::Square();
  Slider& slider =
      AddSlider(canvas, "Slider", square, square, square).Size(400, 40).Range(0, 4).WholeNumbers();
  slider.OnChanged(canvas, [&](float value) { values.push_back(value); });
  // The slider runs from 340 to 740, so the press at 640 gives (640 - 340) / 400 * 4 = 3. The drag
  // ends far beyond the left end and is held at 0.
  Drag({640, 960}, {0, 500}, 20);
  Up();
  slider.SetValue(9);
  // Twenty frames of dragging give one report for each whole number reached. The 9 is limited to 4
  // before it is reported.
  EXPECT_THAT(values, ElementsAre(3, 2, 1, 0, 4));
  EXPECT_THAT(OnScreen(slider.handle()).center(), IsNear(Vec2(740, 960)));

  Toggle& toggle = AddToggle(canvas, "Toggle", square, square).OnChanged(canvas, [&] { ++clicks; });
  Tap(kMiddle);
  // The toggle is on already, so setting it again reports nothing.
  toggle.SetOn(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(toggle.node().Find("Mark")->active());
}

TEST_F(UiTouch, InAListADragAcrossASliderScrollsAndOneAlongItSlides) {
  std::vector<float> values;
  const Sprite square = Sprite::Square();
  ScrollView& list = AddScrollView(canvas, "List").Size(400, 600);
  Column& column = list.content().With<Column>();
  Slider& slider =
      AddSlider(column, "Slider", square, square, square).Size(400, 40).Range(0, 4).WholeNumbers();
  AddBox(column, "Rest").Size(400, 1000);
  slider.OnChanged(canvas, [&](float value) { values.push_back(value); });
  Step();
  const Vec2 track = OnScreen(slider).center();

  // Inside a list a press does not set the value at once, as it does on a slider of its own,
  // because the finger may be about to scroll.
  Drag(track + Vec2(150, 0), track + Vec2(150, 300), 6);
  Up();
  Step(60);
  EXPECT_THAT(values, testing::IsEmpty()) << "neither the press nor the drag moves it";
  EXPECT_LT(list.normalizedPosition().y, 0.9f) << "the list scrolled down from its top";

  // Back at the top, the slider lies where its track was measured, so the same points can be used
  // again.
  list.SetNormalizedPosition(Vec2(1));
  Step();
  Tap(track + Vec2(150, 0));
  EXPECT_THAT(values, ElementsAre(4)) << "a tap moves it, once";
  // The press is at (690 - 340) / 100 = 3.5, which rounds to the present 4 and reports nothing.
  // The end is at 0.7, which rounds to 1.
  Drag(track + Vec2(150, 0), track - Vec2(130, 10), 6);
  Up();
  EXPECT_THAT(values, ElementsAre(4, 3, 2, 1)) << "a drag along it slides it, and the list stays";
  EXPECT_EQ(list.normalizedPosition().y, 1);
}

TEST_F(UiTouch, AVerticalSliderRunsFromTheBottomUp) {
  std::vector<float> values;
  const Sprite square = Sprite::Square();
  Slider& slider =
      AddSlider(canvas, "Slider", square, square, square).Size(40, 400).Range(0, 4).WholeNumbers().Vertical();
  slider.OnChanged(canvas, [&](float value) { values.push_back(value); });
  Drag({540, 760}, {900, 1300}, 20);
  Up();
  // The press at the very bottom gives 0, the value it already has, so the first report is 1.
  EXPECT_THAT(values, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(OnScreen(slider.handle()).center(), IsNear(Vec2(540, 1160)));
  slider.SetValue(1);
  EXPECT_EQ(slider.fill().fillAmount(), 0.25f);
  EXPECT_THAT(OnScreen(slider.handle()).center(), IsNear(Vec2(540, 860)));
}

TEST_F(UiTouch, ATextFieldTakesTypingOnlyBetweenATapOnItAndOneElsewhere) {
  TextField& field = AddTextField(canvas, "Name").Placeholder("Your name").Limit(4);
  field.onEndEdit.Add(canvas, [&](const std::string& text) { heard.push_back(text); });
  input::feed::Text("no");
  Step();
  EXPECT_EQ(field.label().text(), "Your name");
  Tap(kMiddle);
  // The first backspace finds nothing to delete and the second removes one whole letter, not a
  // byte. The limit of four counts letters too, so the last one typed is dropped.
  input::feed::Text("\bЖук\bчки");
  Step();
  Tap({10, 10});
  input::feed::Text("\b");
  Step();
  EXPECT_THAT(heard, ElementsAre("Жучк"));
  EXPECT_EQ(field.label().text(), "Жучк");
}

}  // namespace
}  // namespace kk::ui
