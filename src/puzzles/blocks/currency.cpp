/*
 * Keeps the player's coin balance and shows it as a number that counts towards its new value. Each
 * change is made in memory, written to the store and then announced, and each enabled display
 * answers the announcement by restarting its count.
 */
#include "puzzles/blocks/currency.h"

#include <charconv>
#include <climits>

#include "engine/math/scalar.h"
#include "engine/storage/store.h"
#include "puzzles/blocks/stored_int.h"

namespace kk::blocks {

void CurrencyManager::OnCreate() {
  Singleton::OnCreate();
  Load();
}

void CurrencyManager::Load() {
  // Every public call loads first, so the balance is read from the store once, whichever call
  // comes first.
  if (loaded_) return;
  loaded_ = true;
  coinBalance = StoredInt("coinBalance", InitialCoinBalance, 0, INT_MAX);
}

void CurrencyManager::Store() {
  store::SetInt("coinBalance", coinBalance);
  OnCoinBalanceUpdated(coinBalance);
}

int CurrencyManager::GetCoinBalance() {
  Load();
  return coinBalance;
}

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
  Load();
  // The stored balance may hold anything, so it stops at the limit instead of wrapping.
  coinBalance = AddSaturated(coinBalance, coinBalanceToIncrease);
  Store();
}

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
  Load();
  // A refusal changes, stores and announces nothing. A price equal to the balance passes and
  // leaves 0.
  if (coinBalance - coinBalanceToDeduct < 0) return false;
  coinBalance -= coinBalanceToDeduct;
  Store();
  return true;
}

std::string CountText(int value) {
  if (value == 0) return "";
  // Widened before the sign is turned, since the lowest int has no positive counterpart.
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567 and then
  // 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return value < 0 ? "-" + digits : digits;
}

void CoinBalance::OnAttach() {
  if (!txtCoinBalance) txtCoinBalance = node().Get<ui::Text>();
}

void CoinBalance::OnEnable() {
  CurrencyManager::OnCoinBalanceUpdated.Add(*this, &CoinBalance::OnCoinBalanceUpdated);
  // Changes made while this was disabled were not heard, so the current balance is fetched at
  // once.
  OnCoinBalanceUpdated(CurrencyManager::Instance().GetCoinBalance());
}

void CoinBalance::OnCoinBalanceUpdated(int coinBalance) {
  // Two counts running together would both write the text, so the earlier one ends first.
  Stop(&CoinBalance::SetCoinBalance);
  Start(&CoinBalance::SetCoinBalance, coinBalance);
}

Routine CoinBalance::SetCoinBalance(int coinBalance) {
  // Counts on from what is shown; a text that cannot be read back counts from 0.
  std::string shown = std::string(txtCoinBalance->text());
  std::erase(shown, ',');
  int old = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), old);
  if (error != std::errc{} || end != shown.data() + shown.size()) old = 0;
  // Whole-number division drops the remainder, which the last line makes up: from 0 to 120 the
  // step is 2, 49 frames reach 98, then 120 is set. A change under 50 waits and then jumps.
  const int step = (coinBalance - old) / 50;
  for (int i = 0; i < 49; ++i) {
    old += step;
    txtCoinBalance->SetText(CountText(old));
    co_await NextFrame();
  }
  txtCoinBalance->SetText(CountText(coinBalance));
}

}  // namespace kk::blocks
