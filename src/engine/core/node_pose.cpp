/*
 * Keeps a node's local pose and derives its world pose from it. Setters write local values and
 * mark the cached matrix stale; the matrix is rebuilt when localToWorld next asks, parents first.
 * Each parent lists the children whose caches a move or turn of its own could spoil, so marking
 * skips branches that are already stale. World rotation and scale are worked out up the ancestors
 * without the matrix.
 */
#include <utility>

#include "engine/core/detail/world.h"
#include "engine/core/node.h"

namespace kk {
namespace {

// Divides axis by axis; an axis that is scaled to nothing gives `fallback`.
Vec3 Unscale(Vec3 value, Vec3 scale, Vec3 fallback) {
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(scale[axis]) > 1e-12f) fallback[axis] = value[axis] / scale[axis];
  }
  return fallback;
}

}  // namespace

Node& Node::At(Vec3 position) {
  SetLocalPosition(position);
  return *this;
}

Node& Node::Scaled(Vec3 scale) {
  SetLocalScale(scale);
  return *this;
}

Node& Node::Turned(Vec3 eulerAngles) {
  SetLocalEulerAngles(eulerAngles);
  return *this;
}

void Node::SetLocalRotation(Quat rotation) {
  // Kept at unit length because the conjugate stands in for the inverse wherever a rotation is
  // undone.
  localRotation_ = glm::normalize(rotation);
  if (parent_) ++parent_->childPoseVersion_;
  Invalidate(Stale::Everything);
}

void Node::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  if (parent_) ++parent_->childPoseVersion_;
  Invalidate(Stale::Everything);
}

void Node::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

Vec3 Node::worldScale() const { return parent_ ? parent_->worldScale() * localScale_ : localScale_; }

void Node::Translate(Vec3 offset, Space space) {
  // In Self space the offset is turned but not scaled, so its length is in world units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Node::Rotate(Vec3 eulerAngles, Space space) {
  if (space == Space::Self) {
    // Multiplying on the right turns about the node's own axes, and on the left, as below, about
    // the world's.
    SetLocalRotation(localRotation_ * Euler(eulerAngles));
  } else {
    SetRotation(Euler(eulerAngles) * rotation());
  }
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Node::LookAt(Vec3 point, Vec3 worldUp) { SetRotation(LookRotation(point - position(), worldUp)); }

// Undoes one node at a time rather than inverting the matrix, which a zero scale makes singular.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes position, then rotation, then scale. With position (1, 0, 0), no rotation and scale 2,
  // the parent's (5, 0, 0) becomes 4 and then 2 along x.
  return Unscale(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_, Vec3(0));
}

void Node::SetParent(Ref<Node> parent, Keep keep) {
  if (parent.get() == parent_ || ending_) return;
  // Checked before anything is written, so a throw leaves the node as it was.
  if (parent && parent->IsWithin(*this)) throw std::logic_error(Describe() + " cannot be its own descendant");

  if (keep == Keep::WorldPose) {
    // All three are read before any local value changes, since each is computed from the local
    // values and the old parent.
    const Vec3 oldPosition = position();
    const Quat oldRotation = rotation();
    const Vec3 oldScale = worldScale();
    localPosition_ = parent ? parent->InverseTransformPoint(oldPosition) : oldPosition;
    localRotation_ = parent ? glm::conjugate(parent->rotation()) * oldRotation : oldRotation;
    // A world scale of 2 under a parent scaled by 4 becomes 0.5. Where the parent's scale is zero,
    // the axis keeps its local scale.
    localScale_ = parent ? Unscale(oldScale, parent->worldScale(), localScale_) : oldScale;
  }
  Invalidate(Stale::Everything);
  // Read while the old parent still counts. With 3 here and 10 above it is 13, so the node gets
  // 14, and under a parent that counts 2 it reads 16.
  const std::uint32_t before = poseVersion();
  Use<detail::World>().Reparent(*this, parent.get());
  // Whatever the new ancestors' counts, the sum moves on for this node and those below.
  poseVersion_ = before + 1;
}

// After a move, fresh children pass to translated_, where a later turn still finds them and raises
// them to Everything. After a turn both lists are empty, as nothing below is left to spoil.
void Node::InvalidateChildren(Stale stale) {
  for (Node* child : fresh_) {
    child->listedFresh_ = false;
    if (child->stale_ < stale) child->Invalidate(stale);
    // Rotation and scale still right: a turn of this node has to reach it yet.
    if (child->stale_ == Stale::Translation && !std::exchange(child->listedTranslated_, true)) {
      translated_.push_back(child);
    }
  }
  fresh_.clear();
  if (stale != Stale::Everything) return;
  for (Node* child : translated_) {
    child->listedTranslated_ = false;
    if (child->stale_ < stale) child->Invalidate(stale);
  }
  translated_.clear();
}

// The lists hold raw pointers, so this has to run while parent_ still names the old parent, or
// that parent would go on marking a node that is no longer its child.
void Node::LeaveParentsLists() {
  if (!parent_) return;
  if (std::exchange(listedFresh_, false)) std::erase(parent_->fresh_, this);
  if (std::exchange(listedTranslated_, false)) std::erase(parent_->translated_, this);
}

Mat4 Node::FreshWorldMatrix(const Mat4* parentWorld) const {
  if (stale_ == Stale::Translation) {
    Mat4 matrix = world_;
    const Vec4 local(localPosition_, 1);
    // Only the last column depends on the local position; the other three hold rotation and scale,
    // which are still right.
    matrix[3] = parentWorld ? *parentWorld * local : local;
    return matrix;
  }
  const Mat4 local = Compose(localPosition_, localRotation_, localScale_);
  return parentWorld ? *parentWorld * local : local;
}

void Node::RefreshWorldMatrix() const {
  if (stale_ == Stale::Translation) {
    // Rotation and scale stand as they were.
    const Vec4 local(localPosition_, 1);
    // Asking the parent through localToWorld refreshes it first, so a node is never up to date
    // below a stale parent.
    world_[3] = parent_ ? parent_->localToWorld() * local : local;
  } else {
    world_ = FreshWorldMatrix(parent_ ? &parent_->localToWorld() : nullptr);
  }
  stale_ = Stale::Nothing;
  // Without this entry the parent's next move would not reach this node, and its old matrix would
  // pass for current. The flag keeps it to one entry.
  if (parent_ && !std::exchange(listedFresh_, true)) parent_->fresh_.push_back(const_cast<Node*>(this));
}

bool Node::PeekLocalToWorld(Mat4& matrix) const {
  if (stale_ == Stale::Nothing) {
    matrix = world_;
    return true;
  }
  // Refreshing the parent would write to its cache, which other threads may be reading, so the
  // caller is told no instead.
  if (parent_ && parent_->stale_ != Stale::Nothing) return false;
  matrix = FreshWorldMatrix(parent_ ? &parent_->world_ : nullptr);
  return true;
}

}  // namespace kk
