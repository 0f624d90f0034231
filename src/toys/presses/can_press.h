#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace kk::presses {

/// The world x where a can's ride ends, off the left edge.
inline constexpr float kRideEnd = -7;

/// How long a can takes to ride the conveyor at a score: quicker as the score grows, and not at all past a
/// million.
std::optional<Seconds> RideTime(int score);

/// The can press: cans ride the conveyor from right to left, and a tap on the button brings the press head
/// down onto whatever is under it and back up.
class ASMRManager final : public Component {
 public:
  /// The press may be brought down.
  bool Press = true;
  /// The press head.
  Ref<Node> Handle;
  // The scene's pictures, clips, material and crumb colours for the cans, kept with the press but not read.
  std::vector<Sprite> Cansprite;
  std::vector<AudioClip> Audios;
  Material Mat;
  std::vector<Color> CanParticlesColor;
  /// What a new can may be.
  std::vector<Template> Can;
  /// The last can put on the belt.
  Ref<Node> newCan;
  /// The template of the last can.
  int x = 0;
  /// The conveyor, which carries the cans as its children.
  Ref<Node> NewObj;
  /// Shows the score.
  Ref<ui::Text> TextCount;
  /// Points at the button until it is first pressed.
  Ref<Node> Hand;

  /// Sounds of the head coming down and going back up.
  Ref<AudioSource> slam;
  Ref<AudioSource> lift;

  void InstantiateCAn();
  /// At the end of a ride: the oldest can leaves the belt.
  void Done();
  /// The head is down: it goes back up after a moment.
  void DownNow();
  /// The head is up again, ready for the next press.
  void TrueNow();

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace kk::presses
