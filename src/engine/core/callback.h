#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace kk {

namespace detail {
template <class Class, class Member>
Class* OwningClass(Member Class::*);

template <class Method>
using ClassOf = std::remove_pointer_t<decltype(OwningClass(std::declval<Method>()))>;
}  // namespace detail

/// Identifies a member function, so that whatever was started with it can be cancelled by it.
class MethodId {
 public:
  MethodId() = default;

  template <class Method>
  requires std::is_member_function_pointer_v<Method> MethodId(Method method) {
    static_assert(sizeof method <= sizeof bytes_);
    std::memcpy(bytes_.data(), &method, sizeof method);
  }

  /// The id of a member function; no id for any other callable.
  template <class Callable>
  static MethodId Of(const Callable& callable) {
    if constexpr (std::is_member_function_pointer_v<Callable>) {
      return callable;
    } else {
      return {};
    }
  }

  bool operator==(const MethodId&) const = default;

 private:
  std::array<unsigned char, 2 * sizeof(void*)> bytes_{};
};

/// Makes a callback of a lambda, or of a member function of `owner`. Either may take all of the arguments or
/// none. The caller must see to it that the callback is not run once `owner` has ended.
template <class... Args, class Owner, class Callable>
std::function<void(Args...)> BindTo([[maybe_unused]] Owner& owner, Callable callable) {
  if constexpr (std::is_member_function_pointer_v<Callable>) {
    using Class = detail::ClassOf<Callable>;
    Class* target;
    if constexpr (std::is_base_of_v<Class, Owner>) {
      target = &owner;
    } else {
      target = &dynamic_cast<Class&>(owner);
    }
    if constexpr (std::is_invocable_v<Callable, Class*, Args...>) {
      return [target, callable](Args... args) { (target->*callable)(std::forward<Args>(args)...); };
    } else {
      return [target, callable](Args...) { (target->*callable)(); };
    }
  } else if constexpr (std::is_invocable_v<Callable&, Args...>) {
    return callable;
  } else {
    return [callable = std::move(callable)](Args...) mutable { callable(); };
  }
}

}  // namespace kk
