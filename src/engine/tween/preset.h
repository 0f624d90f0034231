#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/tween.h"

namespace kk {

/// A tween that a scene builder sets up on a node, for other code to play by its id. It takes its start
/// values the first time it plays, and returns to them on every restart.
///
///   panel.With<TweenPreset>("PanelIn", [](Node& node) { return tween::MoveLocalY(node, 0, 0.4s); });
///   TweenPreset::RestartAll("PanelIn");
class TweenPreset final : public Component {
 public:
  using Maker = std::function<Tween(Node&)>;

  enum class Trigger {
    Manual,
    OnCreate,
    WhileEnabled,  ///< Restarts at every enabling, and rewinds on disabling.
  };

  TweenPreset(std::string id, Maker make, Trigger trigger = Trigger::Manual)
      : id_(std::move(id)), make_(std::move(make)), trigger_(trigger) {}

  const std::string& id() const { return id_; }
  bool playing() const { return tween_.playing(); }

  /// Goes on forwards from where it stands; after its end that does nothing.
  void Play() { Made().Play(); }
  void PlayBackwards() { tween_.PlayBackwards(); }
  void Pause() { tween_.Pause(); }
  void Restart() { Made().Restart(); }
  void Rewind() { tween_.Rewind(); }

  /// The presets of one node. An empty id means all of them.
  static void Play(Node& node, std::string_view id = {});
  static void Restart(Node& node, std::string_view id = {});
  static void Rewind(Node& node, std::string_view id = {});

  /// Every preset in the scene with that id.
  static void PlayAll(std::string_view id);
  static void RestartAll(std::string_view id);
  static void RewindAll(std::string_view id);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { tween_.Kill(); }

  const Tween& Made();

  std::string id_;
  Maker make_;
  Trigger trigger_;
  Tween tween_;
};

}  // namespace kk
