#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Noughts and crosses for two players on one phone: X begins, three in a row wins, nine moves without one
// is a draw, and the tallies run on while the scene lives.
namespace kk::tictactoe {

inline constexpr char kDraw[] = "draw";
/// The object whose sound the restart button makes.
inline constexpr char kClickSound[] = "ClickSound1";

class TicTacGameController;

/// One cell of the board: a button with a caption that holds the sign played there.
class TicTacGridSpace final : public Component {
 public:
  Ref<ui::Button> button;
  Ref<ui::Text> buttonText;
  Ref<TicTacGameController> gameController;

  /// Marks the cell for the player whose move it is.
  void SetSpace();
  void SetGameControllerReference(TicTacGameController& controller) { gameController = controller; }
};

class TicTacGameController final : public Component {
 public:
  static inline Ref<TicTacGameController> Instance;

  /// The cells' captions in reading order: 0-2 the top row, 3-5 the middle, 6-8 the bottom.
  std::array<Ref<ui::Text>, 9> buttonList;
  /// "X" or "O": whose move it is.
  std::string playerSide = "X";
  Ref<Node> gameOverPanel;
  Ref<Node> restartButton;
  int moveCount = 0;
  /// Tallies for as long as the scene lives.
  int Draws = 0;
  int X = 0;
  int O = 0;
  /// The current game has been won.
  bool one = false;
  Ref<ui::Text> DisplayText;
  Ref<ui::Text> DrawsCount;
  Ref<ui::Text> XCount;
  Ref<ui::Text> OCount;
  Sprite XSprite;
  Sprite OSprite;
  Ref<ui::Image> WinnerImage;
  Ref<ui::Image> WinnerImageText;
  Sprite XWinnerImage;
  Sprite XWinnerImageText;
  Sprite OWinnerImage;
  Sprite OWinnerImageText;
  Sprite DrawWinnerImage;
  Sprite DrawWinnerImageText;
  Ref<AudioSource> DrawSound;
  Ref<AudioSource> WinSound;
  Ref<AudioSource> XSound;
  Ref<AudioSource> OSound;

  void EndTurn();
  void GameOver(const std::string& winningPlayer);
  void ChangeSides();
  void SetBoardInteractable(bool toggle);
  const std::string& GetPlayerSide() const { return playerSide; }
  void RestartGame();
  void SetGameOverText(const std::string& /*value*/) { SetActive(gameOverPanel, true); }

 private:
  void OnCreate() override;
  static void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
  }
  /// The cell's button and image, found above its caption.
  static Ref<TicTacGridSpace> SpaceOf(const Ref<ui::Text>& caption);
  bool LineOf(int a, int b, int c) const;
  void ShowText(const Ref<ui::Text>& label, const std::string& text) const;
};

/// Shows `sprite` on `image` at the size it was drawn.
void ShowAtNativeSize(ui::Image& image, const Sprite& sprite);

}  // namespace kk::tictactoe
