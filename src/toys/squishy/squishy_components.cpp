/*
 * Gives the squishy toy's small parts their behaviour, mostly by polling input each frame or
 * answering a press or contact. The tube drops friends tagged "Tag1" or "Tag2", and the trigger
 * band shifts them by that tag as they pass. Gravity is shared by the whole 2D world, so the tube
 * borrows it at its start and gives it back when disabled.
 */
#include "toys/squishy/squishy_components.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "shell/shell.h"

namespace kk::squishy {

void SquishBallController::ColorChange(int colorNumber) {
  // An empty list refuses every number. The signed size lets a negative number compare correctly
  // before the cast.
  if (colorNumber < 0 || colorNumber >= std::ssize(ballColors)) {
    LogWarning("no ball colour {}", colorNumber);
    return;
  }
  BallMaterial.SetColor(ballColors[static_cast<size_t>(colorNumber)]);
}

void CubeSwipeSquishy::OnFrame() {
  // Exactly one touch must exist before `front()` is read.
  if (!shell::GatesOpen() || !cube || input::TouchCount() != 1) return;
  const Touch& touch = input::Touches().front();
  if (touch.phase != TouchPhase::Moved || touch.position.y >= kSwipeLine) return;
  Log("{}", touch.position.x);
  cube->Rotate(Vec3(0, -touch.delta.x, 0), Space::Self);
}

void DragCamera::OnStart() { Instancne = Ref<DragCamera>(*this); }

void DragCamera::OnFrame() {
  if (input::PointerDown()) {
    // Without this, a new drag would jump by the distance from where the last one ended.
    oldPosition = Vec3(input::PointerPosition(), 0);
    return;
  }
  if (!input::PointerHeld()) return;
  const Vec3 pointer(input::PointerPosition(), 0);
  if (glm::distance(pointer, oldPosition) <= 1e-5f) return;
  // A share of the screen, so a drag feels alike at any resolution: up a tenth of the height at
  // speed 40 moves the node 4 units down.
  const Vec2 difference = Vec2(oldPosition - pointer) / screen::Size();
  node().Translate(Vec3(0, difference.y * dragSpeed, 0), Space::World);
  Vec3 at = node().position();
  if (at.y > kTop) at.y = kTop;
  if (at.y < XtendPannelLength) at.y = XtendPannelLength;
  node().SetPosition(at);
  oldPosition = pointer;
}

void SwipingSystemSquishy::OnFrame() {
  if (input::PointerDown()) firstPressPos = input::PointerPosition();
  if (input::PointerUp()) {
    secondPressPos = input::PointerPosition();
    const Vec2 swipe = secondPressPos - firstPressPos;
    const float length = glm::length(swipe);
    // A tap without movement gives zero rather than a division by zero, so neither branch below
    // runs.
    currentSwip = length > 1e-5f ? swipe / length : Vec2(0);
  }
  if (currentSwip.y > 0 && !upValue) {
    A -= 1;
    Log("UP");
    upValue = true;
    setFalse();
  }
  if (currentSwip.y < 0 && firstPressPos.y > secondPressPos.y && !downValue) {
    A += 1;
    Log("Down");
    downValue = true;
    setFalse();
  }
}

void SwipingSystemSquishy::setFalse() {
  Log("Swipping Done 23 ");
  upValue = false;
  downValue = false;
}

void CollisionCheck::OnTriggerStay(const Contact& other) {
  const std::string& tag = other.node->tag();
  Log("Tagggg{}", tag);
  const float nudge = tag == "Tag1" ? -0.08f : tag == "Tag2" ? 0.05f : 0;
  // Untagged pieces stop here, including friends whose tag `TubeKeeper` has cleared.
  if (nudge == 0) return;
  Log("Coliiiiiiiiiiiiiiiiiiiiiiiiiiiiii{}", other.node->name());
  const Vec3 at = other.node->position();
  other.node->SetPosition({at.x, at.y + nudge, 0});
}

void SquishyTubeScene::OnStart() {
  foundGravity_ = physics2d::gravity();
  physics2d::SetGravity(kGravity);
}

void SquishyTubeScene::OnDisable() {
  // Emptying the saved value means a second disable restores nothing.
  if (foundGravity_) physics2d::SetGravity(*std::exchange(foundGravity_, std::nullopt));
}

void SquishyTubeScene::OnPress() {
  if (one || Charcter.empty()) return;
  if (const Ref<Node> click = scenes::Active().Find("Click1")) {
    if (const Ref<AudioSource> source = click->Get<AudioSource>(); source && !source->playing())
      source->Play();
  }
  // Blocks further presses until `One` runs 1.2 s later.
  one = true;
  Node& character = Spawn(rng::Pick(Charcter), kDropPoint, Quat(1, 0, 0, 0));
  character.SetActive(true);
  After(1.2s, &SquishyTubeScene::One);
}

}  // namespace kk::squishy
