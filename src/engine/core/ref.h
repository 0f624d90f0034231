#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kk {

namespace detail {
/// The current generation of every handle slot. A slot's generation grows when its object ends.
extern const std::uint32_t* generations;
[[noreturn]] void ThrowBadRef(bool wasSet);
}  // namespace detail

/// Anything that a Ref can point at, and that can own listeners, delayed calls and tweens. Main thread only.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// False once destroyed. A destroyed node or component stays in memory until the frame has ended, so a
  /// plain reference is good for the rest of the call that holds it.
  bool alive() const { return detail::generations[slot_] == generation_; }

  /// Names this object and no other for the whole process, even after it has gone and its memory is reused:
  /// a key for code that remembers things by object.
  std::uint64_t id() const { return std::uint64_t(generation_) << 32 | slot_; }

  /// Says which object this is, for the log.
  virtual std::string Describe() const;

 protected:
  /// Makes every Ref to this object test false.
  void Retire();

 private:
  template <class>
  friend class Ref;

  std::uint32_t slot_;
  std::uint32_t generation_;
};

/// Thrown by using a Ref that is empty or whose target has been destroyed.
struct BadRef : std::logic_error {
  using logic_error::logic_error;
};

/// A weak handle. It tests false once its target is destroyed, and using it then throws BadRef.
template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}

  template <std::derived_from<T> U>
  Ref(U& target) : Ref(&target) {}

  template <std::derived_from<T> U>
  Ref(U* target) : object_(target) {
    if (!object_) return;
    slot_ = object_->slot_;
    generation_ = object_->generation_;
  }

  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(const Ref<U>& other)
      : object_(other.object_), slot_(other.slot_), generation_(other.generation_) {}

  explicit operator bool() const { return object_ && detail::generations[slot_] == generation_; }

  /// The target, or null.
  T* get() const { return *this ? static_cast<T*>(object_) : nullptr; }

  T& operator*() const {
    if (!*this) detail::ThrowBadRef(object_ != nullptr);
    return *static_cast<T*>(object_);
  }
  T* operator->() const { return &**this; }

  /// All handles that test false are equal.
  friend bool operator==(const Ref& a, const Ref& b) {
    return (a ? a.object_ : nullptr) == (b ? b.object_ : nullptr);
  }

 private:
  template <class>
  friend class Ref;

  Object* object_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

template <std::derived_from<Object> T>
Ref(T&) -> Ref<T>;
template <std::derived_from<Object> T>
Ref(T*) -> Ref<T>;

}  // namespace kk
