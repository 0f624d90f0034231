#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"

namespace kk {

/// Plays one of several named states, and moves between them on triggers and parameters. The first state
/// added is the one it begins in, again after every deactivation of its node.
///
///   chest.With<Animator>()
///       .State({.name = "Idle"})
///       .State({.name = "Open", .duration = 0.4s, .next = "Idle",
///               .pose = [](Node& node, float t) { node.Turned(60 * Eased(Ease::OutBack, t)); }})
///       .OnTrigger("open", "Open")
///       .At("Open", 0.5f, game, &Game::SpillCoins);
class Animator final : public Component {
 public:
  struct Clip {
    std::string name;
    Seconds duration = 0s;
    bool loops = false;
    std::string next;  ///< The state that follows its end; with none it holds its last pose.
    std::function<void(Node& node, float t)> pose;  ///< `t` runs from 0 to 1.
  };

  float speed = 1;
  Clock clock = Clock::Game;

  // Building. A transition with no `from` leads out of any state.
  Animator& State(Clip clip);
  Animator& OnTrigger(std::string trigger, std::string to, std::string from = {});
  Animator& OnFlag(std::string flag, bool value, std::string to, std::string from = {});
  Animator& OnNumber(std::string parameter, int value, std::string to, std::string from = {});

  /// Calls a lambda or a member function of `owner` whenever the state passes the normalised time `t`.
  template <class Owner, class Callable>
  Animator& At(std::string_view state, float t, Owner& owner, Callable call) {
    AddCue(state, t).Add(owner, std::move(call));
    return *this;
  }

  /// Begins the state anew, and shows its pose at once. Throws for an unknown name.
  void Play(std::string_view state, float normalizedTime = 0);
  /// Begins the state anew, and blends into it from the pose of the one it leaves, held where it was, over
  /// `duration`: the node and every active node below it move from the one pose to the other.
  void CrossFade(std::string_view state, Seconds duration);

  /// A trigger stays set until a transition has used it.
  void SetTrigger(const std::string& name) { parameters_[name] = 1; }
  void ResetTrigger(const std::string& name) { parameters_[name] = 0; }
  void SetFlag(const std::string& name, bool value) { parameters_[name] = value; }
  void SetNumber(const std::string& name, int value) { parameters_[name] = value; }
  bool flag(const std::string& name) const { return number(name) != 0; }
  int number(const std::string& name) const;

  const std::string& state() const { return states_.at(current_).clip.name; }
  /// How long one pass of the current state takes.
  Seconds stateDuration() const { return states_.at(current_).clip.duration; }
  bool IsIn(std::string_view name) const { return state() == name; }
  /// The passes played so far. It goes on growing after the end of a state that does not loop.
  float normalizedTime() const { return time_; }

 private:
  struct Cue {
    float t;
    Event<> event;
  };
  struct StateData {
    Clip clip;
    std::vector<Cue> cues;
  };
  struct Transition {
    std::string parameter;
    int value;
    bool isTrigger;
    std::string to;
    std::string from;
  };

  void OnLateFrame() override;
  void OnDisable() override;

  std::size_t IndexOf(std::string_view state) const;
  Event<>& AddCue(std::string_view state, float t);
  void FollowTransitions();
  void Advance();
  void ShowPose();

  std::vector<StateData> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, int> parameters_;
  std::size_t current_ = 0;
  float time_ = 0;
  bool justEntered_ = true;

  struct Fade {
    std::size_t from = 0;
    float fromTime = 0;
    float elapsed = 0;
    float duration = 0;
  };
  std::optional<Fade> fade_;
};

}  // namespace kk
