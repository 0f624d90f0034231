/*
 * The shell's fixed scenes, given by name and, for two of them, by index.
 */
#pragma once

namespace kk::shell {

inline constexpr char kBootScene[] = "Boot";
inline constexpr char kMenuScene[] = "NewSelectionMenu";
inline constexpr char kOlderMenuScene[] = "FullScreenScrollSnap";

inline constexpr int kBootIndex = 0;
inline constexpr int kMenuIndex = 1;

}  // namespace kk::shell
