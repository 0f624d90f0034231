/*
 * Runs a state machine of named clips and poses the node from the current one. Each late frame
 * follows at most one transition, then moves the time on, shows the pose, fires the cues just
 * passed and goes on to the clip's next state. Time is in clip lengths: 1 is the end, and a
 * looping clip counts on past it. `justEntered_` tells Advance that a state has just begun, so
 * that a cue at its very start fires too.
 */
#include "engine/tween/animator.h"

namespace kk {

Animator& Animator::State(Clip clip) {
  states_.push_back({std::move(clip)});
  return *this;
}

Animator& Animator::OnTrigger(std::string trigger, std::string to, std::string from) {
  // A trigger is a number parameter that matches at 1 and is reset when its transition is taken.
  transitions_.push_back({std::move(trigger), 1, true, std::move(to), std::move(from)});
  return *this;
}

Animator& Animator::OnFlag(std::string flag, bool value, std::string to, std::string from) {
  // The bool becomes 1 or 0. A flag never set reads as 0, so it matches `false`.
  return OnNumber(std::move(flag), value, std::move(to), std::move(from));
}

Animator& Animator::OnNumber(std::string parameter, int value, std::string to, std::string from) {
  transitions_.push_back({std::move(parameter), value, false, std::move(to), std::move(from)});
  return *this;
}

Event<>& Animator::AddCue(std::string_view state, float t) {
  return states_[IndexOf(state)].cues.emplace_back(t).event;
}

std::size_t Animator::IndexOf(std::string_view state) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].clip.name == state) return i;
  }
  throw std::out_of_range(fmt::format("{} has no state \"{}\"", Describe(), state));
}

int Animator::number(const std::string& name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? 0 : found->second;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  current_ = IndexOf(state);
  time_ = normalizedTime;
  justEntered_ = true;
  fade_.reset();
  ShowPose();
}

void Animator::CrossFade(std::string_view state, Seconds duration) {
  const std::size_t to = IndexOf(state);
  if (duration <= 0s || states_.empty()) return Play(state);
  // The old state stays frozen at `fromTime` while the new one plays. A fade begun during another
  // starts from the state that one was going to, not from the blend on show.
  const Fade fade{.from = current_, .fromTime = time_, .duration = duration.count()};
  current_ = to;
  time_ = 0;
  justEntered_ = true;
  fade_ = fade;
  ShowPose();
}

void Animator::OnLateFrame() {
  if (states_.empty()) return;
  FollowTransitions();
  Advance();
}

void Animator::OnDisable() {
  // If only the animator is disabled and the node stays active, state and parameters are kept.
  if (node().active()) return;
  current_ = 0;
  time_ = 0;
  justEntered_ = true;
  parameters_.clear();
}

void Animator::FollowTransitions() {
  // The first match in the order of adding wins.
  for (const Transition& transition : transitions_) {
    if (!transition.from.empty() && !IsIn(transition.from)) continue;
    if (number(transition.parameter) != transition.value) continue;
    // Without this, a flag that stays set would restart its state on every frame. A trigger may
    // replay the current state, as it is reset once used.
    if (!transition.isTrigger && IsIn(transition.to)) continue;
    if (transition.isTrigger) ResetTrigger(transition.parameter);
    Play(transition.to);
    return;
  }
}

void Animator::Advance() {
  const auto& [clip, cues] = states_[current_];
  const bool entered = std::exchange(justEntered_, false);
  const float before = time_;
  // A frame of 0.1 s adds 0.2 to a clip of 0.5 s at speed 1. A clip without length ends in one
  // frame.
  time_ += clip.duration > 0s ? speed * timing::Delta(clock) / clip.duration.count() : 1;
  if (fade_) {
    fade_->elapsed += speed * timing::Delta(clock);
    ShowPose();
    if (fade_->elapsed >= fade_->duration) fade_.reset();
  } else if (entered || clip.loops || before < 1) {
    // A clip that does not loop is shown once at its end and then left alone.
    ShowPose();
  }

  for (const Cue& cue : cues) {
    // For a loop this is the cue's latest pass: with t 0.25 and time 1.3 it is 1.25, which fires
    // if the frame began at 1.2 but not at 1.3. Before the first pass it is negative. A frame that
    // spans several loops fires the cue once.
    const float due = clip.loops ? cue.t + std::floor(time_ - cue.t) : cue.t;
    if (due >= 0 && due <= time_ && (due > before || (entered && due == before))) cue.event();
    if (justEntered_) return;  // The cue has played another state.
  }
  if (time_ >= 1 && !clip.next.empty()) Play(clip.next);
}

namespace {

struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

void Capture(Node& root, std::vector<LocalPose>& poses) {
  poses.clear();
  root.Visit([&poses](Node& node) {
    poses.push_back({node.localPosition(), node.localRotation(), node.localScale()});
  });
}

}  // namespace

void Animator::ShowPose() {
  const auto show = [this](std::size_t state, float time) {
    const Clip& clip = states_[state].clip;
    if (clip.pose) clip.pose(node(), clip.loops ? Repeat(time, 1) : Clamp01(time));
  };
  if (!fade_) return show(current_, time_);

  // Both poses are shown and read back, and the blend of the two written over them.
  std::vector<LocalPose> from, to;
  // The order matters: a part that the new clip does not set still has the old clip's pose in both
  // captures.
  show(fade_->from, fade_->fromTime);
  Capture(node(), from);
  show(current_, time_);
  Capture(node(), to);
  const float w = Clamp01(fade_->elapsed / fade_->duration);
  std::size_t i = 0;
  node().Visit([&](Node& part) {
    // Parts are matched by their place in the visit, so the blend stops where either capture ends.
    if (i >= from.size() || i >= to.size()) return;
    const LocalPose& a = from[i];
    const LocalPose& b = to[i++];
    part.SetLocalPosition(glm::mix(a.position, b.position, w));
    part.SetLocalRotation(glm::slerp(a.rotation, b.rotation, w));
    part.SetLocalScale(glm::mix(a.scale, b.scale, w));
  });
}

}  // namespace kk
