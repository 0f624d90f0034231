#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/math/vector.h"

namespace kk {

/// A stream of random numbers that is the same on every platform for one seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t Next();

  /// In [0, 1).
  float Value();

  /// From `from` up to but not including `to`. Equal bounds give `from`; reversed ones count down from it.
  int Range(int from, int to);
  float Range(float from, float to);

  bool Chance(float probability) { return Value() < probability; }
  Vec2 InsideCircle();
  Vec3 InsideSphere();
  Vec3 OnSphere();

  /// Throws if `items` is empty.
  template <class Items>
  decltype(auto) Pick(Items&& items) {
    if (std::empty(items)) throw std::out_of_range("picked from an empty list");
    return *std::next(std::begin(items), Range(0, static_cast<int>(std::size(items))));
  }

  template <class Items>
  void Shuffle(Items& items) {
    for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i)
      std::swap(items[i], items[Range(0, i + 1)]);
  }

 private:
  std::uint64_t state_;
};

/// The games' shared stream, seeded when the app starts.
namespace rng {

Rng& Shared();

inline float Value() { return Shared().Value(); }
inline int Range(int from, int to) { return Shared().Range(from, to); }
inline float Range(float from, float to) { return Shared().Range(from, to); }
inline bool Chance(float probability) { return Shared().Chance(probability); }
inline Vec2 InsideCircle() { return Shared().InsideCircle(); }
inline Vec3 InsideSphere() { return Shared().InsideSphere(); }
inline Vec3 OnSphere() { return Shared().OnSphere(); }

/// A valid index into `items`, or 0 if it is empty.
template <class Items>
int Index(const Items& items) {
  return Range(0, static_cast<int>(std::size(items)));
}

template <class Items>
decltype(auto) Pick(Items&& items) {
  return Shared().Pick(items);
}

template <class Items>
void Shuffle(Items& items) {
  Shared().Shuffle(items);
}

}  // namespace rng
}  // namespace kk
