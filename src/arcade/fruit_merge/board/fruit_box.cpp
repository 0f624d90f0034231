/*
 * Takes a fruit from its first contact through merges to its removal. Contacts drive it:
 * OnCollisionEnter sounds the knock and lands the fruit, then passes the contact to
 * OnCollisionStay, which hands fruit neighbours to MergeBox. `_isMerge` and MaxLevel are shared by
 * all fruits, so one merge briefly locks the whole board. Bursts and merges both end in Remove,
 * which destroys a node at once, so nothing of that fruit may be used afterwards.
 */
#include "arcade/fruit_merge/board/fruit_box.h"

#include "arcade/fruit_merge/board/game_manager.h"
#include "arcade/fruit_merge/board/pieces.h"
#include "arcade/fruit_merge/interface/ui_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/query.h"
#include "shell/haptics.h"

namespace kk::fruit_merge {
namespace {

/// New fruits stay this many steps below the ceiling.
constexpr int kCeilingGap = 3;
constexpr Seconds kMergeLockTime = 0.2s;
constexpr Seconds kTopFruitTime = 1s;
constexpr Seconds kHammerTime = 0.7s;
constexpr Seconds kSettleTime = 1s;
constexpr float kRestingSpeed = 0.001f;

GameManagerFruitMerge& Manager() { return *GameManagerFruitMerge::Instance; }

/// Larger fruits sound lower, down a pentatonic scale.
float PitchOf(int step) {
  // Indexed by step, in semitones from plain pitch: step 6 has 0 and plays at 1, step 0 has 14 and
  // plays at about 2.24. A fruit added to kFruits without an entry here would silently get 0.
  constexpr std::array<int, kFruits.size()> kSemitones{14, 12, 9, 7, 4, 2, 0, -3, -5, -8, -10, -12, -15};
  return std::exp2(kSemitones[step] / 12.f);
}

}  // namespace

void FruitBox::SetNewBallData() {
  // Creating a fruit opens the merge lock, even if a merge shut it a moment ago.
  _isMerge = true;
  const int step = rng::Range(0, MaxLevel - kCeilingGap);
  value = numberList.at(step);
  colorValue = step;
  ShowPicture(step);
  isGen = true;
  playAbleMaxValue = MaxLevel;
}

void FruitBox::ShowPicture(int id) {
  spriteId = id;
  look->Show(id);
  look->Pop();
  // The node itself rests at kFruitScale, so the radius is divided by it: step 5 gets 0.66 / 0.78,
  // about 0.85, and measures 0.66 in the world. `spriteId` must be set before this, as radius()
  // reads it.
  collider->SetRadius(radius() / kFruitScale);
  // By radius and not by area: a pile with gentler mass ratios comes to rest sooner.
  body->mass = radius();
}

const BoxSaving& FruitBox::Save() {
  const Vec3 at = node().position();
  const Vec3 turn = node().localEulerAngles();
  BoxSaving = {at.x,   at.y,     at.z,       turn.x,   turn.y,
               turn.z, value,    colorValue, MaxLevel, playAbleMaxValue,
               isGen,  _isMerge, spriteId};
  return *BoxSaving;
}

void FruitBox::SetOldBallData() {
  const fruit_merge::BoxSaving& record = *BoxSaving;
  node().At(record.PositionX, record.PositionY, record.PositionZ);
  node().Turned({record.RotationX, record.RotationY, record.RotationZ});
  value = record.Value;
  colorValue = record.ColorValue;
  MaxLevel = record.MaxLevel;
  playAbleMaxValue = record.PlayAbleMaxValue;
  isGen = record.IsGen;
  // Lock and ceiling are shared, so the last record restored decides both.
  _isMerge = record.IsMerge;
  ShowPicture(record.SpriteId);
  cube->SetActive(false);
  Release(node());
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
  // What follows happens once per fruit, at its first contact or at its removal.
  if (!std::exchange(isGen, false)) return;
  auto& manager = Manager();
  if (!manager.isPowerUp5Enabled) manager.isMove = true;
  // Until now OnTriggerStay ignored the fruit, so one falling past the line does not end the game.
  node().SetLayer(kBoardLayer);
  if (!isAIGenerated && !manager.isPowerUp1Enabled && !manager.isPowerUp5Enabled) manager.OnGenBox();
}

void FruitBox::OnCollisionStay(const Contact& other) {
  if (other.node->tag() != kFruitTag) return;
  cube->SetActive(false);
  MergeBox(*other.node->Get<FruitBox>());
}

void FruitBox::MergeBox(FruitBox& other) {
  if (other.value != value || !_isMerge) return node().SetTag(kFruitTag);
  auto& manager = Manager();
  _isMerge = false;
  // Comes before ShowPicture, so that the juice has the colour of the fruits that merged.
  manager.GenSplashParticle(*this);
  if (!isAIGenerated) manager.RewardMerge(node().position());
  // On the manager, so that the lock opens even if this fruit is gone by then.
  manager.After(kMergeLockTime, &FruitBox::TrueMerge);
  Grow();
  if (colorValue < kLastStep) ++colorValue;
  merge->pitch = PitchOf(colorValue);
  merge->Play();
  Log("Max Level {}Playable Level {}", MaxLevel, playAbleMaxValue);
  // Read before Remove destroys `other`. With the numbers of ValueOf, step 3 carries 16, and 16 +
  // 16 is the 32 of step 4.
  value += other.value;
  other.Remove();
  ShowPicture(colorValue);
  tween::Scale(node(), kFruitScale, kSettleTime).Ease(Ease::Linear);
  manager.fruitMade(value);
  if (colorValue == kTopStep) After(kTopFruitTime, &FruitBox::Burst);
}

void FruitBox::Grow() {
  // A fruit created at ceiling 4 first raises its own counter to 5, and at its next growth raises
  // MaxLevel to 5, if no other fruit has done so meanwhile. Once both are 9, nothing rises.
  if (playAbleMaxValue > MaxLevel) {
    ++MaxLevel;
  } else if (playAbleMaxValue < kLastMaxLevel) {
    ++playAbleMaxValue;
  }
}

void FruitBox::OnTriggerStay(const Contact& zone) {
  if (zone.node->tag() != (isAIGenerated ? kRivalLimitTag : kLimitTag)) return;
  if (node().layer() != kBoardLayer || Manager().isGameOver) return;
  cube->SetActive(false);
  if (std::abs(body->velocity().y) >= kRestingSpeed) return;

  MaxLevel = kFirstMaxLevel;
  auto& interface = *UIManagerFruitMerge::Instance;
  isAIGenerated ? interface.LevelComplete() : interface.GameOver();
}

void FruitBox::OnPress() {
  if (!ui::IsPointerOver()) Manager().OnFruitPressed(*this);
}

void FruitBox::UpdateFruitSpriteForPowerUp() {
  auto& manager = Manager();
  Grow();
  if (colorValue < kLastStep) {
    ++colorValue;
    value *= 2;
  }
  ShowPicture(colorValue);
  manager.fruitMade(value);
  look->powerUpParticles->Play();
  manager.fruitUpdate->Play();
  if (!manager.isPowerUp1Enabled) return;
  manager.EndPowerUp(PowerUp::SuperBall);
  if (colorValue == kTopStep) After(kTopFruitTime, &FruitBox::Burst);
}

void FruitBox::DestroyObjectPowerUp() {
  // The visible hammer marks a fruit that is already being struck, so a second press cannot start
  // another blow.
  if (!Manager().IsOnBoard(*this) || look->hammer->activeSelf()) return;
  Manager().hammerSound->Play();
  look->SwingHammer(kHammerTime);
  After(kHammerTime, &FruitBox::Struck);
}

void FruitBox::Struck() {
  look->hammer->SetActive(false);
  Burst();
}

void FruitBox::SwapBoxForPowerUp(FruitBox& first) {
  std::swap(value, first.value);
  std::swap(colorValue, first.colorValue);
  // Kept, because ShowPicture overwrites `spriteId`. The fruits stay where they are; only their
  // kinds change hands.
  const int picture = spriteId;
  ShowPicture(first.spriteId);
  Manager().fruitMade(value);
  first.ShowPicture(picture);
}

void FruitBox::Burst() {
  Manager().GenSplashParticle(*this);
  Manager().knifeSplash->Play();
  shell::Vibrate();
  Remove();
}

void FruitBox::Remove() {
  // A fruit that goes before it has heard of its own first contact still owes the player the next one.
  Land();
  // GameSaving calls Save on the listed fruits every frame, so this one must leave the list before
  // its node goes.
  Manager().TakeOff(*this);
  // At once, or it could merge again in a later contact of the same frame.
  node().DestroyNow();
}

}  // namespace kk::fruit_merge
