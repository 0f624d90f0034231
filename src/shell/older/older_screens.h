#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace kk::ui {
class TextField;
}

/// The older way into the games: a screen of numbered buttons, the short stop on the way back to the menu,
/// and the scene that holds two small activities.
namespace kk::shell {

inline constexpr char kLoadingScene[] = "LoadingScene";
inline constexpr char kMultiActivityScene[] = "MultiActivityScene";

/// What each number of the older screen opens. Two numbers open the two activities of one scene, and three
/// repeat earlier ones.
inline constexpr std::array<std::string_view, 87> kLevelScenes{
    "01 Bubble Wrap",
    "02 Toothgear",
    "04 Free Ball",
    "05 CleanWindows",
    "08 Xylophone",
    "11 Aquarium",
    "12 Windchime",
    "13 Scratchpad",
    "18 Fidget",
    "19 Ballon",
    "20 BathTub",
    "21 Drag the stone",
    "22RabbitEat",
    "23 TreeLeaves",
    "24 Grater",
    "25 Bulb",
    "26 Switch",
    "27 Ball",
    "28 Squishy",
    "Poking",
    "Stretching",
    "19 Ballon",
    "20 BathTub",
    "21 Drag the stone",
    "29 Phook",
    "30 box",
    "31 Rocket",
    "SpaceScene",
    kMultiActivityScene,
    kMultiActivityScene,
    "30 Lotus",
    "31 FlowerPlucking",
    "32 PenPlay",
    "33 MemmoryCards",
    "34 GrassCutter",
    "35 Mouse Click",
    "36 TubeLight",
    "GlimmetDemoScene",
    "BalloonsAir",
    "Corn",
    "SampleScene",
    "Making",
    "Seeds",
    "Stone Wall",
    "waterripple",
    "ICECUBES",
    "pianoScene",
    "45 volume",
    "51 Color Therapy",
    "colortharpy",
    "48 EGGScene",
    "47 Jam",
    "46 Cycle",
    "49 Eating",
    "Magnet Scene",
    "50 water",
    "52 shaving",
    "53 Brick",
    "54 Buttons",
    "55 Stickers",
    "56 Ants",
    "57 Stars",
    "IceCub",
    "HydrolicPress",
    "PixelArtSimple",
    "HotChocolate",
    "Paint",
    "GameScene",
    "Demo",
    "SoapCutting",
    "GlimmetDemoScene 1",
    "59 Nails",
    "58 Lipstick",
    "60 Butter",
    "61 BlocksGame",
    "tictactoe",
    "Buttons",
    "hammer",
    "Kinetic Sand",
    "Main Box",
    "Soft Balls",
    "Squish Ball",
    "Main Box 2",
    "Main Box 1",
    "Main Box 10",
    "Main Box 11",
    "Main Box 12",
};

/// The numbers that open the first and the second activity of kMultiActivityScene.
inline constexpr int kFirstActivity = 28;
inline constexpr int kSecondActivity = 29;

/// The older screen: its game buttons pass their number to SelectLevel, and every second pick goes by way
/// of kLoadingScene back to the menu instead. It also has a box for suggestions and one for complaints,
/// which keep what is typed into them.
class Selection_Screen final : public Component {
 public:
  /// The panel of game buttons, which start to answer a moment after the screen opens.
  Ref<Node> PannelObj;
  /// The picture on the button that made the last pick.
  std::string Name;
  /// The suggestion box and the complaint box.
  std::array<Ref<Node>, 2> Boxes;
  /// Their fields. Each has a child "Sent" that thanks the player once the text is sent.
  Ref<ui::TextField> sugbox, compbox;
  std::string suggestion, complaint;

  void SelectLevel(int Lvl1);
  /// Counts a pick and goes to kLoadingScene, whatever `Lvl1` names.
  void SelectLevel1(const std::string& Lvl1);

  void SuggestionOpen();
  void ComplaintOpen();
  void SuggestText();
  void ComplaintsText();
  void Suggest();
  void Complaints();
  /// Closes both boxes.
  void Back();
  void privacypolicy();

 private:
  void OnStart() override;
  void Pick(int level);
  void Send(ui::TextField& field);
};

/// Starts the scene it is in afresh; it ignores the name it is given.
class sceneLoader final : public Component {
 public:
  void loadScene(const std::string& sceneName);
};

/// The older home screen's record that the old consent question has been seen.
class MainMenu1 final : public Component {
  void OnStart() override;
};

/// The stop on the way back: goes on to the menu 2 s after it opens.
class SceneLoading final : public Component {
  void OnStart() override;
};

/// Shows the activity that the older screen chose: its first child for 1, its second for 2.
class MultiSceneContainer final : public Component {
  void OnStart() override;
};

void BuildOlderScreen(Scene& scene);
void BuildLoadingScene(Scene& scene);
void BuildMultiActivityScene(Scene& scene);

}  // namespace kk::shell
