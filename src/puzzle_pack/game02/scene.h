/*
 * Declares the call that builds the shoot-and-merge game into a scene.
 */
#pragma once

#include "engine/core/scene.h"

namespace kk::puzzle_pack {

void BuildShootMerge(Scene& scene);

}  // namespace kk::puzzle_pack
