/*
 * Lets fingers push bubbles in on the face that is up and pop their namesakes out on the other.
 * Rotating1 finds and presses bubbles; UIButtonScript turns the pop-it over and swaps which
 * bubbles can be reached. They meet in the shared GameManager, whose `check` tells which face is
 * up. A bubble's blend weight is the record of its state: 0 stands out, kBubblePressed is pushed
 * in.
 */
#include "toys/pop_its/touch_popit.h"

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/mesh/mesh_renderer.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "shell/behaviours/lookup.h"
#include "shell/scene_names.h"
#include "shell/shared_state.h"
#include "shell/shell.h"
#include "toys/pop_its/blend_popits.h"

namespace kk::pop_its {
namespace {

constexpr float kReach = 100;
constexpr Seconds kTurnTime = 0.4s;

using shell::GameManager;

float Weight(const Node& bubble) { return bubble.Get<MeshRenderer>()->blendShapeWeight(0); }

void SetCollider(Node& bubble, bool on) {
  if (const Ref<BoxCollider3D> box = bubble.Get<BoxCollider3D>()) box->SetEnabled(on);
}

/// Puts the pop-it's face `up` towards the player: the other face's bubbles go out of reach, and those of
/// this one that stand out come into it. Once it has come round, the other face is no longer drawn.
void TurnTo(Node& popit, int up, Vec3 angles) {
  // Drawn before the turn starts, as both faces come into sight on the way round.
  ShowFace(popit.child(up), true);
  // By the time this completes, Rotate has set `check`. After a turn to face 1 it is true and face
  // 0 is hidden; if the player has turned back meanwhile it is false, and face 0 stays drawn.
  tween::RotateLocal(popit.parent(), angles, kTurnTime).OnComplete(popit, [&popit, up] {
    // Unless another turn has begun since.
    if (GameManager::Instance.check == (up == 1)) ShowFace(popit.child(1 - up), false);
  });
  Node& face = popit.child(up);
  // The count of face 1 bounds both faces: they hold as many bubbles.
  for (Node& bubble : popit.child(1 - up).children()) SetCollider(bubble, false);
  const int count = popit.child(1).childCount();
  for (int index = 0; index < count; ++index) {
    Node& bubble = face.child(index);
    // An exact comparison will do, since weights are set to 0 or kBubblePressed and nothing
    // between.
    if (Weight(bubble) == 0) SetCollider(bubble, true);
  }
}

}  // namespace

void ShowFace(Node& face, bool shown) {
  for (Node& bubble : face.children()) {
    if (const Ref<MeshRenderer> mesh = bubble.Get<MeshRenderer>()) mesh->SetEnabled(shown);
  }
}

void Rotating1::OnStart() {
  // The state is shared and may hold the last game's face, while the scene starts with face 0 up.
  GameManager::Instance.check = false;
  shell::Vibrate();
  if (const Ref<shell::MainObject> main = scenes::Active().FindFirst<shell::MainObject>())
    popit_ = main->Object;
}

void Rotating1::OnFrame() {
  if (!popit_) return;
  for (const Touch& touch : input::Touches()) {
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) continue;
    const Hit hit = Pick(touch.position, kReach);
    if (hit.Tagged(kDimpleTag)) Press(*hit.node);
  }
}

void Rotating1::Press(Node& bubble) {
  GameManager& shared = GameManager::Instance;
  shell::Vibrate();
  // Keeps a finger that moves on the spot from pressing it again. The namesake's collider stays
  // off until TurnTo brings its face up.
  SetCollider(bubble, false);
  shared.BlendString = bubble.name();
  Node& other = popit_->child(shared.check ? 0 : 1);
  for (Node& namesake : other.children()) {
    if (namesake.name() == shared.BlendString) namesake.Get<MeshRenderer>()->SetBlendShapeWeight(0, 0);
  }
  bubble.Get<MeshRenderer>()->SetBlendShapeWeight(0, kBubblePressed);
  shell::PlayAudioOf(scenes::Active().Find(fmt::format("Bublepop{}", shared.PopCount)));
  // Wraps after the sound is played, so the names run from "Bublepop0" to "Bublepop6" and start
  // over.
  if (++shared.PopCount == kBubblePops) shared.PopCount = 0;
}

void UIButtonScript::HomeButton() { scenes::Load(shell::kOlderMenuScene); }

void UIButtonScript::ReplayButton() { scenes::Reload(); }

void UIButtonScript::Rotate() {
  if (!Object) return;
  bool& check = GameManager::Instance.check;
  if (check) {
    TurnTo(*Object, 0, {0, 0, 0});
    check = false;
  } else {
    TurnTo(*Object, 1, {0, 180, 0});
    check = true;
  }
}

void Rotating::OnPress() {
  node().SetLocalEulerAngles(GameManager::Instance.check ? Vec3(0) : Vec3(0, 0, 180));
  shell::PlayAudioOf(scenes::Active().Find("Press"));
}

}  // namespace kk::pop_its
