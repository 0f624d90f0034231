#pragma once

#include <vector>

#include "engine/core/system.h"

namespace kk::render {

template <class T>
class Registered;

/// Every T in memory, oldest first, whether or not it is running.
template <class T>
class Registry final : public System {
 public:
  /// `visit` may make more of them.
  template <class Visit>
  void ForEach(Visit visit) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      // They lie all over memory, and most visits read little of each.
      if (i + kAhead < members_.size()) __builtin_prefetch(static_cast<T*>(members_[i + kAhead]));
      if (members_[i]) visit(*static_cast<T*>(members_[i]));
    }
  }

  /// Like `ForEach`, and calls `ahead` for each member some places before `visit`, so that it can ask for
  /// the memory that the visit will read.
  template <class Visit, class Ahead>
  void ForEach(Visit visit, Ahead ahead) {
    for (std::size_t i = 0; i < members_.size(); ++i) Step(i, members_.size(), visit, ahead);
  }

  /// Slots, counting the gaps that members left.
  std::size_t size() const { return members_.size(); }

  /// Like `ForEach`, over the slots [begin, end) only. Several threads may visit parts at once if the
  /// visits make and destroy none.
  template <class Visit, class Ahead>
  void ForEachIn(std::size_t begin, std::size_t end, Visit visit, Ahead ahead) const {
    for (std::size_t i = begin; i < end; ++i) Step(i, end, visit, ahead);
  }

  void Run(Phase phase) override {
    if (phase != Phase::Input || gaps_ * 4 <= members_.size()) return;
    std::erase(members_, nullptr);
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->place_ = i;
    gaps_ = 0;
  }

 private:
  friend class Registered<T>;

  static constexpr std::size_t kAhead = 8;

  template <class Visit, class Ahead>
  void Step(std::size_t i, std::size_t end, Visit& visit, Ahead& ahead) const {
    if (i + 2 * kAhead < end) __builtin_prefetch(static_cast<T*>(members_[i + 2 * kAhead]));
    if (i + kAhead < end && members_[i + kAhead]) ahead(*static_cast<T*>(members_[i + kAhead]));
    if (members_[i]) visit(*static_cast<T*>(members_[i]));
  }

  std::vector<Registered<T>*> members_;
  std::size_t gaps_ = 0;
};

/// A base that lists a T in its registry. Unlike `OnEnable`, it cannot be lost by overriding.
template <class T>
class Registered {
 protected:
  Registered() : place_(Use<Registry<T>>().members_.size()) { Use<Registry<T>>().members_.push_back(this); }
  Registered(const Registered&) = delete;
  ~Registered() {
    if (auto* registry = IfUsed<Registry<T>>()) {
      registry->members_[place_] = nullptr;
      ++registry->gaps_;
    }
  }

 private:
  friend class Registry<T>;

  std::size_t place_;
};

}  // namespace kk::render
