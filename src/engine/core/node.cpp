/*
 * Gives nodes their identity, their lifetime and their searches through the tree. Changes that
 * affect the scene as a whole, such as creating, renaming, reordering and destroying, are handed
 * to World, while paths and searches recurse directly over parents and children. The chainable
 * builder calls go through the plain setters, so both obey the same checks.
 */
#include "engine/core/node.h"

#include <limits>

#include "engine/core/detail/world.h"

namespace kk {

using detail::World;

Node& Node::Add(std::string name) { return Use<World>().Create(std::move(name), this); }

void Node::Attach(std::unique_ptr<Component> component, detail::Overrides overrides) {
  Use<World>().Attach(*this, std::move(component), overrides);
}

Node& Node::Tagged(std::string tag) {
  SetTag(std::move(tag));
  return *this;
}

Node& Node::OnLayer(int layer) {
  SetLayer(layer);
  return *this;
}

Node& Node::Hidden() {
  SetActive(false);
  return *this;
}

void Node::SetName(std::string name) { Use<World>().Rename(*this, std::move(name)); }

void Node::SetLayer(int layer) {
  // A LayerMask has 32 bits, so 0 to 31 are valid; with 32, the shift in LayerBit would be
  // undefined.
  if (layer < 0 || layer >= std::numeric_limits<LayerMask>::digits) throw std::out_of_range("no such layer");
  layer_ = layer;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

std::string Node::Describe() const { return '"' + Path() + '"'; }

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Use<World>().Refresh(*this);
}

void Node::Destroy() { Use<World>().DestroyLater(*this); }

void Node::Destroy(Seconds delay) {
  timers::Schedule(*this, {.delay = delay}, [this] { Destroy(); });
}

void Node::DestroyNow() { Use<World>().DestroyNow(*this); }

void Node::DestroyChildren() {
  // Destroy waits for the end of the frame, so the indices this loop walks by do not shift under
  // it.
  for (Node& child : children()) child.Destroy();
}

void Node::MakePersistent() {
  // Has to become a root, because persistent() reads the flag from the root alone.
  SetParent(nullptr);
  persistent_ = true;
}

Node& Node::root() const { return parent_ ? parent_->root() : const_cast<Node&>(*this); }

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int Node::siblingIndex() const { return Use<World>().IndexAmongSiblings(*this); }

void Node::SetSiblingIndex(int index) { Use<World>().Reorder(*this, index); }

void Node::MoveToLast() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// For "Lid/Handle" the slash is at 3: children are compared with "Lid", and "Handle" is then
// sought below a match. If that fails, the next sibling named "Lid" is tried. Without a slash,
// substr takes the whole path.
Ref<Node> Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (Node& child : children()) {
    if (child.name_ != path.substr(0, slash)) continue;
    if (slash == path.npos) return child;
    if (const Ref<Node> found = child.Find(path.substr(slash + 1))) return found;
  }
  return {};
}

// Goes depth first, so a match deep below the first child wins over a direct child that comes
// later.
Ref<Node> Node::FindDeep(std::string_view name) const {
  for (Node& child : children()) {
    if (child.name_ == name) return child;
    if (const Ref<Node> found = child.FindDeep(name)) return found;
  }
  return {};
}

void Node::Visit(const std::function<void(Node&)>& visitor, Search search) {
  visitor(*this);
  for (Node& child : children()) {
    // Skipping a child skips its whole branch. The node that the visit starts from is visited even
    // when switched off.
    if (search == Search::All || child.activeSelf_) child.Visit(visitor, search);
  }
}

std::uint64_t Node::structureVersion() { return Use<World>().structureVersion(); }

void Assemble(const std::function<void()>& build) { Use<World>().Assemble(build); }

}  // namespace kk
