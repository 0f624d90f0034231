/*
 * Gives each Object a numbered slot and that slot's current generation, and raises the generation
 * when the object ends, so a Ref still holding the old pair tests false. Freed slots are handed
 * out again, the last one freed first.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace kk {
namespace {

struct Slots {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free;
};

// Never destroyed: handles and objects with static lifetime consult it to the very end.
Slots& TheSlots() {
  static Slots& slots = *new Slots;
  return slots;
}

}  // namespace

const std::uint32_t* detail::generations = nullptr;

void detail::ThrowBadRef(bool wasSet) {
  throw BadRef(wasSet ? "used an object that has been destroyed" : "used an empty reference");
}

Object::Object() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) {
    slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
    slots.generations.push_back(0);
    // Growing the vector may move its storage, so the pointer that alive() and Ref read through is
    // set anew.
    detail::generations = slots.generations.data();
  }
  slot_ = slots.free.back();
  slots.free.pop_back();
  generation_ = slots.generations[slot_];
}

Object::~Object() { Retire(); }

void Object::Retire() {
  // The slot may already belong to another object by the time the destructor follows an earlier
  // Retire, and a second pass would end that object's handles.
  if (!alive()) return;
  ++TheSlots().generations[slot_];
  TheSlots().free.push_back(slot_);
}

std::string Object::Describe() const {
  const char* mangled = typeid(*this).name();
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                    std::free);
  return name ? name.get() : mangled;
}

}  // namespace kk
