#include "arcade/knife/round.h"

#include <cmath>

#include "arcade/knife/game_state.h"
#include "arcade/knife/shop.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "shell/persistence.h"
#include "shell/shell.h"

namespace kk::knife {
namespace {

constexpr float kAppleGap = 0.28f;
constexpr float kKnifeGap = 0.12f;
constexpr float kPlacedKnifeScale = 0.65f;
constexpr float kFallingGravity = 2.5f;
constexpr int kFrameRate = 60;

bool WoodStage(int stage) { return stage % 10 < 5; }

Ref<CircleCollider2D> Rim(const Node& circle) { return circle.Get<CircleCollider2D>(); }

}  // namespace

// The knife.

void KKnife::OnCreate() {
  rb = node().GetInChildren<Body2D>();
  rb->kinematic = true;
}

void KKnife::SetCollidersEnabled(bool enabled) {
  for (const Ref<BoxCollider2D>& collider : node().GetAll<BoxCollider2D>()) collider->SetEnabled(enabled);
}

void KKnife::ThrowKnife() {
  if (isFire || GameManagerKnife::isGameOver) return;
  isFire = true;
  SetCollidersEnabled(true);
  rb->kinematic = false;
  rb->AddForce({0, speed}, ForceMode::Impulse);
  PlayKnifeSound(ThrowKnifeSfx);
}

void KKnife::OnCollisionEnter(const Contact& other) {
  if (isHitted || GameManagerKnife::isGameOver) return;
  if (other.node->tag() == kKnifeTag) {
    const Ref<KKnife> struck = other.node->Get<KKnife>();
    if (struck && struck->isFire && isFire) StrikeKnife();
  } else if (other.node->tag() == kWoodTag) {
    if (const Ref<Circle> circle = other.node->Get<Circle>()) circle->OnKnifeHit(*this);
  }
}

void KKnife::StrikeKnife() {
  isHitted = true;
  GameManagerKnife::isGameOver = true;
  SetCollidersEnabled(false);
  PlayKnifeSound(knifeHitsfx);
  if (KnifeSoundManager::instance) KnifeSoundManager::instance->playVibrate();
  rb->frozen = Freeze::None;
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(rng::Range(20.f, 50.f) * 25);
  rb->AddForce({rng::Range(-5.f, 5.f), -30}, ForceMode::Impulse);
  DestroyMe();
  After(0.5s, &KKnife::gameOver);
  Log("Game  Over from Knife");
}

void KKnife::gameOver() {
  if (GamePlayManager::instance) GamePlayManager::instance->GameOver();
}

void KKnife::DestroyMe() {
  tween::Fade(sprite(), 0, 2s).OnComplete(*this, [this] { node().Destroy(); });
}

// The apple.

void Apple::OnCreate() {
  rb = node().GetInChildren<Body2D>();
  rb->kinematic = true;
}

void Apple::OnTriggerEnter(const Contact& other) {
  // The blade and the handle may both arrive in one step.
  if (sliced_ || other.node->tag() != kKnifeTag) return;
  sliced_ = true;
  PlayKnifeSound(appleHitSfx);
  GameManagerKnife::SetApple(AddSaturated(GameManagerKnife::Apple(), 1));
  node().SetParent({});
  node().Get<CircleCollider2D>()->SetEnabled(false);
  Sprite->SetEnabled(false);
  Circle::playParticle(node().position(), splatApple);
  node().Destroy(3s);
}

// The target.

void Circle::OnStart() {
  if (!isBoss)
    node().Get<SpriteRenderer>()->SetSprite(WoodStage(GameManagerKnife::Stage()) ? woodSprite
                                                                                 : blueWoodSprite);
  if (!RandomRotation.empty()) ApplyRotation();
  currentLevelndex = rng::Index(RandomLevels);
  Log("Current Level{}", currentLevelndex);
  if (RandomLevels[currentLevelndex].applePosibility > rng::Value()) SpawnApple();
  SpawnKnife();
}

void Circle::ApplyRotation() {
  currentRoationIndex = (currentRoationIndex + 1) % static_cast<int>(RandomRotation.size());
  tween::RotateBy(node(), {0, 0, 90}, 1s).Ease(Ease::Linear).Forever(Loop::Onward);
}

void Circle::SpawnApple() {
  const Template& apple = GamePlayManager::instance->ApplePrefab;
  for (const float angle : RandomLevels[currentLevelndex].AppleAngles) {
    Node& spawned = Spawn(apple, node());
    setPosInCircle(node(), spawned, angle, kAppleGap, -90);
    spawned.SetLocalScale(1);
  }
}

void Circle::SpawnKnife() {
  const Template& knife = GamePlayManager::instance->KKnifePrefab;
  for (const float angle : RandomLevels[currentLevelndex].KnifeAngles) {
    KKnife& placed = *Spawn(knife, node()).Get<KKnife>();
    placed.isHitted = true;
    placed.isFire = true;
    placed.SetCollidersEnabled(true);
    setPosInCircle(node(), placed.node(), angle, kKnifeGap, 90);
    placed.node().SetLocalScale(kPlacedKnifeScale);
  }
}

void Circle::setPosInCircle(Node& circle, Node& obj, float angle, float spaceBetweenCircleAndObject,
                            float objAngelOffset) {
  const float r = Rim(circle)->radius();
  const Vec3 p = circle.localPosition();
  const float a = Radians(angle + 90);
  const float d = r + spaceBetweenCircleAndObject;
  obj.SetLocalPosition(Vec3(p.x + d * std::sin(a), p.y + d * std::cos(a), 0));
  obj.SetLocalEulerAngles({0, 0, objAngelOffset - angle});
}

void Circle::playParticle(Vec3 position, const ParticleSettings& effect) {
  Spawn(Effect("Effect", effect), position);
}

void Circle::Embed(KKnife& k) {
  const Vec3 local = node().InverseTransformPoint(k.node().position());
  const float theta = std::atan2(local.y, local.x);
  const float d = Rim(node())->radius() + kKnifeGap;
  k.node().SetLocalPosition(Vec3(d * std::cos(theta), d * std::sin(theta), 0));
  k.node().SetLocalEulerAngles({0, 0, Degrees(theta) + 90});
  // As the target will be once it has grown in, and not as it is while it does.
  k.node().SetLocalScale(k.node().worldScale().x / fittedScale);
}

void Circle::OnKnifeHit(KKnife& k) {
  k.rb->SetVelocity({0, 0});
  k.rb->kinematic = true;
  k.node().SetParent(node());
  Embed(k);
  k.isHitted = true;
  hitedKnife.emplace_back(k);
  playParticle(k.node().position(), hitParticle);

  jolt_.Kill();
  node().SetLocalPosition(Vec3(0));
  jolt_ = tween::MoveLocalY(node(), 0.1f, 0.05s).Loops(2, Loop::Yoyo);

  if (std::ssize(hitedKnife) < totalKnife) {
    playParticle(GamePlayManager::instance->circleSpawnPoint->position(), splashParticle);
    PlayKnifeSound(woodHitSfx);
  } else {
    Start(RelaseAllKnife());
    PlayKnifeSound(LasthitSfx);
  }
  GameManagerKnife::SetScore(GameManagerKnife::score() + 1);
}

Routine Circle::RelaseAllKnife() {
  // The burst hides the target, and its pieces fly more truly from one that stands still.
  tween::Kill(node());
  node().SetLocalPosition(Vec3(0));
  const bool wood = isBoss || WoodStage(GameManagerKnife::Stage());
  playParticle(node().position(), wood ? WoodSplatParticle : BlueWoodSplatParticle);
  const Ref<SpriteRenderer> sprite = node().Get<SpriteRenderer>();
  sprite->SetEnabled(false);
  SplitApart(*sprite);
  co_await Wait(0.02s);

  for (Node& child : node().children()) {
    const Ref<Body2D> body = child.GetInChildren<Body2D>();
    if (!body) continue;
    const bool knife = child.tag() == kKnifeTag;
    if (knife) {
      child.Get<KKnife>()->SetCollidersEnabled(false);
    } else if (child.tag() == kAppleTag) {
      child.Get<CircleCollider2D>()->SetEnabled(false);
    } else {
      continue;
    }
    body->kinematic = false;
    body->gravityScale = kFallingGravity;
    body->frozen = Freeze::None;
    body->SetAngularVelocity(rng::Range(-20.f, 20.f) * 35);
    const float sideways = knife ? 10.f : 6.f;
    body->AddForce({rng::Range(-sideways, sideways), rng::Range(3.f, 10.f)}, ForceMode::Impulse);
    for (const Ref<SpriteRenderer>& renderer : child.GetAllInChildren<SpriteRenderer>()) {
      renderer->sortingOrder = sprite->sortingOrder + 1;
    }
    if (knife) child.Get<KKnife>()->DestroyMe();
  }
  Rim(node())->SetEnabled(false);

  co_await Wait(1.5s);
  GamePlayManager::instance->NextLevel();
}

void Circle::SplitApart(const SpriteRenderer& sprite) const {
  constexpr Seconds kFall = 1.1s;
  for (const float side : {-1.f, 1.f}) {
    const Rect half = side < 0 ? Rect{{0, 0}, {0.5f, 1}} : Rect{{0.5f, 0}, {1, 1}};
    const Vec3 offset =
        node().TransformDirection(Vec3(side * sprite.sprite().size().x / 4, 0, 0)) * fittedScale;
    Node& piece = scenes::Active().Add("Log Half").At(node().position() + offset).Scaled(fittedScale);
    piece.SetRotation(node().rotation());
    auto& picture = piece.With<SpriteRenderer>(sprite.sprite().Region(half), sprite.sortingOrder);
    tween::Move(piece, piece.position() + Vec3(side * 2.5f, -9, 0), kFall).Ease(Ease::InQuad);
    tween::RotateBy(piece, {0, 0, -side * 70}, kFall).Ease(Ease::Linear);
    tween::Fade(picture, 0, kFall).Ease(Ease::InQuad);
    piece.Destroy(kFall);
  }
}

void Circle::destroyMeAndAllKnives() {
  for (const Ref<KKnife>& knife : hitedKnife) {
    if (knife) knife->node().Destroy();
  }
  node().Destroy();
}

// The icons.

void KnifeCounter::OnCreate() {
  if (intance) {
    node().Destroy();
    return;
  }
  intance = this;
  iconList.clear();
}

void KnifeCounter::setUpCounter(int totalKnife) {
  for (const Ref<Node>& icon : iconList) {
    if (icon) icon->DestroyNow();
  }
  iconList.clear();
  for (int i = 0; i < totalKnife; ++i) {
    Node& icon = Spawn(knifeIcon, node());
    icon.Get<ui::Image>()->Tint(activeColor);
    iconList.emplace_back(icon);
  }
}

void KnifeCounter::setHitedKnife(int val) {
  for (int i = 0; i < std::ssize(iconList); ++i)
    iconList[i]->Get<ui::Image>()->Tint(i < val ? deactiveColor : activeColor);
}

// The controller's round.

void GamePlayManager::OnCreate() {
  // The throw is timed to the frame, so the round asks for a steady 60; the rest of the app keeps its own.
  previousFrameRate_ = device::TargetFrameRate();
  device::SetTargetFrameRate(kFrameRate);
  shell::RegisterFirst(instance, *this);
}

void GamePlayManager::OnDestroy() { device::SetTargetFrameRate(previousFrameRate_); }

void GamePlayManager::startGame() {
  // The shop chooses the knife, so it must be ready before the first one comes.
  if (KnifeShop::intance) KnifeShop::intance->SetupShop();
  GameManagerKnife::SetScore(0);
  GameManagerKnife::SetStage(1);
  GameManagerKnife::isGameOver = false;
  if (isDebug) GameManagerKnife::SetStage(cLevel);
  setupGame();
}

void GamePlayManager::setupGame() {
  spawnCircle();
  KnifeCounter::intance->setUpCounter(currentCircle->totalKnife);
  totalSpawnKKnife = 0;
  Start(GenerateKKnife());
}

void GamePlayManager::spawnCircle() {
  const int stage = GameManagerKnife::Stage();
  const Template* chosen = nullptr;
  if (stage % 5 != 0) {
    const int last = static_cast<int>(circlePrefabs.size()) - 1;
    chosen = &circlePrefabs[stage > 50 ? rng::Range(11, last) : stage - 1];
  } else {
    const Bosses& boss = rng::Pick(BossPrefabs);
    chosen = &boss.BossPrefab;
    currentBossName = "Boss : " + boss.Bossname;
    UpdateLable();
  }
  Node& target = Spawn(*chosen, circleSpawnPoint);
  target.SetLocalRotation(kNoRotation);
  target.SetLocalScale(1);
  const float width = target.Get<SpriteRenderer>()->sprite().size().x;
  const float fitted = GameManagerKnife::ScreenWidth() * circleWidthByScreen / width;
  target.SetLocalScale(0.2f);
  tween::Scale(target, fitted, 0.3s).Ease(Ease::OutBounce);
  currentCircle = target.Get<Circle>();
  currentCircle->fittedScale = fitted;
}

Routine GamePlayManager::GenerateKKnife() {
  co_await WaitUntil([this] { return KKnifeSpawnPoint->childCount() == 0; });
  if (!currentCircle || totalSpawnKKnife >= currentCircle->totalKnife || GameManagerKnife::isGameOver)
    co_return;
  ++totalSpawnKKnife;
  const Template& knife =
      GameManagerKnife::selectedKnifePrefab ? GameManagerKnife::selectedKnifePrefab : KKnifePrefab;
  Node& spawned = Spawn(knife, KKnifeSpawnPoint->position() - Vec3(0, 2, 0), KKnifeSpawnPoint);
  spawned.SetLocalRotation(kNoRotation);
  spawned.SetLocalScale(1);
  const float height = spawned.Get<SpriteRenderer>()->sprite().size().y;
  spawned.SetLocalScale(GameManagerKnife::ScreenHeight() * KKnifeHeightByScreen / height);
  tween::MoveLocalY(spawned, 0, 0.1s);
  spawned.SetName(fmt::format("KKnife{}", totalSpawnKKnife));
  currentKKnife = spawned.Get<KKnife>();
}

void GamePlayManager::OnFrame() {
  // A tap on a button or a panel is meant for it, and throws nothing.
  if (!shell::GatesOpen() || shell::IsPointerOverUIObject() || !currentKKnife || !input::PointerDown())
    return;
  if (currentKKnife->isFire) return;
  // The game's own Vibration switch stills the throw as well as the clash.
  if (GameManagerKnife::Vibration()) shell::Vibrate();
  KnifeCounter::intance->setHitedKnife(totalSpawnKKnife);
  currentKKnife->ThrowKnife();
  Start(GenerateKKnife());
}

void GamePlayManager::UpdateLable() {
  const int stage = GameManagerKnife::Stage();
  lblScore->SetText(GameManagerKnife::score());
  const int icons = static_cast<int>(stageIcons.size());
  if (stage % 5 != 0) {
    lblStage->SetText(fmt::format("STAGE {}", stage));
    for (int i = 0; i < icons; ++i) {
      stageIcons[i]->node().SetActive(true);
      stageIcons[i]->Tint(i < stage % icons ? stageIconActiveColor : stageIconNormalColor);
    }
    lblStage->SetColor(stageIconNormalColor);
  } else {
    for (int i = 0; i < icons - 1; ++i) stageIcons[i]->node().SetActive(false);
    stageIcons.back()->Tint(stageIconActiveColor);
    lblStage->SetColor(stageIconActiveColor);
    lblStage->SetText(currentBossName);
  }
}

}  // namespace kk::knife
