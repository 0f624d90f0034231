#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/system.h"

namespace kk::detail {

/// Owns every node and decides when components are called. Internal to the core.
class World final : public System {
 public:
  using Nodes = std::vector<std::unique_ptr<Node>>;

  // Structure.
  const Nodes& roots() const { return roots_; }
  std::uint64_t structureVersion() const { return structureVersion_; }
  Node& Create(std::string name, Node* parent);
  void Attach(Node& node, std::unique_ptr<Component> component, Overrides overrides);
  void Rename(Node& node, std::string name);
  void Reparent(Node& node, Node* parent);
  void Reorder(Node& node, int index);
  int IndexAmongSiblings(const Node& node);

  /// Every node of that name, keyed by its place in the order of building; null if there is none.
  const std::map<std::uint64_t, Node*>* Named(std::string_view name) const;

  // Waking and sleeping.
  void Assemble(const std::function<void()>& build);
  /// Makes the create, enable and disable calls that the switches now ask for.
  void Refresh(Node& node);
  void Refresh(Component& component);

  // The frame.
  void StartPending();
  void RunPhysicsStep() { RunEach(physicsStepped_, "OnPhysicsStep", &Component::OnPhysicsStep); }
  void RunFrame() { RunEach(framed_, "OnFrame", &Component::OnFrame); }
  void RunLateFrame() { RunEach(lateFramed_, "OnLateFrame", &Component::OnLateFrame); }
  /// Calls every created component on an active node.
  void Broadcast(std::string_view what, const std::function<void(Component&)>& call);

  // Ending.
  void DestroyLater(Object& nodeOrComponent) { doomed_.emplace_back(nodeOrComponent); }
  void DestroyNow(Node& node) { DestroyTogether({&node}); }
  void DestroyNow(Component& component);
  void DestroyDoomed();
  void DestroyScene();
  void DestroyEverything();
  /// Frees what has been destroyed. Only between callbacks, when no plain reference is left on the stack.
  void FreeDestroyed();

 private:
  Nodes& SiblingsOf(const Node& node) { return node.parent_ ? node.parent_->children_ : roots_; }
  std::unique_ptr<Node> Detach(Node& node);
  void Unindex(Node& node);
  void UpdateActive(Node& node, std::vector<Component*>& affected);
  void ReleaseHeld();
  void RunEach(const std::vector<Component*>& components, std::string_view what,
               void (Component::*callback)());
  void DestroyTogether(const std::vector<Node*>& tops);
  void Shutdown(std::vector<Component*> components);

  Nodes roots_;
  std::map<std::string, std::map<std::uint64_t, Node*>, std::less<>> byName_;
  std::uint64_t nextBuildOrder_ = 0;
  std::uint64_t structureVersion_ = 0;

  int builderDepth_ = 0;
  std::vector<Ref<Component>> held_;
  std::vector<Ref<Component>> awaitingStart_;

  // In the order of building. Destroyed components leave when they are freed.
  std::vector<Component*> physicsStepped_;
  std::vector<Component*> framed_;
  std::vector<Component*> lateFramed_;

  std::vector<Ref<Object>> doomed_;
  std::vector<std::unique_ptr<Object>> destroyed_;
};

}  // namespace kk::detail
