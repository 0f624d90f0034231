#include "arcade/fruit_merge/board/fruit_box.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/ui/query.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {
namespace {

/// New fruits stay this many steps below the ceiling.
constexpr int kCeilingGap = 3;
constexpr Seconds kMergeLockTime = 0.2s;
constexpr Seconds kTopFruitTime = 1s;
constexpr Seconds kHammerTime = 0.7s;
constexpr float kRestingSpeed = 0.001f;

GameManagerFruitMerge& Manager() { return *GameManagerFruitMerge::Instance; }

void TrueMerge() { FruitBox::_isMerge = true; }

/// Larger fruits sound lower, down a pentatonic scale.
float PitchOf(int step) {
  constexpr std::array<int, kFruits.size()> kSemitones{14, 12, 9, 7, 4, 2, 0, -3, -5, -8, -10, -12, -15};
  return std::exp2(kSemitones[step] / 12.f);
}

}  // namespace

void FruitBox::SetNewBallData() {
  _isMerge = true;
  const int step = rng::Range(0, MaxLevel - kCeilingGap);
  value = ValueOf(step);
  SetStep(step);
  isGen = true;
  playAbleMaxValue = MaxLevel;
}

void FruitBox::SetStep(int step) {
  colorValue = step;
  look->Show(step);
  look->Pop();
  collider->SetRadius(radius() / kFruitScale);
  // By radius and not by area: a pile with gentler mass ratios comes to rest sooner.
  body->mass = radius();
}

BoxSaving FruitBox::Save() const {
  const Vec3 at = node().position();
  const Vec3 turn = node().localEulerAngles();
  return {at.x,  at.y,     at.z,      turn.x, turn.y, turn.z, value, colorValue, MaxLevel, playAbleMaxValue,
          isGen, _isMerge, colorValue};
}

void FruitBox::SetOldBallData(const BoxSaving& record) {
  node().At(record.PositionX, record.PositionY, record.PositionZ);
  node().Turned({record.RotationX, record.RotationY, record.RotationZ});
  value = record.Value;
  MaxLevel = record.MaxLevel;
  playAbleMaxValue = record.PlayAbleMaxValue;
  isGen = record.IsGen;
  _isMerge = record.IsMerge;
  SetStep(record.ColorValue);
  cube->SetActive(false);
}

void FruitBox::OnFrame() {
  if (Manager().isGameOver) body->kinematic = true;
}

void FruitBox::OnCollisionEnter(const Contact& other) {
  if (other.node->tag() == kIgnoreTag) return;
  if (const float strength = InverseLerp(kSoftKnock, kHardKnock, other.speed); strength > 0) {
    look->Bump(strength);
    // Both fruits of a knock hear of it; it sounds once, as low as the larger one, the heavier thing struck.
    const Ref<FruitBox> partner = other.node->Get<FruitBox>();
    const int larger = partner ? std::max(colorValue, partner->colorValue) : colorValue;
    if (const Ref<kit::ImpactSounds> knocks = Manager().knocks) {
      knocks->Hit(node(), *other.node, other.speed, {.pitch = std::sqrt(PitchOf(larger))});
    }
  }
  Land();
  OnCollisionStay(other);
}

void FruitBox::Land() {
  cube->SetActive(false);
  if (!std::exchange(isGen, false)) return;
  node().SetLayer(kBoardLayer);
  if (!isAIGenerated) Manager().OnFruitLanded();
}

void FruitBox::OnCollisionStay(const Contact& other) {
  if (other.node->tag() == kFruitTag) MergeBox(*other.node->Get<FruitBox>());
}

void FruitBox::MergeBox(FruitBox& other) {
  if (other.value != value || !_isMerge) return;
  auto& manager = Manager();
  value += other.value;
  other.Remove();

  _isMerge = false;
  manager.After(kMergeLockTime, TrueMerge);
  Grow();
  Log("Max Level {}Playable Level {}", MaxLevel, playAbleMaxValue);
  SetStep(std::min(colorValue + 1, kLastStep));

  manager.GenSplashParticle(*this);
  manager.sounds->PlayOneShot("fruit_merge/merge", 1, PitchOf(colorValue));
  if (!isAIGenerated) manager.RewardMerge(node().position());
  manager.fruitMade(value);
  if (colorValue == kTopStep) After(kTopFruitTime, &FruitBox::Burst);
}

void FruitBox::Grow() {
  if (playAbleMaxValue > MaxLevel) {
    ++MaxLevel;
  } else if (playAbleMaxValue < kLastMaxLevel) {
    ++playAbleMaxValue;
  }
}

void FruitBox::OnTriggerStay(const Contact& zone) {
  if (zone.node->tag() != (isAIGenerated ? kRivalLimitTag : kLimitTag)) return;
  if (node().layer() != kBoardLayer || Manager().isGameOver) return;
  if (std::abs(body->velocity().y) >= kRestingSpeed) return;

  auto& interface = *UIManagerFruitMerge::Instance;
  isAIGenerated ? interface.LevelComplete() : interface.GameOver();
}

void FruitBox::OnPress() {
  if (!ui::IsPointerOver()) Manager().OnFruitPressed(*this);
}

void FruitBox::UpdateFruitSpriteForPowerUp() {
  Grow();
  if (colorValue < kLastStep) {
    value *= 2;
    SetStep(colorValue + 1);
  }
  Manager().fruitMade(value);
  look->powerUpParticles->Play();
  Manager().sounds->PlayOneShot("fruit_merge/grow");
}

void FruitBox::DestroyObjectPowerUp() {
  if (!Manager().IsOnBoard(*this) || look->hammer->activeSelf()) return;
  Manager().sounds->PlayOneShot("fruit_merge/swing");
  look->SwingHammer(kHammerTime);
  After(kHammerTime, &FruitBox::Burst);
}

void FruitBox::SwapBoxForPowerUp(FruitBox& first) {
  std::swap(value, first.value);
  const int step = colorValue;
  SetStep(first.colorValue);
  first.SetStep(step);
  Manager().fruitMade(value);
}

void FruitBox::Burst() {
  Manager().GenSplashParticle(*this);
  Manager().sounds->PlayOneShot("fruit_merge/splat");
  shell::Vibrate();
  Remove();
}

void FruitBox::Remove() {
  // A fruit that goes before it has heard of its own first contact still owes the player the next one.
  Land();
  std::erase(Manager().spawnNumberBoxes, Ref(this));
  // At once, or it could merge again in a later contact of the same frame.
  node().DestroyNow();
}

}  // namespace kk::fruit_merge
