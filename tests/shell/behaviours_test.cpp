#include "engine/physics2d/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "shell/behaviours/dev_tools.h"
#include "shell/behaviours/drags.h"
#include "shell/behaviours/game_data.h"
#include "shell/behaviours/motion.h"
#include "shell/behaviours/sprite_button.h"
#include "shell/behaviours/type_writer.h"
#include "support/play_test.h"

namespace kk::shell {
namespace {

using testing::ElementsAre;

class Behaviours : public PlayTest {
 protected:
  // Opens a scene with one square in the middle.
  void OpenWith(const std::function<void(Node&)>& build) {
    Open("Behaviours", [=](Scene& scene) {
      scene.Add("Camera").At(0, 0, -10).With<Camera>();
      build(scene.Add("Thing").With<SpriteRenderer>(Sprite::Square()).node());
    });
  }

  std::vector<std::string> heard;
};

TEST_F(Behaviours, ASpriteButtonCompletesOnlyWhenTheFingerLiftsOnIt) {
  OpenWith([&](Node& thing) {
    auto& button = thing.With<SpriteButton>();
    button.itemNumber = 7;
    button.ButtonDownEvent.Add(thing, [&] { heard.push_back("down"); });
    button.ButtonUpEvent.Add(thing, [&] { heard.push_back("up"); });
    button.ActionUp.Add(thing, [&](int item) { heard.push_back(fmt::format("item {}", item)); });
  });
  const Vec2 on = ScreenPointOf(Vec3(0)), off = ScreenPointOf(Vec3(3, 0, 0));
  Stroke({on, off, on, off}, 2s);
  Wait(1s);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("down", "up", "down", "up"));

  Tap(on);
  Wait(1s);
  EXPECT_THAT(heard, ElementsAre("down", "item 7", "up"));
  EXPECT_EQ(Find("Thing").localScale(), Vec3(1));
}

TEST_F(Behaviours, AStoneStaysInItsGardenAndCanBeDraggedBack) {
  OpenWith([](Node& thing) {
    thing.With<BoxCollider2D>();
    thing.With<shell::Drag>().isStoneScene = true;
  });
  Drag("Thing", ScreenPointOf(Vec3(5, 0, 0)));
  EXPECT_FLOAT_EQ(Find("Thing").position().x, 3.7f);
  Drag("Thing", ScreenPointOf(Vec3(0)));
  EXPECT_NEAR(Find("Thing").position().x, 0, 0.05f);
}

TEST_F(Behaviours, AJumpLandsWhereTheScenePlacedTheObject) {
  OpenWith([&](Node& thing) {
    auto& jump = thing.At(2, 1).With<JumpOver>();
    jump.JumpFrom = {-4, 0, 0};
    jump.delay = 0.5s;
    jump.Message.Add(thing, [&] { heard.push_back("landed"); });
  });
  EXPECT_EQ(Find("Thing").position().x, -4);
  Wait(1s);
  EXPECT_EQ(Find("Thing").position(), Vec3(2, 1, 0));
  EXPECT_THAT(heard, ElementsAre("landed"));
}

TEST_F(Behaviours, TheTypeWriterTypesWholeCharactersAndEndsOnce) {
  Ref<TypeWriter> writer;
  OpenWith([&](Node& thing) {
    writer = thing.With<TypeWriter>();
    writer->txt = ui::AddText(ui::AddCanvas(scene()), "Speech", "old");
    writer->dialogues = {"Hi", "", "Да"};
  });
  int completions = 0;
  writer->TextCompletedEvent.Add(*writer, [&] { ++completions; });
  writer->Start(writer->PlayText());
  for (int frame = 0; frame < 120; ++frame, Step()) {
    if (heard.empty() || heard.back() != writer->txt->text()) heard.push_back(writer->txt->text());
  }
  EXPECT_THAT(heard, ElementsAre("H", "Hi", "Д", "Да"));
  EXPECT_EQ(completions, 1);
}

TEST(AspectRatios, AreTheSmallestWholeOnesAndZeroWithNoHeight) {
  const std::pair<Vec2, Vec2> cases[] = {{{1280, 720}, {16, 9}},
                                         {{1080, 1920}, {9, 16}},
                                         {{1000, 1000}, {1, 1}},
                                         {{0, 0}, {0, 0}},
                                         {{5, 0}, {0, 0}}};
  for (const auto& [size, ratio] : cases) EXPECT_EQ(AspectRatio::GetAspectRatio(size), ratio);
}

TEST(Boosters, NeverRunBelowZero) {
  GameData data;
  data.UseBooster(BoosterType::CTool);
  data.UseBooster(BoosterType::CTool);
  data.AddBooster({BoosterType::CTool, 3});
  EXPECT_EQ(data.Boosters[1].number, 3);
}

}  // namespace
}  // namespace kk::shell
