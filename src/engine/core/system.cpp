#include "engine/core/system.h"

#include <vector>

#include "engine/core/log.h"

namespace kk {
namespace {

struct Entry {
  std::unique_ptr<System> system;
  void (*forget)();
};

// Emptied by the engine, and not at exit, when the libraries behind the systems may have shut down.
std::vector<Entry>& Entries() {
  static auto& entries = *new std::vector<Entry>;
  return entries;
}

}  // namespace

void detail::AdoptSystem(std::unique_ptr<System> system, void (*forget)()) {
  Entries().push_back({std::move(system), forget});
}

void detail::ForEachSystem(const std::function<void(System&)>& visit) {
  // By index: a system may start another.
  for (std::size_t i = 0; i < Entries().size(); ++i) {
    System& system = *Entries()[i].system;
    Guard("A step", &system, [&] { visit(system); });
  }
}

void detail::DestroySystems() {
  while (!Entries().empty()) {
    Entry entry = std::move(Entries().back());
    Entries().pop_back();
    entry.forget();
  }
}

}  // namespace kk
