/*
 * Follows the needle's tip through the candy's triggers and decides whether the carving goes on,
 * fails or is finished. Trigger contacts are sorted by tag: weak spots go to Crack, checkpoints to
 * TouchCheckpoint, and the sugar sets the flag that lets movement buzz and raise dust. Once enough
 * sides are counted, FinishGame plays the ending and raises the finished event. The controller
 * sits on a child node, so it moves, releases and hides the needle through _myParent.
 */
#include "arcade/dalgona/needle.h"

#include <fmt/format.h>

#include "arcade/dalgona/manager.h"
#include "arcade/dalgona/sounds.h"
#include "engine/gesture/selectable.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::dalgona {

void SceneTween::Restart() {
  // The running tween is killed first, so that two of them don't drive the same node at once.
  playing_.Kill();
  if (make) playing_ = make(node());
}

void SceneTween::PlayAll(Node& node, std::string_view id) {
  for (const Ref<SceneTween>& tween : node.GetAllInChildren<SceneTween>(Search::All)) {
    if (tween->id == id) tween->Restart();
  }
}

void NeedleController::SetDragValue(float value) {
  _dragValue = value;
  // The value counts frames in which the tip moved, so feedback comes on every third one (3, 6, 9)
  // and not on each. Counting goes on outside the sugar, but silently.
  if (_isNeedleInsideBiscuit && std::fmod(_dragValue, 3.f) == 0) {
    shell::LightVibrate();
    if (DalgonaSounds::Instance) DalgonaSounds::Instance->Rubbing();
    if (Instance && Instance->sugarDust) {
      Instance->sugarDust->node().SetPosition(Instance->node().position());
      Instance->sugarDust->Emit(3);
    }
  }
}

void NeedleController::OnCreate() {
  shell::RegisterFirst(Instance, *this);
  // A bad count of earlier tries would lose the player stars for good; it starts again from none.
  const int stored = store::GetInt("LevelTries", 0);
  if (stored < 0) {
    LogWarning("Stored candy tries {} cannot be; counting from 0", stored);
    store::SetInt("LevelTries", 0);
  }
  LevelTries = std::max(stored, 0);
}

void NeedleController::OnStart() {
  _myParent = node().parent();
  lastPosition = node().position();
}

void NeedleController::OnFrame() {
  const Vec3 position = node().position();
  // Compares squared lengths, so the threshold is a move of 0.00001 units. lastPosition stays put
  // below it, which lets a very slow drift add up until it counts.
  if (glm::dot(position - lastPosition, position - lastPosition) >= 1e-10f) {
    SetDragValue(DragValue() + 1);
    lastPosition = position;
  }
}

// A point that is hidden, or goes with its scene, leaves the sugar without a trigger's exit; were the flag
// kept, the next needle would scratch and buzz in the air as it flew in.
void NeedleController::OnDisable() { _isNeedleInsideBiscuit = false; }

void NeedleController::OnFingerUp() {
  // Jumps there at once, in the parent's local units; the same point is the goal of the needle's
  // first flight.
  if (_myParent) _myParent->SetLocalPosition(kNeedleRest);
}

void NeedleController::ReleaseNeedle() {
  if (!_myParent) return;
  if (const Ref<Selectable> selectable = _myParent->Get<Selectable>()) selectable->Deselect();
  OnFingerUp();
}

void NeedleController::OnTriggerEnter(const Contact& other) {
  const std::string& tag = other.node->tag();
  if (tag == "Pieces") {
    Crack(other);
  } else if (tag == "freckle") {
    TouchCheckpoint(*other.node);
  } else if (tag == "ground") {
    _isNeedleInsideBiscuit = true;
  }
}

void NeedleController::OnTriggerStay(const Contact& other) {
  // Leaving one "ground" collider clears the flag even if the tip still touches another; the next
  // stay contact sets it again.
  if (other.node->tag() == "ground") _isNeedleInsideBiscuit = true;
}

void NeedleController::OnTriggerExit(const Contact& other) {
  if (other.node->tag() == "ground") _isNeedleInsideBiscuit = false;
}

void NeedleController::Crack(const Contact& other) {
  const Ref<DalgonaManager> manager = DalgonaManager::Instance;
  ++_numberOfCracks;
  if (DalgonaSounds::Instance) DalgonaSounds::Instance->Breaking();
  if (const Ref<Camera> camera = Camera::Main()) {
    if (const Ref<SceneTween> shake = camera->node().Get<SceneTween>()) shake->Restart();
  }
  shell::LightVibrate();
  if (splinters) splinters->PlayAt(node().position());
  // The crack runs out through the sugar from where the needle went in.
  if (const Ref<SceneTween> run = other.node->Get<SceneTween>()) run->Restart();

  if (_numberOfCracks == 1) {
    if (manager && manager->progressBar) manager->progressBar->SetActive(false);
    ReleaseNeedle();
    // Back to 0, so the next crack counts as a first one too.
    _numberOfCracks = 0;
    if (LevelFailed) LevelFailed->SetActive(true);
    if (manager && manager->Failed) manager->Failed->Play();
    ++LevelTries;
    // Stored at once, because a retry reloads the scene and OnCreate then reads the count back.
    store::SetInt("LevelTries", LevelTries);
    if (_myParent) _myParent->SetActive(false);
  }
  if (other.collider) other.collider->SetEnabled(false);
}

void NeedleController::TouchCheckpoint(Node& checkpoint) {
  const Ref<Node> side = checkpoint.parent();
  if (!side) return;
  // _freckle is the side being carved and _crackCollider the checkpoint that began it. Touching a1
  // on side A records both, a1 again changes nothing, and a2 finds A already under way and counts
  // it.
  if (_freckle && _crackCollider.get() != &checkpoint) {
    if (_freckle == side) {
      ++_numberOfSides;
      // Needs numberOfSides, which DalgonaManager::OnStart sets from the candy in play. One side
      // of four gives 0.25, shown as "25%".
      percentageValue = static_cast<float>(_numberOfSides) / static_cast<float>(numberOfSides);
      if (percentageValueText) percentageValueText->SetText(fmt::format("{:.7g}%", percentageValue * 100));
      PercentageFillBarValue();
      if (shell::SoundOn()) {
        if (const Ref<AudioSource> sound = side->Get<AudioSource>()) sound->Play();
      }
      if (const Ref<SceneTween> carve = side->Get<SceneTween>()) carve->Restart();
      // Cleared so that the next checkpoint touched begins a side afresh.
      _freckle = {};
      if (_numberOfSides >= numberOfSides) {
        ReleaseNeedle();
        if (_myParent) tween::MoveLocal(_myParent, Vec3(8, 0, 0), 1s).Ease(Ease::Linear);
        if (const Ref<DalgonaManager> manager = DalgonaManager::Instance; manager && manager->progressBar)
          manager->progressBar->SetActive(false);
        Start(&NeedleController::FinishGame);
      }
    } else {
      _freckle = side;
    }
  } else {
    _freckle = side;
    _crackCollider = checkpoint;
  }
}

void NeedleController::PercentageFillBarValue() {
  if (!fillbar) return;
  // Starts from the fill now on screen, so a side finished while the bar still moves causes no
  // jump.
  loadValue = fillbar->fillAmount();
  tween::Value(*this, loadValue, percentageValue, 1s, [this](float value) {
    OnUpdateValue(value);
  }).Ease(Ease::Linear);
}

void NeedleController::OnUpdateValue(float value) {
  loadValue = value;
  if (fillbar) fillbar->SetFillAmount(loadValue);
}

Routine NeedleController::FinishGame() {
  co_await Wait(0.5s);
  const Ref<DalgonaManager> manager = DalgonaManager::Instance;
  if (!manager) co_return;
  // The pieces are looked up by position: second child of the candy's first child. A candy built
  // otherwise skips their animation and still finishes.
  if (const Ref<Node> candy = manager->_currentBiscuit; candy && candy->childCount() > 0) {
    Node& body = candy->child(0);
    if (body.childCount() > 1) SceneTween::PlayAll(body.child(1), "Pieces");
  }
  if (manager->EndParticles) manager->EndParticles->SetActive(true);
  if (manager->EndSound) manager->EndSound->Play();
  if (manager->Tray) {
    // Waits for the slide to end before raising the event; without a tray the event follows at
    // once.
    co_await tween::MoveLocal(manager->Tray, Vec3(-4.27f, -0.02f, 7.74f), 1s).Ease(Ease::Linear);
  }
  finished();
}

}  // namespace kk::dalgona
