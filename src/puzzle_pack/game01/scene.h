/*
 * Declares two functions that each fill the scene passed by reference.
 */
#pragma once

#include "engine/core/scene.h"

namespace kk::puzzle_pack {

void BuildAddMerge(Scene& scene);
void BuildAddMergeTutorial(Scene& scene);

}  // namespace kk::puzzle_pack
