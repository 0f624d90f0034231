#include "arcade/fruit_merge/board/scenery.h"

#include "arcade/fruit_merge/board/fruits.h"
#include "engine/physics2d/collider.h"

namespace kk::fruit_merge {
namespace {

constexpr Color kCalm = Color::Hex(0xf2707a, 0.75f);
constexpr Color kAlarm = Color::Hex(0xff1030);
constexpr float kAlarmTime = 0.4f;
constexpr float kFlashesPerSecond = 3;

/// The share of the way that a carrier covers in a frame.
constexpr float kFollow = 0.5f;
constexpr float kCarrierLift = 0.33f;

}  // namespace

void DangerLine::OnTriggerStay(const Contact& other) {
  if (other.node->layer() == kBoardLayer) alarm_ = kAlarmTime;
}

void DangerLine::OnFrame() {
  alarm_ = std::max(0.f, alarm_ - timing::Delta());
  const float flash = PingPong(timing::SinceSceneLoad() * kFlashesPerSecond * 2, 1);
  line->SetColor(alarm_ > 0 ? kAlarm.WithAlpha(Lerp(0.3f, 1, flash)) : kCalm);
}

void Carrier::OnLateFrame() {
  const Ref<Node> load = load_();
  if (!load) return;
  const Vec2 grip(load->position().x, load->Get<Collider2D>()->bounds().max.y + kCarrierLift);
  node().SetPosition(glm::mix(Vec2(node().position()), grip, kFollow));
}

}  // namespace kk::fruit_merge
