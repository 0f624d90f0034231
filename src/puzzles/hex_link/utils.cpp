#include "puzzles/hex_link/utils.h"

#include <cmath>

#include "engine/core/calendar.h"

namespace kk::hex_link {

std::int64_t utils::CurrentSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(calendar::Now().time_since_epoch()).count();
}

void utils::setRandomSeed(int send) {
  randomSend = send;
  nowRand.emplace(static_cast<std::uint64_t>(send));
  alreadyUse.clear();
}

int utils::getRandomBySeed() {
  if (!nowRand) setRandomSeed(randomSend);
  int number = nowRand->Range(23, 16777215);
  while (alreadyUse.contains(number)) {
    nowRand.emplace(nowRand->Next() + 1);
    number = nowRand->Range(23, 16777215);
  }
  alreadyUse[number] = true;
  randomSend = number;
  return number;
}

Vec2 utils::xAxleDTV(float degree) {
  const float radians = degree * 3.14159265f / 180;
  const Vec2 direction{std::cos(radians), std::sin(radians)};
  const float length = std::hypot(direction.x, direction.y);
  return length <= 0.00001f ? Vec2(0, 0) : direction / length;
}

}  // namespace kk::hex_link
