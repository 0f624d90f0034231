#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/physics/contact.h"

namespace kk::physics {

/// Turns each step's touching pairs into enter, stay and exit calls.
class ContactBook {
 public:
  struct Side {
    Ref<Collider> collider;
    Ref<Node> node;
    /// The node of the collider's body, when that is another one.
    Ref<Node> bodyNode;
  };

  struct Key {
    uint64_t a = 0;
    uint64_t b = 0;
    bool trigger = false;

    auto operator<=>(const Key&) const = default;
  };

  /// `key.a` is the smaller, and `normal` points towards side `a`.
  struct Pair {
    Key key;
    Side a;
    Side b;
    Vec3 point{0};
    Vec3 normal{0};
    float speed = 0;
  };

  /// A pair noted twice in a step counts once.
  void Note(Pair pair) { noted_.push_back(std::move(pair)); }
  /// Ends the step: exits first, then the rest, in the order the colliders were made.
  void Deliver();

 private:
  std::vector<Pair> noted_;
  /// The pairs that have had an enter and no exit, by key.
  std::vector<Pair> open_;
};

}  // namespace kk::physics
