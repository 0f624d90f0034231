/*
 * Keeps the tree of nodes and turns changes in it into component callbacks. Attach holds a
 * component until the outermost Assemble ends; Refresh then compares its flags with the wanted
 * state and makes the create, enable or disable call. Enabled components queue for StartPending,
 * which RunEach calls before its pass. Destruction has two steps: farewell callbacks and a move to
 * destroyed_, then FreeDestroyed. In between, plain pointers to destroyed objects stay valid,
 * which the loops here rely on.
 */
#include "engine/core/detail/world.h"

#include <algorithm>

#include "engine/core/work.h"

namespace kk::detail {
namespace {

// Searches from the back: what was added last tends to leave first.
template <class T>
auto Locate(std::vector<std::unique_ptr<T>>& owners, const T& item) {
  const auto owns = [&item](const auto& owner) { return owner.get() == &item; };
  // The base of a reverse iterator lies one past its element: for index 2 it is 3, hence the minus
  // one. The item must be in the list, or the result lies before its start.
  return std::find_if(owners.rbegin(), owners.rend(), owns).base() - 1;
}

template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& owners, const T& item) {
  const auto place = Locate(owners, item);
  std::unique_ptr<T> owner = std::move(*place);
  owners.erase(place);
  return owner;
}

void SortByBuildOrder(std::vector<Component*>& components) {
  std::ranges::sort(components, {}, &Component::buildOrder);
}

}  // namespace

Node& World::Create(std::string name, Node* parent) {
  if (parent && !parent->alive()) ThrowBadRef(true);
  Node& node = *(parent ? parent->children_ : roots_).emplace_back(new Node(std::move(name)));
  node.parent_ = parent;
  node.active_ = !parent || parent->active_;
  node.layer_ = parent ? parent->layer_ : 0;
  // Nodes and components draw from one counter, so their numbers never collide and rise with
  // creation.
  node.buildOrder_ = nextBuildOrder_++;
  byName_[node.name_][node.buildOrder_] = &node;
  ++structureVersion_;
  return node;
}

void World::Attach(Node& node, std::unique_ptr<Component> owner, Overrides overrides) {
  if (!node.alive()) ThrowBadRef(true);
  Component& component = *node.components_.emplace_back(std::move(owner));
  component.node_ = &node;
  component.buildOrder_ = nextBuildOrder_++;
  if (overrides.physicsStep) physicsStepped_.push_back(&component);
  if (overrides.frame) framed_.push_back(&component);
  if (overrides.lateFrame) lateFramed_.push_back(&component);
  ++structureVersion_;

  // Outside a builder this scope is the outermost, so the component wakes as soon as OnAttach
  // returns; inside one it stays held until the outermost builder ends.
  Assemble([&] {
    component.held_ = true;
    held_.emplace_back(component);
    component.OnAttach();
  });
}

void World::Rename(Node& node, std::string name) {
  if (!node.alive()) return;
  // Must come before the new name is set, because the entry is found under the old one.
  Unindex(node);
  node.name_ = std::move(name);
  byName_[node.name_][node.buildOrder_] = &node;
}

void World::Unindex(Node& node) {
  const auto named = byName_.find(node.name_);
  named->second.erase(node.buildOrder_);
  if (named->second.empty()) byName_.erase(named);
}

const std::map<std::uint64_t, Node*>* World::Named(std::string_view name) const {
  const auto named = byName_.find(name);
  return named == byName_.end() ? nullptr : &named->second;
}

std::unique_ptr<Node> World::Detach(Node& node) {
  ++structureVersion_;
  return Extract(SiblingsOf(node), node);
}

void World::Reparent(Node& node, Node* parent) {
  node.persistent_ = !parent && node.persistent();
  node.LeaveParentsLists();
  // Detach finds the owning list through parent_, so it has to run before parent_ changes.
  std::unique_ptr<Node> owner = Detach(node);
  node.parent_ = parent;
  SiblingsOf(node).push_back(std::move(owner));
  for (const Ref<Component>& component : node.GetAll<Component>()) {
    if (component) Guard("OnReparent", component.get(), [&] { component->OnReparent(); });
  }
  Refresh(node);
}

void World::Reorder(Node& node, int index) {
  if (!node.alive()) return;
  std::unique_ptr<Node> owner = Detach(node);
  Nodes& siblings = SiblingsOf(node);
  // The index counts without the node itself: moving a to 2 in a, b, c, d gives b, c, a, d. Values
  // out of range go to the nearer end.
  siblings.insert(siblings.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings)),
                  std::move(owner));
}

int World::IndexAmongSiblings(const Node& node) {
  if (!node.alive()) ThrowBadRef(true);
  Nodes& siblings = SiblingsOf(node);
  return static_cast<int>(Locate(siblings, node) - siblings.begin());
}

void World::Assemble(const std::function<void()>& build) {
  // Whatever a failing builder has made so far still comes to life.
  struct Scope {
    World& world;
    ~Scope() {
      if (--world.builderDepth_ == 0) world.ReleaseHeld();
    }
  };
  ++builderDepth_;
  const Scope scope{*this};
  build();
}

void World::ReleaseHeld() {
  // All are released before any is created, so that one's OnCreate can activate another.
  const auto released = std::exchange(held_, {});
  for (const Ref<Component>& component : released) {
    if (component) component->held_ = false;
  }
  for (const Ref<Component>& component : released) {
    if (component) Refresh(*component);
  }
}

void World::Refresh(Node& node) {
  ++structureVersion_;
  std::vector<Component*> affected;
  // The whole subtree is switched before the first enable or disable callback, so that none sees
  // it half changed.
  UpdateActive(node, affected);
  SortByBuildOrder(affected);
  for (Component* component : affected) Refresh(*component);
}

void World::UpdateActive(Node& node, std::vector<Component*>& affected) {
  const bool active = node.activeSelf_ && node.alive() && (!node.parent_ || node.parent_->active_);
  // An unchanged node ends the descent, since the nodes below depend on it and their own switches.
  if (node.active_ == active) return;
  node.active_ = active;
  for (const auto& component : node.components_) {
    if (!active) component->StopRoutines();
    affected.push_back(component.get());
  }
  for (const auto& child : node.children_) UpdateActive(*child, affected);
}

// Any callback may flip the switches again and so re-enter here; hence each test is made afresh.
void World::Refresh(Component& component) {
  if (component.held_) return;
  const auto awake = [&] { return component.node_->active_ && !component.ending_; };

  if (!component.created_ && awake()) {
    // Set before the call, so that a re-entrant Refresh does not create it twice.
    component.created_ = true;
    Guard("OnCreate", &component, [&] { component.OnCreate(); });
  }

  const bool shouldRun = awake() && component.enabled_;
  if (component.running_ == shouldRun) return;
  component.running_ = shouldRun;
  ++structureVersion_;
  if (shouldRun) {
    // Switching off and on before the start queues it twice; StartPending drops the second through
    // started_.
    if (!component.started_) awaitingStart_.emplace_back(component);
    Guard("OnEnable", &component, [&] { component.OnEnable(); });
  } else {
    Guard("OnDisable", &component, [&] { component.OnDisable(); });
  }
}

void World::StartPending() {
  // An OnStart may enable further components, which land in the fresh list and start in the next
  // round.
  while (!awaitingStart_.empty()) {
    for (const Ref<Component>& component : std::exchange(awaitingStart_, {})) {
      if (!component || !component->running_ || component->started_) continue;
      component->started_ = true;
      Guard("OnStart", component.get(), [&] { component->OnStart(); });
    }
  }
}

void World::RunEach(const std::vector<Component*>& components, std::string_view what,
                    void (Component::*callback)()) {
  StartPending();
  // By index: callbacks add components, which have not started and so wait for their turn.
  for (std::size_t i = 0, count = components.size(); i < count; ++i) {
    if (i + 8 < count) __builtin_prefetch(components[i + 8]);
    Component& component = *components[i];
    ++workTally.componentsCalled;
    // Destroyed or disabled components can still be in the list, and running_ keeps them from
    // being called.
    if (component.running_ && component.started_) Guard(what, &component, [&] { (component.*callback)(); });
  }
}

void World::Broadcast(std::string_view what, const std::function<void(Component&)>& call) {
  // Collected first, because a callback may change the tree during the walk.
  std::vector<Component*> components;
  for (const auto& root : roots_) {
    root->Visit([&](Node& node) {
      for (const auto& component : node.components_) components.push_back(component.get());
    });
  }
  SortByBuildOrder(components);
  for (Component* component : components) {
    if (component->created_ && !component->ending_ && component->node_->active_) {
      Guard(what, component, [&] { call(*component); });
    }
  }
}

// Every one is disabled before any is destroyed, and all can still reach each other throughout.
void World::Shutdown(std::vector<Component*> components) {
  // Marks each as ending and drops those already marked, so a nested destruction can't send
  // OnDestroy twice.
  std::erase_if(components, [](Component* component) { return std::exchange(component->ending_, true); });
  SortByBuildOrder(components);
  // With ending_ set, Refresh finds that it should not run and sends OnDisable if it was running.
  for (Component* component : components) Refresh(*component);
  for (Component* component : components) {
    if (component->created_) Guard("OnDestroy", component, [&] { component->OnDestroy(); });
  }
}

void World::DestroyNow(Component& component) {
  if (component.ending_) return;
  Shutdown({&component});
  component.Retire();
  destroyed_.push_back(Extract(component.node_->components_, component));
  ++structureVersion_;
}

void World::DestroyTogether(const std::vector<Node*>& tops) {
  // Repeats because the farewell callbacks may add to what is being destroyed.
  for (bool foundMore = true; foundMore;) {
    std::vector<Component*> components;
    const auto gather = [&](Node& node) {
      node.ending_ = true;
      for (const auto& component : node.components_) {
        if (!component->ending_) components.push_back(component.get());
      }
    };
    for (Node* top : tops) top->Visit(gather, Search::All);
    foundMore = !components.empty();
    Shutdown(std::move(components));
  }

  const auto retire = [this](Node& node) {
    for (const auto& component : node.components_) component->Retire();
    Unindex(node);
    node.active_ = false;
    node.Retire();
  };
  for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
    // A farewell callback may have destroyed this top already; its owner has then left the list,
    // and Detach would find nothing.
    if (!(*top)->alive()) continue;
    (*top)->Visit(retire, Search::All);
    (*top)->LeaveParentsLists();
    destroyed_.push_back(Detach(**top));
  }
}

void World::DestroyDoomed() {
  while (!doomed_.empty()) {
    // An object doomed twice, or destroyed since, leaves an empty Ref here and is passed over.
    for (const Ref<Object>& object : std::exchange(doomed_, {})) {
      if (auto* node = dynamic_cast<Node*>(object.get())) {
        DestroyNow(*node);
      } else if (object) {
        DestroyNow(static_cast<Component&>(*object));
      }
    }
  }
}

void World::DestroyScene() {
  // Farewell callbacks may create new roots, so it repeats until only persistent ones are left.
  for (bool foundMore = true; foundMore;) {
    std::vector<Node*> tops;
    for (const auto& root : roots_) {
      if (!root->persistent_) tops.push_back(root.get());
    }
    foundMore = !tops.empty();
    DestroyTogether(tops);
  }
  DestroyDoomed();
}

void World::DestroyEverything() {
  DestroyScene();
  while (!roots_.empty()) {
    // Clearing the mark makes DestroyScene take the persistent roots as well; the loop catches
    // those made by callbacks.
    for (const auto& root : roots_) root->persistent_ = false;
    DestroyScene();
  }
  FreeDestroyed();
}

void World::FreeDestroyed() {
  DropEndedRoutines();
  while (!destroyed_.empty()) {
    // The frame lists hold plain pointers, so they must let go before the memory is freed.
    for (auto* list : {&physicsStepped_, &framed_, &lateFramed_}) {
      std::erase_if(*list, [](const Component* component) { return !component->alive(); });
    }
    // Moved out first: a destructor may destroy more.
    for (auto& object : std::exchange(destroyed_, {})) object.reset();
  }
}

}  // namespace kk::detail
