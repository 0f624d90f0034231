#include "toys/hammers/hammers.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/pick.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/store.h"
#include "engine/tween/preset.h"
#include "engine/tween/tween.h"
#include "shell/ads/scene_ad_manager.h"
#include "shell/home.h"
#include "shell/shell.h"

namespace kk::hammers {
namespace {

constexpr float kReach = 100;
/// How near a nail's head, on the screen, a tap still finds it: a target of a fingertip and more, however
/// small the head is drawn.
constexpr float kAimRadius = 100;
/// Where a fixed nail's head lies: on the board.
constexpr float kFixedHeight = 1.5f;
constexpr int kLeastNails = 5;
/// As many as the board holds apart; each won round adds two, up to this.
constexpr int kMostNails = 61;
constexpr float kFirstTime = 30;
/// The time that `kMostNails` comes with.
constexpr float kMostTime = kFirstTime + 10 * (kMostNails - kLeastNails) / 2;
constexpr Vec2 kNormalGravity{0, -9.81f};
/// How long the ice mallet stays out after a swing.
constexpr Seconds kSwingShown = 0.45s;

void PlayIfSilent(const Ref<AudioSource>& source) {
  if (source && !source->playing()) source->Play();
}

void FixNail(const Template& fixed, Node& nail) {
  const Vec3 at = nail.position();
  Spawn(fixed, {at.x, kFixedHeight, at.z}, Euler({90, 0, 0}));
  nail.SetActive(false);
}

/// The timed game's first settings, and a stored count of nails below five repaired to them. More nails than
/// the board holds, or a time that is no time, are put within bounds with a warning.
int LoadNails(float& time) {
  if (store::GetInt("nails") < kLeastNails) {
    store::SetInt("nails", kLeastNails);
    store::SetFloat("time", kFirstTime);
  }
  time = store::GetFloat("time", kFirstTime);
  if (!(time >= 1 && time <= kMostTime)) {
    LogWarning("\"time\" holds {}; using {}", time, kFirstTime);
    time = kFirstTime;
  }
  return store::GetIntWithin("nails", kLeastNails, kMostNails, kLeastNails);
}

void ResetNails() {
  store::SetInt("nails", kLeastNails);
  store::SetFloat("time", kFirstTime);
}

/// The standing nail whose head is nearest the screen point, within a fingertip of it.
Ref<Node> NailNear(const Camera& camera, Vec2 point) {
  Ref<Node> nearest;
  float best = kAimRadius;
  for (const Ref<Node>& nail : scenes::Active().FindAllTagged(kNailTag)) {
    const Vec3 head = nail->childCount() > 0 ? nail->child(0).position() : nail->position();
    const float distance = glm::distance(Vec2(camera.WorldToScreen(head)), point);
    if (distance < best) {
      best = distance;
      nearest = nail;
    }
  }
  return nearest;
}

}  // namespace

void HammerController::OnStart() {
  numberOfNailsHitText->SetText(store::GetInt("NailHit"));
  numberOfNails = static_cast<float>(rng::Range(6, 10));
  for (int i = 0; i < numberOfNails; ++i) {
    Spawn(nail, Vec3(rng::Range(-9, 9), 0, rng::Range(-5.2f, 5.2f)), kNoRotation).SetActive(true);
  }
}

void HammerController::OnFrame() {
  if (sceneDone || !mainCamera || !input::PointerDown() || shell::IsPointerOverUIObject()) return;
  const Vec2 pointer = input::PointerPosition();
  Hit hit = Pick(pointer, kReach);
  // A tap beside a nail means that nail.
  if (!hit || hit.node->tag() != kNailTag) {
    if (const Ref<Node> nail = NailNear(*mainCamera, pointer))
      hit = {.node = nail, .point = nail->position()};
  }
  if (hit) {
    mainHammer->SetPosition({hit.point.x, 0.8f, hit.point.z});
    Strike(*hit.node);
  }
  hammerAnimator->Play("HammerAnimation");
}

void HammerController::Strike(Node& target) {
  if (target.tag() != kNailTag) {
    groundHitParticle->Play();
    woodHit->Play();
    return;
  }
  shell::Vibrate();
  nailHitParticle->node().SetPosition(target.position());
  nailHitParticle->Play();
  if (target.position().y > 0) {
    After(0.2s, [this, nail = Ref<Node>(target)] {
      if (!nail) return;
      nail->Translate({0, -0.5f, 0}, Space::World);
      nailHit->Play();
    });
    return;
  }
  FixNail(fixedNail, target);
  ++numberOfNailsHit;
  store::AddInt("NailHit", 1);
  numberOfNailsHitText->SetText(store::GetInt("NailHit"));
  woodHit->Play();
  Log("Number of nails Hit : {}", numberOfNailsHit);
  Log("Number of nails : {}", numberOfNails);
  if (numberOfNailsHit >= numberOfNails) Complete();
}

void HammerController::Complete() {
  if (CompletionAction == 2) {
    shell::AskForAd();
    CompletionAction = 0;
    After(3.5s, &HammerController::Delay);
  } else {
    ++CompletionAction;
    Delay();
  }
  if (finalFade) TweenPreset::Restart(*finalFade, "Fade");
  sceneDone = true;
}

void HammerActivity::OnCreate() { num = LoadNails(gameTime); }

void HammerActivity::HomeButton() { ResetNails(); }

void HammerActivity::GoHome() {
  HomeButton();
  if (shell::SceneAdManager::instance) {
    shell::SceneAdManager::instance->HomeButton();
  } else if (shell::Home::Instance) {
    shell::Home::Instance->HomeScene();
  }
}

void HammerActivity::CreateNails() {
  for (int count = 0; count < rng::Range(5, 10); ++count) {
    Spawn(nail, Vec3(rng::Range(-9, 9), 0, rng::Range(-5.2f, 5.2f)), kNoRotation).SetActive(true);
  }
}

void HammerActivity_OLD::OnCreate() {
  Instance = this;
  MainCam = Camera::Main();
  num = LoadNails(S);
}

void HammerActivity_OLD::OnStart() {
  for (; MainNum < num; ++MainNum) {
    Spawn(nail, Vec3(rng::Range(-10, 10), 4.21f, rng::Range(-6, 7)), kNoRotation);
  }
}

void HammerActivity_OLD::OnFrame() {
  SecondText->SetText(Second);
  if (S <= 0) {
    if (!end) Start(Complete());
    return;
  }
  S -= timing::Delta();
  Second = static_cast<int>(S);
  if (Completion >= MainNum && !end) Start(Complete());
  if (input::PointerDown() && MainCam) {
    // Through the raised hammer's own head, which is a trigger, to the nail or board behind it.
    const auto solid = [](const Collider& collider) { return !collider.trigger; };
    const Vec2 pointer = input::PointerPosition();
    Hit hit = PickWhere(pointer, solid, kReach);
    // A tap beside a nail aims at that nail.
    if (!hit || hit.node->tag() != kNailTag) {
      if (const Ref<Node> nail = NailNear(*MainCam, pointer)) hit = {.node = nail, .point = nail->position()};
    }
    if (hit) MainHamer->SetPosition({hit.point.x, 3, hit.point.z});
  }
  if (input::PointerUp()) hamer->SetFlag("play", true);
}

Routine HammerActivity_OLD::Complete() {
  end = true;
  if (S > 0) {
    if (winSound) winSound->Play();
    float time = 0;
    store::SetInt("nails", std::min(LoadNails(time) + 2, kMostNails));
    store::SetFloat("time", std::min(time + 10, kMostTime));
    co_await Wait(1s);
    scenes::Reload();
  } else {
    Second = 0;
    LoseText->SetActive(true);
    tryAgainButton->SetActive(true);
    ResetNails();
  }
}

void HammerActivity_OLD::HomeButton() { ResetNails(); }

void HammerActivity_OLD::GoHome() {
  HomeButton();
  if (shell::Home::Instance) shell::Home::Instance->HomeScene();
}

void FixingPart::OnTriggerEnter(const Contact& other) {
  if (other.node->tag() != kNailTag) {
    smoke->Play();
    Woodsound->Play();
    return;
  }
  if (std::ranges::find(struck_, other.node) != struck_.end()) return;
  struck_.push_back(other.node);
  Node& nail = *other.node;
  const bool standing = nail.position().y > kFixedHeight;
  nail.Translate({0, -1.5f, 0}, Space::World);
  if (!standing) {
    FixNail(fixnail, nail);
    // Every fixed nail counts towards the win.
    if (HammerActivity_OLD::Instance) ++HammerActivity_OLD::Instance->Completion;
  }
  NailSound->Play();
  spark->node().SetPosition(nail.position());
  spark->Play();
}

void NewIceCubesController::OnEnable() {
  gravityBefore_ = physics2d::gravity();
  physics2d::SetGravity(kNormalGravity);
}

// The next game finds gravity as this one did.
void NewIceCubesController::OnDisable() { physics2d::SetGravity(gravityBefore_); }

void NewIceCubesController::OnFrame() {
  if (!input::PointerDown()) return;
  const Vec3 point = Camera::Main()->ScreenToWorld(input::PointerPosition());
  const Ref<Collider2D> touched = physics2d::OverlapPoint(Vec2(point));
  if (touched && touched->node().tag() == kCubeTag) Smash(touched->node());
}

void NewIceCubesController::Swing() {
  // Shown afresh, so that its strike starts again.
  Node& swing = Hammer->child(0);
  swing.SetActive(false);
  swing.SetActive(true);
  Cancel(&NewIceCubesController::PutAwayHammer);
  After(kSwingShown, &NewIceCubesController::PutAwayHammer);
}

void NewIceCubesController::Smash(Node& cube) {
  Hammer->SetLocalPosition(cube.localPosition());
  Swing();
  shell::Vibrate();
  if (Audio) Audio->Play();
  if (cube.childCount() > 0) {
    if (const Ref<ParticleSystem> burst = cube.child(0).Get<ParticleSystem>()) burst->Play();
  }
  cube.Get<SpriteRenderer>()->SetSprite(BrokenIce);
  cube.Get<Collider>()->SetEnabled(false);
  Spawn(IceCube, IceCubeParent).SetLocalPosition(Vec3(rng::Range(-1.8f, 1.8f), 9.3f, 0));
  cube.Destroy(1.5s);
}

// The mallet is put away between strikes, so the button brings it out for its swing.
void IceCubes::Jump() {
  shell::Vibrate();
  // Back to the start of its swing, and away again.
  if (Hammer) TweenPreset::Restart(*Hammer);
  if (ice) ice->Swing();
  if (One) One->Play();
}

void IceCubeViewSounds::OnCollisionEnter(const Contact& other) {
  const std::string_view tag = other.node->tag();
  if (tag != "1" && tag != "2") return;
  // Felt with the sound off too; a cube made during play is not under the sound switch, so it asks.
  shell::Vibrate();
  if (shell::SoundOn()) PlayIfSilent(tag == "1" ? Cubes : Glass);
}

}  // namespace kk::hammers
