#include "engine/physics/detail/link.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kk::physics {
namespace {

/// A kinematic node that moves further than this in one step has jumped, and flings nothing.
constexpr float kLongestSweep = 1;

/// Beyond the rounding that comes of writing a pose and reading it back.
bool Differ(const Pose& a, const Pose& b) {
  constexpr float kTolerance = 2e-6f;
  const Quat turn = a.rotation - b.rotation;
  return glm::distance(a.position, b.position) > kTolerance * (1 + glm::length(a.position)) ||
         glm::dot(turn, turn) > kTolerance * kTolerance;
}

bool IsFinite(const Pose& pose) {
  return std::isfinite(glm::dot(pose.position, pose.position) + pose.rotation.w);
}

}  // namespace

Link::Link(World& world, Node& node) : node_(node) {
  Begin();
  agreed_ = current_;
  actor_ = world.MakeActor(current_);
}

Link::~Link() { Restore(); }

// A game's bad arithmetic must not reach the libraries, which assert on it.
void Link::Begin() {
  const Pose pose = nodePose();
  current_ = IsFinite(pose) ? pose : agreed_;
  nextParts_.clear();
}

void Link::AddPart(Part part) {
  part.matrix = current_.ToLocal(part.matrix);
  const Vec4 sum = part.matrix * Vec4(1);
  if (std::isfinite(glm::dot(sum, sum))) nextParts_.push_back(part);
}

void Link::Commit(const BodySettings& settings, float seconds) {
  if (settings != settings_ || !std::ranges::equal(nextParts_, parts_, &Part::Matches)) {
    settings_ = settings;
    parts_.swap(nextParts_);
    actor_->Configure(settings, parts_);
  }
  CarryActor(settings.kinematic, seconds);
  before_ = after_ = localPose();
}

void Link::CarryActor(bool kinematic, float seconds) {
  const bool moved = Differ(current_, agreed_);
  const bool sweep =
      moved && kinematic && glm::distance(current_.position, agreed_.position) <= kLongestSweep;
  if (std::exchange(sweeping_, sweep) && !sweep && kinematic) actor_->Halt();
  if (sweep) {
    actor_->Sweep(current_, seconds);
  } else if (moved) {
    actor_->Teleport(current_);
  }
  if (moved) agreed_ = current_;
}

void Link::Follow(Motion& motion) {
  Pose pose = current_;
  actor_->Read(motion, pose);
  if (!IsFinite(pose)) {  // A shape too degenerate for the solver: stay put rather than vanish.
    motion = {.changed = true};
    actor_->Teleport(pose = current_);
  }
  // Even a sleeping body has to be put back if the step has moved a body above it.
  if (pose != nodePose()) {
    node_.SetPosition(pose.position);
    node_.SetRotation(pose.rotation);
  }
  agreed_ = nodePose();
  after_ = localPose();
}

void Link::ShowBetweenSteps(float share) {
  if (before_ == after_ || localPose() != after_) return;
  SetLocalPose({glm::mix(before_.position, after_.position, share),
                glm::slerp(before_.rotation, after_.rotation, share)});
  shown_ = localPose();
}

void Link::Restore() {
  if (shown_ && *shown_ == localPose()) {
    SetLocalPose(after_);
    after_ = localPose();
  }
  shown_.reset();
}

void Link::SetLocalPose(const Pose& pose) {
  node_.SetLocalPosition(pose.position);
  node_.SetLocalRotation(pose.rotation);
}

}  // namespace kk::physics
