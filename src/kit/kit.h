#pragma once

// All of the 2D kit, for scene builders. docs/kit.md is the guide.
#include "kit/backdrop.h"
#include "kit/dialog.h"
#include "kit/effects.h"
#include "kit/hint.h"
#include "kit/sounds.h"
#include "kit/theme.h"
#include "kit/widgets.h"
