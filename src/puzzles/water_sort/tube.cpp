#include "puzzles/water_sort/tube.h"

#include <cmath>

#include "engine/core/timing.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "puzzles/water_sort/board.h"
#include "puzzles/water_sort/extensions.h"
#include "puzzles/water_sort/shared_bases.h"
#include "puzzles/water_sort/sound.h"
#include "shell/shell.h"

namespace kk::water_sort {
namespace {

constexpr float kLift = 0.5f;
constexpr float kTiltDegrees = 82;
constexpr float kTiltSpeed = 2;  // of a tween from 0 to 1: half a second
constexpr Seconds kPourTime = 0.5s;
/// Above the target's mouth, where the pouring lip comes to rest.
constexpr float kDeliverHeight = 0.3f;
constexpr float kMouthHeight = 2.35f;
constexpr float kSurfaceHeight = 0.045f;

float RoundHalfEven(float value) { return std::nearbyint(value); }

/// From 0 to 1 at `speed` a second, starting in this frame.
Routine Towards(float speed, std::function<void(float)> step) {
  return SimpleCoroutine::MoveTowardsEnumerator(0, 1, std::move(step), {}, speed);
}

/// Never slower than a third of a second.
float TripSpeed(float distance) { return std::max(Holder::GetSpeedForDistance(distance), 3.f); }

}  // namespace

void Liquid::SetGroupId(int id) {
  if (id < 0 || id >= std::ssize(_groupColors))
    throw std::out_of_range(fmt::format("no liquid colour {}", id));
  _groupId = id;
  _renderer->SetColor(_groupColors[id]);
  if (_bottomRenderer) _bottomRenderer->SetColor(_groupColors[id]);
}

void Liquid::SetIsBottomLiquid(bool bottom) {
  _isBottomLiquid = bottom;
  SetValue(_value);
}

void Liquid::SetValue(float value) {
  _value = value;
  // In a tube the band is drawn with the others, level however the tube leans.
  if (const Ref<Holder> holder = node().GetInParents<Holder>()) {
    holder->Restack();
  } else {
    Shape(Size(), true);
  }
}

void Liquid::Shape(float height, bool upright) {
  const bool rounded = upright && _isBottomLiquid && _value > 0.9f && _bottomRenderer;
  if (_bottomRenderer) _bottomRenderer->node().SetActive(rounded);
  Node& main = _renderer->node();
  const float bottom = rounded ? _bottomRendererSize : 0;
  main.SetLocalPosition(VectorExtensions::WithY(main.localPosition(), bottom));
  main.SetLocalScale(VectorExtensions::WithY(main.localScale(), std::max(height - bottom, 0.f)));
}

float Holder::CurrentTotal() const {
  float total = 0;
  for (const Ref<Liquid>& liquid : _liquids) total += liquid->Value();
  return total;
}

bool Holder::IsFull() const { return RoundHalfEven(CurrentTotal()) >= _maxValue; }

std::vector<int> Holder::Units() const {
  std::vector<int> units;
  for (const Ref<Liquid>& liquid : _liquids)
    units.insert(units.end(), std::lround(liquid->Value()), liquid->GroupId());
  return units;
}

void Holder::Init(const std::vector<LiquidData>& runs) {
  if (!Initialized) {
    for (const LiquidData& run : runs) AddLiquid(run.groupId, run.value);
    Initialized = true;
  }
  OriginalPoint = node().position();
  PendingPoint = Vec2(OriginalPoint) + Vec2(0, kLift);
}

void Holder::Initailize(const std::vector<int>& colors, const std::vector<float>& amounts) {
  for (std::size_t i = 0; i < colors.size() && i < amounts.size(); ++i) AddLiquid(colors[i], amounts[i]);
  OriginalPoint = node().position();
  PendingPoint = Vec2(OriginalPoint) + Vec2(0, kLift);
  Initialized = true;
}

void Holder::AddLiquid(int groupId, float value) {
  const Vec2 top = GetTopPoint();
  Node& band = Spawn(_liquidPrefab, _content);
  Liquid& liquid = *band.Get<Liquid>();
  const bool bottom = _liquids.empty();
  if (bottom) liquid.SetIsBottomLiquid(true);
  liquid.SetGroupId(groupId);
  band.SetPosition(Vec3(top.x, top.y + (bottom ? 0 : dornwick_offSet), 0));
  // In the list first, so that the stack it joins draws it with its amount.
  _liquids.push_back(liquid);
  liquid.SetValue(value);
}

namespace {

/// The area of the part of the rectangle [-w/2, w/2] x [0, length] where dot(p, up) <= level.
float AreaBelow(float width, float length, Vec2 up, float level) {
  std::array<Vec2, 8> kept{};
  int count = 0;
  const std::array<Vec2, 4> corners{Vec2(-width / 2, 0), Vec2(width / 2, 0), Vec2(width / 2, length),
                                    Vec2(-width / 2, length)};
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[(i + 1) % 4];
    const float da = glm::dot(a, up) - level;
    const float db = glm::dot(b, up) - level;
    if (da <= 0) kept[count++] = a;
    if ((da < 0) != (db < 0) && da != db) kept[count++] = a + (b - a) * (da / (da - db));
  }
  float area = 0;
  for (int i = 0; i < count; ++i) {
    const Vec2 a = kept[i];
    const Vec2 b = kept[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  return std::abs(area) / 2;
}

/// The level, along `up`, under which the rectangle holds `area`.
float LevelFor(float width, float length, Vec2 up, float area) {
  float low = 0;
  float high = 0;
  for (const Vec2 corner :
       {Vec2(-width / 2, 0), Vec2(width / 2, 0), Vec2(width / 2, length), Vec2(-width / 2, length)}) {
    low = std::min(low, glm::dot(corner, up));
    high = std::max(high, glm::dot(corner, up));
  }
  for (int i = 0; i < 24; ++i) {
    const float middle = (low + high) / 2;
    (AreaBelow(width, length, up, middle) < area ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace

void Holder::Restack() {
  // Each band lies level in the world, however the tube leans, and keeps its volume: the glass's hollow
  // shows only what is inside it.
  const Quat turn = node().rotation();
  restackedAt_ = turn;
  const Vec2 up = glm::normalize(Vec2(glm::conjugate(turn) * Vec3(0, 1, 0)));
  const float tilt = std::atan2(-up.x, up.y) * 180 / 3.14159265f;
  const Vec2 across(up.y, -up.x);
  float below = 0;
  for (const Vec2 corner : {Vec2(-cavityWidth / 2, 0), Vec2(cavityWidth / 2, 0)})
    below = std::min(below, glm::dot(corner, up));
  float volume = 0;
  const bool upright = std::abs(tilt) < 0.01f;
  for (const Ref<Liquid>& liquid : _liquids) {
    volume += std::max(liquid->Size(), 0.f) * cavityWidth;
    const float level = LevelFor(cavityWidth, cavityLength, up, std::min(volume, cavityWidth * cavityLength));
    Node& band = liquid->node();
    // Centred across the hollow, whose middle line runs up the tube.
    const Vec2 middle(0, cavityLength / 2);
    const Vec2 base = up * below + across * glm::dot(middle, across);
    band.SetLocalPosition(Vec3(base, 0));
    band.SetLocalEulerAngles(Vec3(0, 0, tilt));
    liquid->Shape(std::max(level - below, 0.f), upright);
    below = level + dornwick_offSet;
    volume += dornwick_offSet * cavityWidth;
  }
  // A lighter line where the top band meets the air.
  if (!surface_) {
    Node& line = _content->Add("Surface");
    surface_ = line.With<SpriteRenderer>("water_sort/band", 2);
  }
  const Ref<Liquid> top = TopLiquid();
  surface_->node().SetActive(top && top->Value() > 0.05f);
  if (!top) return;
  surface_->SetColor(kLiquidColors[top->GroupId()].Lighter(0.45f));
  surface_->node().SetLocalPosition(Vec3(up * (below - kSurfaceHeight), 0));
  surface_->node().SetLocalEulerAngles(Vec3(0, 0, tilt));
  surface_->node().SetLocalScale(Vec3(bandReach, kSurfaceHeight, 1));
}

Vec2 Holder::GetTopPoint() {
  float s = 0;
  for (const Ref<Liquid>& liquid : _liquids) s += liquid->Size();
  if (s > 1) {
    if (_count != 0) {
      _count += 1;
    } else {
      _count = s > 2 ? 2 : 1;
    }
  }
  const float h = s + _count * dornwick_offSet;
  return Vec2(_content->TransformPoint(Vec3(0, h, 0)));
}

Vec2 Holder::SurfacePoint() const {
  float height = 0;
  for (const Ref<Liquid>& liquid : _liquids) height += liquid->Size();
  return Vec2(_content->TransformPoint(Vec3(0, height, 0)));
}

void Holder::SetIsFront(bool front) {
  _isFront = front;
  // The contact shadow belongs to the tube at rest.
  if (const Ref<Node> shadow = node().Find("Shadow")) shadow->SetActive(!front);
  if (const Ref<SortingGroup> group = node().Get<SortingGroup>())
    group->sortingLayer = front ? SortingLayer::Front : SortingLayer::Default;
}

RoutineHandle Holder::MoveTo(Vec3 point, float speed, std::function<void()> onFinished) {
  StopMoveIfAlready();
  const Vec3 from = node().position();
  _moveCoroutine = Start(SimpleCoroutine::CoroutineEnumerator(
      Towards(speed, [this, from, point](float t) { node().SetPosition(glm::mix(from, point, t)); }),
      std::move(onFinished)));
  return _moveCoroutine;
}

void Holder::StopMoveIfAlready() { _moveCoroutine.Stop(); }

void Holder::StartPending() {
  // The tube that a pour is filling stays where it is until the pour has ended.
  if (const Ref<LevelManager> board = LevelManager::Instance;
      board && board->pouring() && board->perviousHolder.get() == this)
    return;
  IsPending = true;
  SetIsFront(true);
  MoveTo(Vec3(PendingPoint, 0), kLiftSpeed);
}

void Holder::ClearPending() {
  IsPending = false;
  SetIsFront(false);
  MoveTo(OriginalPoint, kLiftSpeed);
}

void Holder::SetTouchable(bool touchable) {
  if (const Ref<Collider> collider = node().GetInChildren<Collider>()) collider->SetEnabled(touchable);
}

bool Holder::PoursToRight(const Holder& target) const {
  bool toRight = target.node().position().x > node().position().x;
  if (const Ref<Camera> camera = Camera::Main()) {
    const float edge = camera->ViewSize().x / 2;
    const float x = target.node().position().x - camera->node().position().x;
    const float reach = _rightSideDeliverPoint->localPosition().y * node().worldScale().y;
    if (toRight && x - reach < -edge) {
      toRight = false;
    } else if (!toRight && x + reach > edge) {
      toRight = true;
    }
  }
  return toRight;
}

Routine Holder::MoveNearToHolderForTransfer(Ref<Holder> target) {
  StopMoveIfAlready();
  // It comes from its own side of the target.
  const float side = PoursToRight(*target) ? -1 : 1;
  const Vec3 approach =
      target->node().TransformPoint(Vec3(side * std::abs(_transferNearOffset.x), _transferNearOffset.y, 0));
  co_await MoveTo(approach, TripSpeed(glm::distance(node().position(), approach)));
}

Routine Holder::ReturnToOriginalPoint() {
  StopMoveIfAlready();
  co_await MoveTo(OriginalPoint, TripSpeed(glm::distance(node().position(), OriginalPoint)));
  SetTouchable(true);
  if (const Ref<LevelManager> board = LevelManager::Instance; board && board->perviousHolder == pourTarget_)
    board->perviousHolder = {};
  pourTarget_ = {};
}

void Holder::EnableHint() {
  hintObject->SetActive(true);
  putObject->SetActive(hint == Hint::Put);
  dropObject->SetActive(hint == Hint::Drop);
}

void Holder::HideHint() { hintObject->SetActive(false); }

void Holder::OnLateFrame() {
  // The liquid levels itself whenever the tube has turned, back to upright too.
  if (node().rotation() == restackedAt_) return;
  Restack();
}

void Holder::OnFrame() {
  // No tube answers while an ad countdown runs.
  // This also gives back, a frame later, the touch that a pour took away.
  SetTouchable(!shell::PausedForAd());
}

Routine Holder::MoveAndTransferLiquid(Ref<Holder> target, std::function<void()> onLiquidTransferComplete) {
  SetTouchable(false);
  if (const Ref<LevelManager> board = LevelManager::Instance) board->perviousHolder = target;
  pourTarget_ = target;
  IsPending = false;
  StopMoveIfAlready();
  const Ref<Liquid> source = TopLiquid();
  if (!target || !source || target->IsFull() ||
      (target->TopLiquid() && target->TopLiquid()->GroupId() != source->GroupId())) {
    if (const Ref<LevelManager> board = LevelManager::Instance; board && board->perviousHolder == target)
      board->perviousHolder = {};
    pourTarget_ = {};
    co_return;
  }
  SetIsFront(true);

  const bool toRight = PoursToRight(*target);
  co_await MoveNearToHolderForTransfer(target);

  // Tilt so that the lip comes to rest above the target's mouth.
  const Ref<Node> lip = toRight ? _rightSideDeliverPoint : _leftSideDeliverPoint;
  const Quat upright = node().rotation();
  const Quat tilted = Euler(0, 0, toRight ? -kTiltDegrees : kTiltDegrees);
  const Vec3 deliver = target->node().TransformPoint(Vec3(0, kMouthHeight + kDeliverHeight, 0));
  const Vec3 lipOffset = lip->localPosition() * node().worldScale();
  const Vec3 tiltedPlace = deliver - tilted * lipOffset;
  const Vec3 start = node().position();
  const auto pose = [this, start, tiltedPlace, upright, tilted](float t) {
    node().SetPosition(glm::mix(start, tiltedPlace, t));
    node().SetRotation(Slerp(upright, tilted, t));
  };
  co_await Towards(kTiltSpeed, pose);

  // Pour: the source's band shrinks while the target's grows.
  const float a = source->Value();
  const float moved = std::min(a, target->MAXValue() - target->CurrentTotal());
  if (!target->TopLiquid()) target->AddLiquid(source->GroupId(), 0);
  const Ref<Liquid> receiving = target->TopLiquid();
  const float b = receiving->Value();
  // The glass that fills rings higher the fuller it gets.
  Sounds::Play(Sound::Pour, std::exp2((target->CurrentTotal() + moved / 2) / 12.f));
  if (_liquidLine) {
    _liquidLine->SetColor(kLiquidColors[source->GroupId()]);
    _liquidLine->node().SetActive(true);
  }
  const auto flow = [this, source, receiving, target, lip, a, b, moved](float t) {
    source->SetValue(a - moved * t);
    receiving->SetValue(b + moved * t);
    if (_liquidLine) {
      const Vec3 top = lip->position();
      // The stream ends where it meets the liquid, not behind it.
      const float bottom = target->SurfacePoint().y;
      _liquidLine->node().SetPosition(top);
      _liquidLine->node().SetRotation(kNoRotation);
      _liquidLine->node().SetLocalScale(Vec3(1, std::max(top.y - bottom, 0.f), 1));
    }
  };
  co_await Towards(1 / kPourTime.count(), flow);

  // Settle on whole units.
  if (source->Value() <= 0.05f) {
    std::erase(_liquids, source);
    source->node().DestroyNow();
    Restack();
  } else {
    source->SetValue(RoundHalfEven(source->Value()));
  }
  receiving->SetValue(RoundHalfEven(receiving->Value()));
  Sounds::Stop(Sound::Pour);
  if (_liquidLine) _liquidLine->node().SetActive(false);
  if (onLiquidTransferComplete) onLiquidTransferComplete();

  const auto back = [this, start, tiltedPlace, upright, tilted](float t) {
    node().SetPosition(glm::mix(tiltedPlace, start, t));
    node().SetRotation(Slerp(tilted, upright, t));
  };
  co_await Towards(kTiltSpeed, back);
  co_await ReturnToOriginalPoint();
  SetIsFront(false);
  Log("UndoBtnActive");
}

}  // namespace kk::water_sort
