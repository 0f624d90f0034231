#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

/// Small operations on collections, vectors, whole numbers and colours that the game's pieces share.
/// Random draws come from the shared stream.
namespace kk::water_sort {

struct LinqExtensions {
  template <class K, class V>
  static void AddOrUpdate(std::map<K, V>& dict, const K& key, V val) {
    dict.insert_or_assign(key, std::move(val));
  }

  template <class K, class V>
  static V GetOrDefault(const std::map<K, V>& dict, const K& key) {
    const auto found = dict.find(key);
    return found == dict.end() ? V{} : found->second;
  }

  /// Throws for an empty sequence.
  template <class Seq>
  static auto GetRandom(const Seq& seq, int& index) {
    const std::vector list(std::begin(seq), std::end(seq));
    if (list.empty()) throw std::out_of_range("a random element of an empty sequence");
    index = rng::Range(0, static_cast<int>(list.size()));
    return list[index];
  }

  template <class Seq>
  static auto GetRandom(const Seq& seq) {
    int index = 0;
    return GetRandom(seq, index);
  }

  /// `count` distinct elements in the order drawn. Throws when the sequence has fewer.
  template <class Seq>
  static auto GetRandom(const Seq& seq, std::size_t count) {
    std::vector list(std::begin(seq), std::end(seq));
    if (list.size() < count) throw std::logic_error("fewer elements than asked for");
    decltype(list) drawn;
    for (std::size_t i = 0; i < count; ++i)
      drawn.push_back(GetAndRemove(list, rng::Range(0, static_cast<int>(list.size()))));
    return drawn;
  }

  template <class Seq>
  static auto GetRandomOrDefault(const Seq& seq) {
    using T = std::decay_t<decltype(*std::begin(seq))>;
    return std::begin(seq) == std::end(seq) ? T{} : GetRandom(seq);
  }

  /// The first element weighs 1, the next `factor`, then `factor` squared and so on.
  template <class Seq>
  static auto GetRandomWithReduceFactor(const Seq& seq, float factor) {
    const std::vector list(std::begin(seq), std::end(seq));
    float total = 0;
    float weight = 1;
    for (std::size_t i = 0; i < list.size(); ++i, weight *= factor) total += weight;
    float r = total * rng::Value();
    weight = 1;
    for (const auto& item : list) {
      r -= weight;
      if (r <= 0) return item;
      weight *= factor;
    }
    return GetRandom(list);
  }

  /// The default, and the list unchanged, for an index outside it.
  template <class T>
  static T GetAndRemove(std::vector<T>& list, int index) {
    if (index < 0 || index >= std::ssize(list)) return T{};
    T item = std::move(list[index]);
    list.erase(list.begin() + index);
    return item;
  }

  template <class T>
  static T GetAndRemoveItem(std::vector<T>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    return GetAndRemove(list, found == list.end() ? -1 : static_cast<int>(found - list.begin()));
  }

  template <class Seq, class Action>
  static void ForEach(const Seq& seq, Action action) {
    for (const auto& item : seq) {
      if constexpr (!std::is_same_v<Action, std::nullptr_t>) action(item);
    }
  }
};

struct VectorExtensions {
  static Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
  static Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
  static Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }
  static Vec2 WithX(Vec2 v, float x) { return {x, v.y}; }
  static Vec2 WithY(Vec2 v, float y) { return {v.x, y}; }
  static Vec3 WithXY(Vec3 v, float a, float b) { return {a, b, v.z}; }
  static Vec3 WithXZ(Vec3 v, float a, float b) { return {a, v.y, b}; }
  static Vec3 WithYZ(Vec3 v, float a, float b) { return {v.x, a, b}; }
  static Vec2 ToXZ(Vec3 v) { return {v.x, v.z}; }
  static Vec3 ToXZtoXYZ(Vec2 v, float y = 0) { return {v.x, y, v.y}; }

  /// Between the smaller and the larger coordinate, both included.
  static float RandomWithIn(Vec2 v) {
    const float lo = std::min(v.x, v.y);
    return lo + (std::max(v.x, v.y) - lo) * rng::Value();
  }
  /// From the smaller coordinate up to the larger, which is left out.
  static int RandomWithIn(IVec2 v) { return rng::Range(std::min(v.x, v.y), std::max(v.x, v.y)); }

  static float Lerb(IVec2 v, float t) { return v.x + (v.y - v.x) * std::clamp(t, 0.f, 1.f); }
  static float Clamp(Vec2 v, float val) { return val < v.x ? v.x : std::min(val, v.y); }

  /// The point of the segment from the origin to `vec` nearest to `point`.
  static Vec3 GetNearestPointToVector(Vec3 vec, Vec3 point, float* distance = nullptr,
                                      bool* endNearest = nullptr);
};

struct PrimitiveExtensions {
  /// Cuts towards zero to a multiple of 10 to the `digit`.
  static int FloorTo(int value, int digit) {
    const int p = static_cast<int>(std::pow(10, digit));
    return p == 0 ? 0 : value / p * p;
  }
};

struct ColorExtensions {
  static Color WithAlpha(Color color, float a) { return color.WithAlpha(a); }
};

}  // namespace kk::water_sort
