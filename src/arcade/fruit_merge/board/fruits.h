#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace kk::fruit_merge {

struct FruitKind {
  std::string_view name;
  float radius;  ///< In world units.
  Color juice;
};

/// By colour step: two fruits of one step merge into the next.
inline constexpr std::array<FruitKind, 13> kFruits{{
    {"blueberry", 0.26f, Color::Hex(0x5b7cf0)},
    {"cherry", 0.32f, Color::Hex(0xdc1f4e)},
    {"kiwi", 0.39f, Color::Hex(0x95d636)},
    {"strawberry", 0.47f, Color::Hex(0xff4757)},
    {"grapes", 0.56f, Color::Hex(0x9b55e0)},
    {"orange", 0.66f, Color::Hex(0xff9a1f)},
    {"apple", 0.76f, Color::Hex(0xee3b33)},
    {"peach", 0.87f, Color::Hex(0xffa898)},
    {"coconut", 0.99f, Color::Hex(0xfffaf0)},
    {"pineapple", 1.13f, Color::Hex(0xffcb2e)},
    {"watermelon", 1.29f, Color::Hex(0xff4d62)},
    {"dragon_fruit", 1.43f, Color::Hex(0xf5479a)},
    {"melon", 1.57f, Color::Hex(0xc3d477)},
}};

inline constexpr int kLastStep = kFruits.size() - 1;
/// A merge that reaches this step takes the fruit off the board.
inline constexpr int kTopStep = 10;

/// The bounds of the ceiling from which new fruits are drawn.
inline constexpr int kFirstMaxLevel = 4;
inline constexpr int kLastMaxLevel = 9;

/// The number that a fruit of this step carries.
constexpr int ValueOf(int step) { return 2 << step; }

/// `family` is "fruit", "blink", "masked" or "plated". The body in each picture has a radius of one unit.
Sprite FruitPicture(int step, std::string_view family = "fruit");
/// A whole family, in the order of the steps.
std::vector<Sprite> FruitPictures(std::string_view family);

inline constexpr float kFruitScale = 0.78f;

inline constexpr int kBoardLayer = 0;
inline constexpr int kRivalLayer = 7;
inline constexpr int kHeldLayer = 24;

inline constexpr char kFruitTag[] = "FruitBox";
inline constexpr char kIgnoreTag[] = "ignore";
inline constexpr char kLimitTag[] = "Limit";
inline constexpr char kRivalLimitTag[] = "AI Limit";

}  // namespace kk::fruit_merge
