/*
 * Turns touches into slime play. The drag components ask HandUnder which hand a finger's ray hits
 * and HandPoint where the finger is in the world, then move that hand. In DragBounds2 a move runs
 * on through inDrag, which scales the slime layer, turns the needle and calls Score when a pull
 * leaves the strong zone outwards. The score sits in GameManager1::Instance, shared with
 * StretchScene, whose ResetItems zeroes it and undoes what the last full stretch switched off.
 */
#include "activities/slime_hands/hands.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/query.h"
#include "shell/haptics.h"
#include "shell/links.h"
#include "shell/scene_names.h"
#include "shell/shell.h"

namespace kk::slime_hands {

GameManager1& GameManager1::Instance = PerRun<GameManager1>();

namespace {

constexpr float kReach = 100;

/// A hand never comes nearer the centre than this, and goes no further out than `kOuter`.
constexpr float kInner = 1.2f;
constexpr float kOuter = 5;
/// A hand nearer the centre than this is put back to `kInner` instead of following the finger.
constexpr float kSnap = 0.4f;

bool IsHand(const Node& node) { return node.name() == kLeftHand || node.name() == kRightHand; }

void SwitchRenderers(const Ref<Node>& layer, bool on) {
  if (!layer) return;
  for (const Ref<Renderer>& renderer : layer->GetAllInChildren<Renderer>(Search::All))
    renderer->SetEnabled(on);
}

// HandUnder finds a hand by picking, so its collider decides whether a finger can take hold of it.
void SwitchHand(const Ref<Node>& hand, bool on) {
  if (!hand) return;
  if (const Ref<Collider> box = hand->Get<Collider>()) box->SetEnabled(on);
}

void SwitchHandDrag(const Ref<Node>& left, bool on) {
  if (!left) return;
  if (const Ref<DragBounds1> drag = left->Get<DragBounds1>()) drag->SetEnabled(on);
}

void PutHandsBack(const Ref<Node>& left, const Ref<Node>& right) {
  if (left) left->SetLocalPosition(kLeftRest);
  if (right) right->SetLocalPosition(kRightRest);
}

Tween FillBar(const Ref<Node>& bar, float to, Seconds time) {
  if (!bar) return {};
  const Ref<ui::Image> image = bar->Get<ui::Image>();
  return image ? tween::Fill(*image, to, time) : Tween{};
}

}  // namespace

Ref<Node> HandUnder(const Touch& touch) {
  const Hit hit = Pick(touch.position, kReach);
  return hit && IsHand(*hit.node) ? hit.node : nullptr;
}

Vec3 HandPoint(const Touch& touch) {
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(touch.position, kHandDepth) : Vec3(0);
}

void ShowFinished(Node& finished, bool shown) {
  for (const Ref<SpriteRenderer>& picture : finished.GetAllInChildren<SpriteRenderer>(Search::All)) {
    if (&picture->node() == &finished) continue;
    picture->SetEnabled(shown);
  }
}

// --- The stretch

void DragBounds2::SetAngleValue(float value) {
  if (value == angle) {
    Log("AngleValue: {}", value);
    return;
  }
  angle = value;
  OnVariableChange(value);
}

// A plain distance, so it is positive for either side; inDrag gets the sign from the hand's offset
// to p1. With a point unset, dist keeps its old value, and zero means no measure yet.
void DragBounds2::CorvathCodeblock() {
  if (p1 && p2) dist = glm::distance(p1->position(), p2->position());
}

void DragBounds2::CorvathCodeblock2() {
  if (p1 && p3) dist = glm::distance(p1->position(), p3->position());
}

void DragBounds2::OnStart() {
  if (mouseDownItemSound && !node().Get<AudioSource>()) node().With<AudioSource>();
  OnVariableChange.Add(*this, &DragBounds2::Creak);
  // A finger may slide onto a hand without having landed on one: the stretch needs its measure from the
  // start.
  CorvathCodeblock();
}

void DragBounds2::OnDestroy() { OnVariableChange.Remove(*this); }

Ref<AudioSource> DragBounds2::source() const { return node().Get<AudioSource>(); }

void DragBounds2::OnFrame() {
  for (const Touch& touch : input::Touches()) {
    const Ref<Node> hand = HandUnder(touch);
    if (!hand) continue;
    shell::Vibrate();
    if (touch.lifted()) {
      if (isOnDownSoundPlay && source()) source()->Stop();
    } else if (touch.began()) {
      // One dist serves both hands, so landing on a hand measures afresh. With a finger on each,
      // the hand landed on last sets the measure for both.
      if (hand->name() == kLeftHand)
        CorvathCodeblock();
      else
        CorvathCodeblock2();
    } else if (touch.phase == TouchPhase::Moved) {
      Move(touch, *hand);
    }
  }
}

void DragBounds2::Move(const Touch& touch, Node& hand) {
  shell::LightVibrate();
  // Here angle counts moves, not degrees: each adds 1 and so raises OnVariableChange, which drives
  // Creak. This comes before the BoundOn test, so hands that a zero BoundOn holds still can creak
  // too.
  SetAngleValue(angle + 1);
  const Vec3 w = HandPoint(touch);
  float x = w.x;
  if (BoundOn == Vec3(0)) return;

  const bool left = hand.name() == kLeftHand;
  const Ref<Node> layer = left ? MBMiX3 : MBMiX1;
  if (BoundonX && hand.position().y < 0) {
    hand.SetPosition(Vec3(BoundOn.x, w.y, w.z));
    if (left) Log("move");
    if (layer) inDrag(*layer, hand);
    x = BoundOn.x;
  }
  if (!BoundonY) return;
  if (left) {
    if (hand.position().x < -kSnap) {
      Log("Moving");
      if (TutorialHandLeft && TutorialHandRight) {
        TutorialHandLeft->SetActive(false);
        TutorialHandRight->SetActive(false);
      }
      // A finger at -7 puts the left hand at -5, one at -3 leaves it at -3, and one that crosses
      // to 2 puts it at -1.2, so the hand stays on its own side.
      hand.SetPosition(Vec3(std::clamp(x, -kOuter, -kInner), BoundOn.y, 0));
      if (layer) inDrag(*layer, hand);
    } else {
      Log("I dont move");
      hand.SetPosition(Vec3(-kInner, BoundOn.y, 0));
    }
  } else {
    if (HandR2 && HandR2->position().x > kSnap) {
      if (TutorialHandLeft && TutorialHandRight) {
        TutorialHandLeft->SetActive(false);
        TutorialHandRight->SetActive(false);
      }
      hand.SetPosition(Vec3(std::clamp(x, kInner, kOuter), BoundOn.y, 0));
      if (layer) inDrag(*layer, hand);
    } else {
      hand.SetPosition(Vec3(kInner, BoundOn.y, 0));
    }
  }
}

// The scale grows more negative as the slime stretches, and the tests run from slack to full, so
// each needs only its lower bound. A scale of -0.5 gives 35 and -0.9 gives -50, while -0.25 falls
// in the gap and gives nothing, which leaves the needle on its present course.
std::optional<float> DragBounds2::NeedleAngle(float s) {
  if (s >= -0.2f) return 90.f;
  if (s > -0.3f) return std::nullopt;
  if (s >= -0.4f) return 65.f;
  if (s >= -0.6f) return 35.f;
  if (s >= -0.8f) return -15.f;
  if (s >= -1.1f) return -50.f;
  return -90.f;
}

void DragBounds2::inDrag(Node& layer, Node& hand) {
  // A finger that slid onto a hand, after a reset say, finds no measure yet.
  if (dist == 0) {
    if (hand.name() == kLeftHand)
      CorvathCodeblock();
    else
      CorvathCodeblock2();
  }
  if (dist == 0 || !p1) return;

  // Dividing by the rest distance makes the pull relative: with p1 at 0 and dist 2, a left hand at
  // -2 has k = -1 and a right hand at 2 has k = 1. The formulas below turn both into -1.01, so one
  // set of zones serves either hand.
  const float k = (hand.position().x - p1->position().x) / dist;
  if (hand.name() == kLeftHand)
    layer.SetLocalScale(Vec3(k - 0.01f, 1, 0));
  else if (hand.name() == kRightHand)
    layer.SetLocalScale(Vec3(-0.01f - k, 1, 0));

  const float s = layer.localScale().x;
  if (const std::optional<float> turn = NeedleAngle(s); turn && Needle) {
    // The running turn is killed first, so that two tweens do not pull the needle towards
    // different angles.
    needleTurn_.Kill();
    needleTurn_ = tween::RotateLocal(Needle, Vec3(0, 0, *turn), 1s).Ease(Ease::Linear);
  }
  // Scoring takes two steps. With dist 2, a hand 2 out gives -1.01 and sets fullPower; at 2.2 it
  // gives -1.11 and scores. Score clears the flag, so holding the slime at full stretch scores
  // once, and a jump from -0.7 straight to -1.2 with the flag unset scores nothing.
  if (s >= -1.1f && s < -0.8f) fullPower = true;
  if (s < -1.1f && fullPower) Score();
}

void DragBounds2::Score() {
  fullPower = false;
  int& count = GameManager1::Instance.countMaxPower;
  count += 1;
  // Each score is a quarter: the third fills the bar to 0.75 and the fourth to 1. The 0.25 and
  // kFullStretches must change together.
  FillBar(Innerbar, static_cast<float>(count) * 0.25f, 0.5s);

  if (StarParticle) {
    if (const Ref<ParticleSystem> stars = StarParticle->Get<ParticleSystem>()) stars->Play();
    if (const Ref<Node> path = scenes::Active().Find("ParticlePath")) {
      std::vector<Vec3> points;
      for (Node& point : path->children()) points.push_back(point.position());
      if (!points.empty()) {
        // The stars start from the first point, not from wherever their last flight ended.
        StarParticle->SetPosition(points.front());
        tween::Path(StarParticle, points, 2s);
      }
    }
  }

  if (count >= kFullStretches) {
    if (MBMiX5) ShowFinished(*MBMiX5, true);
    // With both colliders and the plain drag off, the hands stay at rest until ResetItems switches
    // them on again.
    SwitchHandDrag(HandL1, false);
    SwitchHand(HandL1, false);
    SwitchHand(HandR2, false);
    PutHandsBack(HandL1, HandR2);
  }
}

void DragBounds2::Creak(float value) {
  Log("sadasd");
  const Ref<AudioSource> sound = source();
  // The value is the move count, so a creak is due on moves 5, 10, 15 and so on, and is skipped
  // while an earlier one still sounds.
  if (std::fmod(value, 5.f) == 0 && isOnDownSoundPlay && sound && !sound->playing()) {
    sound->PlayOneShot(mouseDownItemSound);
  }
}

void DragBounds2::ShowLayers(bool shown) {
  SwitchRenderers(MBMiX1, shown);
  SwitchRenderers(MBMiX3, shown);
}

// --- The plain drag

void DragBounds1::OnFrame() {
  if (!started_) {
    started_ = true;
    if (mouseDownItemSound) source_ = &node().Ensure<AudioSource>();
  }
  for (const Touch& touch : input::Touches()) {
    const Ref<Node> hand = HandUnder(touch);
    if (!hand) continue;
    Log(" ");
    if (touch.lifted()) {
      if (isOnDownSoundPlay && source_) source_->Stop();
    } else if (touch.began()) {
      offset = node().position() - HandPoint(touch);
      if (isOnDownSoundPlay && source_) source_->PlayOneShot(mouseDownItemSound);
    } else if (touch.phase == TouchPhase::Moved && BoundOn != Vec3(0)) {
      Move(touch, *hand);
    }
  }
}

void DragBounds1::Move(const Touch& touch, Node& hand) {
  const Vec3 w = HandPoint(touch);
  float x = w.x;
  if (BoundonX) {
    if (hand.position().y < 0) hand.SetPosition(Vec3(BoundOn.x, w.y, w.z));
    Log("move");
    x = BoundOn.x;
  }
  if (!BoundonY) return;
  if (hand.name() == kLeftHand) {
    if (hand.position().x < -0.4f) {
      hand.SetPosition(Vec3(std::clamp(x, -5.f, -0.4f), BoundOn.y, 0));
    } else {
      Log("I dont move");
      // This lies just beyond the -0.4 tested above, so the next move can follow the finger again
      // instead of finding the hand stuck.
      hand.SetPosition(Vec3(-0.45f, BoundOn.y, 0));
    }
    return;
  }
  const Ref<Node> right = scenes::Active().Find(kRightHand);
  if (!right) return;
  if (right->position().x > 0.4f) {
    right->SetPosition(Vec3(std::clamp(x, 0.4f, 5.f), BoundOn.y, 0));
  } else {
    Log("i dont move in right");
    right->SetPosition(Vec3(0.45f, BoundOn.y, 0));
  }
}

void DragBounds1::ShowLayers(bool shown) const {
  SwitchRenderers(scenes::Active().Find("MBMix1"), shown);
  SwitchRenderers(scenes::Active().Find("MBMix3"), shown);
}

// --- Free dragging

void MultiTouch::OnFrame() {
  // The node's own name only decides whether this runs; what moves is whatever the ray hits.
  if (node().name() != "HandL" && node().name() != "HandR") return;
  for (const Touch& touch : input::Touches()) {
    const Hit hit = Pick(touch.position, kReach);
    if (!hit) continue;
    if (touch.phase == TouchPhase::Moved) hit.node->SetPosition(HandPoint(touch));
  }
}

// --- Poke marks

void EatScript3::OnFrame() {
  for (const Touch& touch : input::Touches()) {
    // A press of a button above the mat is the button's, and leaves no mark under it.
    if (ui::IsOver(touch.position)) continue;
    const Hit hit = Pick(touch.position, kReach);
    if (!hit || (hit.node->name() != "BG" && node().name() != "Right")) continue;
    if (touch.lifted()) {
      Log("Ended");
    } else if (touch.began()) {
      Log("Started Eating");
      const Vec3 w = HandPoint(touch);
      Spawn(PokingObject, Vec3(w.x, w.y, 0), scenes::Active().Find("ToppingParent"));
      if (const Ref<Node> sound = scenes::Active().Find("pok1")) {
        if (const Ref<AudioSource> source = sound->Get<AudioSource>()) source->Play();
      }
    }
  }
}

// --- The buttons

void StretchScene::ResetItems() {
  if (MBMiX1) tween::Scale(MBMiX1, 0.5f, 0.5s);
  if (MBMiX3) tween::Scale(MBMiX3, 0.5f, 0.5s);
  // These lines must match what Score switches off on the last stretch; a part missed here would
  // stay dead after a reset.
  SwitchHand(HandL1, true);
  SwitchHand(HandR2, true);
  SwitchHandDrag(HandL1, true);
  PutHandsBack(HandL1, HandR2);
  GameManager1::Instance.countMaxPower = 0;
  FillBar(Innerbar, 0, 0.1s);
  // The finished slime goes with the rest of the game.
  if (MBMiX5) ShowFinished(*MBMiX5, false);
}

namespace {
// A name that does not exist is logged and the current scene stays. R and H load by index and do
// not pass through this check.
void LoadIfThere(std::string_view name) {
  if (scenes::Exists(name))
    scenes::Load(name);
  else
    Log("No scene {}", name);
}
}  // namespace

void SMScene10Poke::Home() { LoadIfThere("SMScene1"); }
void SMScene10Poke::Back() { LoadIfThere("SlimeSelection"); }
void SMScene10Poke::NextActivity() { LoadIfThere("SMScene11stick"); }
void SMScene10Poke::R() { scenes::Load(2); }
void SMScene10Poke::H() { scenes::Load(shell::kMenuIndex); }
void SMScene10Poke::Rate() { device::OpenLink(shell::links::StorePage()); }

}  // namespace kk::slime_hands
