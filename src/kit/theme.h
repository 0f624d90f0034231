#pragma once

#include <array>

#include "engine/math/color.h"

/// The colours and measures that all of the app's interface shares.
namespace kk::kit {

inline constexpr Color kInk = Color::Hex(0x3a2b57);      ///< Text on anything light.
inline constexpr Color kSoftInk = Color::Hex(0x6a5d87);  ///< Running text and captions.
inline constexpr Color kPaper = Color::Hex(0xfffaf4);
inline constexpr Color kDimmer = Color::Hex(0x1d1233, 0.62f);

// The bright colours, for toys, bars and confetti. They are too light to carry white text.
inline constexpr Color kPink = Color::Hex(0xff7a93);
inline constexpr Color kOrange = Color::Hex(0xff9f45);
inline constexpr Color kYellow = Color::Hex(0xffd153);
inline constexpr Color kGreen = Color::Hex(0x45d18b);
inline constexpr Color kBlue = Color::Hex(0x52b4ff);
inline constexpr Color kViolet = Color::Hex(0xa383ff);
inline constexpr std::array kRainbow{kPink, kOrange, kYellow, kGreen, kBlue, kViolet};

/// The colour of a button, which says what it does.
enum class Tone {
  Green,   ///< The way forward.
  Blue,    ///< Another choice.
  Violet,  ///< Watches an ad.
  Coral,   ///< Gives up or closes.
  Gold,    ///< Spends or claims.
  Paper,   ///< Quiet: the top bar, and "No thanks".
};

/// What reads well on that tone.
constexpr Color InkOn(Tone tone) { return tone == Tone::Gold || tone == Tone::Paper ? kInk : kWhite; }

// Font sizes.
inline constexpr float kHugeText = 132;
inline constexpr float kTitleText = 76;
inline constexpr float kButtonText = 56;
inline constexpr float kBodyText = 48;
inline constexpr float kSmallText = 38;

/// The side of a round button, and the least for anything that is touched.
inline constexpr float kTouchSize = 140;
/// From the edge of the safe area to the nearest control.
inline constexpr float kMargin = 28;

}  // namespace kk::kit
