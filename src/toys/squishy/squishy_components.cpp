#include "toys/squishy/squishy_components.h"

#include "engine/input/input.h"
#include "shell/shell.h"

namespace kk::squishy {

void SquishBallController::ColorChange(int colorNumber) {
  if (colorNumber < 0 || colorNumber >= std::ssize(ballColors)) {
    LogWarning("no ball colour {}", colorNumber);
    return;
  }
  BallMaterial.SetColor(ballColors[static_cast<size_t>(colorNumber)]);
}

void CubeSwipeSquishy::OnFrame() {
  if (!shell::GatesOpen() || !cube || input::TouchCount() != 1) return;
  const Touch& touch = input::Touches().front();
  if (touch.phase != TouchPhase::Moved || touch.position.y >= kSwipeLine) return;
  Log("{}", touch.position.x);
  cube->Rotate(Vec3(0, -touch.delta.x, 0), Space::Self);
}

}  // namespace kk::squishy
