#pragma once

// The part of the engine that nearly every game file uses.
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"
