#include "toys/brick_wall/brick_wall.h"

#include <algorithm>

#include "engine/gesture/drag_translate.h"
#include "engine/gesture/selectable.h"
#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/pick.h"
#include "engine/physics3d/body.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::brick_wall {
namespace {

constexpr Vec3 kBlastGravity{0, -15, 0};
constexpr Vec3 kGravity{0, -9.81f, 0};
/// The depth at which a brick let go away from the wall drops.
constexpr float kDropDepth = -6;
/// How far from the middle a brick in hand may go: the width of the heap.
constexpr float kReach = 1.3f;
/// How far from the middle a brick may drop and still lie wholly in view at the drop depth.
constexpr float kDropReach = 0.6f;
/// Below this a brick has left the table.
constexpr float kLowest = 0.8f;

struct Row {
  int firstBrick;
  float height;
  std::vector<int> slots;
};

/// The row of the next brick, from how many are in.
const Row* RowFor(int count) {
  static const std::vector<Row> rows{{0, 1.27f, {0, 1, 2}},
                                     {3, 1.58f, {3, 4}},
                                     {5, 1.9f, {5, 6, 7}},
                                     {8, 2.2f, {8, 9}},
                                     {10, 2.5f, {10, 11, 12}}};
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (count >= row->firstBrick) return count < kWallSize ? &*row : nullptr;
  }
  return nullptr;
}

void SetDragging(Node& brick, bool on) {
  if (const Ref<DragTranslate> drag = brick.Get<DragTranslate>()) drag->SetEnabled(on);
  if (const Ref<PositionLimits> limits = brick.Get<PositionLimits>()) limits->SetEnabled(on);
}

void SetSelectable(Node& brick, bool on) {
  if (const Ref<SelectByFinger> finger = brick.Get<SelectByFinger>()) finger->SetEnabled(on);
  if (const Ref<Selectable> select = brick.Get<Selectable>()) select->SetEnabled(on);
}

/// Still and frozen, as a brick waits to be picked.
void Hold(Body3D& body) {
  body.frozen = Freeze::All;
  body.kinematic = false;
  body.gravityScale = 1;
  body.SetVelocity(Vec3(0));
  body.SetAngularVelocity(Vec3(0));
}

}  // namespace

void BricksController::OnCreate() { shell::RegisterFirst(Instance, *this); }

void BricksController::OnStart() {
  for (const Ref<Node>& brick : MainBricks) {
    BricksPos.push_back(brick->localPosition());
    BricksRot.push_back(brick->eulerAngles());
  }
  cam = Camera::Main();
}

// The next scene finds gravity as this one found it, even mid-blast.
void BricksController::OnDisable() { physics3d::SetGravity(kGravity); }

void BricksController::OnFrame() {
  if (input::PointerDown()) {
    if (const Hit hit = kk::Pick(input::PointerPosition()); hit && !GameEnd && hit.node->tag() == kBrickTag) {
      Pick(*hit.node);
    }
  }
  if (input::PointerUp() && !GameEnd && !isPlaced && CurrentBrickMain) Drop(*CurrentBrickMain);
  if (!GameEnd) RecoverLostBricks();
}

// A dropped brick that tumbles off the table or out of view could never be reached again: it goes
// back to its place in the heap.
void BricksController::RecoverLostBricks() {
  if (!cam) return;
  for (std::size_t i = 0; i < MainBricks.size() && i < BricksPos.size(); ++i) {
    Node& brick = *MainBricks[i];
    auto& body = *brick.Get<Body3D>();
    if (body.kinematic || body.frozen != Freeze::None) continue;
    const auto inView = [&](float end) {
      const Vec3 seen = cam->WorldToViewport(brick.position() + brick.rotation() * Vec3(0, 0, end));
      return seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1 && seen.z > 0;
    };
    if (inView(-kBrick.z / 2) && inView(kBrick.z / 2) && brick.position().y > kLowest) continue;
    Hold(body);
    brick.SetLocalPosition(BricksPos[i]);
    brick.SetEulerAngles(BricksRot[i]);
  }
}

void BricksController::Pick(Node& brick) {
  isPlaced = false;
  CurrentBrickMain = brick;
  auto& body = *brick.Get<Body3D>();
  body.frozen = Freeze::All;
  body.gravityScale = 0;
  SetDragging(brick, true);
  brick.SetLocalEulerAngles({0, 90, 0});
  if (const Row* row = RowFor(brickCount)) {
    // Between the drop line and the wall, so that the brick in hand stays on the table in view; a quick
    // drag past a slot stops in line with it.
    brick.Get<PositionLimits>()
        ->LimitY(row->height, row->height)
        .LimitX(-kReach, kReach)
        .LimitZ(kDropDepth, 0);
    for (const int slot : row->slots) LaneBricks[slot]->SetActive(true);
  }
}

void BricksController::Drop(Node& brick) {
  Vec3 at = brick.localPosition();
  at.x = std::clamp(at.x, -kDropReach, kDropReach);
  at.z = kDropDepth;
  // Let go a hair above the table rather than flush on it, where the box contact can shove it aside; above
  // a brick dropped there before, rather than inside it, to be pushed out silently: it lands on it with
  // a knock.
  at.y += 0.02f;
  const auto buried = [&] {
    for (const Ref<Collider3D>& collider : physics3d::OverlapBox(at, kBrick, brick.rotation())) {
      const Node& other = collider->node();
      if (&other != &brick && !collider->trigger && other.tag() == kBrickTag) return true;
    }
    return false;
  };
  // Clear of the bricks below, with the same hair between.
  int lifts = 0;
  while (lifts < 60 && buried()) {
    at.y += 0.02f;
    ++lifts;
  }
  if (lifts > 0) at.y += 0.02f;
  brick.SetLocalPosition(at);
  auto& body = *brick.Get<Body3D>();
  body.gravityScale = 1;
  body.frozen = Freeze::None;
  SetDragging(brick, false);
}

void BricksController::Place(Node& slot, Node& brick) {
  isPlaced = true;
  brick.Get<Collider>()->SetEnabled(false);
  brick.Get<Body3D>()->kinematic = true;
  const float height = brick.Get<PositionLimits>()->lower.y;
  SetDragging(brick, false);
  SetSelectable(brick, false);
  brick.SetLocalPosition({slot.position().x, height, slot.position().z});

  ++brickCount;
  slot.Get<Collider>()->SetEnabled(false);
  if (brickCount == kWallSize) {
    GameEnd = true;
    LooseWall();
  }
  slot.Get<MeshRenderer>()->SetEnabled(false);
  if (BrickPlaceSound) BrickPlaceSound->Get<AudioSource>()->Play();
  shell::Vibrate();
}

void BricksController::LooseWall() {
  for (const Ref<Node>& brick : MainBricks) {
    auto& body = *brick->Get<Body3D>();
    body.frozen = Freeze::None;
    body.kinematic = false;
    body.gravityScale = 1;
    brick->Get<Collider>()->SetEnabled(true);
  }
  CubeColliders->SetActive(true);
  ExplosionButton->SetActive(true);
}

void BricksController::explosionbuttonFun() {
  Log("ExplosionFunc");
  Spawn(ExplosionBall);
  ExplosionSpriteButton->interactable = false;
  ExplosionSpriteButton->node().Get<ui::Image>()->SetSprite(ButtonOn);
  if (!ScreenExplosion.empty()) ScreenExplosionImage->SetSprite(rng::Pick(ScreenExplosion));
  ScreenExplosionImage->node().SetActive(true);
  physics3d::SetGravity(kBlastGravity);
  Start(ButtonOffRoutine());
}

Routine BricksController::ButtonOffRoutine() {
  co_await Wait(1s);
  ExplosionSpriteButton->node().Get<ui::Image>()->SetSprite(ButtonOff);
  ExplosionButton->SetActive(false);
  ScreenExplosionImage->node().SetActive(false);
  Start(ResetRoutine());
}

Routine BricksController::ResetRoutine() {
  co_await Wait(1s);
  shell::CountRound(2);
  co_await Wait(3s);
  shell::CheckConnection();

  CubeColliders->SetActive(false);
  brickCount = 0;
  GameEnd = false;
  isPlaced = false;
  CurrentBrickMain = {};
  // A ball that never landed leaves its gravity behind; the next wall is built under the usual one.
  physics3d::SetGravity(kGravity);
  for (const Ref<Node>& brick : MainBricks) {
    Hold(*brick->Get<Body3D>());
    brick->Get<Collider>()->SetEnabled(true);
    SetSelectable(*brick, true);
  }
  for (const Ref<Node>& slot : LaneBricks) {
    slot->SetActive(false);
    slot->Get<Collider>()->SetEnabled(true);
    slot->Get<MeshRenderer>()->SetEnabled(true);
  }
  for (int slot = 0; slot < 3; ++slot) LaneBricks[slot]->SetActive(true);
  ExplosionEffect->SetActive(false);
  for (std::size_t i = 0; i < BricksPos.size(); ++i) {
    MainBricks[i]->SetLocalPosition(BricksPos[i]);
    MainBricks[i]->SetEulerAngles(BricksRot[i]);
  }
  // The button comes back with the wall, ready for the next blast.
  ExplosionSpriteButton->interactable = true;
}

void WallHint::OnFrame() {
  const Ref<BricksController> wall = BricksController::Instance;
  if (!hint || !wall) return;
  std::string line = !wall->GameEnd ? std::string(kFirstLine)
                     : wall->ExplosionButton->activeSelf() && wall->ExplosionSpriteButton->interactable
                         ? "Tap the button to blast the wall"
                         : "A new wall is on its way";
  if (line == line_) return;
  line_ = std::move(line);
  hint->Show(line_);
}

void BricksCollision::OnTriggerEnter(const Contact& other) {
  if (other.node->tag() != kBrickTag || !BricksController::Instance) return;
  BricksController::Instance->Place(node(), *other.node);
}

void ExplosionBricks::OnCollisionEnter(const Contact& /*other*/) {
  if (exploded_ || !BricksController::Instance) return;
  exploded_ = true;
  BricksController& wall = *BricksController::Instance;
  for (const Ref<Collider3D>& collider : physics3d::OverlapSphere(node().position(), radius)) {
    const Ref<Body3D> body = collider->body();
    if (body && &body->node() != &node()) body->AddExplosionForce(force, node().position(), radius);
  }
  wall.ExplosionEffect->SetPosition(node().position());
  wall.ExplosionEffect->SetActive(true);
  if (shell::SoundOn()) {
    if (!wall.FireBallAudio1->playing()) wall.FireBallAudio1->Play();
    if (!wall.FireBallAudio2->playing()) wall.FireBallAudio2->Play();
  }
  physics3d::SetGravity(kGravity);
  node().Destroy();
}

}  // namespace kk::brick_wall
