/*
 * Colours the danger line and moves the carrier along with its load. Contacts refill alarm_ and
 * OnFrame runs it down, so the line flashes while time is left, pulses if the pile is merely near,
 * and is otherwise calm.
 */
#include "arcade/fruit_merge/board/scenery.h"

#include "arcade/fruit_merge/board/fruits.h"
#include "arcade/fruit_merge/board/game_manager.h"
#include "engine/physics2d/collider.h"

namespace kk::fruit_merge {
namespace {

constexpr Color kCalm = Color::Hex(0xf2707a, 0.75f);
constexpr Color kAlarm = Color::Hex(0xff1030);
constexpr float kAlarmTime = 0.4f;
constexpr float kFlashesPerSecond = 3;
// A pile this close under the zone pulses the line slowly, while there is still time to act.
constexpr float kWarningReach = 0.6f;
constexpr float kWarningPulsesPerSecond = 1.2f;

/// The share of the way that a carrier covers in a frame.
constexpr float kFollow = 0.5f;
constexpr float kCarrierLift = 0.33f;

}  // namespace

// The alarm outlasts the last contact by 0.4 seconds, so a fruit bobbing at the edge does not
// interrupt the flashing.
void DangerLine::OnTriggerStay(const Contact& other) {
  if (other.node->layer() == kBoardLayer) alarm_ = kAlarmTime;
}

bool DangerLine::PileIsNear() const {
  const auto manager = GameManagerFruitMerge::Instance;
  if (!manager) return false;
  // Measured down from the lower edge of the zone: with that edge at 3.0, a fruit whose top is
  // above 2.4 counts as near.
  const float from = node().Get<Collider2D>()->bounds().min.y - kWarningReach;
  return std::ranges::any_of(manager->spawnNumberBoxes, [from](const Ref<FruitBox>& fruit) {
    return fruit && fruit->node().layer() == kBoardLayer && fruit->collider->bounds().max.y > from;
  });
}

void DangerLine::OnFrame() {
  alarm_ = std::max(0.f, alarm_ - timing::Delta());
  const float since = timing::SinceSceneLoad();
  if (alarm_ > 0) {
    // PingPong needs 2 units to go up and back, hence the factor 2: three flashes a second, with
    // alpha between 0.3 and 1.
    line->SetColor(kAlarm.WithAlpha(Lerp(0.3f, 1, PingPong(since * kFlashesPerSecond * 2, 1))));
  } else if (PileIsNear()) {
    line->SetColor(Lerp(kCalm, kAlarm, PingPong(since * kWarningPulsesPerSecond * 2, 1)));
  } else {
    line->SetColor(kCalm);
  }
}

void Carrier::OnLateFrame() {
  const Ref<Node> load = load_();
  // With nothing to carry, the carrier stays where it is.
  if (!load) return;
  const Vec2 grip(load->position().x, load->Get<Collider2D>()->bounds().max.y + kCarrierLift);
  // The gap halves with each frame: 1, then 0.5, then 0.25.
  node().SetPosition(glm::mix(Vec2(node().position()), grip, kFollow));
}

}  // namespace kk::fruit_merge
