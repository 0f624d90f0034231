/*
 * Builds nodes from templates. The overloads that take a pose wrap the simpler ones and then place
 * the node.
 */
#include "engine/core/template.h"

#include "engine/core/detail/world.h"

namespace kk {

Node& Spawn(const Template& source, Ref<Node> parent) {
  if (!source) throw std::logic_error("spawned an empty template");
  Node& node = Use<detail::World>().Create(source.name + "(Clone)", parent.get());
  Assemble([&] {
    try {
      source.build(node);
    } catch (...) {
      // A builder that throws leaves no half-built node behind, and the caller still gets the
      // exception.
      node.DestroyNow();
      throw;
    }
  });
  return node;
}

Node& Spawn(const Template& source, Vec3 position, Ref<Node> parent) {
  Node* node = nullptr;
  // This outer Assemble encloses the one in the inner Spawn, so the node is in place before its
  // components are created.
  Assemble([&] {
    node = &Spawn(source, parent);
    node->SetPosition(position);
  });
  return *node;
}

Node& Spawn(const Template& source, Vec3 position, Quat rotation, Ref<Node> parent) {
  Node* node = nullptr;
  Assemble([&] {
    node = &Spawn(source, position, parent);
    node->SetRotation(rotation);
  });
  return *node;
}

}  // namespace kk
