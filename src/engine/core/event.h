#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ref.h"

namespace kk {

/// A list of listeners, each of which ends with its owner.
///
///   Event<int> scored;
///   scored.Add(hud, &Hud::ShowScore);
///   scored.Add(*this, [this](int points) { total_ += points; });
///   scored(10);
template <class... Args>
class Event {
 public:
  /// `listener` is a lambda or a member function of `owner`; it takes all of the arguments or none.
  template <std::derived_from<Object> Owner, class Callable>
  void Add(Owner& owner, Callable listener) {
    std::erase_if(listeners_, [](const auto& entry) { return !entry->owner; });
    const MethodId id = MethodId::Of(listener);
    listeners_.push_back(std::make_shared<Listener>(owner, id, BindTo<Args...>(owner, std::move(listener))));
  }

  /// Removes every listener of `owner`.
  void Remove(const Object& owner) {
    std::erase_if(listeners_, [&](const auto& entry) { return entry->owner.get() == &owner; });
  }

  void Remove(const Object& owner, MethodId method) {
    std::erase_if(listeners_,
                  [&](const auto& entry) { return entry->owner.get() == &owner && entry->id == method; });
  }

  /// Removes one listener of `owner` and `method`, the earliest, where one was added twice.
  void RemoveFirst(const Object& owner, MethodId method) {
    const auto found = std::ranges::find_if(
        listeners_, [&](const auto& entry) { return entry->owner.get() == &owner && entry->id == method; });
    if (found != listeners_.end()) listeners_.erase(found);
  }

  void Clear() { listeners_.clear(); }

  bool empty() const {
    return std::ranges::none_of(listeners_, [](const auto& entry) { return bool(entry->owner); });
  }

  /// Calls the listeners that were there when the call began, in order. An exception stops it and is passed
  /// on.
  void operator()(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) {
      if (entry->owner) entry->call(args...);
    }
  }

 private:
  struct Listener {
    Ref<Object> owner;
    MethodId id;
    std::function<void(Args...)> call;
  };

  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace kk
