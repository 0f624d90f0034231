/*
 * Sets a random base amount, swings a needle over the multiplier zones and pays either the base or
 * the multiplied amount. The tween writes value_, and OnFrame turns it into the multiplier, the
 * claim text and the needle's place. Both ways out stop the tween, pay through Pay and set a scene
 * reload two seconds later.
 */
#include "puzzles/water_sort/level_complete_coins.h"

#include <fmt/format.h>

#include "engine/tween/tween.h"
#include "puzzles/water_sort/inventory.h"

namespace kk::water_sort {

std::optional<int> LevelCompleteBcd::MultiplierAt(float v) {
  if ((v >= 0 && v < 0.102f) || (v > 0.935f && v <= 1)) return 2;
  if ((v >= 0.102f && v < 0.276f) || (v > 0.77f && v <= 0.935f)) return 3;
  if ((v >= 0.276f && v < 0.432f) || (v > 0.622f && v <= 0.77f)) return 4;
  if (v > 0.432f && v <= 0.622f) return 5;
  // Reached at exactly 0.432, which neither the zone of 4 nor the zone of 5 takes, and outside 0
  // to 1.
  return std::nullopt;
}

void LevelCompleteBcd::OnCreate() {
  randomCoins = rng::Range(30, 60);
  if (countinueCoinText) countinueCoinText->SetText(fmt::format("No thanks, +{}", randomCoins));
  if (coinText) coinText->SetText(randomCoins);
  PlayCoinSliderAnimation();
}

void LevelCompleteBcd::PlayCoinSliderAnimation() {
  // The swing is started in OnCreate and again by the panel; without the kill the earlier tween
  // could go on writing value_.
  slide_.Kill();
  value_ = 0;
  slide_ =
      tween::Value(*this, 0, 1, 1s, [this](float v) { value_ = v; }).Ease(Ease::Linear).Forever(Loop::Yoyo);
}

void LevelCompleteBcd::OnFrame() {
  if (const auto multiplier = MultiplierAt(value_)) shownMultiplier_ = *multiplier;
  if (coinText) coinText->SetText(fmt::format("Claim x{}  (+{})", shownMultiplier_, shownCoins()));
  // The middle of the zones is 0: with a width of 760, a value of 0.25 puts the needle at -190.
  if (needle) needle->SetAnchoredPosition({(value_ - 0.5f) * zonesWidth, needle->anchoredPosition().y});
}

void LevelCompleteBcd::Pay(int coins) {
  AddCoins(coins);
  PlayCoinReward(coinReward, 10);
  if (levelCompleteButtons) levelCompleteButtons->SetActive(false);
}

void LevelCompleteBcd::OnClickContinue() {
  slide_.Kill();
  Pay(randomCoins);
  After(2s, &LevelCompleteBcd::LoadNextLevel);
}

void LevelCompleteBcd::OnPressingCoinSlider() {
  // Only the needle stops: the rest of the screen and the shell go on moving.
  slide_.Kill();
  Pay(shownCoins());
  After(2s, &LevelCompleteBcd::LoadNextLevelAfterReward);
}

void LevelCompleteBcd::LoadNextLevel() { scenes::Reload(); }

void LevelCompleteBcd::LoadNextLevelAfterReward() { scenes::Reload(); }

}  // namespace kk::water_sort
