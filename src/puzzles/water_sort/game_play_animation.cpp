#include "puzzles/water_sort/game_play_animation.h"

#include "engine/tween/tween.h"

namespace kk::water_sort {

void GamePlayAnimation::OnStart() { Start(Open()); }

Routine GamePlayAnimation::Open() {
  std::vector<Vec2> places;
  for (const Step& step : steps) {
    places.push_back(step.element->anchoredPosition());
    step.element->SetAnchoredPosition(places.back() + step.away);
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    co_await tween::MoveAnchored(steps[i].element, places[i], 0.1s).Ease(Ease::Linear);
  }
  Log("Open Gameplay Panel");
}

}  // namespace kk::water_sort
