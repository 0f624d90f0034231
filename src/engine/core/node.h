#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/work.h"
#include "engine/math/vector.h"

namespace kk {

/// One bit for each of the 32 layers.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

/// What stays the same when a node changes parent.
enum class Keep { WorldPose, LocalPose };

/// Whether a move or turn is along the node's own axes or the world's.
enum class Space { Self, World };

/// Whether a search looks at inactive nodes.
enum class Search { Active, All };

/// An object in the scene: a name, a pose, ordered children and the components that make it something.
///
///   Node& ball = table.Add("Ball").At(0, 2).Scaled(0.5f).Tagged("Player");
///   ball.With<Bouncer>().height = 3;
class Node final : public Object {
 public:
  class Children;

  // Building.

  /// Adds a last child.
  Node& Add(std::string name);

  /// Adds a component. Outside a builder it is created and enabled before this returns, so give it what it
  /// needs as constructor arguments, or use Assemble.
  template <std::derived_from<Component> T, class... Args>
  T& With(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), detail::OverridesOf<T>());
    return added;
  }

  /// The node's T, added if there is none.
  template <std::derived_from<Component> T>
  T& Ensure() {
    const Ref<T> found = Get<T>();
    return found ? *found : With<T>();
  }

  // These set local values and can be chained.
  Node& At(Vec3 position);
  Node& At(Vec2 position) { return At(position.x, position.y); }
  Node& At(float x, float y, float z = 0) { return At(Vec3(x, y, z)); }
  Node& Scaled(Vec3 scale);
  Node& Scaled(float scale) { return Scaled(Vec3(scale)); }
  Node& Scaled(float x, float y, float z = 1) { return Scaled(Vec3(x, y, z)); }
  Node& Turned(Vec3 eulerAngles);
  Node& Turned(float degreesAboutZ) { return Turned(Vec3(0, 0, degreesAboutZ)); }
  Node& Tagged(std::string tag);
  Node& OnLayer(int layer);
  Node& Hidden();

  // Identity.

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  /// The names from the root down, joined by '/'.
  std::string Path() const;
  std::string Describe() const override;

  // Life.

  /// Whether this node and all of its ancestors are switched on.
  bool active() const { return active_; }
  bool activeSelf() const { return activeSelf_; }
  void SetActive(bool active);

  /// Destroys the node and all below it at the end of the frame, after a delay in game time, or at once.
  void Destroy();
  void Destroy(Seconds delay);
  void DestroyNow();
  void DestroyChildren();

  /// Makes this a root that survives scene loads.
  void MakePersistent();
  bool persistent() const { return root().persistent_; }

  // Hierarchy.

  Ref<Node> parent() const { return parent_; }
  Node& root() const;

  /// Becomes the last child of `parent`, or a root if that is empty. Throws if `parent` lies below this node.
  void SetParent(Ref<Node> parent, Keep keep = Keep::WorldPose);

  /// True for `ancestor` itself too.
  bool IsWithin(const Node& ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  /// Throws for an index that is out of range.
  Node& child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  Children children() const;

  int siblingIndex() const;
  /// Clamped to the valid range.
  void SetSiblingIndex(int index);
  void MoveToFirst() { SetSiblingIndex(0); }
  void MoveToLast();

  /// The descendant at a path such as "Lid/Handle", active or not.
  Ref<Node> Find(std::string_view path) const;
  /// The first descendant of that name at any depth, active or not.
  Ref<Node> FindDeep(std::string_view name) const;

  /// Visits this node and its descendants, parents first. The visitor must not reparent or reorder them.
  void Visit(const std::function<void(Node&)>& visitor, Search search = Search::Active);

  /// Grows whenever any node or component is added, destroyed, reparented, reordered, or switched on or off.
  static std::uint64_t structureVersion();

  // Components. The searches up and down begin at this node.

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return {};
  }

  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> all;
    Collect(all);
    return all;
  }

  template <class T>
  Ref<T> GetInParents() const {
    const Ref<T> found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }

  /// Search::Active passes over the descendants that are switched off.
  template <class T>
  Ref<T> GetInChildren(Search search = Search::Active) const {
    Ref<T> found = Get<T>();
    for (const auto& child : children_) {
      if (found) break;
      if (search == Search::All || child->activeSelf_) found = child->GetInChildren<T>(search);
    }
    return found;
  }

  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Search search = Search::Active) {
    std::vector<Ref<T>> all;
    Visit([&all](Node& node) { node.Collect(all); }, search);
    return all;
  }

  // Pose. The Vec2 setters keep z. Angles are in degrees and read back in [0, 360).

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    if (parent_) ++parent_->childPoseVersion_;
    // A leaf whose matrix is up to date is kept so: cheaper now than later, from memory that is cold again.
    if (stale_ == Stale::Nothing && children_.empty() && (!parent_ || parent_->stale_ == Stale::Nothing)) {
      const Vec4 local(position, 1);
      world_[3] = parent_ ? parent_->world_ * local : local;
      ++poseVersion_;
      return;
    }
    Invalidate(Stale::Translation);
  }
  void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, localPosition_.z)); }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat rotation);
  Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(Euler(angles)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

  Vec3 position() const { return localToWorld()[3]; }
  void SetPosition(Vec3 position);
  void SetPosition(Vec2 position) { SetPosition(Vec3(position, this->position().z)); }
  Quat rotation() const;
  void SetRotation(Quat rotation);
  Vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(Vec3 angles) { SetRotation(Euler(angles)); }
  /// The product of the scales down to this node; exact unless a turned node sits in a stretched one.
  Vec3 worldScale() const;

  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 forward() const { return rotation() * kForward; }

  void Translate(Vec3 offset, Space space = Space::Self);
  void Rotate(Vec3 eulerAngles, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 point, Vec3 worldUp = kUp);

  const Mat4& localToWorld() const {
    if (stale_ != Stale::Nothing) RefreshWorldMatrix();
    return world_;
  }
  /// What `localToWorld` gives, worked out without keeping it, so that other threads may ask while nothing
  /// changes the scene. False if the parent's own matrix is out of date too.
  bool PeekLocalToWorld(Mat4& matrix) const;
  /// Whether `localToWorld` has work to do.
  bool stale() const { return stale_ != Stale::Nothing; }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld() * Vec4(local, 1); }
  /// An axis that is scaled to nothing gives 0.
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(rotation()) * world; }

  /// Set by every write to this node's pose or an ancestor's, even of the same value. Only games clear it.
  bool changed() const { return poseVersion() != seenPoseVersion_; }
  void ClearChanged() { seenPoseVersion_ = poseVersion(); }
  /// Grows with each such write, so that any number of observers can tell what has moved. Summed up the
  /// ancestors, so that a write to one costs nothing below it until its descendants are asked.
  std::uint32_t poseVersion() const { return parent_ ? poseVersion_ + parent_->poseVersion() : poseVersion_; }
  /// Grows with each write to a child's own pose, not to this node's: what a list that places its children
  /// by their poses watches.
  std::uint32_t childPoseVersion() const { return childPoseVersion_; }

 private:
  friend class detail::World;

  /// How much of the cached world matrix is out of date.
  enum class Stale : std::uint8_t { Nothing, Translation, Everything };

  explicit Node(std::string name) : name_(std::move(name)) {}

  void Attach(std::unique_ptr<Component> component, detail::Overrides overrides);
  // Inline, as most nodes that move every frame are leaves.
  void Invalidate(Stale stale) {
    ++detail::workTally.posesMarked;
    stale_ = std::max(stale_, stale);
    ++poseVersion_;
    if (!fresh_.empty() || (stale == Stale::Everything && !translated_.empty())) InvalidateChildren(stale);
  }
  /// Marks the children that are fresher than `stale`, and theirs. The others, and all below them, are out
  /// of date already: a matrix is only brought up to date after its parent's. So a move costs as many nodes
  /// as have been looked at since, however many lie below.
  void InvalidateChildren(Stale stale);
  /// Leaves the lists of the children that its old parent keeps.
  void LeaveParentsLists();
  void RefreshWorldMatrix() const;
  /// What the world matrix is now, given the parent's.
  Mat4 FreshWorldMatrix(const Mat4* parentWorld) const;

  template <class T>
  void Collect(std::vector<Ref<T>>& all) const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) all.emplace_back(found);
    }
  }

  mutable Mat4 world_{1};
  mutable Stale stale_ = Stale::Everything;
  bool active_ = true;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool ending_ = false;
  int layer_ = 0;
  std::uint32_t poseVersion_ = 1;
  Vec3 localPosition_{0};
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  Quat localRotation_ = kNoRotation;
  Vec3 localScale_{1};
  std::uint32_t seenPoseVersion_ = 0;
  std::uint32_t childPoseVersion_ = 0;
  // Whether this node stands in its parent's `fresh_` or `translated_`.
  mutable bool listedFresh_ = false;
  mutable bool listedTranslated_ = false;
  /// The children whose matrices have been brought up to date since this node last moved.
  std::vector<Node*> fresh_;
  /// The children whose matrices are out of date by a move of this node alone, rotation and scale still
  /// right.
  std::vector<Node*> translated_;
  std::uint64_t buildOrder_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_;
};

/// A live view of a node's children for range-for. It stays safe if the loop adds or removes some.
class Node::Children {
 public:
  struct Iterator {
    const Node* parent;
    int index;

    Node& operator*() const { return parent->child(index); }
    void operator++() { ++index; }
    bool operator==(std::default_sentinel_t) const { return index >= parent->childCount(); }
  };

  explicit Children(const Node& parent) : parent_(parent) {}
  Iterator begin() const { return {&parent_, 0}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  const Node& parent_;
};

inline Node::Children Node::children() const { return Children(*this); }

/// Runs `build` as a builder: the components that it adds are created only when it has returned.
void Assemble(const std::function<void()>& build);

/// Calls `deliver` for each running component of `node` that is a Listener, guarding each call.
/// Returns whether there was one.
template <class Listener, class Deliver>
bool Notify(Node& node, std::string_view what, Deliver&& deliver) {
  bool heard = false;
  // By index and up to the count at the start: a listener may add or destroy components.
  const auto& components = node.components();
  for (std::size_t i = 0, count = components.size(); i < std::min(count, components.size()); ++i) {
    Component& component = *components[i];
    auto* listener = component.running() ? dynamic_cast<Listener*>(&component) : nullptr;
    if (!listener) continue;
    heard = true;
    Guard(what, &component, [&] { deliver(*listener); });
  }
  return heard;
}

}  // namespace kk
